/*
 * Sends the game's requests to the contest server and the portal over HTTP and passes the replies
 * to the managers and screens that use them. A public method fills a JSON object or upload fields,
 * actionCall or uploadCall turns them into a ServiceCall with its spinner and failure handling,
 * and send wraps the reply handler and picks the channel. A failed request ends in onFailure,
 * while a server refusal arrives as an ordinary reply that the handler has to test with succeeded.
 * A failed level save leaves a flag that the next handled reply picks up to send the level again.
 */
#include "game/net/ConnectMgr.h"

#include <any>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>

#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/adtez/HouseAdService.h"
#include "game/adtez/MakerExtension.h"
#include "game/custom/AdMgrConst.h"
#include "game/manager/AniMgr.h"
#include "game/manager/BoardMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/FoodMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/ReplyRow.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/CharAni.h"
#include "game/objects/FashionSet.h"
#include "game/screens/InEat.h"
#include "game/screens/Intro.h"
#include "game/ui/PopMsg.h"
#include "game/util/Instances.h"
#include "game/util/Version.h"
#include "runtime/app/Random.h"
#include "runtime/device/Device.h"
#include "runtime/trace/Trace.h"

namespace game {

using nlohmann::json;

namespace {

const std::string& deviceId() {
  return Main::DEVICE_ID;
}
std::string vopaId() {
  return std::string(Main::VOPA_ID);
}
bool android() {
  return Main::android();
}
std::string platformName() {
  return android() ? "android" : "ios";
}
std::string country() {
  return platform().device ? platform().device->locale().region() : std::string();
}

/// A member that the reply gives as a number, or -1 ("not given") for the managers' defaults.
int givenInt(const json& result, std::string_view name) {
  const json& v = ReplyRow::member(result, name);
  // Anything but a number or a string, such as null or a bool, gives -1, which keeps a real 0
  // apart from no value.
  return v.is_number() || v.is_string() ? ReplyRow::intOf(result, name) : -1;
}

/// Unpaid contest wins: each pays DAYKING_REWARD_GOLD and _HEART, and their products stay an `int`.
constexpr int MAX_KING_WINS = 10'000;

}  // namespace

ConnectMgr::ConnectMgr() = default;

ConnectMgr::~ConnectMgr() {}

// Stores plain pointers, so the objects must stay alive while they are set here; the title and
// eating screens may be null and are tested before use. The version object is built once and kept
// by later calls.
void ConnectMgr::setGame(Game* game, Main* main, Intro* intro, InEat* inEat) {
  _game = game;
  _main = main;
  _intro = intro;
  _inEat = inEat;
  if (_verObj.is_null()) _verObj = {{"info", {{"gid", Main::GAME_ID}}}, {"value", json::object()}};
}

// ---- request forms -------------------------------------------------------------------------------

std::string ConnectMgr::randomSuffix(std::string_view key) {
  char digits[32];
  // Seventeen significant digits keep different random doubles different in the text, so two
  // requests hardly ever share an address. The longest output of this format, such as
  // -1.2345678901234567e-308, has 24 characters and fits the buffer with its terminator.
  std::snprintf(digits, sizeof digits, "%.17g", rt::random());
  return "?" + std::string(key) + "=" + digits;
}

bool ConnectMgr::succeeded(const json& reply) {
  const json& info = ReplyRow::member(reply, "info");
  const json& code = ReplyRow::member(info, "errcode");
  // Only the exact text "TRUE" counts; a JSON true or "true" is a refusal. The type is tested
  // first because reading a string out of another JSON type throws.
  return code.is_string() && code.get<std::string>() == "TRUE";
}

// Two base addresses are in use: game actions and uploads go to the contest address, the version
// check and the ad log to the portal.
std::string ConnectMgr::contestAddress(std::string_view path) {
  return platform().contestUrl + std::string(path);
}
std::string ConnectMgr::portalAddress(std::string_view path) {
  return platform().portalUrl + std::string(path);
}

void ConnectMgr::hideLoading() {
  PopMsg::getInstance().hideLoading();
}
void ConnectMgr::popMsg(const std::string& key, const json& data) {
  // A null becomes an empty std::any. Any other value is boxed as a json, even when the caller
  // passed an int as onRegRank does with the place, so an any_cast on it has to name json.
  PopMsg::getInstance().init(key, data.is_null() ? std::any() : std::any(data));
}

json ConnectMgr::actionObject(std::string_view flag) const {
  return json{{"flag", flag}};
}

// Builds the handler for a failed request: first the spinner comes down, then the message chosen
// by the failure kind opens, with none for Silent. A call that raised no spinner leaves it alone,
// so a failing background save does not take down the one another request is showing.
std::function<void()> ConnectMgr::failureHandler(bool spinner, OnFailure failure) {
  return [spinner, failure] {
    if (spinner) hideLoading();
    if (failure == OnFailure::Continue) popMsg("network_err_continue");
    if (failure == OnFailure::Exit) popMsg("network_err_exit");
  };
}

// Raises the spinner at once, before the call is sent, and attaches both handlers. With None
// nothing is shown, with UntilDone the spinner goes after the reply handler has run, and with
// KeptOnReply a reply leaves it up for later code to hide. A failure takes down a raised spinner
// in either mode.
void ConnectMgr::applySpinner(ServiceCall& call, Spinner spinner, OnFailure failure, OnReply onReply) {
  const bool shows = spinner != Spinner::None;
  if (shows) PopMsg::getInstance().showLoading();
  call.onFailure = failureHandler(shows, failure);
  if (spinner == Spinner::UntilDone) {
    // The reply is read whenever the spinner waits for it, so every reply takes it down.
    call.readsReply = static_cast<bool>(onReply);
    call.onReply = [handler = std::move(onReply)](const json& reply) {
      // The handler runs before the spinner is hidden, so the spinner covers the work done on the
      // reply.
      if (handler) handler(reply);
      hideLoading();
    };
    return;
  }
  // Without a handler the call is marked as not reading its reply; callers that want nothing from
  // the server pass nullptr.
  call.readsReply = static_cast<bool>(onReply);
  call.onReply = std::move(onReply);
}

ServiceCall ConnectMgr::actionCall(const std::string& url, const json& object, Spinner spinner,
                                   OnFailure failure, OnReply onReply) const {
  ServiceCall call;
  try {
    call.request = rt::UrlRequest(url + randomSuffix("ran"), rt::HttpMethod::Post);
    // The whole object travels as JSON text in one form variable. Writing it throws when a string
    // is not valid UTF-8, for example a nickname cut in the middle of a character, and the catch
    // below turns that into a failed request.
    call.request.addVariable("myObject", object.dump());
  } catch (const json::exception& e) {
    // A text that cannot be written as JSON fails this request alone. An empty address is refused by
    // the network on the next frame, so the failure takes the same path as any other.
    rt::trace("net", "request not built (" + std::string(e.what()) + "): " + url);
    call.request = rt::UrlRequest();
  }
  // Applied after the catch, so a request that could not be built still gets its spinner and
  // failure handler, and the failure can take the spinner down.
  applySpinner(call, spinner, failure, std::move(onReply));
  return call;
}

void ConnectMgr::postAction(const json& object, Spinner spinner, OnFailure failure, OnReply onReply) {
  send(actionCall(contestAddress(ACT_URL), object, spinner, failure, std::move(onReply)));
}

ServiceCall ConnectMgr::uploadCall(std::string_view path,
                                   const std::vector<std::pair<std::string, std::string>>& fields,
                                   std::vector<std::uint8_t> bytes, const std::string& contentType,
                                   Spinner spinner, OnFailure failure, OnReply onReply) const {
  ServiceCall call;
  call.request = rt::UrlRequest(contestAddress(path) + randomSuffix("nocashe"), rt::HttpMethod::Post);
  for (const auto& [name, value] : fields) call.request.addField(name, value);
  // The picture goes under the same field name whether it is a JPEG or a PNG; the content type
  // tells them apart. The bytes are taken by value and moved on, so a caller that moves them in
  // causes no copy.
  call.request.addFile("img", "img", contentType, std::move(bytes));
  applySpinner(call, spinner, failure, std::move(onReply));
  return call;
}

// ---- version check, new-user check, store links -------------------------------------------------

void ConnectMgr::chkVersion() {
  // A check made before setGame has no version object to fill. Handing the stored pointers back
  // creates it and leaves the pointers as they are.
  if (_verObj.is_null()) setGame(_game, _main, _intro, _inEat);
  json& info = _verObj["info"];
  json& value = _verObj["value"];
  info["flag"] = "verchk";
  info["pub"] = Main::GAME_PUB;
  info["platform"] = platformName();
  value["fcode"] = vopaId();
  value["adid"] = Main::AD_ID;
  value["lang"] = Main::LANG;
  value["country"] = country();
  value["ver"] = Main::GAME_VERSION;
  bool releaseAndroid = android() && !Main::debug;
  // Asked only on Android outside debug; otherwise the member is still sent, as an empty text.
  value["iswifi"] = releaseAndroid ? MakerExtension::get().isWifi() : std::string();
  // The version object survives from one check to the next, so the member has to be erased when
  // the condition no longer holds, or a value set by an earlier check would be sent again.
  if (android() && AdMgrConst::pelvon_active == "true")
    value["pelvon"] = "true";
  else
    value.erase("pelvon");
  std::string url = portalAddress(android() ? VER_URL : VER_URL_IOS);
  // The spinner is kept on the reply because onVersion goes straight on to chkNewUser, whose own
  // end takes it down. Hiding it here would open a gap between the two requests.
  send(actionCall(url, _verObj, Spinner::KeptOnReply, OnFailure::Exit,
                  [this](const json& reply) { onVersion(reply); }));
}

void ConnectMgr::onVersion(const json& reply) {
  const json& result = reply["result"];
  _iosUrl = ReplyRow::textOf(result, "ios_url");
  _moreUrl = ReplyRow::textOf(result, "more_url");
  // Compared part by part ("1.10" is newer than "1.9"); a version that is missing or not a version
  // text never asks for an update.
  const std::string newest = ReplyRow::textOf(result, "version");
  // When an update is due, its message takes the place of the ad set-up: neither ad service is
  // initialised on that path. The new-user check below is sent either way.
  if (Version::valid(newest) && Version::compare(Main::GAME_VERSION_TEXT, newest) < 0) {
    popMsg("ver_err");
  } else {
    HouseAdService::get().init(
        ReplyRow::resultList(reply, "housead_list"), ReplyRow::textOf(result, "housead_path"),
        ReplyRow::intOf(result, "housead_time"), ReplyRow::realOf(result, "housealert_prob"));
    AdService::get().init(result, _main, _game);
  }
  chkNewUser();
  // The reply and the local ad setting both have to say "true"; either one alone starts nothing.
  if (android() && !Main::debug && ReplyRow::textOf(result, "adwim") == "true" &&
      AdMgrConst::adwim_active == "true")
    MakerExtension::get().startadwim();
}

void ConnectMgr::chkNewUser() {
  json object = actionObject("chk_new");
  object["id"] = deviceId();
  object["fcode"] = vopaId();
  object["platform"] = platformName();
  // An empty lambda still counts as a handler, so the call is marked as reading its reply; nullptr
  // would clear that mark.
  postAction(object, Spinner::UntilDone, OnFailure::Exit, [](const json&) {});
}

// On Android the store address is made from the application id. Elsewhere it is the one stored by
// the last version reply, and an empty address opens nothing.
void ConnectMgr::linkMarket() {
  if (!platform().device) return;
  std::string url = android() ? "market://details?id=" + Main::APP_ID : _iosUrl;
  if (!url.empty()) platform().device->openUrl(url);
}

void ConnectMgr::linkMoreGames() {
  if (!platform().device) return;
  std::string url = android() ? platform().portalUrl + "/?LANG=" + Main::LANG : _moreUrl;
  if (!url.empty()) platform().device->openUrl(url);
}

// ---- game info ----------------------------------------------------------------------------------

void ConnectMgr::getGameInfo() {
  json object = actionObject("game_info");
  object["id"] = deviceId();
  object["fcode"] = vopaId();
  object["platform"] = platformName();
  // The spinner stays over the title after a good reply: the title hides it when it leaves.
  ServiceCall call = actionCall(contestAddress(ACT_URL), object, Spinner::KeptOnReply, OnFailure::Continue,
                                [this](const json& reply) { onGameInfo(reply); });
  // The title gave up Play when it sent this: a failure gives it back for another try.
  call.onFailure = [this, failed = std::move(call.onFailure)] {
    // This is the handler made by applySpinner, moved into the capture before the new one took its
    // place, so the call reaches that one and not the wrapper itself. It hides the spinner and
    // opens the message before Play is given back.
    failed();
    if (_intro) _intro->playAgain();
  };
  send(std::move(call));
}

// Spreads one accepted reply over DataMgr and BoardMgr. A refused reply returns before the first
// setter, so both managers keep what they had, and the title can send the request again.
void ConnectMgr::onGameInfo(const json& reply) {
  if (!succeeded(reply)) {
    // The title screen has given up its Play button and waits: tell the player as a transport
    // failure does, so Play can be tried again.
    hideLoading();
    popMsg("network_err_continue");
    if (_intro) _intro->playAgain();
    return;
  }
  const json& r = reply["result"];
  DataMgr& data = DataMgr::getInstance();
  BoardMgr& board = BoardMgr::getInstance();
  data.setSvrTime(ReplyRow::timeOf(r, "svrtime"));
  board.setDayUploadNum(ReplyRow::countOf(r, "cnt"));
  data.setDayKing(ReplyRow::member(r, "king"));
  data.setDayKingReward(ReplyRow::countOf(r, "king_reward", MAX_KING_WINS));
  data.setNewList(ReplyRow::resultList(reply, "new_list"));
  data.setLvList(ReplyRow::resultList(reply, "lv_list"));
  data.setBonusExp(ReplyRow::countOf(r, "heart_cnt"));
  data.chkUpdateLevel();
  data.cacheUpHeartGoldAd(ReplyRow::amountOf(r, "upgold"), ReplyRow::amountOf(r, "upheart"),
                          ReplyRow::intOf(r, "remad"), ReplyRow::countOf(r, "like_new"),
                          ReplyRow::countOf(r, "wash_cnt"), ReplyRow::countOf(r, "like_cnt"));
  data.setMyCnt(ReplyRow::countOf(r, "rank_cnt"));
  data.updatePurchaseData(ReplyRow::textOf(r, "sdata"), ReplyRow::textOf(r, "pdata"));
  board.setNoticeData(ReplyRow::resultList(reply, "notice"));
  // The title goes on last, once the managers above have been given the reply's data, so the
  // screen that follows finds it there.
  if (_intro)
    _intro->chkAndGoGame();
  else
    rt::trace("net", "game info in: no title screen to go on");
}

// ---- contest ------------------------------------------------------------------------------------

void ConnectMgr::getListData(int lType, int sidx) {
  json object = actionObject("list_cook");
  object["lType"] = lType;
  object["id"] = deviceId();
  object["sidx"] = sidx;
  // The whole reply is passed on without a test for success, so setMoreList receives refusals too.
  postAction(object, Spinner::UntilDone, OnFailure::Continue,
             [](const json& reply) { BoardMgr::getInstance().setMoreList(reply); });
}

void ConnectMgr::voteData(int idx, std::function<void()> afterVote, const std::string& flag,
                          std::function<void()> refused) {
  // An empty flag sends "vote"; any other flag is sent as given. The request ends in one of the
  // two continuations: afterVote on an accepted reply, refused on a refusal or a failed request.
  // Either may be empty.
  json object = actionObject(flag.empty() ? "vote" : flag);
  object["idx"] = idx;
  // Each request keeps its own continuations: a second like sent before the first reply must not
  // make the first reply tell the second entry.
  auto told = std::make_shared<VoteCalls>(VoteCalls{std::move(afterVote), std::move(refused)});
  // The reply and the failure handler share one VoteCalls, because it is not known beforehand
  // which of them will run and the two functions can be moved into only one place.
  ServiceCall call = actionCall(contestAddress(ACT_URL), object, Spinner::UntilDone, OnFailure::Continue,
                                [told](const json& reply) { onVote(reply, *told); });
  call.onFailure = [told, shown = std::move(call.onFailure)] {
    if (shown) shown();
    if (told->refused) told->refused();
  };
  send(std::move(call));
}

void ConnectMgr::onVote(const json& reply, const VoteCalls& told) {
  // The board counts the vote only when the reply's flag is "vote". An accepted reply with another
  // flag skips this block and still reaches afterVote below.
  if (succeeded(reply) && ReplyRow::textOf(reply["info"], "flag") == "vote") {
    BoardMgr& board = BoardMgr::getInstance();
    int votes = board.inputVote(ReplyRow::intOf(reply["result"], "idx"));
    popMsg("contest_vote_succ");
    // Each fifth vote brings an extra upload: a count of 10 passes, while 7 leaves 2 and stops
    // before incUploadNum is called, so the allowance is touched only on a multiple of five. A
    // return of -1 opens no bonus message.
    if (votes % 5 == 0 && board.incUploadNum() > -1) PopMsg::getInstance().reinit("contest_bonus_upload");
  }
  // Only an accepted vote shows as liked; a refused one leaves the entry votable.
  if (succeeded(reply)) {
    if (told.afterVote) told.afterVote();
  } else if (told.refused) {
    told.refused();
  }
}

void ConnectMgr::getRandSelectData(std::function<void(const json& select)> initData) {
  json object = actionObject("select_rand");
  object["id"] = deviceId();
  // The popup that asked is the one filled, even when a second request waits behind this one.
  postAction(object, Spinner::UntilDone, OnFailure::Continue,
             [initData = std::move(initData)](const json& reply) {
               // The reply's own count decides, not the length of the list: with 2 or more the
               // popup is filled, with 0 or 1 the player gets a message and initData is not
               // called.
               if (ReplyRow::intOf(reply["result"], "cnt") >= 2) {
                 if (initData) initData(ReplyRow::resultList(reply, "select"));
               } else {
                 popMsg("select_no_data");
               }
             });
}

void ConnectMgr::removeData(int idx) {
  json object = actionObject("remove");
  object["idx"] = idx;
  object["id"] = deviceId();
  postAction(object, Spinner::UntilDone, OnFailure::Continue, [](const json& reply) {
    // The entry leaves the local list only after the server has agreed, and it is the one named in
    // the reply that goes. A refusal changes nothing and shows nothing.
    if (succeeded(reply)) BoardMgr::getInstance().removeOneList(ReplyRow::intOf(reply["result"], "idx"));
  });
}

void ConnectMgr::uploadData(std::vector<std::uint8_t> jpeg, std::function<void()> onAccepted) {
  std::vector<std::pair<std::string, std::string>> fields{{"id", deviceId()},
                                                          {"gcode", std::string(Main::GAME_ID)},
                                                          {"fcode", vopaId()},
                                                          {"nick", DataMgr::getInstance().getNick()}};
  send(uploadCall(UPLOAD_URL, fields, std::move(jpeg), "image/jpeg", Spinner::UntilDone, OnFailure::Continue,
                  [onAccepted](const json& reply) {
                    if (succeeded(reply)) {
                      BoardMgr& board = BoardMgr::getInstance();
                      // The local count of uploads is raised by one here because the reply's
                      // content is not read beyond its success. It changes before onAccepted runs,
                      // so the caller already sees the new count.
                      board.setMyUploadNum(board.myUploadNum() + 1);
                      if (onAccepted) onAccepted();
                      popMsg("contest_upload_succ");
                    } else {
                      popMsg("contest_upload_fail");
                    }
                  }),
       Channel::Own);
}

// ---- rankings, kitchens, rewards, level, look, ad log -------------------------------------------

void ConnectMgr::getRank() {
  json object = actionObject("get_rank");
  object["id"] = deviceId();
  object["fcode"] = vopaId();
  object["max_cnt"] = RANK_MAX;
  // The player's current total goes along with the request, and the reply may bring a place and a
  // count back.
  object["my_rank_cnt"] = FoodMgr::getInstance().getTotalFood();
  ServiceCall call = actionCall(
      contestAddress(ACT_URL), object, Spinner::UntilDone, OnFailure::Continue, [](const json& reply) {
        const json& r = reply["result"];
        // Place and count pass through givenInt, so a reply without them hands over -1 and not a 0
        // that would look like a real value.
        DataMgr::getInstance().setRankData(ReplyRow::resultList(reply, "rank"), givenInt(r, "my_rank"),
                                           givenInt(r, "my_cnt"));
      });
  // A failed download leaves the ranking not loaded, so the next opening asks again.
  call.onFailure = [shown = std::move(call.onFailure)] {
    DataMgr::getInstance().clearRankData();
    if (shown) shown();
  };
  send(std::move(call));
}

void ConnectMgr::regRank(std::vector<std::uint8_t> png) {
  if (png.empty()) {
    // No thumbnail made yet: make it now rather than enter the ranking without a picture.
    if (auto heroine = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar())) {
      // Read before the thumbnail is made, because making it changes her pose and the scene is
      // needed afterwards to put her back.
      const int scene = heroine->scene();
      if (heroine->getCharThumb()) png = heroine->getCharThumbPng();
      heroine->initSceneAni(scene);  // back to the pose of her screen
    }
    // Still empty when the character is not a CharAni or the thumbnail could not be made. The
    // message opens directly and nothing is sent, so no spinner was raised that would need hiding.
    if (png.empty()) {
      rt::trace("rank", "no thumbnail for the ranking entry");
      popMsg("reg_rank_err");
      return;
    }
  }
  // The same number is sent and captured for the reply handler, so onRegRank stores what the
  // server was given and not a total that may have grown while waiting.
  int count = FoodMgr::getInstance().getTotalFood();
  std::vector<std::pair<std::string, std::string>> fields{{"flag", "reg_rank"},
                                                          {"id", deviceId()},
                                                          {"fcode", vopaId()},
                                                          {"nick", DataMgr::getInstance().getNick()},
                                                          {"my_rank_cnt", std::to_string(count)}};
  send(uploadCall(RANK_URL, fields, std::move(png), "image/png", Spinner::UntilDone, OnFailure::Continue,
                  [this, count](const json& reply) { onRegRank(reply, count); }),
       Channel::Own);
}

void ConnectMgr::onRegRank(const json& reply, int sentCount) {
  if (succeeded(reply)) {
    DataMgr& data = DataMgr::getInstance();
    FoodMgr& food = FoodMgr::getInstance();
    // A reply without a place keeps the place known before; it is not place 0.
    const int given = givenInt(reply["result"], "my_rank");
    // A reply with 7 gives place 7; one without a place gives -1 here, and the stored place is
    // used for both the manager and the message.
    const int place = given > -1 ? given : data.getMyRank();
    data.setMyRank(place);
    data.setMyCnt(sentCount);
    // The counter is moved by its own negative: a total of 35 is passed as -35, starting the count
    // for the next entry from zero.
    food.incTotalFood(-food.getTotalFood());
    food.setIsNewRecord(0);
    data.saveLocal();
    popMsg("reg_rank_succ", place);
    if (_inEat) _inEat->showBubble(food.getTotalFood());
    HeartMgr::getInstance().makeHeart(REWARD_X, REWARD_Y, HeartMgr::REG_RANK_HEART);
  } else {
    popMsg("reg_rank_err");
  }
}

void ConnectMgr::getRandFriend() {
  json object = actionObject("get_rand_friend");
  object["id"] = deviceId();
  object["fcode"] = vopaId();
  postAction(object, Spinner::UntilDone, OnFailure::Continue,
             [](const json& reply) { FriendMgr::getInstance().setRandData(reply); });
}

void ConnectMgr::saveFriLike(int idx, int wash, int like) {
  json object = actionObject("save_fri_like_wash");
  object["id"] = deviceId();
  object["fcode"] = vopaId();
  object["idx"] = idx;
  object["wash"] = wash;
  object["like"] = like;
  // Sent with no spinner and no message. A failure leaves a trace line and the numbers are not
  // sent again; only the level save is repeated.
  sendQuietly(actionCall(contestAddress(ACT_URL), object, Spinner::None, OnFailure::Silent, nullptr),
              "like and wash save");
}

void ConnectMgr::getHouseRank() {
  json object = actionObject("get_house_rank");
  object["id"] = deviceId();
  object["fcode"] = vopaId();
  object["max_cnt"] = RANK_MAX;
  object["my_like_cnt"] = DataMgr::getInstance().cacheUpMyLike();
  ServiceCall call = actionCall(
      contestAddress(ACT_URL), object, Spinner::UntilDone, OnFailure::Continue, [](const json& reply) {
        const json& r = reply["result"];
        FriendMgr::getInstance().setRankData(ReplyRow::resultList(reply, "rank"), givenInt(r, "my_rank"),
                                             givenInt(r, "my_like"));
      });
  call.onFailure = [shown = std::move(call.onFailure)] {
    // Cleared before the message opens, as getRank does with its own list, so a failed download is
    // not taken for a loaded ranking.
    FriendMgr::getInstance().clearRankData();
    if (shown) shown();
  };
  send(std::move(call));
}

void ConnectMgr::saveLvData(std::optional<int> level) {
  json object = actionObject("save_lv");
  object["id"] = deviceId();
  object["fcode"] = vopaId();
  object["nick"] = DataMgr::getInstance().getNick();
  // Callers may name the level to save; the repeat started by send names none and so takes the
  // current one from DataMgr.
  object["lv"] = level ? *level : DataMgr::getInstance().getLevel();
  // Cleared before the save goes out. Left set, the flag would be found by the reply to this very
  // save, which would start another save, and so on without end. If this save fails too, its
  // failure handler sets the flag again.
  _lvSaveDue = false;
  ServiceCall call = actionCall(contestAddress(ACT_URL), object, Spinner::None, OnFailure::Silent, nullptr);
  // The server keeps the level for the friends' lists: a lost save is sent again, with the level of
  // that moment, once the server answers anything again.
  call.onFailure = [this] { _lvSaveDue = true; };
  // Replacing the failure handler above loses nothing, since for a call with no spinner and a
  // silent failure it does nothing. The new one is wrapped here, so a lost save both leaves a
  // trace line and sets the flag.
  sendQuietly(std::move(call), "level save");
}

void ConnectMgr::sendQuietly(ServiceCall call, std::string_view what) {
  // The text is copied into a std::string because the view may point into a temporary, as with the
  // joined "ad log" text, which is gone by the time a failure arrives.
  call.onFailure = [what = std::string(what), failed = std::move(call.onFailure)] {
    rt::trace("net", what + " failed: nothing shown");
    if (failed) failed();
  };
  send(std::move(call), Channel::Own);
}

void ConnectMgr::send(ServiceCall call, Channel channel) {
  // The wrapper goes around the handler of every call, even one without a handler. A handled reply
  // from either address, accepted or refused, is taken as the sign that a due level save can go
  // out, after the reply's own work is done.
  call.onReply = [this, handler = std::move(call.onReply)](const json& reply) {
    if (handler) handler(reply);
    if (_lvSaveDue) {
      rt::trace("net", "level save sent again");
      saveLvData();
    }
  };
  if (channel == Channel::Own)
    _channel.sendOwn(std::move(call));
  else
    _channel.sendShared(std::move(call));
}

void ConnectMgr::getUpHeart() {
  json object = actionObject("upheart");
  object["id"] = deviceId();
  object["fcode"] = vopaId();
  postAction(object, Spinner::UntilDone, OnFailure::Continue, [](const json& reply) {
    const json& r = reply["result"];
    DataMgr::getInstance().upHeartGoldAd(ReplyRow::amountOf(r, "upgold"), ReplyRow::amountOf(r, "upheart"),
                                         ReplyRow::intOf(r, "remad"));
  });
}

void ConnectMgr::getDayKingReward() {
  json object = actionObject("dayking_reward");
  object["id"] = deviceId();
  postAction(object, Spinner::UntilDone, OnFailure::Continue, [](const json& reply) {
    // Paid only on the server's yes, and once: the unpaid wins go to 0 as they are paid.
    if (!succeeded(reply)) {
      rt::trace("reward", "contest-winner reward refused by the server: nothing paid");
      return;
    }
    DataMgr& data = DataMgr::getInstance();
    // The count is read before it is set to 0. With 3 unpaid wins the first accepted reply pays
    // three times each reward constant; a second one reads 0 and returns before paying.
    const int wins = data.getDayKingReward();
    data.setDayKingReward(0);
    if (wins <= 0) return;
    HeartMgr::getInstance().makeGoldHeart(REWARD_X, REWARD_Y, wins * HeartMgr::DAYKING_REWARD_GOLD,
                                          wins * HeartMgr::DAYKING_REWARD_HEART);
    SoundMgr::getInstance().playSound("SOUND_MANY_COIN");
  });
}

void ConnectMgr::getVideoAdReward(const std::string& videoType, const std::string& callType,
                                  VideoRewardData data) {
  json object{{"id", deviceId()},          {"fcode", vopaId()},       {"platform", platformName()},
              {"flag", "video_ad_reward"}, {"video_type", videoType}, {"call_type", callType}};
  // Each request keeps its own call type and data: a second request before the first reply must not
  // make both replies run the second one's reward.
  send(actionCall(contestAddress(ACT_URL), object, Spinner::UntilDone, OnFailure::Continue,
                  [this, callType, data = std::move(data)](const json& reply) {
                    onVideoReward(reply, callType, data);
                  }),
       Channel::Own);
}

void ConnectMgr::onVideoReward(const json& reply, const std::string& requested, const VideoRewardData& data) {
  const json& r = reply["result"];
  const std::string callType = ReplyRow::textOf(r, "call_type");
  // Two conditions guard a reward: the server's yes, and a call type in the reply equal to the one
  // asked for. A matching type that none of the branches below names passes this test and pays
  // nothing.
  if (!succeeded(reply) || callType != requested) {
    rt::trace("net", "video reward refused: " + requested + " asked, reply " + callType);
  } else if (callType == "rand_heart") {
    // The message names what was paid: the bonus draw may have raised it, the top level takes none.
    const std::optional<int> paid =
        HeartMgr::getInstance().makeHeart(REWARD_X, REWARD_Y, ReplyRow::amountOf(r, "reward"), 5);
    // An empty result means no hearts were paid, so the player gets the message without an amount.
    if (paid)
      popMsg("ad_reward", *paid);
    else
      popMsg("ad_reward_max");
  } else if (callType == "unlock" || callType == "char") {
    // Whether the target still exists is asked when the reply arrives, not when the request is
    // sent, because what the reward was for can disappear during the wait. The callback would then
    // act on something gone, so the reward is dropped with a trace line.
    if (!data.callback || data.targetGone()) {
      rt::trace("net", "video reward dropped: what it was for is gone (" + callType + ")");
    } else {
      data.callback(data.args);
    }
  }
}

void ConnectMgr::saveData(std::vector<std::uint8_t> png) {
  DataMgr& data = DataMgr::getInstance();
  // A player without a stored look is saved with an empty set, so the upload goes out with its
  // usual fields.
  FashionSet look = data.getZeluObj().value_or(FashionSet());
  // The first object holds the look and the house as they are set, the second what has been
  // bought. Both travel as JSON text inside plain form fields, next to the picture, and onGameInfo
  // reads members of the same names from its reply.
  json sdata{{"char", look.items}, {"house", data.getHouseSetValueArr().items}};
  json pdata{{"char", data.getBuyChar()}, {"house", data.getBuyHouse()}};
  std::vector<std::pair<std::string, std::string>> fields{{"flag", "save"},        {"id", deviceId()},
                                                          {"fcode", vopaId()},     {"nick", data.getNick()},
                                                          {"sdata", sdata.dump()}, {"pdata", pdata.dump()}};
  sendQuietly(uploadCall(ZELU_SAVE_URL, fields, std::move(png), "image/png", Spinner::None, OnFailure::Silent,
                         nullptr),
              "look save");
}

void ConnectMgr::connAdTez(const std::string& flag, const std::string& package, int rewardType,
                           int rewardCode) {
  // The members are wrapped in an "info" object, as in the version check, since this also goes to
  // the portal. Requests to the contest address keep their flag at the top level.
  json info{{"flag", flag},
            {"uid", deviceId()},
            {"appid", Main::APP_ID},
            {"adid", Main::AD_ID},
            {"gcode", Main::GAME_ID},
            {"fcode", vopaId()},
            {"reward_type", rewardType},
            {"reward_code", rewardCode},
            {"reward_app", package},
            {"version", AD_VERSION}};
  // Logged for the maker, not asked for by the player: a failure must not open a message over play.
  sendQuietly(
      actionCall(portalAddress(TEZ_AD_URL), json{{"info", info}}, Spinner::None, OnFailure::Silent, nullptr),
      "ad log " + flag);
}

}  // namespace game
