/*
 * Flattens one game row into a single texture, layer by layer: card frame, heart strip, picture,
 * title. The row's kind is settled in the constructor and decides the frame, the title colour, the
 * fading and the greying. build() draws what is at hand; a picture still loading is left to
 * onFrame(), which hands over to drawPicture() once it arrives. No code here clears the texture,
 * so the order of the draw calls is the stacking order.
 */
#include "game/objects/AwardObj.h"

#include <cmath>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/ui/PopAwards.h"
#include "game/util/Lang.h"
#include "game/util/LoadImage.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/RenderTexture.h"
#include "runtime/storage/Storage.h"

namespace game {
namespace {

// A missing key and a value that is not a string both read as an empty string, so a numeric
// `fcode` never matches an id.
std::string text(const nlohmann::json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// The level of a row, or -1 when it holds none.
int levelOf(const nlohmann::json& row) {
  auto it = row.find("lv");
  if (it == row.end()) return -1;
  if (it->is_number()) return it->get<int>();
  if (it->is_string()) {
    try {
      // stoi reads leading digits, so "5a" gives 5; "" and a number too big for int throw and end
      // as -1.
      return std::stoi(it->get<std::string>());
    } catch (const std::exception&) {
      return -1;
    }
  }
  return -1;
}

// Works on its own copy, so the loader's bitmap keeps its colours. The weights add up to 1, so the
// result fits a byte: 255, 0, 0 gives 76.245, stored as 76 three times. The fourth byte of each
// pixel is left alone.
rt::Bitmap greyed(rt::Bitmap b) {
  for (size_t i = 0; i + 3 < b.pixels.size(); i += 4) {
    const auto g = static_cast<std::uint8_t>(
        std::lround(0.299 * b.pixels[i] + 0.587 * b.pixels[i + 1] + 0.114 * b.pixels[i + 2]));
    b.pixels[i] = b.pixels[i + 1] = b.pixels[i + 2] = g;
  }
  return b;
}

}  // namespace

// `_kind` must stay declared after `_data`: it is worked out from the stored row, since `row` has
// been moved from by then.
AwardObj::AwardObj(nlohmann::json row, PopAwards* popup)
    : _data(std::move(row)), _popup(popup), _kind(kindOf(_data)) {
  buildOnce();
}

AwardObj::~AwardObj() = default;

AwardObj::Kind AwardObj::kindOf(const nlohmann::json& row) {
  if (!row.is_object()) return Kind::EMPTY;
  const int lv = levelOf(row);
  const bool self = text(row, "fcode") == Main::VOPA_ID;
  // The level is tested first, so this game's own row can be TOP as well. Without a level it still
  // counts as PLAYED, while another game's row becomes NOT_PLAYED.
  if (lv >= 5) return Kind::TOP;
  if (self || lv >= 0) return Kind::PLAYED;
  return Kind::NOT_PLAYED;
}

std::uint32_t AwardObj::titleColor(Kind kind) {
  switch (kind) {
    case Kind::TOP:
      return 0x3D1707;
    case Kind::NOT_PLAYED:
      return 0x3E3E3E;
    default:
      return 0xFFFFFF;
  }
}

std::optional<nlohmann::json> AwardObj::getData() const {
  if (!_data.is_object()) return std::nullopt;
  return _data;
}

bool AwardObj::isThisGame() const {
  return _data.is_object() && text(_data, "fcode") == Main::VOPA_ID;
}

bool AwardObj::hasLevel() const {
  return _data.is_object() && levelOf(_data) >= 0;
}

void AwardObj::build() {
  auto atlas = Assets::getPopup();
  rt_ = std::make_unique<rt::RenderTexture>(W, H);
  _canvas = std::make_shared<rt::Image>(rt_->texture());
  addChild(_canvas);

  const int frame = _kind == Kind::EMPTY ? 3 : _kind == Kind::TOP ? 1 : _kind == Kind::NOT_PLAYED ? 2 : 0;
  rt::Image face(atlas->getTexture(Lang::frameName("awardObj", frame)));
  face.setWidth(W), face.setHeight(H);
  rt_->draw(face);
  // An empty card has neither heart strip nor loader, hence the null check in updateHeart().
  if (_kind == Kind::EMPTY) return;
  if (_kind == Kind::NOT_PLAYED) alpha = 0.7f;

  awardObjHeart = std::make_shared<rt::MovieClip>(atlas->getTextures("awardHeart"));
  awardObjHeart->x = (W - awardObjHeart->width()) / 2, awardObjHeart->y = H - awardObjHeart->height() - 8;
  // This game's own card starts at 0 whatever its row says; for others, the -1 of a missing level
  // is raised to 0 because it serves as a frame index.
  updateHeart(isThisGame() ? 0 : std::max(levelOf(_data), 0));

  // The picture: the card cache on Android (written once, outside debug builds), else the server.
  imgLoader = std::make_shared<LoadImage>(atlas->getTexture("defaultImg0000"));
  imgLoader->setWidth(PICTURE_W), imgLoader->setHeight(PICTURE_H);
  std::string thumb = text(_data, "thumb");
  if (!thumb.empty() && thumb.front() != '/') thumb.insert(thumb.begin(), '/');
  std::optional<LoadImage::Cache> cache;
  if (Main::android()) {
    LoadImage::Cache c{CACHE_FOLDER, text(_data, "fcode") + ".png", false};
    const auto file = platform().storage
                          ? platform().storage->sdcardFile(std::string(CACHE_FOLDER) + "/" + c.fileName)
                          : std::nullopt;
    const bool cached = file && platform().storage->exists(*file);
    if (!Main::debug || cached) cache = c;
  }
  // The loader starts out with the default picture, so a texture that differs right after load()
  // means the real one is already there and no polling is needed.
  const auto before = imgLoader->texture();
  imgLoader->load(platform().portalUrl + thumb, std::nullopt, true, cache);
  if (imgLoader->texture() != before) {
    drawPicture();
  } else if (imgLoader->loading()) {
    _waiting = true;
    addEventListener(rt::Event::ENTER_FRAME, this, &AwardObj::onFrame);
  }

  rt::TextField title(96, 24, text(_data, Lang::ko() ? "title_tk" : "title_te"), "Verdana", 18,
                      titleColor(_kind));
  title.setAutoScale(true);
  title.x = (W - 96) / 2.f, title.y = 6;
  rt_->draw(title);
}

void AwardObj::onFrame() {
  // LoadImage says nothing when its picture arrives: the card looks once a frame until it has one
  // or the download has ended without one.
  if (!_waiting) return;
  if (imgLoader->getBitData()) {
    _waiting = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &AwardObj::onFrame);
    drawPicture();
  } else if (!imgLoader->loading()) {
    _waiting = false;
    removeEventListener(rt::Event::ENTER_FRAME, this, &AwardObj::onFrame);
  }
}

void AwardObj::drawPicture() {
  const rt::Bitmap* bits = imgLoader->getBitData();
  if (!bits) return;
  // Greying needs the pixels and makes a new texture; other kinds draw the loader's texture as it
  // is.
  rt::Image pic(_kind == Kind::NOT_PLAYED ? rt::textureFromBitmap(greyed(*bits)) : imgLoader->texture());
  pic.setWidth(PICTURE_W), pic.setHeight(PICTURE_H);
  pic.x = PICTURE_X, pic.y = PICTURE_Y;
  rt_->draw(pic);
  // The title lies over the picture.
  rt::TextField title(96, 24, text(_data, Lang::ko() ? "title_tk" : "title_te"), "Verdana", 18,
                      titleColor(_kind));
  title.setAutoScale(true);
  title.x = (W - 96) / 2.f, title.y = 6;
  rt_->draw(title);
  _pictureShown = true;
}

void AwardObj::updateHeart(int level) {
  if (!awardObjHeart) return;
  _heartLevel = level;
  // The strip is not a child of the card, so a new frame shows only once it is drawn into the
  // texture.
  awardObjHeart->setCurrentFrame(level);
  rt_->draw(*awardObjHeart);
}

void AwardObj::listenTaps(bool on) {
  // Before build() there is no canvas and the call has no effect, so it has to come after.
  if (!_canvas) return;
  if (on)
    _canvas->addEventListener(rt::Event::TOUCH, this, &AwardObj::onTouch);
  else
    _canvas->removeEventListener(rt::Event::TOUCH, this, &AwardObj::onTouch);
}

void AwardObj::onTouch(rt::TouchEvent& e) {
  if (rt::Touch* began = e.getTouch(_canvas.get(), rt::TouchPhase::BEGAN)) {
    _tapY = began->globalY();
    return;
  }
  rt::Touch* ended = e.getTouch(_canvas.get(), rt::TouchPhase::ENDED);
  // Only vertical travel counts: a finger that moved TAP_DISTANCE or more up or down was scrolling
  // the list.
  if (!ended || std::abs(ended->globalY() - _tapY) >= ScrollSprite::TAP_DISTANCE) return;
  if (_popup) _popup->linkMarket(text(_data, "app_id"));
}

}  // namespace game
