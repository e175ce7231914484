/*
 * Shows the install-offer popup: a dark backdrop, the offer's picture and a close button. initData
 * stores the offer and starts fetching the picture, which may arrive before or after init opens
 * the popup. A tap on the picture logs the click, opens the store or the given link and sets
 * AdMgr's install flag, so that activeAdTez can pay once the game is installed. init and hide add
 * and remove the same listeners and belong in pairs.
 */
#include "game/manager/AdTezImage.h"

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/manager/AdMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/device/Device.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

AdTezImage::AdTezImage(const std::string& closeTexture, std::string openSound, std::string closeSound)
    : _openSound(std::move(openSound)), _closeSound(std::move(closeSound)) {
  _dim = std::make_shared<rt::Quad>(1600, 1600, 0x000000);
  // The 1600-unit square is shifted by half its size, so it surrounds the popup's origin evenly.
  _dim->alpha = 0.7f;
  _dim->x = -800;
  _dim->y = -800;
  addChild(_dim);
  auto atlas = Assets::getAdfree();
  _closeBtn = std::make_shared<rt::Button>(atlas ? atlas->getTexture(closeTexture) : nullptr);
  addChild(_closeBtn);
}

AdTezImage::~AdTezImage() {
  // The opening tween works on this object by reference, so it must not outlive it.
  if (rt::App* app = platform().app) app->juggler().removeTweens(this);
}

// The match is by exact prefix, so a plain http address is refused.
bool AdTezImage::openable(const std::string& url) {
  return url.starts_with(STORE_PREFIX) || url.starts_with("https://");
}

void AdTezImage::initData(const std::string& fileName, const std::string& packageName, int type,
                          const std::string& installLink, int rewardCode) {
  // The picture's file name is the key: a repeated call with the same one starts no new fetch and
  // leaves the stored package and link as they are.
  if (fileName == _fileName) return;
  _package = packageName;
  _type = type;
  _fileName = fileName;
  _link = installLink;
  // A reward code of -1 stands for "same as the type".
  _rewardCode = rewardCode == -1 ? type : rewardCode;
  PictureFetch::Cache cache;
  cache.appPrefix = CACHE_PREFIX;
  _fetch.start(platform().portalUrl + PICTURE_PATH, fileName, cache,
               [this](std::optional<rt::Bitmap> bitmap) { onPicture(std::move(bitmap)); });
}

// A failed load keeps any earlier picture. A good one replaces it, after the old one's listener is
// removed.
void AdTezImage::onPicture(std::optional<rt::Bitmap> bitmap) {
  if (!bitmap) {
    rt::trace("ad", "install-offer picture not loaded: " + _fileName);
    return;
  }
  if (_picture) {
    _picture->removeEventListener(rt::Event::TOUCH, this, &AdTezImage::onPictureTouch);
    removeChild(_picture);
    _picture->dispose();
  }
  _picture = std::make_shared<rt::Image>(rt::textureFromBitmap(std::move(*bitmap), "adtez:" + _fileName));
  _picture->pivotX = _picture->width() / 2;
  _picture->pivotY = _picture->height() / 2;
  // Index 1 lies between the backdrop at 0 and the close button, which therefore stays on top.
  addChildAt(_picture, 1);
  // If the popup is already open, init has run without this picture, so its touch listener is
  // added here; otherwise init adds it.
  if (visible) _picture->addEventListener(rt::Event::TOUCH, this, &AdTezImage::onPictureTouch);
  placeCloseButton();
}

void AdTezImage::placeCloseButton() {
  if (!_picture) {
    _closeBtn->x = 0;
    _closeBtn->y = 0;
    return;
  }
  // The picture is centred on the origin. At 400 by 600 with a button 50 wide, the button goes to
  // 150, -300, and its right edge meets the picture's at 200.
  _closeBtn->x = _picture->width() / 2 - _closeBtn->width();
  _closeBtn->y = -_picture->height() / 2;
}

void AdTezImage::init() {
  visible = true;
  _closeBtn->addEventListener(rt::Event::TRIGGERED, this, &AdTezImage::onClose);
  if (_picture) _picture->addEventListener(rt::Event::TOUCH, this, &AdTezImage::onPictureTouch);
  if (!_openSound.empty()) SoundMgr::getInstance().playSound(_openSound);
  if (rt::App* app = platform().app) {
    // The popup grows from half size. Without an app there is no juggler to run the tween, so the
    // scale is left alone.
    scaleX = scaleY = 0.5f;
    app->juggler().tween(*this, 0.3, {{"scale", 1.0f}}, {.transition = rt::Transitions::easeOutBack});
  }
  rt::trace("ad", "install offer opened: " + _package);
  ConnectMgr::getInstance().connAdTez("adtez_view", _package, _type, _type);
}

void AdTezImage::hide() {
  visible = false;
  _closeBtn->removeEventListener(rt::Event::TRIGGERED, this, &AdTezImage::onClose);
  if (_picture) _picture->removeEventListener(rt::Event::TOUCH, this, &AdTezImage::onPictureTouch);
  if (!_closeSound.empty()) SoundMgr::getInstance().playSound(_closeSound);
}

void AdTezImage::onClose() {
  hide();
}

// Reacts to the start of a touch only, so one press counts as one click. The click is logged
// before the link is checked, but the install flag is set only for a link that openable accepts.
void AdTezImage::onPictureTouch(rt::TouchEvent& event) {
  if (!event.getTouch(_picture.get(), rt::TouchPhase::BEGAN) || _type != TYPE_INSTALL) return;
  ConnectMgr::getInstance().connAdTez("install_click", _package, 1, _rewardCode);
  const std::string url = _link.empty() ? STORE_PREFIX + _package : _link;
  if (!openable(url)) {
    rt::trace("ad", "install link refused: not a store or https address");
    return;
  }
  if (rt::Device* device = platform().device) device->openUrl(url);
  AdMgr::getInstance().adTezChkInstallFlag(true);
}

}  // namespace game
