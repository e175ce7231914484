/*
 * Asks whether to quit, with an ad and a row of icons that lead to other pages. loadIcon fills the
 * slots from a server list and starts one picture load per slot, each with its own retries. init
 * lays the popup out for the current screen, shuffles the slots, blocks touches on the game and
 * starts listening to the two buttons; close reverses the blocking, the ad and the listening.
 * Slots may change places while pictures are still loading, so replies are matched to them by
 * loader and not by index.
 */
#include "game/ui/PopExit.h"

#include <cstdio>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/adtez/AdService.h"
#include "game/manager/HouseAdMgr.h"
#include "game/manager/ReplyRow.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "game/util/LoadImage.h"
#include "game/util/TezUtil.h"
#include "runtime/app/App.h"
#include "runtime/app/Random.h"
#include "runtime/device/Device.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/Http.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

// Positions are measured from the popup's origin in unscaled units; init scales the whole popup,
// so they hold for every screen size.
struct Layout {
  const char* bg;
  float okX, okY, cancelX, cancelY;
  float iconX, iconY;
};
constexpr Layout PORTRAIT{"exitBg5", -150, 280, 150, 280, -204, -313};
constexpr Layout LANDSCAPE{"exitBg6", -320, 0, 320, 0, -203, 143};
// Distance between the left ends of neighbouring icons: in portrait, icon 2 stands at x -204 + 2 x
// 106 = 8.
constexpr float ICON_STEP = 106;

rt::Juggler& juggler() {
  return platform().app->juggler();
}

}  // namespace

PopExit::PopExit() {
  visible = false;
  buildOnce();
}

PopExit::~PopExit() {
  *_alive = false;
}

void PopExit::build() {
  // Reaches well past the layout on every side, as the popup's origin is the middle of the box.
  _backBox = std::make_shared<rt::Quad>(3000.f, 2000.f, 0x000000);
  _backBox->x = -1500, _backBox->y = -1000;
  _backBox->alpha = 0.7f;
  addChild(_backBox);
  _bg = std::make_shared<rt::Image>(Assets::getTexture(PORTRAIT.bg));
  _bg->centrePivot();
  _bg->touchable = false;
  addChild(_bg);
  _okBtn = std::make_shared<rt::Image>(Assets::getTexture("exitOk1"));
  _okBtn->centrePivot();
  addChild(_okBtn);
  _cancelBtn = std::make_shared<rt::Image>(Assets::getTexture("exitCancel1"));
  _cancelBtn->centrePivot();
  addChild(_cancelBtn);
  // The slots exist, empty and hidden, before any list arrives, so init can open the popup without
  // icons.
  _vIcon.resize(MAX_ICONS);
  for (Slot& slot : _vIcon) {
    slot.ld = std::make_shared<rt::Image>();
    slot.ld->setScale(ICON_SCALE);
    slot.ld->visible = false;
    addChild(slot.ld);
  }
  visible = false;
}

// Anything but a list leaves the slots as they are. A list shorter than the slots removes the
// spare ones for good, so that the shuffle in init mixes real icons only and no gap appears in the
// row.
void PopExit::loadIcon(const nlohmann::json& list) {
  if (!list.is_array()) return;
  ensureBuilt();
  for (std::size_t i = 0; i < _vIcon.size(); ++i) {
    Slot& slot = _vIcon[i];
    if (i >= list.size()) {
      slot.ld->removeFromParent(true);
      continue;
    }
    const nlohmann::json& row = list[i];
    slot.thumbnail = ReplyRow::textOf(row, "thumbnail");
    slot.code = ReplyRow::textOf(row, "code");
    slot.link = ReplyRow::textOf(row, "url");
    slot.cnt = 0;
    slot.loaded = false;
    slot.ld->addEventListener(rt::Event::TOUCH, this, &PopExit::onIconTouch);
    loadSlot(i);
  }
  // Done after the loop, which still needs the spare slots to take their images off the stage.
  if (list.size() < _vIcon.size()) _vIcon.resize(list.size());
}

void PopExit::loadSlot(std::size_t index) {
  Slot& slot = _vIcon[index];
  if (!platform().http) return;
  slot.loader = std::make_shared<rt::UrlLoader>(*platform().http);
  // The raw pointer serves only as an identity. Holding the shared pointer in the loader's own
  // listeners would make the loader keep itself alive.
  const rt::UrlLoader* key = slot.loader.get();
  slot.loader->addEventListener(rt::Event::COMPLETE, key, [this, key](rt::Event&) { onLoaded(key); });
  slot.loader->addEventListener(rt::Event::IO_ERROR, key, [this, key](rt::Event&) { onFailed(key); });
  rt::UrlRequest request(platform().portalUrl + slot.thumbnail);
  request.maxReplyBytes = rt::kMaxPictureReplyBytes;
  slot.loader->load(request);
}

// Gives null for a loader that has since been replaced, so its late events are ignored.
PopExit::Slot* PopExit::slotOf(const rt::UrlLoader* loader) {
  for (Slot& slot : _vIcon)
    if (slot.loader.get() == loader) return &slot;
  return nullptr;
}

void PopExit::onLoaded(const rt::UrlLoader* loader) {
  Slot* slot = slotOf(loader);
  if (!slot) return;
  const int status = slot->loader->status();
  std::optional<rt::Bitmap> picture;
  // Status 0, where no HTTP status is known, is let through as well, and decoding then decides. A
  // 404 page is not even decoded, and a reply that is no picture takes the same retry path as a
  // network error.
  if (status == 0 || (status >= 200 && status < 300))
    picture = LoadImage::decodePicture(slot->loader->bytes(), slot->loader->request().url);
  if (!picture) return onFailed(loader);
  slot->ld->setTexture(rt::textureFromBitmap(std::move(*picture)));
  slot->ld->readjustSize();
  slot->loaded = true;
  slot->loader->removeEventListeners();
}

// cnt counts the repeats, not the first try, so a slot loads at most MAX_RELOADS + 1 times before
// it is given up.
void PopExit::onFailed(const rt::UrlLoader* loader) {
  Slot* slot = slotOf(loader);
  if (!slot || slot->cnt >= MAX_RELOADS) {
    if (slot) rt::trace("exit", "icon given up: " + slot->thumbnail);
    return;
  }
  ++slot->cnt;
  // The wait holds the loader weakly: if the slot has received another loader or is gone by then,
  // nothing is loaded.
  std::weak_ptr<rt::UrlLoader> weak = slot->loader;
  juggler().delayedCall(this, RELOAD_SECONDS, [weak] {
    if (auto l = weak.lock()) {
      const rt::UrlRequest again = l->request();
      l->load(again);
    }
  });
}

void PopExit::init() {
  ensureBuilt();
  // A call while the popup is open closes it, so the same trigger can serve for both.
  if (visible) return close();

  rt::Device& device = *platform().device;
  const int width = device.overlay().screenWidth(), height = device.overlay().screenHeight();
  // Read at every opening, so a turned screen gets the right layout. A square screen counts as
  // landscape.
  _portrait = width < height;
  const Layout& layout = _portrait ? PORTRAIT : LANDSCAPE;
  _bg->setTexture(Assets::getTexture(layout.bg));
  // The two backgrounds may differ in size, so the size is taken from the new texture before the
  // pivot is centred on it.
  _bg->readjustSize();
  _bg->centrePivot();
  _okBtn->x = layout.okX, _okBtn->y = layout.okY;
  _cancelBtn->x = layout.cancelX, _cancelBtn->y = layout.cancelY;
  // This is the shorter side in both cases: 1080 x 1920 and 1920 x 1080 get the same scale.
  _dScale = (_portrait ? width : height) / LAYOUT_WIDTH;

  AdService::get().showMediumAd(true);

  // Shuffling comes before placing, because the new index decides both an icon's position and
  // whether it is among the SHOWN_ICONS visible ones. Each opening can therefore show a different
  // choice.
  TezUtil::shuffle(_vIcon);
  for (std::size_t i = 0; i < _vIcon.size(); ++i) {
    rt::Image& ld = *_vIcon[i].ld;
    ld.visible = i < SHOWN_ICONS;
    ld.x = layout.iconX + static_cast<float>(i) * ICON_STEP;
    ld.y = layout.iconY;
  }
  setScale(static_cast<float>(_dScale));

  const bool ko = Lang::ko();
  _okBtn->setTexture(Assets::getTexture(ko ? "exitOk1" : "exitOk2"));
  _okBtn->readjustSize();
  _okBtn->centrePivot();
  _cancelBtn->setTexture(Assets::getTexture(ko ? "exitCancel1" : "exitCancel2"));
  _cancelBtn->readjustSize();
  _cancelBtn->centrePivot();

  if (_main) _main->touchableGame(false);
  _okBtn->addEventListener(rt::Event::TOUCH, this, &PopExit::onButtonTouch);
  _cancelBtn->addEventListener(rt::Event::TOUCH, this, &PopExit::onButtonTouch);
  visible = true;
  SoundMgr::getInstance().playCSound(SoundMgr::C_WARN);
  rt::trace("popup", "exit");
}

// The icon listeners stay on, as loadIcon adds them once and not at each opening; only the button
// listeners belong to an opening.
void PopExit::close() {
  _okBtn->removeEventListener(rt::Event::TOUCH, this, &PopExit::onButtonTouch);
  _cancelBtn->removeEventListener(rt::Event::TOUCH, this, &PopExit::onButtonTouch);
  AdService::get().showMediumAd(false);
  if (_main) _main->touchableGame(true);
  visible = false;
}

void PopExit::onButtonTouch(rt::TouchEvent& e) {
  if (e.getTouch(_okBtn.get(), rt::TouchPhase::ENDED)) return exitFunc();
  if (e.getTouch(_cancelBtn.get(), rt::TouchPhase::ENDED)) {
    SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
    close();
  }
}

// One listener serves all icons, and the touched one is looked up at that moment, since its index
// changes with each shuffle.
void PopExit::onIconTouch(rt::TouchEvent& e) {
  for (std::size_t i = 0; i < _vIcon.size() && i < SHOWN_ICONS; ++i) {
    if (!e.getTouch(_vIcon[i].ld.get(), rt::TouchPhase::ENDED)) continue;
    clickIcon(_vIcon[i]);
    SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
    return;
  }
}

// Reports the click first, so it is counted even when the link is refused below. The random value
// makes the addresses differ, which keeps a cached reply from standing in for the request.
void PopExit::clickIcon(const Slot& slot) {
  char ran[32];
  std::snprintf(ran, sizeof ran, "%.17g", rt::random());
  const std::string url =
      platform().portalUrl + LOG_PATH + "?gid=" + rt::urlEncode(slot.code) + "&c_type=icon&ran=" + ran;
  if (platform().http) {
    // The loader is a member so that the request outlives this call; later clicks use it again.
    if (!_hLoader) _hLoader = std::make_shared<rt::UrlLoader>(*platform().http);
    _hLoader->load(rt::UrlRequest(url));
  }
  // The address comes from the server: only a store page or an https page is opened.
  if (!HouseAdMgr::openable(slot.link)) {
    rt::trace("exit", "icon address refused: " + slot.link);
    return;
  }
  platform().device->openUrl(slot.link);
}

void PopExit::exitFunc() {
  rt::trace("exit", "quit");
  platform().device->exit();
}

}  // namespace game
