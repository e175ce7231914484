/*
 * Works through a queue of picture notices, one at a time. init takes the front entry and starts
 * its picture; arrived, reached at once or from a frame listener, centres and shows it. A touch on
 * the picture or the close button leads to hide, which drops the picture and calls init again
 * while entries remain. The waiting texture doubles as the sign that nothing has arrived: the code
 * compares the picture's texture with it. Once a picture has been shown and the queue runs empty,
 * the button and dim layer are released and later entries are not shown.
 */
#include "game/ui/PopImgNotice.h"

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/OfferwallService.h"
#include "game/manager/SoundMgr.h"
#include "game/util/LoadImage.h"
#include "game/util/PictureName.h"
#include "runtime/device/Device.h"
#include "runtime/display/Button.h"
#include "runtime/display/Quad.h"
#include "runtime/events/Event.h"
#include "runtime/events/TouchEvent.h"
#include "runtime/storage/Storage.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// rfind from position 0 can match only at the start, so the rest of the string is not searched.
// Case counts.
bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

}  // namespace

PopImgNotice::PopImgNotice(Game* game, std::shared_ptr<rt::Texture> closePicture, std::string openSound,
                           std::string closeSound)
    : Popup(game), _openSound(std::move(openSound)), _closeSound(std::move(closeSound)) {
  _qd = std::make_shared<rt::Quad>(1600.f, 1600.f, 0x000000);
  _qd->x = -800, _qd->y = -800;
  _qd->alpha = 0.7f;
  addChild(_qd);
  _xBtn = std::make_shared<rt::Button>(std::move(closePicture));
  _xBtn->x = WAIT_X, _xBtn->y = WAIT_Y;
  addChild(_xBtn);
  _waitTexture = Assets::getPopup()->getTexture("imgDefaultBg0000");
  visible = false;
}

PopImgNotice::~PopImgNotice() = default;

void PopImgNotice::initData(const std::string& fileName, const std::string& action) {
  dataArr.emplace_back(fileName, action);
}

void PopImgNotice::init() {
  if (dataArr.empty() || !_xBtn) return;
  std::tie(_fname, _act_str) = dataArr.front();
  dataArr.pop_front();
  dropLoad();
  _shown = false;
  _xBtn->x = WAIT_X, _xBtn->y = WAIT_Y;

  _img = std::make_shared<LoadImage>(_waitTexture);
  // Hidden until arrived, so the waiting texture is never seen; the dim layer and close button
  // show alone.
  _img->visible = false;
  addChildAt(_img, getChildIndex(_xBtn.get()));
  // The file name comes from the server: a refused one leaves the waiting picture and the close button.
  const auto url = PictureName::address(platform().portalUrl + IMG_PATH, _fname, "notice picture");
  // The cache is read on every platform and written on Android only.
  std::optional<LoadImage::Cache> cache;
  // A file name of a.png is cached as com.tez.notice.a.png. Off Android the cache is handed over
  // only if that file already exists.
  LoadImage::Cache c{"", CACHE_PREFIX + _fname, false};
  const auto file = platform().storage ? platform().storage->applicationFile(c.fileName) : std::nullopt;
  if (Main::android() || (file && platform().storage->exists(*file))) cache = c;
  if (url) _img->load(*url, std::nullopt, false, cache);
  // The picture may be there as soon as load returns, so this looks before listening to frames.
  // With no address nothing is loading, and the notice simply waits to be closed.
  if (_img->texture() != _waitTexture) {
    arrived();
  } else if (_img->loading()) {
    _waiting = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &PopImgNotice::onFrame);
  }

  setScale(1);
  visible = true;
  _xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopImgNotice::hide);
  if (!_openSound.empty()) SoundMgr::getInstance().playSound(_openSound);
}

void PopImgNotice::onFrame() {
  // LoadImage reports no arrival: look once a frame until the picture shows or the load has ended.
  if (_img && _img->texture() != _waitTexture) {
    arrived();
  } else if (!_img || !_img->loading()) {
    _waiting = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &PopImgNotice::onFrame);
    rt::trace("notice", "picture not loaded: " + _fname);
  }
}

void PopImgNotice::arrived() {
  if (_waiting) {
    _waiting = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &PopImgNotice::onFrame);
  }
  _img->readjustSize();  // full size, not the waiting picture's
  const float w = _img->width(), h = _img->height();
  _img->x = -w / 2, _img->y = -h / 2;
  _img->visible = true;
  _img->addEventListener(rt::Event::TOUCH, this, &PopImgNotice::onPicture);
  // Lines the button's right edge up with the picture's. A 400 x 600 picture stands at -200, -300,
  // and a button 50 wide then goes to 150, -300.
  _xBtn->x = w / 2 - _xBtn->width(), _xBtn->y = -h / 2;
  _shown = _everShown = true;
}

void PopImgNotice::onPicture(rt::TouchEvent& e) {
  if (!e.getTouch(_img.get(), rt::TouchPhase::BEGAN)) return;
  // The action runs before hide, because hide may start the next notice and overwrite _act_str.
  runAction();
  hide();
}

void PopImgNotice::runAction() {
  OfferwallService& walls = OfferwallService::get();
  if (_act_str == "tnk") {
    walls.showTNK();
  } else if (_act_str == "adpop") {
    walls.showAdpop();
  } else if (_act_str == "tapjoy") {
    walls.showTapjoy();
  } else if (_act_str == "shop") {
    if (_game) _game->showCustomPopup("shop");
  } else if (startsWith(_act_str, "http://") || startsWith(_act_str, "https://") ||
             startsWith(_act_str, "market://")) {
    if (platform().device) platform().device->openUrl(_act_str);
  } else if (!_act_str.empty()) {
    // A server's text opens only as a web or store address, never as a file or an app's own scheme.
    rt::trace("notice", "action refused, not a web address: " + _act_str);
  }
}

// Shared by init and hide; does nothing when no picture is held. The listeners go before the
// picture is disposed.
void PopImgNotice::dropLoad() {
  if (_waiting) {
    _waiting = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &PopImgNotice::onFrame);
  }
  if (_img) {
    _img->removeEventListener(rt::Event::TOUCH, this, &PopImgNotice::onPicture);
    _img->removeFromParent();
    _img->dispose();  // a picture still under way never shows over a later notice
    _img.reset();
  }
}

void PopImgNotice::hide() {
  visible = false;
  if (_xBtn) _xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopImgNotice::hide);
  if (_img) _img->removeEventListener(rt::Event::TOUCH, this, &PopImgNotice::onPicture);
  if (!_closeSound.empty()) SoundMgr::getInstance().playSound(_closeSound);
  dropLoad();
  // With two notices queued, the first hide shows the second and the second hide reaches the
  // cleanup below.
  if (!dataArr.empty()) {
    init();
    return;
  }
  // If no picture ever arrived, the button and dim layer are kept, so notices queued later can
  // still be shown.
  if (_everShown) {
    _xBtn->removeFromParent(true);
    _xBtn.reset();
    _qd->removeFromParent(true);
    _qd.reset();
    _done = true;
  }
}

}  // namespace game
