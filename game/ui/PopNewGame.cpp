/*
 * Lists other games as rows of banners and opens a game's store page on a tap. PopNewGame::init()
 * filters DataMgr's list into row objects and hands them to the scroll list. Each row starts its
 * own banner load while it is being constructed, then checks every frame until a picture appears,
 * and takes touches only from then on. close() takes everything apart, so the next init() has to
 * build the popup again.
 */
#include "game/ui/PopNewGame.h"

#include <cmath>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/manager/DataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/util/Lang.h"
#include "game/util/LoadImage.h"
#include "game/util/PictureName.h"
#include "game/util/ScrollSprite.h"
#include "runtime/device/Device.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/storage/Storage.h"

namespace game {
namespace {

// A missing key and a value that is not a string both read as empty, so a malformed row never
// throws here.
std::string text(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// ---- PopNewGameObj -------------------------------------------------------------------------------

PopNewGameObj::PopNewGameObj(int index, std::string appId, const std::string& ko, const std::string& en,
                             const std::string& ja)
    : _idx(index), _app_id(std::move(appId)), _imgName(bannerFor(Main::LANG, ko, en, ja)) {
  // Runs in the body, once the members are set, because build() reads _imgName.
  buildOnce();
}

PopNewGameObj::~PopNewGameObj() = default;

std::string PopNewGameObj::bannerFor(const std::string& lang, const std::string& ko, const std::string& en,
                                     const std::string& ja) {
  // Only Japanese falls back to English. An empty Korean or English name stays empty, and build()
  // then leaves the row without a banner.
  if (lang == "ko") return ko;
  if (lang == "ja") return ja.empty() ? en : ja;
  return en;
}

void PopNewGameObj::build() {
  qd = std::make_shared<rt::Quad>(W, H, 0xffffff);
  qd->alpha = 0;
  addChild(qd);
  if (_imgName.empty()) return;
  // Hidden, at the row's size, until its banner replaces the stand-in picture.
  _default = Assets::getPopup()->getTexture("defaultImg0000");
  _img = std::make_shared<LoadImage>(_default);
  _img->setWidth(W), _img->setHeight(H);
  _img->visible = false;
  addChild(_img);
  // Android keeps every banner in the cache folder and reads it from there; iOS always downloads;
  // a debug build reads the cache but never writes it.
  std::optional<LoadImage::Cache> cache;
  if (Main::android()) {
    LoadImage::Cache c{CACHE_FOLDER, CACHE_PREFIX + _imgName, true};
    const auto file = platform().storage
                          ? platform().storage->sdcardFile(std::string(CACHE_FOLDER) + "/" + c.fileName)
                          : std::nullopt;
    const bool cached = file && platform().storage->exists(*file);
    if (!Main::debug || cached) cache = c;
  }
  // The banner's file name comes from the server: a refused one leaves the row without its banner.
  const auto url = PictureName::address(platform().portalUrl + IMG_PATH, _imgName, "new-game banner");
  if (!url) return;
  _img->load(*url, std::nullopt, false, cache);
  if (_img->texture() != _default) {
    arrived();
  } else if (_img->loading()) {
    _waiting = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &PopNewGameObj::onFrame);
  }
}

void PopNewGameObj::onFrame() {
  // LoadImage reports no arrival: the row looks once a frame until a picture shows or the load ended.
  if (_img && _img->texture() != _default) {
    arrived();
  } else if (!_img || !_img->loading()) {
    _waiting = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &PopNewGameObj::onFrame);
  }
}

// Reached straight from build() or later from onFrame(); _waiting tells whether there is a frame
// listener to remove. Touch is connected only here, so a row without its banner cannot be tapped.
void PopNewGameObj::arrived() {
  if (_waiting) {
    _waiting = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &PopNewGameObj::onFrame);
  }
  _shown = true;
  _img->x = 0, _img->y = 0;
  _img->visible = true;
  _img->addEventListener(rt::Event::TOUCH, this, &PopNewGameObj::onTouch);
  if (_idx == 0) {
    _newMark = std::make_shared<rt::Image>(Assets::getPopup()->getTexture("newMark0000"));
    _newMark->x = -1, _newMark->y = -1;
    _newMark->touchable = false;
    addChild(_newMark);
  }
}

void PopNewGameObj::onTouch(rt::TouchEvent& e) {
  if (rt::Touch* began = e.getTouch(_img.get(), rt::TouchPhase::BEGAN)) {
    // The press position is kept because the rows sit in a vertical scroll list: a finger that
    // moved TAP_DISTANCE or more up or down was dragging, not tapping.
    _tapY = began->globalY();
    return;
  }
  rt::Touch* ended = e.getTouch(_img.get(), rt::TouchPhase::ENDED);
  if (ended && std::abs(ended->globalY() - _tapY) < ScrollSprite::TAP_DISTANCE) linkMarket();
}

void PopNewGameObj::linkMarket() {
  if (!platform().device || _app_id.empty()) return;
  // On Android the id is put into a market address; elsewhere app_id is itself opened as the
  // address.
  platform().device->openUrl(Main::android() ? "market://details?id=" + _app_id : _app_id);
}

// May be called twice: each part is checked before use and released afterwards.
void PopNewGameObj::destroy() {
  if (_waiting) {
    _waiting = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &PopNewGameObj::onFrame);
  }
  if (_img) {
    _img->removeEventListener(rt::Event::TOUCH, this, &PopNewGameObj::onTouch);
    _img->removeFromParent();
    _img->dispose();  // drops a download still under way: a late banner is never added
    _img.reset();
  }
  // The comma makes both calls one statement, so the check covers the reset as well.
  if (qd) qd->removeFromParent(true), qd.reset();
  if (_newMark) _newMark->removeFromParent(true), _newMark.reset();
}

// ---- PopNewGame ----------------------------------------------------------------------------------

PopNewGame::PopNewGame(Game* game) : Popup(game) {}

void PopNewGame::build() {
  auto atlas = Assets::getPopup();
  // Children are drawn in the order they are added: the dimmed backdrop first, the list last.
  _qd = std::make_shared<rt::Quad>(480.f, 800.f, 0x000000);
  _qd->alpha = 0.7f;
  addChild(_qd);
  _bg = std::make_shared<rt::Image>(atlas->getTexture("gameListBg0000"));
  _bg->setScale(1.25f);
  _bg->x = 16, _bg->y = 25;
  _bg->touchable = false;
  addChild(_bg);
  _title = std::make_shared<rt::Image>(atlas->getTexture(Lang::langFrameName("gameListTiele")));
  _title->x = 120, _title->y = 4;
  _title->touchable = false;
  addChild(_title);
  xBtn = std::make_shared<rt::Button>(atlas->getTexture("xBtn0000"));
  xBtn->x = 410, xBtn->y = 5;
  addChild(xBtn);
  _sp = std::make_shared<ScrollSprite>();
  _sp->x = LIST_X, _sp->y = LIST_Y;
  addChild(_sp);
  visible = false;
}

void PopNewGame::init() {
  // close() releases every part, so they must exist again before the button and the list are used
  // below.
  ensureBuilt();
  xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopNewGame::close);
  const nlohmann::json& rows = DataMgr::getInstance().getNewList();
  gameData.clear();
  std::vector<std::shared_ptr<rt::DisplayObject>> items;
  if (rows.is_array()) {
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& row = rows[i];
      // Leaves out this game itself, and entries not marked "Y" for having an image.
      if (!row.is_object() || text(row, "app_id") == Main::APP_ID || text(row, "imgYN") != "Y") continue;
      // The index is the place in the server's list, with skipped entries counted: if entry 1 is
      // left out, entry 2 becomes the second row but keeps index 2. Index 0 gets the new mark.
      auto obj = std::make_shared<PopNewGameObj>(static_cast<int>(i), text(row, "app_id"), text(row, "img_k"),
                                                 text(row, "img_e"), text(row, "img_j"));
      // Each row is held twice: by the scroll list, which shows it, and by gameData, through which
      // close() can destroy it.
      gameData.push_back(obj);
      items.push_back(obj);
    }
  }
  _sp->initData(items, rt::Rect{0, 0, LIST_W, LIST_H}, ScrollSprite::COL, ROW_STEP);
  _sp->init(true);
  setScale(1);
  visible = true;
}

// Needs a built popup, so it runs once for each init(). The rows are destroyed first, which stops
// their listeners and pending downloads, and the scroll list drops its data afterwards.
void PopNewGame::close() {
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  _sp->destroy();
  for (auto& row : gameData) row->destroy();
  gameData.clear();
  xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopNewGame::close);
  _sp->disposeData();
  for (std::shared_ptr<rt::DisplayObject> part :
       std::vector<std::shared_ptr<rt::DisplayObject>>{_qd, _bg, _title, xBtn, _sp})
    part->removeFromParent(true);
  _qd.reset(), _bg.reset(), _title.reset(), xBtn.reset(), _sp.reset();
  // Marks the popup as not built; without this, the next init() would use the parts just released.
  rebuildWhenAdded();
  visible = false;
}

}  // namespace game
