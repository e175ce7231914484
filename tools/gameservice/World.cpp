/*
 * Keeps players, contest entries, daily upload counts, winners and events in one SQLite database
 * and answers in structs or JSON rows. Methods that change a player by id first create the row if
 * needed, so callers need no separate registration. Votes gather on entries; once a day is past,
 * settleWinners copies its best entry into winners, where it waits for payWins. Gifts and new
 * likes gather on the player's row until a take method reports and clears them.
 */
#include "tools/gameservice/World.h"

namespace gameservice {

using nlohmann::json;

namespace {
// Run at each opening, so each statement must tolerate an existing database. IF NOT EXISTS leaves
// an old table as it is, which is why a new column also needs an ALTER step in the constructor.
// AUTOINCREMENT keeps the idx of a removed entry from being given out again, so a winner's idx
// can't come to mean another entry.
constexpr const char* kSchema = R"SQL(
PRAGMA journal_mode = WAL;
CREATE TABLE IF NOT EXISTS players (
  idx INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT UNIQUE NOT NULL, nick TEXT NOT NULL DEFAULT '',
  platform TEXT NOT NULL DEFAULT '', lv INTEGER, sdata TEXT NOT NULL DEFAULT '',
  pdata TEXT NOT NULL DEFAULT '', like_total INTEGER NOT NULL DEFAULT 0,
  like_new INTEGER NOT NULL DEFAULT 0, wash_new INTEGER NOT NULL DEFAULT 0,
  rank_cnt INTEGER NOT NULL DEFAULT 0, votes_seen INTEGER NOT NULL DEFAULT 0,
  up_gold INTEGER NOT NULL DEFAULT 0, up_heart INTEGER NOT NULL DEFAULT 0,
  remad INTEGER NOT NULL DEFAULT 0, lang TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS entries (
  idx INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL, nick TEXT NOT NULL, filename TEXT NOT NULL,
  vote INTEGER NOT NULL DEFAULT 0, regdt TEXT NOT NULL, day INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS uploads (
  id TEXT NOT NULL, day INTEGER NOT NULL, cnt INTEGER NOT NULL, PRIMARY KEY (id, day));
CREATE TABLE IF NOT EXISTS winners (
  day INTEGER PRIMARY KEY, idx INTEGER NOT NULL, id TEXT NOT NULL, nick TEXT NOT NULL,
  filename TEXT NOT NULL, vote INTEGER NOT NULL, regdt TEXT NOT NULL, paid INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS events (time INTEGER NOT NULL, kind TEXT NOT NULL, detail TEXT NOT NULL);
)SQL";

// Contest entries and winners share the columns of a contest row, in this order.
constexpr const char* kEntryColumns = "idx, id, nick, filename, vote, regdt";
}  // namespace

World::World(const std::filesystem::path& file) : _db(file) {
  _db.exec(kSchema);
  // Worlds made before players had a language gain the column; their players' language is unknown.
  if (!_db.integer("SELECT 1 FROM pragma_table_info('players') WHERE name = 'lang'"))
    _db.exec("ALTER TABLE players ADD COLUMN lang TEXT NOT NULL DEFAULT ''");
}

// Reads by position, so the statement must select kEntryColumns in exactly that order.
json World::entryRow(Statement& s) const {
  return {{"idx", s.integer(0)},   {"id", s.text(1)},      {"nick", s.text(2)},
          {"filename", s.text(3)}, {"vote", s.integer(4)}, {"regdt", s.text(5)}};
}

// True only when the player was created by this call. The platform is stored at creation; for a
// known player the argument is ignored.
bool World::ensurePlayer(const std::string& id, const std::string& platform) {
  if (_db.integer("SELECT 1 FROM players WHERE id = ?1", {id})) return false;
  _db.run("INSERT INTO players (id, platform) VALUES (?1, ?2)", {id, platform});
  return true;
}

void World::setNick(const std::string& id, const std::string& nick) {
  ensurePlayer(id);
  // An empty nick keeps the old one, though the player is still created.
  if (!nick.empty()) _db.run("UPDATE players SET nick = ?2 WHERE id = ?1", {id, nick});
}

void World::setLang(const std::string& id, const std::string& lang) {
  ensurePlayer(id);
  _db.run("UPDATE players SET lang = ?2 WHERE id = ?1", {id, lang});
}

std::string World::lang(const std::string& id) {
  auto s = _db.prepare("SELECT lang FROM players WHERE id = ?1");
  // An unknown player and one without a language both give an empty text, and no row is created
  // for asking.
  return s.start({id}) ? s.text(0) : std::string();
}

// Reading has a side effect: the gifts and news reported here are cleared, so a second call
// reports them as zero. The player must exist before the figures are read, and past days are
// settled first so that the king and the reward include yesterday.
GameInfoFigures World::takeGameInfo(const std::string& id, std::int64_t today) {
  ensurePlayer(id);
  settleWinners(today);
  GameInfoFigures f;
  // Reading and clearing share one transaction; if a step throws, the rollback keeps the gifts for
  // the next call.
  _db.exec("BEGIN");
  try {
    f.uploadsToday = uploadsOn(id, today);
    auto king =
        _db.prepare(std::string("SELECT ") + kEntryColumns + " FROM winners ORDER BY day DESC LIMIT 1");
    f.king = king.start({}) ? entryRow(king) : json(nullptr);
    // Only counted here. The wins stay unpaid, and are reported again, until payWins marks them.
    f.kingReward = _db.integer("SELECT COUNT(*) FROM winners WHERE id = ?1 AND paid = 0", {id}).value_or(0);
    auto likes = _db.integer("SELECT SUM(vote) FROM entries WHERE id = ?1", {id}).value_or(0);
    auto p = _db.prepare(
        "SELECT votes_seen, up_gold, up_heart, remad, like_new, wash_new, like_total, rank_cnt, sdata, "
        "pdata, lv FROM players WHERE id = ?1");
    p.start({id});
    // Likes of removed entries vanish from the sum; never report a negative count.
    f.heartCnt = std::max<std::int64_t>(0, likes - p.integer(0));
    f.upgold = p.integer(1);
    f.upheart = p.integer(2);
    // Unlike gold and hearts, remad is a lasting flag and is not cleared below.
    f.remad = p.integer(3);
    f.likeNew = p.integer(4);
    f.washCnt = p.integer(5);
    f.likeCnt = p.integer(6);
    f.rankCnt = p.integer(7);
    f.sdata = p.text(8);
    f.pdata = p.text(9);
    // The level is NULL until saveLevel has run; the field then keeps its initial state, which
    // differs from level 0.
    if (!p.isNull(10)) f.lv = p.integer(10);
    // The current vote sum becomes the new mark. With 9 votes seen and 12 now, 3 are reported and
    // 12 is stored. If an entry with 5 votes is then removed, the next call reports 0 and lowers
    // the mark to 7, so later votes count again.
    _db.run(
        "UPDATE players SET votes_seen = ?2, up_gold = 0, up_heart = 0, like_new = 0, wash_new = 0 "
        "WHERE id = ?1",
        {id, likes});
    _db.exec("COMMIT");
  } catch (...) {
    _db.exec("ROLLBACK");
    throw;
  }
  return f;
}

// Draws on the same gold and hearts as takeGameInfo, so whichever is called first hands them out.
// Likes, washes and seen votes are left alone.
Grants World::takeGrants(const std::string& id) {
  ensurePlayer(id);
  auto p = _db.prepare("SELECT up_gold, up_heart, remad FROM players WHERE id = ?1");
  p.start({id});
  Grants g{p.integer(0), p.integer(1), p.integer(2)};
  _db.run("UPDATE players SET up_gold = 0, up_heart = 0 WHERE id = ?1", {id});
  return g;
}

void World::addGrant(const std::string& id, const Grants& grant) {
  ensurePlayer(id);
  // Gold and hearts add up over several grants. remad is reduced to 0 or 1 and only ever raised,
  // so a grant without it does not take it away.
  _db.run(
      "UPDATE players SET up_gold = up_gold + ?2, up_heart = up_heart + ?3, remad = MAX(remad, ?4) "
      "WHERE id = ?1",
      {id, grant.upgold, grant.upheart, grant.remad ? std::int64_t{1} : std::int64_t{0}});
}

std::int64_t World::uploadsOn(const std::string& id, std::int64_t day) {
  return _db.integer("SELECT cnt FROM uploads WHERE id = ?1 AND day = ?2", {id, day}).value_or(0);
}

// Gives the new entry's idx, or nothing when the day's limit is reached. The limit rests on the
// uploads table and not on the entries present, so removing an entry does not free a place. With a
// limit of 10, the tenth upload finds 9 and passes; the next finds 10 and is refused.
std::optional<std::int64_t> World::addEntry(const std::string& id, const std::string& nick,
                                            const std::string& filename, const std::string& regdt,
                                            std::int64_t day, std::int64_t dailyLimit) {
  ensurePlayer(id);
  // The check, the entry and the raised count belong together: a failure between them would leave
  // an entry that was not counted.
  _db.exec("BEGIN");
  try {
    if (uploadsOn(id, day) >= dailyLimit) {
      _db.exec("ROLLBACK");
      return std::nullopt;
    }
    _db.run("INSERT INTO entries (id, nick, filename, regdt, day) VALUES (?1, ?2, ?3, ?4, ?5)",
            {id, nick, filename, regdt, day});
    // Taken before the uploads statement, whose own insert could otherwise become the last one.
    auto idx = _db.lastInsertId();
    _db.run(
        "INSERT INTO uploads (id, day, cnt) VALUES (?1, ?2, 1) "
        "ON CONFLICT (id, day) DO UPDATE SET cnt = cnt + 1",
        {id, day});
    _db.exec("COMMIT");
    return idx;
  } catch (...) {
    _db.exec("ROLLBACK");
    throw;
  }
}

// The sidx argument is a row offset, not an entry's idx, and the total ignores paging. The id
// matters only for order 0. Table, condition and sorting come from fixed texts, while the
// request's values are bound as parameters.
Page World::listEntries(int order, const std::string& id, std::int64_t sidx, std::int64_t pageSize) {
  std::string from, where, orderBy;
  std::vector<SqlValue> filter;
  switch (order) {
    case 0:
      from = "entries", where = " WHERE id = ?1", orderBy = "idx DESC", filter = {id};
      break;
    case 2:
      from = "entries", orderBy = "idx DESC";
      break;
    case 3:
      from = "entries", orderBy = "vote DESC, idx DESC";
      break;
    case 4:
      from = "winners", orderBy = "day DESC";
      break;
    default:
      return {};
  }
  Page page;
  page.total = _db.integer("SELECT COUNT(*) FROM " + from + where, filter).value_or(0);
  // The two paging parameters are numbered after the filter's: ?2 and ?3 when an id is bound,
  // otherwise ?1 and ?2. The values pushed below must keep that order.
  auto s = _db.prepare(std::string("SELECT ") + kEntryColumns + " FROM " + from + where + " ORDER BY " +
                       orderBy + " LIMIT ?" + std::to_string(filter.size() + 1) + " OFFSET ?" +
                       std::to_string(filter.size() + 2));
  auto values = filter;
  values.push_back(pageSize);
  values.push_back(std::max<std::int64_t>(0, sidx));
  for (bool row = s.start(values); row; row = s.next()) page.rows.push_back(entryRow(s));
  return page;
}

// An unknown idx changes no row and gives nothing. A settled winner holds its own copy of the
// count, so later votes do not alter it.
std::optional<std::int64_t> World::vote(std::int64_t idx) {
  _db.run("UPDATE entries SET vote = vote + 1 WHERE idx = ?1", {idx});
  return _db.integer("SELECT vote FROM entries WHERE idx = ?1", {idx});
}

// Gives fewer than two rows when other players have too few entries, so the caller must cope with
// an empty array or a single row. Both entries may belong to the same player.
json World::randomPair(const std::string& id) {
  auto s =
      _db.prepare("SELECT idx, vote, nick, filename FROM entries WHERE id <> ?1 ORDER BY RANDOM() LIMIT 2");
  json rows = json::array();
  for (bool row = s.start({id}); row; row = s.next())
    rows.push_back(
        {{"idx", s.integer(0)}, {"vote", s.integer(1)}, {"nick", s.text(2)}, {"filename", s.text(3)}});
  return rows;
}

// Nothing means no such entry of this player, and nothing was deleted. Otherwise the text names
// the picture that is no longer needed, or is empty when a winner row still shows it and the file
// has to stay.
std::optional<std::string> World::removeEntry(std::int64_t idx, const std::string& id) {
  auto s = _db.prepare("SELECT filename FROM entries WHERE idx = ?1 AND id = ?2");
  if (!s.start({idx, id})) return std::nullopt;
  std::string file = s.text(0);
  _db.run("DELETE FROM entries WHERE idx = ?1", {idx});
  if (_db.integer("SELECT 1 FROM winners WHERE idx = ?1", {idx})) return std::string();
  return file;
}

// Fills in every past day that has entries but no winner, so it can run often and catches up after
// a pause. Most votes win and the lower idx breaks a tie: with entries 11, 12 and 13 at 3, 7 and 7
// votes, 12 wins. Today is left out because its votes are still coming in.
void World::settleWinners(std::int64_t today) {
  _db.run(std::string("INSERT INTO winners (day, ") + kEntryColumns + ") " +
              "SELECT e.day, e.idx, e.id, e.nick, e.filename, e.vote, e.regdt FROM entries e "
              "WHERE e.day < ?1 AND e.day NOT IN (SELECT day FROM winners) AND e.idx = "
              "(SELECT f.idx FROM entries f WHERE f.day = e.day ORDER BY f.vote DESC, f.idx ASC LIMIT 1)",
          {today});
}

std::int64_t World::payWins(const std::string& id) {
  // Counted before the update marks them, so the result is the number of wins paid by this call
  // and a repeat gives 0.
  auto n = _db.integer("SELECT COUNT(*) FROM winners WHERE id = ?1 AND paid = 0", {id}).value_or(0);
  _db.run("UPDATE winners SET paid = 1 WHERE id = ?1", {id});
  return n;
}

// Replaces the stored count rather than adding to it. A negative count becomes 0, which keeps the
// player off the eating ranking.
void World::registerRank(const std::string& id, std::int64_t count) {
  ensurePlayer(id);
  _db.run("UPDATE players SET rank_cnt = ?2 WHERE id = ?1", {id, std::max<std::int64_t>(0, count)});
}

json World::eatingRanking(const std::string& id, std::int64_t max) {
  json rows = json::array();
  auto s = _db.prepare(
      "SELECT id, nick, rank_cnt FROM players WHERE rank_cnt > 0 ORDER BY rank_cnt DESC, idx ASC LIMIT ?1");
  for (bool row = s.start({max}); row; row = s.next()) {
    auto pid = s.text(0);
    rows.push_back({{"id", pid},
                    {"nick", s.text(1)},
                    {"rank_cnt", s.integer(2)},
                    {"thumb", "/fileupload/android/vz/thumb/C0021/C0021" + pid + ".img"}});
  }
  auto mine = _db.integer("SELECT rank_cnt FROM players WHERE id = ?1", {id}).value_or(0);
  // Equal counts share a rank: with 9, 7 and 7, both sevens are second, though the list still
  // orders them by idx. An unknown player counts as 0 and ranks behind all who have a count.
  auto above = _db.integer("SELECT COUNT(*) FROM players WHERE rank_cnt > ?1", {mine}).value_or(0);
  return {{"rank", rows}, {"my_rank", above + 1}, {"my_cnt", mine}};
}

json World::randomKitchens(const std::string& id, std::int64_t count) {
  json rows = json::array();
  auto s = _db.prepare(
      "SELECT idx, id, nick, sdata, like_total FROM players WHERE id <> ?1 ORDER BY RANDOM() LIMIT ?2");
  for (bool row = s.start({id, count}); row; row = s.next())
    rows.push_back({{"idx", s.integer(0)},
                    {"id", s.text(1)},
                    {"nick", s.text(2)},
                    {"sdata", s.text(3)},
                    {"like_cnt", s.integer(4)}});
  return rows;
}

// The id condition stops players from raising their own figures; such a call changes nothing, nor
// does an unknown idx. The total lasts, while the two new counts are what takeGameInfo next
// reports and clears.
void World::likeAndWash(const std::string& visitor, std::int64_t idx, std::int64_t wash, std::int64_t like) {
  _db.run(
      "UPDATE players SET like_total = like_total + ?3, like_new = like_new + ?3, "
      "wash_new = wash_new + ?4 WHERE idx = ?1 AND id <> ?2",
      {idx, visitor, like, wash});
}

json World::kitchenRanking(const std::string& id, std::int64_t max) {
  json rows = json::array();
  auto s = _db.prepare(
      "SELECT id, nick, sdata, like_total FROM players ORDER BY like_total DESC, idx ASC LIMIT ?1");
  for (bool row = s.start({max}); row; row = s.next())
    rows.push_back(
        {{"id", s.text(0)}, {"nick", s.text(1)}, {"sdata", s.text(2)}, {"like_cnt", s.integer(3)}});
  // The list was read before this, so a player created here shows up in it from the next call at
  // the earliest. Players without likes are listed too, unlike in the eating ranking.
  ensurePlayer(id);
  auto mine = _db.integer("SELECT like_total FROM players WHERE id = ?1", {id}).value_or(0);
  auto above = _db.integer("SELECT COUNT(*) FROM players WHERE like_total > ?1", {mine}).value_or(0);
  return {{"rank", rows}, {"my_rank", above + 1}, {"my_like", mine}};
}

void World::saveLevel(const std::string& id, std::int64_t lv) {
  ensurePlayer(id);
  _db.run("UPDATE players SET lv = ?2 WHERE id = ?1", {id, lv});
}

// Both texts are overwritten together, so an empty one clears what was stored.
void World::saveLook(const std::string& id, const std::string& sdata, const std::string& pdata) {
  ensurePlayer(id);
  _db.run("UPDATE players SET sdata = ?2, pdata = ?3 WHERE id = ?1", {id, sdata, pdata});
}

void World::logEvent(const std::string& kind, const std::string& detail, std::int64_t now) {
  _db.run("INSERT INTO events (time, kind, detail) VALUES (?1, ?2, ?3)", {now, kind, detail});
}

std::int64_t World::eventCount(const std::string& kind) {
  return _db.integer("SELECT COUNT(*) FROM events WHERE kind = ?1", {kind}).value_or(0);
}

}  // namespace gameservice
