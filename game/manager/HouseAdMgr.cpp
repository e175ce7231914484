/*
 * Draws one entry from a weighted list, loads its picture and shows it as a banner for a set time.
 * Control runs from init to show, whose fetch ends in onPicture; that puts up the banner and
 * starts the timer that calls hide. A tap on the banner and the yes button of the alert both end
 * in open, which checks the address first. _showIndex ties the picture, the tap and the log to one
 * entry of the list.
 */
#include "game/manager/HouseAdMgr.h"

#include "game/Platform.h"
#include "game/manager/AdMgrFrame.h"
#include "game/manager/ReplyRow.h"
#include "game/util/Lang.h"
#include "game/util/TezUtil.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/device/Device.h"
#include "runtime/display/Image.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/net/Http.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/net/UrlRequest.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

struct AlertTexts {
  const char* text;
  const char* first;
  const char* second;
  int yes;  // index of the yes button
};
// Korean, Japanese and other languages, in the order alertTexts passes them to Lang::pick. The yes
// index must follow the affirmative label: "네" comes first, so 0, while "はい" and "YES" come
// second, so 1. A mismatch would open the store when the player declines.
constexpr AlertTexts kAlerts[] = {
    {"새로운 무료게임을 설치해 볼까요?", "네", "아니오", 0},
    {"新しい無料ゲームを設置してみましょう", "いいえ", "はい", 1},
    {"New free game ready. try it now?", "NO", "YES", 1},
};

const AlertTexts& alertTexts() {
  return *Lang::pick(&kAlerts[0], &kAlerts[1], &kAlerts[2]);
}

}  // namespace

HouseAdMgr::HouseAdMgr() {
  visible = false;
}

bool HouseAdMgr::openable(const std::string& url) {
  return url.starts_with("market://") || url.starts_with("https://");
}

void HouseAdMgr::init(const nlohmann::json& list, const std::string& path, int seconds, double alertProb) {
  _list.clear();
  const std::string own = adframe::gameId();
  const bool korean = Lang::ko();
  double sum = 0;
  if (list.is_array()) {
    for (const nlohmann::json& row : list) {
      if (ReplyRow::textOf(row, "code") == own) continue;
      Entry e;
      e.code = ReplyRow::textOf(row, "code");
      e.url = ReplyRow::textOf(row, "url");
      e.img = ReplyRow::textOf(row, "img");
      e.title = ReplyRow::textOf(row, korean ? "title" : "title_e");
      e.weight = std::max(0.0, ReplyRow::realOf(row, "score"));
      sum += e.weight;
      _list.push_back(std::move(e));
    }
  }
  // Turns scores into shares of 1 for the draw in show: scores 30, 10 and -5 count as 30, 10 and 0
  // and become 0.75, 0.25 and 0. When no score is positive every share is 0, which avoids a
  // division by zero.
  for (Entry& e : _list) e.weight = sum > 0 ? e.weight / sum : 0;
  _time = std::max(0, seconds);
  _showIndex = 0;
  _path = path;
  TezUtil::shuffle(_list);
  TezUtil::shuffle(_list);
  rt::trace("housead", "house ads: " + std::to_string(_list.size()) + " entries");
  // Comes after the path, time, index and shuffled list are set, since the showing reads them.
  show();
  if (!adframe::debugBuild() && !_list.empty() && alertProb > rt::random()) openAlert();
}

void HouseAdMgr::openAlert() {
  rt::Device* device = platform().device;
  if (!device) return;
  const AlertTexts& t = alertTexts();
  // Copied because the answer comes through a callback, when the list may already have been
  // refilled. The entry is the first after the shuffle, so weights play no part and it may differ
  // from the banner's.
  Entry first = _list.front();
  std::weak_ptr<HouseAdMgr> self = std::static_pointer_cast<HouseAdMgr>(shared_from_this());
  rt::trace("housead", "install alert: " + first.code);
  device->alert().show(first.title, t.text, {t.first, t.second}, [self, first, yes = t.yes](int button) {
    auto me = self.lock();
    if (!me || button != yes) return;
    me->sendLog(first.code, "alert");
    me->open(first.url);
  });
}

void HouseAdMgr::show() {
  if (_list.empty() || !adframe::adFlag()) return;
  const double r = rt::random();
  double sum = 0;
  // Adds up the shares until they reach the draw: with 0.75 and 0.25, a draw of 0.6 picks the
  // first entry and 0.8 the second. If the sum never reaches the draw, through rounding or zero
  // shares, the index stays as it was, which is 0 after init.
  for (size_t i = 0; i < _list.size(); ++i) {
    sum += _list[i].weight;
    if (sum >= r) {
      _showIndex = static_cast<int>(i);
      break;
    }
  }
  PictureFetch::Cache cache;
  cache.sdcardFolder = CACHE_FOLDER;
  // iOS keeps no cache; the name is checked all the same.
  cache.keep = adframe::android();
  const std::string& img = _list[static_cast<size_t>(_showIndex)].img;
  _fetch.start(_path, img, cache,
               [this](std::optional<rt::Bitmap> picture) { onPicture(std::move(picture)); });
  visible = true;
}

void HouseAdMgr::onPicture(std::optional<rt::Bitmap> picture) {
  if (!picture) {
    rt::trace("housead", "house-ad picture not loaded");
    return;
  }
  auto texture = rt::textureFromBitmap(std::move(*picture), "housead");
  if (_banner) {
    _banner->setTexture(texture);
    _banner->readjustSize();
  } else {
    _banner = std::make_shared<rt::Image>(texture);
    addChild(_banner);
  }
  _banner->addEventListener(rt::Event::TOUCH, this, &HouseAdMgr::onBannerTouch);
  if (rt::App* app = platform().app) {
    // Drops the timer of an earlier showing, which would otherwise hide the new picture too soon.
    app->juggler().removeDelayedCalls(this);
    app->juggler().delayedCall(this, _time, [this] { hide(); });
    _timerRunning = true;
  }
  rt::trace("housead", "banner shown: " + _list[static_cast<size_t>(_showIndex)].code);
}

void HouseAdMgr::onBannerTouch(rt::TouchEvent& event) {
  if (!_banner || !event.getTouch(_banner.get(), rt::TouchPhase::BEGAN)) return;
  const Entry& e = _list[static_cast<size_t>(_showIndex)];
  // Store links are logged and opened unchanged; other addresses are not logged and get the
  // language added, so a web page can answer in it. The match is loose, but open still applies the
  // stricter prefix test.
  if (e.url.find("market") != std::string::npos) {
    sendLog(e.code, "banner");
    open(e.url);
  } else {
    open(e.url + "?LANG=" + Lang::current());
  }
}

void HouseAdMgr::open(const std::string& url) {
  if (!openable(url)) {
    rt::trace("housead", "address refused: not a store or https address");
    return;
  }
  if (rt::Device* device = platform().device) device->openUrl(url);
}

void HouseAdMgr::sendLog(const std::string& code, const std::string& kind) {
  rt::Http* http = platform().http;
  if (!http) return;
  // One loader is made on first use and kept until hide. No listener is attached, so the outcome
  // of the log request affects nothing here.
  if (!_logLoader) _logLoader = std::make_shared<rt::UrlLoader>(*http);
  const std::string url = platform().portalUrl + LOG_PATH + "?gid=" + rt::urlEncode(code) +
                          "&c_type=" + kind + "&ran=" + std::to_string(rt::random());
  _logLoader->load(rt::UrlRequest(url));
}

void HouseAdMgr::hide() {
  visible = false;
  // Needed when hide is called before the time is up; otherwise the old timer would fire later and
  // hide a newer banner.
  if (rt::App* app = platform().app) app->juggler().removeDelayedCalls(this);
  _timerRunning = false;
  // A picture still on its way would build a banner nobody sees: it is dropped instead.
  _fetch.cancel();
  if (_banner) {
    _banner->removeEventListener(rt::Event::TOUCH, this, &HouseAdMgr::onBannerTouch);
    removeChild(_banner);
    _banner->dispose();
    _banner = nullptr;
  }
  _logLoader = nullptr;
}

}  // namespace game
