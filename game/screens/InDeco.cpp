/*
 * Builds the decoration table, passes palette items on to the dish and turns the arrangement into
 * a bitmap for the photo popup. drawGame creates the children and initialize starts them and
 * attaches the buttons; disposeTemporarily undoes both and drops the deco textures. A photo runs
 * from onPhoto, which prepares the popup, to takePhoto, which hides the controls, captures the
 * stage, hands over the result and restores the controls. The _drawn flag keeps building and
 * taking down in pairs.
 */
#include "game/screens/InDeco.h"

#include <cmath>

#include "game/Assets.h"
#include "game/Game.h"
#include "game/Platform.h"
#include "game/deco/DecoBoardObj.h"
#include "game/deco/DecoObj.h"
#include "game/manager/AniMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BgObj.h"
#include "game/objects/CharAni.h"
#include "game/ui/PopPhoto.h"
#include "game/util/Lang.h"
#include "game/util/TezUtil.h"
#include "runtime/anim/Juggler.h"
#include "runtime/app/App.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/events/Event.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {}  // namespace

InDeco::InDeco(Game& game) : Screen(game) {}

InDeco::~InDeco() {
  // A waiting shot holds a plain this pointer and would otherwise run on a destroyed screen.
  if (platform().app) platform().app->juggler().removeDelayedCalls(this);
}

// The kitchen is set up on every call, but the children are built only once until
// disposeTemporarily clears _drawn. Children added later lie above earlier ones, so the dish
// covers the table and bin, and the palette covers the dish.
void InDeco::drawGame() {
  if (const auto& bg = _game.getBgObj()) {
    bg->initBg(std::nullopt, false);
    bg->setY(KITCHEN_Y);
  }
  if (_drawn) return;
  _drawn = true;
  const auto atlas = Assets::getAtlasDeco();
  std::vector<std::shared_ptr<rt::Texture>> tables;
  for (int i = 0; i < DecoBoardObj::TABLE_NUM; ++i)
    tables.push_back(atlas->getTexture(Lang::frameName("table", i)));
  _table = std::make_shared<rt::MovieClip>(tables);
  // The clip holds one frame per table and is stopped, so it serves as a choice of pictures rather
  // than an animation.
  _table->stop();
  _table->x = TABLE_X, _table->y = TABLE_Y;
  _table->touchable = false;
  addChild(_table);
  _bin = std::make_shared<rt::Image>(atlas->getTexture("dustbin0000"));
  _bin->x = BIN_X, _bin->y = BIN_Y;
  _bin->touchable = false;
  addChild(_bin);
  _dish = std::make_shared<DecoObj>(*this);
  addChild(_dish);
  _title = std::make_shared<rt::Image>(atlas->getTexture(Lang::langFrameName("titleS")));
  _title->x = TITLE_X, _title->y = TITLE_Y;
  _title->touchable = false;
  // Shown only while takePhoto captures the stage.
  _title->visible = false;
  addChild(_title);
  _palette = std::make_shared<DecoBoardObj>(*this);
  _palette->x = BOARD_X, _palette->y = BOARD_Y;
  addChild(_palette);
  _backBtn = std::make_shared<rt::Button>(Assets::getAtlasDeco()->getTexture("backBtn0000"));
  // With the pivot in the middle, BACK_X and BUTTON_Y give the button's centre, not its corner.
  _backBtn->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _backBtn->x = BACK_X, _backBtn->y = BUTTON_Y;
  addChild(_backBtn);
  _photoBtn = std::make_shared<rt::Button>(Assets::getAtlasDeco()->getTexture(Lang::langFrameName("picBtn")));
  _photoBtn->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _photoBtn->x = PHOTO_BTN_X, _photoBtn->y = BUTTON_Y;
  addChild(_photoBtn);
  // Last, so it lies above everything of the screen.
  _popPhoto = std::make_shared<PopPhoto>(&_game);
  addChild(_popPhoto);
}

void InDeco::initialize() {
  // Has to come first: after a leave, the palette, dish and buttons used below are null until this
  // builds them.
  drawGame();
  _palette->init();
  _dish->init();
  _backBtn->addEventListener(rt::Event::TRIGGERED, this, &InDeco::onBack);
  _photoBtn->addEventListener(rt::Event::TRIGGERED, this, &InDeco::onPhoto);
  visible = true;
  rt::trace("deco", "open");
}

void InDeco::disposeTemporarily() {
  visible = false;
  // Cancels a shot still waiting from onPhoto, so that leaving within the 0.1 second delay takes
  // no photo.
  if (platform().app) platform().app->juggler().removeDelayedCalls(this);
  if (!_drawn) return;
  _drawn = false;
  _palette->destroy();
  _dish->destroy();
  _popPhoto->destroy();
  _backBtn->removeEventListener(rt::Event::TRIGGERED, this, &InDeco::onBack);
  _photoBtn->removeEventListener(rt::Event::TRIGGERED, this, &InDeco::onPhoto);
  for (auto* o : std::initializer_list<rt::DisplayObject*>{_table.get(), _bin.get(), _palette.get(),
                                                           _dish.get(), _title.get(), _backBtn.get(),
                                                           _photoBtn.get(), _popPhoto.get()})
    o->removeFromParent(true);
  _table.reset(), _bin.reset(), _palette.reset(), _dish.reset(), _title.reset();
  _backBtn.reset(), _photoBtn.reset(), _popPhoto.reset();
  // Comes after the pointers are dropped, so the screen holds no picture of the family when it
  // goes.
  Assets::removeTextureAtlas("deco");
}

// Does nothing while the screen is not built.
void InDeco::setDeco(int type, int cate, int frm) {
  if (_dish) _dish->setDeco(type, cate, frm);
}

void InDeco::onBack(rt::Event&) {
  changeScreen("decoToGame");
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
}

void InDeco::onPhoto(rt::Event&) {
  _popPhoto->init();
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  // The call is registered under this, the key by which leaving or destroying the screen cancels
  // it. Without an app there is no juggler, so the photo is taken at once.
  if (platform().app)
    platform().app->juggler().delayedCall(this, SHOT_DELAY, [this] { takePhoto(); });
  else
    takePhoto();
}

void InDeco::takePhoto() {
  // The popup is released together with the other children, so this one check covers every pointer
  // used below.
  if (!_popPhoto) return;
  // All of this happens within one frame: the player never sees the palette go.
  for (rt::DisplayObject* o :
       std::initializer_list<rt::DisplayObject*>{_palette.get(), _backBtn.get(), _photoBtn.get(), _bin.get()})
    o->visible = false;
  _title->visible = true;

  // The thumbnail shows through a texture of its own, released with it below; the heroine's cached
  // thumbnail itself is never handed to the display, so later photos and the ranking entry keep it.
  std::shared_ptr<rt::Image> thumb;
  // A missing heroine, one that is no CharAni and one without a thumbnail all end as null; the
  // photo is then taken without her.
  auto heroine = std::dynamic_pointer_cast<CharAni>(AniMgr::getInstance().getChar());
  if (auto picture = heroine ? heroine->getCharThumb() : nullptr) {
    thumb = std::make_shared<rt::Image>(rt::textureFromBitmap(*picture, "thumb"));
    // Inside the photo she stands 5 px from the left and top edges: 45 - 40 and 305 - 300.
    thumb->x = THUMB_X, thumb->y = THUMB_Y;
    thumb->touchable = false;
    addChild(thumb);
  } else {
    rt::trace("deco", "no heroine thumbnail for the photo");
  }

  // Emptied first, so that without an app the previous photo is not mistaken for a new one and the
  // fallback below applies.
  _photoBitmap = {};
  if (platform().app)
    _photoBitmap = TezUtil::PrismCapture(platform().app->stage(), SHOT_X, SHOT_Y, SHOT_W, SHOT_H);
  if (_photoBitmap.empty()) {
    // Nothing rendered (no display): the photo is a plain black picture of the right size.
    _photoBitmap = rt::Bitmap(static_cast<int>(SHOT_W), static_cast<int>(SHOT_H));
    // Pixels take four bytes with alpha last, so steps of 4 from index 3 make each pixel opaque.
    for (std::size_t i = 3; i < _photoBitmap.pixels.size(); i += 4) _photoBitmap.pixels[i] = 255;
  }
  _popPhoto->init2(_photoBitmap);

  if (thumb) thumb->removeFromParent(true);
  // Nothing returns between the hiding above and this point, so the controls come back after a
  // fallback photo too.
  for (rt::DisplayObject* o :
       std::initializer_list<rt::DisplayObject*>{_palette.get(), _backBtn.get(), _photoBtn.get(), _bin.get()})
    o->visible = true;
  _title->visible = false;
  rt::trace("deco", "photo taken");
}

}  // namespace game
