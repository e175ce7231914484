/*
 * Presents a contest winner's photo and nickname over a turning light, with a camera button that
 * saves the photo. Each opening builds the content afresh, starts the photo's load, then attaches
 * the listeners and plays the sounds over lowered music. close restores the music and detaches the
 * buttons, and destroy releases the content once the closing animation ends. The members for the
 * light, picture, buttons and nickname are therefore null between openings, and initData needs
 * makeContent to have run.
 */
#include "game/ui/PopKing.h"

#include "game/Assets.h"
#include "game/manager/PhotoFolder.h"
#include "game/manager/SaveMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/board/ContestPicture.h"
#include "game/util/ImageLoader.h"
#include "game/util/Lang.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

PopKing::PopKing(Game* game) : Popup(game) {}

PopKing::~PopKing() = default;

void PopKing::makeContent() {
  // Built at every opening: destroy releases it all.
  _built = true;
  auto dim = makeDimBox(0.7f, 240, 400);
  addChild(dim);
  _light = Assets::image(*Assets::getPopup(), "lightBgEff0000", {.x = 240, .y = 400});
  // The pivot at the image's middle makes it turn about 240, 400, the stage centre, instead of its
  // corner.
  _light->pivotX = _light->width() / 2, _light->pivotY = _light->height() / 2;
  _light->setScale(2.3f);
  _light->blendMode = rt::BlendMode::ADD;
  addChild(_light);
  auto frame = Assets::image(*Assets::getPopup(), "popBgM0000", {.x = 5, .y = 105});
  frame->setWidth(470), frame->setHeight(508);
  addChild(frame);
  addChild(Assets::image(*Assets::getPopup(), "imgDefaultBg0000", {.x = 30.5f, .y = 154}));
  addChild(Assets::image(*Assets::getPopup(), Lang::langFrameName("dayKingTitle"), {.x = 50, .y = 66}));
  // Holds the photo's place at 400 x 354 until the loader, which is given this image, has the
  // photo.
  _picture = Assets::image(*Assets::getPopup(), "popInBg0000", {.x = 38, .y = 164});
  _picture->setWidth(400), _picture->setHeight(354);
  addChild(_picture);
  _cameraBtn = std::make_shared<rt::Button>(Assets::getPopup()->getTexture(Lang::langFrameName("cameraBtn")));
  _cameraBtn->x = 198, _cameraBtn->y = 615;
  addChild(_cameraBtn);
  addChild(Assets::image(*Assets::getPopup(), "winMarkB0000", {.x = 367, .y = 137}));
  _xBtn = std::make_shared<rt::Button>(Assets::getPopup()->getTexture("xBtn0000"));
  _xBtn->x = 410, _xBtn->y = 78;
  addChild(_xBtn);
  addChild(Assets::image(*Assets::getPopup(), "nickBgB0000", {.x = 137, .y = 540}));
  const bool ja = Lang::ja();
  _nick =
      std::make_shared<rt::TextField>(223.f, 35.f, "", ja ? "" : "Verdana", ja ? 14.f : 18.f, 0xFFFFFF, true);
  _nick->x = 135, _nick->y = 550;
  _nick->setHAlign(rt::HAlign::CENTER);
  _nick->touchable = false;
  addChild(_nick);
}

void PopKing::initData(const BoardData& winner) {
  _data = winner;
  _nick->setText(winner.nick());
  // Drops the previous winner's load first. If the new photo has no address, the loader stays null
  // and the camera saves nothing.
  _loader.reset();
  if (auto url = ContestPicture::photoUrl(winner.filename()))
    _loader = std::make_unique<ImageLoader>(*url, _picture);
}

void PopKing::init(const BoardData& winner) {
  if (_built) destroy();  // an opening over an opening starts from new content
  makeContent();
  initData(winner);
  arm(true);
  visible = true;
  SoundMgr& sound = SoundMgr::getInstance();
  sound.musicVolume(LOWERED_MUSIC);
  sound.playSound("SOUND_WIN0");
  sound.playSound("SOUND_WIN1");
  addEventListener(rt::Event::ENTER_FRAME, this, &PopKing::onFrame);
  rt::trace("king", "open: " + winner.nick());
  openPop("");
}

void PopKing::arm(bool on) {
  // Keeps listeners from being added twice, and lets destroy call arm(false) after close has
  // already done so.
  if (on == _armed) return;
  _armed = on;
  if (on) {
    _xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopKing::close);
    // Wrapped in a lambda because savePhoto takes no event and returns a path.
    _cameraBtn->addEventListener(rt::Event::TRIGGERED, this, [this](rt::Event&) { savePhoto(); });
  } else {
    _xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopKing::close);
    _cameraBtn->removeEventListener(rt::Event::TRIGGERED, this);
  }
}

void PopKing::onFrame() {
  // A fixed step for each frame, so the speed of the turn follows the frame rate.
  _light->rotation += LIGHT_TURN;
}

bool PopKing::photoArrived() const {
  return _loader && _loader->getBitData();
}

// Returns the path given by the save, or an empty string, without the camera sound, while the
// photo is still missing.
std::string PopKing::savePhoto() {
  if (!photoArrived()) {
    rt::trace("king", "camera: the photo has not arrived");
    return {};
  }
  const std::string path = SaveMgr::getInstance().saveFileImage(*_loader->getBitData(),
                                                                PhotoFolder::newFilePath(PhotoFolder::KING));
  SoundMgr::getInstance().playSound("SOUND_CAMERA");
  return path;
}

void PopKing::close() {
  // A second tap during the closing animation finds the popup disarmed and ends here.
  if (!_armed) return;
  SoundMgr::getInstance().musicVolume(1);
  arm(false);
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
  rt::trace("king", "close");
  closePop(CLOSED_SCALE, [this] { destroy(); });
}

void PopKing::destroy() {
  visible = false;
  // The buttons must still exist here, and the frame listener must go before _light is reset,
  // since onFrame uses it unchecked.
  arm(false);
  removeEventListener(rt::Event::ENTER_FRAME, this, &PopKing::onFrame);
  _loader.reset();
  removeChildren(0, -1, true);
  _light.reset(), _picture.reset(), _xBtn.reset(), _cameraBtn.reset(), _nick.reset();
  _built = false;
}

}  // namespace game
