/*
 * Shows a room of five parts and swaps them by category and index. Wall and floor are pictures
 * decoded on each change, while tables and carpet are stopped clips whose frame number is the
 * item. initBg() decides whether a reload is needed, from the set last applied and the screen last
 * seen, and passes each category to changeBg().
 */
#include "game/objects/BgObj.h"

#include "game/Assets.h"
#include "game/manager/DataMgr.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/TextureAtlas.h"

namespace game {

BgObj::BgObj(NowScreen nowScreen) : _nowScreen(std::move(nowScreen)) {
  buildOnce();
}

void BgObj::build() {
  _wall = std::make_shared<rt::Image>();
  showPicture(*_wall, "Wall1");
  addChild(_wall);
  _floor = std::make_shared<rt::Image>();
  showPicture(*_floor, "Floor1");
  // Every later floor keeps the top edge of the first one.
  _floor->y = 800 - _floor->height();
  addChild(_floor);

  auto atlas = Assets::getAtlasBg3();
  _tableA = std::make_shared<rt::MovieClip>(atlas->getTextures("tableA"));
  _tableA->y = 142;
  addChild(_tableA);
  _tableB = std::make_shared<rt::MovieClip>(atlas->getTextures("tableB"));
  // Right-aligned to x 480 by the width of the frame showing now; later frames keep this x.
  _tableB->x = 480 - _tableB->width();
  _tableB->y = 175;
  addChild(_tableB);
  _carpet = std::make_shared<rt::MovieClip>(atlas->getTextures("carpet"));
  _carpet->x = 5, _carpet->y = 365;
  addChild(_carpet);
  // A frame here stands for an item, so a playing clip would run through the whole choice.
  for (auto* clip : {_tableA.get(), _tableB.get(), _carpet.get()}) clip->stop();
}

void BgObj::showPicture(rt::Image& image, const std::string& picName) {
  // Drop the old picture before decoding the next: two full-screen pictures never live at once.
  image.setTexture(nullptr);
  rt::Bitmap picture = Assets::getBitmap2(picName);
  // A missing picture (an index outside 0-15) leaves the part empty rather than a 0 x 0 texture.
  // Its pixels go once uploaded; a lost context reads the catalogue's picture again.
  auto reload = [picName]() -> std::optional<rt::Bitmap> {
    rt::Bitmap again = Assets::getBitmap2(picName);
    if (again.empty()) return std::nullopt;
    return again;
  };
  if (!picture.empty()) {
    auto texture = rt::textureFromBitmap(std::move(picture), reload, picName);
    rt::Renderer::uploadToPrimary(*texture);
    image.setTexture(texture);
  }
  // Runs for an empty picture too, so the image's size follows the texture it has now, or its lack
  // of one.
  image.readjustSize();
}

void BgObj::initBg(const std::optional<HouseSet>& house, bool drawMode) {
  _drawMode = drawMode;
  const std::string screen = _nowScreen ? _nowScreen() : std::string("Game");
  bool forced = false;
  if (screen == "Zelu" || screen == "Friend") {
    forced = true;
    _lastSpecial = screen;
  } else if (_lastSpecial == "Zelu") {
    // Leaving "Zelu" forces one reload: the first other screen finds the mark, and resetting it to
    // "Game" lets the next request skip again. A "Friend" mark forces nothing afterwards.
    forced = true;
    _lastSpecial = "Game";
  }

  if (house) {
    // A given set is shown without entering _applied, which tracks the own set alone.
    for (int c = 0; c < HouseSet::CATE_NUM; ++c) changeBg(c, (*house)[c], false);
    drawBg();
    return;
  }
  bool due = false;
  DataMgr& data = DataMgr::getInstance();
  for (int c = 0; c < HouseSet::CATE_NUM; ++c) {
    const int value = data.getHouseSetValue(c);
    // _applied starts at -1, so a first own request with real indices counts as changed.
    if (value != _applied[c]) {
      _applied[c] = value;
      due = true;
    }
  }
  if (!due && !forced) return;
  for (int c = 0; c < HouseSet::CATE_NUM; ++c) changeBg(c, data.getHouseSetValue(c), false);
  drawBg();
}

void BgObj::restoreBg() {
  DataMgr& data = DataMgr::getInstance();
  for (int c = 0; c < HouseSet::CATE_NUM; ++c) changeBg(c, data.getHouseSetValue(c), false);
}

void BgObj::changeBg(int category, int index, bool redraw) {
  ensureBuilt();
  switch (category) {
    case HouseSet::CATE_WALL:
      // Indices count from 0 and picture names from 1: index 0 loads "Wall1".
      showPicture(*_wall, "Wall" + std::to_string(index + 1));
      break;
    case HouseSet::CATE_FLOOR:
      showPicture(*_floor, "Floor" + std::to_string(index + 1));
      break;
    case HouseSet::CATE_TABLE:
      _tableA->setCurrentFrame(index);
      _tableB->setCurrentFrame(index);
      break;
    case HouseSet::CATE_CARPET:
      _carpet->setCurrentFrame(index);
      break;
    default:
      return;
  }
  if (redraw) drawBg();
}

}  // namespace game
