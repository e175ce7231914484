/*
 * Answers the contest server's posts by checking the request, acting on the world and the picture
 * store, and packing an errcode with a JSON result. Action posts pass through act(), which finds
 * the handler by flag in one table and deals with the player id and language around the call. The
 * three uploads are called directly and do their own checks before they change anything. Bad input
 * is answered with an error code, not an exception, but act() relies on the caller having asked
 * knows() first.
 */
#include "tools/gameservice/ContestActions.h"

#include <ctime>
#include <random>

#include "tools/gameservice/Members.h"

namespace gameservice {

using nlohmann::json;

namespace {
constexpr std::int64_t kPageSize = 10;
constexpr std::int64_t kRankMax = 100;
constexpr std::int64_t kRandomKitchens = 10;
constexpr std::int64_t kMaxLevel = 5;
// The client puts at most five dirty dishes in a visited kitchen and likes it at most once a visit.
constexpr std::int64_t kMaxWashPerVisit = 5;

// The result defaults to an empty object, so a refused request still gets a JSON object there.
ActionReply failure(const std::string& errcode, json result = json::object()) {
  return {errcode, std::move(result)};
}

// Division that rounds down, where C++ rounds toward zero: floorDiv(-1, 86400) is -1, not 0.
// Without it the days on both sides of zero would share a number.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Each thread seeds its own generator once, so calls need no lock. One digit uses the low four
// bits of a draw.
std::string randomHex(size_t digits) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < digits; ++i) s += kHex[rng() & 15];
  return s;
}

// A look or owned-items text is kept only when it is a JSON object (or empty): visitors and the game
// info hand it back to clients that parse it.
bool isObjectText(const std::string& text) {
  if (text.empty()) return true;
  // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
  auto parsed = json::parse(text, nullptr, false);
  return !parsed.is_discarded() && parsed.is_object();
}
}  // namespace

// Keeps references only, so all four objects must outlive this one.
ContestActions::ContestActions(World& world, const Catalogue& catalogue, const PictureStore& store,
                               const ServiceSettings& settings)
    : _world(world), _catalogue(catalogue), _store(store), _settings(settings) {}

// The one place where a flag is tied to its code: knows() and act() both read this table, so a new
// action needs just an entry here. "vote" and "rand_vote" share a handler.
const std::map<std::string, ContestActions::Handler>& ContestActions::handlers() {
  static const std::map<std::string, Handler> table = {
      {"chk_new", &ContestActions::chkNew},
      {"game_info", &ContestActions::gameInfo},
      {"list_cook", &ContestActions::listCook},
      {"vote", &ContestActions::vote},
      {"rand_vote", &ContestActions::vote},
      {"select_rand", &ContestActions::selectRand},
      {"remove", &ContestActions::remove},
      {"get_rank", &ContestActions::getRank},
      {"get_rand_friend", &ContestActions::getRandFriend},
      {"save_fri_like_wash", &ContestActions::saveFriLikeWash},
      {"get_house_rank", &ContestActions::getHouseRank},
      {"save_lv", &ContestActions::saveLv},
      {"upheart", &ContestActions::upheart},
      {"dayking_reward", &ContestActions::daykingReward},
      {"video_ad_reward", &ContestActions::videoAdReward},
  };
  return table;
}

bool ContestActions::knows(const std::string& flag) const {
  return handlers().count(flag) > 0;
}

ActionReply ContestActions::act(const json& action, std::int64_t now, const std::string& heardLang) {
  auto flag = Members::text(action, "flag");
  // at() throws std::out_of_range for a flag that is not in the table.
  auto handler = handlers().at(flag);
  const auto id = Members::text(action, "id");
  // Every action but the vote names its player; an action without one has nobody to act for.
  if (flag != "vote" && flag != "rand_vote" && id.empty()) return failure("NO_ID");
  // Only the version check says the game's language, and it names no player: the new-user check,
  // which the game sends from the version reply, binds the language heard last to its player. A game
  // info from a player of unknown language takes it too.
  const auto lang = Catalogue::knownLanguage(heardLang);
  // Done before the handler so that this very reply already has its texts in the heard language.
  // It only fills a gap, whereas the new-user check below replaces a language already stored.
  if (flag == "game_info" && !lang.empty() && _world.lang(id).empty()) _world.setLang(id, lang);
  auto answer = (this->*handler)(action, now);
  // Comes after the handler, so that chkNew has run ensurePlayer for this id before a language is
  // bound to it.
  if (flag == "chk_new" && !lang.empty()) _world.setLang(id, lang);
  return answer;
}

std::int64_t ContestActions::contestDay(std::int64_t now) const {
  // Taking off 3600 seconds moves the day's start from midnight to 01:00 local time. With an
  // offset of 32400 (nine hours), now = 57600 is 01:00 local and gives 57600 + 32400 - 3600 =
  // 86400, day 1; one second earlier is still day 0.
  return floorDiv(now + _settings.utcOffsetSeconds - 3600, 86400);
}

std::string ContestActions::dateTime(std::int64_t now) const {
  // The offset is added first and the sum formatted as if it were UTC, so the host's own time zone
  // plays no part. Moment 0 with an offset of 32400 gives "1970-01-01 09:00:00".
  std::time_t t = static_cast<std::time_t>(now + _settings.utcOffsetSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

ActionReply ContestActions::chkNew(const json& a, std::int64_t) {
  bool isNew = _world.ensurePlayer(Members::text(a, "id"), Members::text(a, "platform"));
  return {"TRUE", {{"new_user", isNew ? "Y" : "N"}}};
}

ActionReply ContestActions::gameInfo(const json& a, std::int64_t now) {
  auto id = Members::text(a, "id");
  auto f = _world.takeGameInfo(id, contestDay(now));
  // The stored language picks the texts of new_list and notice; lv_list holds only codes and
  // levels and needs none.
  const auto lang = _world.lang(id);
  return {"TRUE",
          {{"svrtime", now},
           {"cnt", f.uploadsToday},
           {"king", f.king},
           {"king_reward", f.kingReward},
           {"new_list", _catalogue.newList(lang)},
           {"lv_list", _catalogue.lvList(f.lv)},
           {"heart_cnt", f.heartCnt},
           {"upgold", f.upgold},
           {"upheart", f.upheart},
           {"remad", f.remad},
           {"like_new", f.likeNew},
           {"wash_cnt", f.washCnt},
           {"like_cnt", f.likeCnt},
           {"rank_cnt", f.rankCnt},
           {"sdata", f.sdata},
           {"pdata", f.pdata},
           {"notice", _catalogue.notices(lang)}}};
}

ActionReply ContestActions::listCook(const json& a, std::int64_t now) {
  auto order = Members::integer(a, "lType");
  // The refusal has the same "rank" and "cnt" members as a good reply, only empty.
  if (!order) return failure("BAD_MEMBER", {{"rank", json::array()}, {"cnt", 0}});
  // Settling comes before the listing, so the rows below are read from the world as it stands
  // afterwards.
  if (*order == 4) _world.settleWinners(contestDay(now));
  auto sidx = Members::clamped(a, "sidx", 0, 0, INT32_MAX);
  auto page = _world.listEntries(static_cast<int>(*order), Members::text(a, "id"), sidx, kPageSize);
  return {"TRUE", {{"rank", page.rows}, {"cnt", page.total}}};
}

ActionReply ContestActions::vote(const json& a, std::int64_t) {
  auto idx = Members::integer(a, "idx");
  if (!idx) return failure("BAD_MEMBER");
  auto votes = _world.vote(*idx);
  if (!votes) return failure("NO_ENTRY", {{"idx", *idx}});
  return {"TRUE", {{"idx", *idx}, {"vote", *votes}}};
}

ActionReply ContestActions::selectRand(const json& a, std::int64_t) {
  auto rows = _world.randomPair(Members::text(a, "id"));
  return {"TRUE", {{"cnt", rows.size()}, {"select", rows}}};
}

ActionReply ContestActions::remove(const json& a, std::int64_t) {
  auto idx = Members::integer(a, "idx");
  if (!idx) return failure("BAD_MEMBER");
  // The world decides first; when it returns nothing, the reply is NOT_OWNER and no file is
  // touched. An empty photo name means there is no file to delete.
  auto photo = _world.removeEntry(*idx, Members::text(a, "id"));
  if (!photo) return failure("NOT_OWNER", {{"idx", *idx}});
  if (!photo->empty()) _store.remove(PictureStore::kContestPhotos, *photo);
  return {"TRUE", {{"idx", *idx}}};
}

ActionReply ContestActions::getRank(const json& a, std::int64_t) {
  return {"TRUE",
          _world.eatingRanking(Members::text(a, "id"), Members::clamped(a, "max_cnt", 50, 1, kRankMax))};
}

ActionReply ContestActions::getRandFriend(const json& a, std::int64_t) {
  return {"TRUE", {{"list", _world.randomKitchens(Members::text(a, "id"), kRandomKitchens)}}};
}

ActionReply ContestActions::saveFriLikeWash(const json& a, std::int64_t) {
  auto idx = Members::integer(a, "idx");
  if (!idx) return failure("BAD_MEMBER");
  _world.likeAndWash(Members::text(a, "id"), *idx, Members::clamped(a, "wash", 0, 0, kMaxWashPerVisit),
                     Members::clamped(a, "like", 0, 0, 1));
  // An empty ActionReply takes its defaults, errcode "TRUE" and an empty result, so this means
  // success.
  return {};
}

ActionReply ContestActions::getHouseRank(const json& a, std::int64_t) {
  return {"TRUE",
          _world.kitchenRanking(Members::text(a, "id"), Members::clamped(a, "max_cnt", 50, 1, kRankMax))};
}

ActionReply ContestActions::saveLv(const json& a, std::int64_t) {
  auto id = Members::text(a, "id");
  auto lv = Members::integer(a, "lv");
  if (!lv) return failure("BAD_MEMBER");
  _world.setNick(id, Members::text(a, "nick"));
  // An out-of-range level is pulled into range rather than refused: 7 is saved as 5 and -1 as 0.
  // The reply carries the kept value, which may differ from the one sent.
  auto kept = std::clamp<std::int64_t>(*lv, 0, kMaxLevel);
  _world.saveLevel(id, kept);
  return {"TRUE", {{"lv", kept}}};
}

ActionReply ContestActions::upheart(const json& a, std::int64_t) {
  auto g = _world.takeGrants(Members::text(a, "id"));
  return {"TRUE", {{"upgold", g.upgold}, {"upheart", g.upheart}, {"remad", g.remad}}};
}

ActionReply ContestActions::daykingReward(const json& a, std::int64_t) {
  return {"TRUE", {{"paid", _world.payWins(Members::text(a, "id"))}}};
}

// Changes nothing in the world. It echoes the two type members and adds a reward only for
// "rand_heart".
ActionReply ContestActions::videoAdReward(const json& a, std::int64_t) {
  auto callType = Members::text(a, "call_type");
  json result = {{"call_type", callType}, {"video_type", Members::text(a, "video_type")}};
  if (callType == "rand_heart") result["reward"] = _settings.videoReward;
  return {"TRUE", result};
}

// The id becomes part of the file name, so both callers test thumbnailName(id) with isSafeName
// before they get here.
bool ContestActions::writeThumbnail(const std::string& id, const std::string& png) {
  return _store.write(PictureStore::kThumbnails, thumbnailName(id), png);
}

ActionReply ContestActions::uploadPhoto(const Upload& up, std::int64_t now) {
  auto id = up.field("id");
  if (id.empty()) return failure("NO_ID");
  if (!up.hasImg || !PictureStore::isJpeg(up.img)) return failure("BAD_IMAGE");
  auto day = contestDay(now);
  // An early check, so that a player at the limit costs no file write. With dailyUploads at 3, the
  // fourth photo of a contest day is refused.
  if (_world.uploadsOn(id, day) >= _settings.dailyUploads)
    return failure("LIMIT", {{"cnt", _settings.dailyUploads}});
  // The stored name is ours: nothing of the request reaches the file system.
  auto filename = "vz_" + std::to_string(now) + "_" + randomHex(12) + ".jpg";
  if (!_store.write(PictureStore::kContestPhotos, filename, up.img)) return failure("STORE_FAILED");
  auto nick = up.field("nick");
  _world.setNick(id, nick);
  auto idx = _world.addEntry(id, nick, filename, dateTime(now), day, _settings.dailyUploads);
  // addEntry is given the limit too and has the last word. When it refuses, the photo just written
  // must go, or it would stay in the folder with no entry naming it.
  if (!idx) {
    _store.remove(PictureStore::kContestPhotos, filename);
    return failure("LIMIT", {{"cnt", _settings.dailyUploads}});
  }
  return {"TRUE", {{"idx", *idx}, {"filename", filename}, {"cnt", _world.uploadsOn(id, day)}}};
}

// All checks on the request come before the first change, so a refused look leaves the stored one
// as it was. The picture is optional: without one the thumbnail is not written.
ActionReply ContestActions::saveLook(const Upload& up) {
  auto id = up.field("id");
  if (id.empty()) return failure("NO_ID");
  auto sdata = up.field("sdata"), pdata = up.field("pdata");
  if (!isObjectText(sdata) || !isObjectText(pdata)) return failure("BAD_DATA");
  if (!PictureStore::isSafeName(thumbnailName(id))) return failure("BAD_ID");
  if (up.hasImg && !PictureStore::isPng(up.img)) return failure("BAD_IMAGE");
  _world.setNick(id, up.field("nick"));
  _world.saveLook(id, sdata, pdata);
  if (up.hasImg && !writeThumbnail(id, up.img)) return failure("STORE_FAILED");
  return {};
}

ActionReply ContestActions::registerRank(const Upload& up) {
  auto id = up.field("id");
  if (id.empty()) return failure("NO_ID");
  // The count arrives as form text. "0" is accepted; a negative number or text that does not parse
  // is refused.
  auto count = Members::parseInteger(up.field("my_rank_cnt"));
  if (!count || *count < 0) return failure("BAD_MEMBER");
  if (!PictureStore::isSafeName(thumbnailName(id))) return failure("BAD_ID");
  if (!up.hasImg || !PictureStore::isPng(up.img)) return failure("BAD_IMAGE");
  // Written before the world is changed, so a failed store records neither nick nor count.
  if (!writeThumbnail(id, up.img)) return failure("STORE_FAILED");
  _world.setNick(id, up.field("nick"));
  _world.registerRank(id, *count);
  // Read after registerRank, so the ranking is worked out with the new count in the world. Only
  // "my_rank" is used, hence the list size of 1.
  return {"TRUE", {{"my_rank", _world.eatingRanking(id, 1)["my_rank"]}}};
}

}  // namespace gameservice
