#include "tools/gameservice/Catalogue.h"

#include <array>
#include <string_view>

#include "tools/gameservice/Placeholder.h"

namespace gameservice {

using nlohmann::json;

namespace {
// lvList also compares against this code, to keep the game's own series row out of the other
// games' levels.
constexpr const char* kOwnGame = "C0021";

// The game reads one member in Korean and one for every other language. The service keeps a Japanese
// text beside the latter and answers a Japanese player with it there; the Japanese members themselves
// never reach a client.
struct JapaneseMember {
  const char* shown;
  const char* japanese;
};
// One table serves all three lists: a row is checked for every pair, and pairs it does not have
// are passed over.
constexpr JapaneseMember kJapaneseMembers[] = {
    {"desc_e", "desc_j"},      // notices
    {"title_te", "title_tj"},  // games of the series
    {"title_e", "title_j"},    // house ads
};

// Works on a copy, so the stored rows keep both texts for the next player. A row with title_te
// "Vopa Zelu Garden" and title_tj "ヴォパゼルの庭" gives a "ja" player the Japanese text under title_te
// and any other player the English one; title_tj is gone from both. A value that is not an array
// comes back as it is.
json inLanguage(const json& rows, const std::string& lang) {
  if (!rows.is_array()) return rows;
  json out = rows;
  for (auto& row : out) {
    if (!row.is_object()) continue;
    for (const auto& m : kJapaneseMembers) {
      auto it = row.find(m.japanese);
      if (it == row.end()) continue;
      // An empty or non-string Japanese text leaves the shown member alone, so the player falls
      // back to its text. The copy has to come before the erase, which destroys the source.
      if (lang == "ja" && it->is_string() && !it->get_ref<const std::string&>().empty()) row[m.shown] = *it;
      row.erase(m.japanese);
    }
  }
  return out;
}

// Used when the settings give no series array. The first row has no "lv" because this game's level
// comes from the player's save, through lvList.
json defaultSeries(const std::string& appId) {
  return json::array({
      {{"fcode", kOwnGame},
       {"app_id", appId},
       {"imgYN", "N"},
       {"img_k", ""},
       {"img_e", ""},
       {"img_j", ""},
       {"thumb", "/upload/series/C0021.png"},
       {"title_tk", "보파젤루 요리"},
       {"title_te", "Vopa Zelu Cooking"},
       {"title_tj", "ヴォパゼル料理"}},
      {{"fcode", "C0022"},
       {"app_id", "com.tez.vz.bakery"},
       {"imgYN", "Y"},
       {"img_k", "bakery_k.png"},
       {"img_e", "bakery_e.png"},
       {"img_j", "bakery_j.png"},
       {"thumb", "/upload/series/C0022.png"},
       {"title_tk", "보파젤루 빵집"},
       {"title_te", "Vopa Zelu Bakery"},
       {"title_tj", "ヴォパゼルのパン屋"},
       {"lv", 2}},
      {{"fcode", "C0023"},
       {"app_id", "com.tez.vz.garden"},
       {"imgYN", "Y"},
       {"img_k", "garden_k.png"},
       {"img_e", "garden_e.png"},
       {"img_j", ""},
       {"thumb", "/upload/series/C0023.png"},
       {"title_tk", "보파젤루 정원"},
       {"title_te", "Vopa Zelu Garden"},
       {"title_tj", "ヴォパゼルの庭"}},
      {{"fcode", "C0024"},
       {"app_id", "com.tez.vz.salon"},
       {"imgYN", "N"},
       {"img_k", ""},
       {"img_e", ""},
       {"img_j", ""},
       {"thumb", "/upload/series/C0024.png"},
       {"title_tk", "보파젤루 미용실"},
       {"title_te", "Vopa Zelu Salon"},
       {"title_tj", "ヴォパゼルの美容室"},
       {"lv", 5}},
  });
}

// The meaning of the desc members depends on "type": in a "notice_img" row they are picture file
// names, in the other row they are the text itself. writePlaceholders relies on that difference.
json defaultNotices() {
  return json::array({
      {{"type", "notice_img"},
       {"sdate", 20260101},
       {"edate", 20991231},
       {"desc_k", "notice_shop_k.png"},
       {"desc_e", "notice_shop_e.png"},
       {"desc_j", "notice_shop_j.png"},
       {"data", "shop"},
       {"ver_min", 0},
       {"ver_max", 99}},
      {{"type", "notice_new"},
       {"sdate", 20260101},
       {"edate", 20991231},
       {"desc_k", "로컬 게임 서버에 연결되었습니다."},
       {"desc_e", "Connected to the local game service."},
       {"desc_j", "ローカルのゲームサーバーに接続しました。"},
       {"data", ""},
       {"ver_min", 0},
       {"ver_max", 99}},
  });
}

// The base that the settings' version patch is merged over. House ads give a bare file name in
// "img", to go with "housead_path", while exit icons give a whole path in "thumbnail";
// writePlaceholders therefore handles them by different helpers.
json defaultVersion(const std::string& appId, const std::string& baseUrl) {
  return {
      {"version", "1.0"},
      {"ios_url", "market://details?id=" + appId},
      {"more_url", baseUrl + "/minigame/"},
      {"housead_list", json::array({{{"code", "M0184"},
                                     {"url", "market://details?id=" + appId},
                                     {"img", "housead_own.png"},
                                     {"title", "보파젤루 요리"},
                                     {"title_e", "Vopa Zelu Cooking"},
                                     {"title_j", "ヴォパゼル料理"},
                                     {"score", 10}},
                                    {{"code", "M0185"},
                                     {"url", "market://details?id=com.tez.vz.bakery"},
                                     {"img", "housead_bakery.png"},
                                     {"title", "보파젤루 빵집"},
                                     {"title_e", "Vopa Zelu Bakery"},
                                     {"title_j", "ヴォパゼルのパン屋"},
                                     {"score", 30}},
                                    {{"code", "M0186"},
                                     {"url", baseUrl + "/minigame/garden"},
                                     {"img", "housead_garden.png"},
                                     {"title", "보파젤루 정원"},
                                     {"title_e", "Vopa Zelu Garden"},
                                     {"title_j", "ヴォパゼルの庭"},
                                     {"score", 10}}})},
      {"housead_path", baseUrl + std::string(PictureStore::kHouseAds)},
      {"housead_time", 10},
      {"housealert_prob", 0},
      // The game draws the first chance after most screen changes and the second after every step of a
      // cake that leaves two more (up to ten a cake): together at most about 0.7 interstitials a cake,
      // as a live casual game shows them, not several.
      {"full_banner_prob", Catalogue::kScreenChangeChance},
      {"full_banner_prob2", Catalogue::kCookingStepChance},
      {"admob_exit_house", json::array({{{"thumbnail", "/upload/exit_icon/exit_bakery.png"},
                                         {"code", "M0185"},
                                         {"url", "market://details?id=com.tez.vz.bakery"}},
                                        {{"thumbnail", "/upload/exit_icon/exit_garden.png"},
                                         {"code", "M0186"},
                                         {"url", "market://details?id=com.tez.vz.garden"}},
                                        {{"thumbnail", "/upload/exit_icon/exit_salon.png"},
                                         {"code", "M0187"},
                                         {"url", "market://details?id=com.tez.vz.salon"}},
                                        {{"thumbnail", "/upload/exit_icon/exit_farm.png"},
                                         {"code", "M0188"},
                                         {"url", "market://details?id=com.tez.vz.farm"}},
                                        {{"thumbnail", "/upload/exit_icon/exit_zoo.png"},
                                         {"code", "M0189"},
                                         {"url", "market://details?id=com.tez.vz.zoo"}}})},
      {"install_applist", json::array({{{"install_reward", "Y"},
                                        {"enActiveYN", "Y"},
                                        {"package_name", "com.tez.vz.garden"},
                                        {"img_vz", "offer_garden_k.png"},
                                        {"img_vz_en", "offer_garden_e.png"},
                                        {"install_link", ""},
                                        {"install_reward_c1", 100},
                                        {"install_reward_c2", 3000}}})},
      {"install_rewardlist", json::array()},
      {"install_click", "FALSE"},
      {"video_value_unityads", 1},
      {"video_value_rew_admob", 1},
      {"adwim", "false"},
  };
}

// A picture folder and the pixel size of the placeholders drawn for it.
struct Shape {
  std::string_view folder;
  int width, height;
};
constexpr Shape kNotice{PictureStore::kNotices, 400, 560};
constexpr Shape kBanner{PictureStore::kNewGameBanners, 364, 188};
constexpr Shape kCard{PictureStore::kSeriesCards, 100, 100};
constexpr Shape kExitIcon{PictureStore::kExitIcons, 96, 96};
constexpr Shape kHouseAd{PictureStore::kHouseAds, 480, 80};
constexpr Shape kOffer{PictureStore::kInstallOffers, 400, 520};

// Draws a placeholder only where the store has no picture of that name, so a picture already there
// is never replaced and repeated runs add only what is new. A null from member() ends at the first
// check.
void place(const PictureStore& store, const Shape& shape, const json& name) {
  if (!name.is_string()) return;
  auto n = name.get<std::string>();
  if (!PictureStore::isSafeName(n) || store.exists(shape.folder, n)) return;
  store.write(shape.folder, n, Placeholder::png(shape.width, shape.height, n));
}

// Members that hold a whole path: only a path inside the shape's own folder gets a placeholder.
void placePath(const PictureStore& store, const Shape& shape, const json& path) {
  if (!path.is_string()) return;
  // The view points into the JSON string, which outlives this call, so nothing is copied until a
  // name is passed on.
  std::string_view p = path.get_ref<const std::string&>();
  // substr(0, n) on a shorter path just gives the shorter text, so the comparison fails without
  // throwing, and the second substr runs only when the path is long enough. What follows the
  // folder still has to pass the name check in place().
  if (p.substr(0, shape.folder.size()) == shape.folder)
    place(store, shape, std::string(p.substr(shape.folder.size())));
}

// Callers may pass a temporary list: it lives until the call ends, so the row references are valid
// inside f but must not be kept after it.
template <typename F>
void eachRow(const json& list, F&& f) {
  if (!list.is_array()) return;
  for (const auto& row : list)
    if (row.is_object()) f(row);
}

// Reading a missing key with [] on a const json is undefined, hence the contains() test. A missing
// member, or a row that is no object, gives null.
json member(const json& row, const char* key) {
  return row.contains(key) ? row[key] : json();
}
}  // namespace

// A series or notices array in the settings replaces the built-in one whole, and an empty array
// counts, leaving no rows.
Catalogue::Catalogue(const ServiceSettings& settings, const std::string& baseUrl)
    : _version(defaultVersion(settings.appId, baseUrl)),
      _series(settings.series.is_array() ? settings.series : defaultSeries(settings.appId)),
      _notices(settings.notices.is_array() ? settings.notices : defaultNotices()) {
  // A JSON merge patch: objects merge member by member, a null removes a member, and an array
  // replaces the old one whole. {"housead_time": 20} changes only that value, while a patch of
  // "housead_list" has to carry every ad that should remain.
  _version.merge_patch(settings.versionPatch);
}

std::string Catalogue::knownLanguage(const std::string& lang) {
  return lang == "ko" || lang == "ja" || lang == "en" ? lang : std::string();
}

json Catalogue::versionResult(const std::string& lang) const {
  json result = _version;
  // The check is needed because the version patch can remove the list, and [] on a non-const json
  // would add it back as null.
  if (result.contains("housead_list")) result["housead_list"] = inLanguage(result["housead_list"], lang);
  return result;
}

json Catalogue::notices(const std::string& lang) const {
  return inLanguage(_notices, lang);
}

// The level is taken out here because lvList reports levels separately.
json Catalogue::newList(const std::string& lang) const {
  json rows = json::array();
  eachRow(inLanguage(_series, lang), [&](const json& row) {
    json copy = row;
    copy.erase("lv");
    rows.push_back(copy);
  });
  return rows;
}

// With the built-in series and an own level of 3 the rows are C0021 with 3, C0022 with 2 and C0024
// with 5; C0023 has no "lv" and is left out. Without a saved level the C0021 row is missing too.
json Catalogue::lvList(std::optional<std::int64_t> ownLevel) const {
  json rows = json::array();
  if (ownLevel) rows.push_back({{"fcode", kOwnGame}, {"lv", *ownLevel}});
  eachRow(_series, [&](const json& row) {
    // An own-game row in the settings' series may carry a level as well; skipping it keeps the
    // player's saved level as the only one for this game.
    if (row.contains("lv") && row.value("fcode", json()) != kOwnGame)
      rows.push_back({{"fcode", member(row, "fcode")}, {"lv", row["lv"]}});
  });
  return rows;
}

// Reads the stored values rather than the per-language replies, since inLanguage drops members
// such as desc_j and their pictures would be missed.
void Catalogue::writePlaceholders(const PictureStore& store) const {
  eachRow(member(_version, "housead_list"), [&](const json& r) { place(store, kHouseAd, member(r, "img")); });
  eachRow(member(_version, "admob_exit_house"),
          [&](const json& r) { placePath(store, kExitIcon, member(r, "thumbnail")); });
  eachRow(member(_version, "install_applist"), [&](const json& r) {
    place(store, kOffer, member(r, "img_vz"));
    place(store, kOffer, member(r, "img_vz_en"));
  });
  eachRow(_series, [&](const json& r) {
    placePath(store, kCard, member(r, "thumb"));
    for (auto key : {"img_k", "img_e", "img_j"}) place(store, kBanner, member(r, key));
  });
  eachRow(_notices, [&](const json& r) {
    // In other notices the desc members hold text, which must not be taken for file names.
    if (member(r, "type") != "notice_img") return;
    for (auto key : {"desc_k", "desc_e", "desc_j"}) place(store, kNotice, member(r, key));
  });
}

}  // namespace gameservice
