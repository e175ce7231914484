/*
 * Fills one ranking row, making its parts at the first init and reusing them later, except for the
 * place number, which is made anew each time. The thumbnail follows its own path: make starts the
 * download, and onThumb adds the picture on completion or leaves the row without one. Because make
 * reads _id and _own, init stores the data before calling it.
 */
#include "game/ui/PopRankObj.h"

#include <cstdio>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/Platform.h"
#include "game/objects/NumObj.h"
#include "game/objects/board/ContestPicture.h"
#include "game/util/Lang.h"
#include "runtime/events/Event.h"
#include "runtime/image/ImageCodec.h"
#include "runtime/net/Http.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/render/BitmapSource.h"
#include "runtime/trace/Trace.h"

namespace game {
namespace {

constexpr std::uint32_t NICK_COLOUR = 0x4F1A17;

}  // namespace

PopRankObj::PopRankObj() = default;

PopRankObj::~PopRankObj() {
  // A download may still be under way with this row as its listener, so it is closed before the
  // row goes.
  if (_loader) _loader->close();
}

float PopRankObj::rowHeight() {
  // Measured on the ordinary background's texture, so no row has to exist yet. A missing texture
  // gives 0.
  auto bg = Assets::getPopup()->getTexture("rankObj0000");
  return bg ? bg->height() : 0;
}

void PopRankObj::make() {
  _made = true;
  auto atlas = Assets::getPopup();
  _bg = std::make_shared<rt::Image>(atlas->getTexture(_own ? "rankObj0001" : "rankObj0000"));
  _bg->touchable = false;
  addChild(_bg);
  _label = std::make_shared<rt::MovieClip>(atlas->getTextures("rankObjTxt"));
  _label->stop();
  _label->x = 180, _label->y = 43;
  _label->touchable = false;
  addChild(_label);
  const bool ja = Lang::ja();
  _nickField =
      std::make_shared<rt::TextField>(187, 24, "", ja ? "" : "Verdana", ja ? 14.f : 18.f, NICK_COLOUR, ja);
  // Shrinks a long nickname to fit the 187 by 24 field.
  _nickField->setAutoScale(true);
  _nickField->x = 156, _nickField->y = 14;
  _nickField->touchable = false;
  addChild(_nickField);
  _countNum = std::make_shared<NumObj>(6, NumObj::PYM, false);
  _countNum->x = 187, _countNum->y = 48;
  _countNum->touchable = false;
  addChild(_countNum);

  // Only the thumbnail is left to do from here, so either early return still leaves a usable row.
  if (!platform().http) return;
  const auto url = ContestPicture::thumbUrl(_id);
  if (!url) return;  // an id that would leave the thumbnail folder: the row shows none
  ++_downloads;
  _loader = std::make_shared<rt::UrlLoader>(*platform().http);
  _loader->addEventListener(rt::Event::COMPLETE, this, &PopRankObj::onThumb);
  _loader->load(rt::UrlRequest(*url));
}

void PopRankObj::onThumb() {
  const int status = _loader->status();
  std::optional<rt::Bitmap> picture;
  // Status 0 is accepted along with 200 to 299, while a 404, for example, is not decoded at all.
  // The bytes are read before the reset below lets the loader go.
  if (status == 0 || (status >= 200 && status < 300)) picture = rt::decodeImage(_loader->bytes());
  _loader.reset();
  if (!picture || isDisposed()) return;  // no thumbnail: the row shows none
  _thumb = std::make_shared<rt::Image>(rt::textureFromBitmap(*picture));
  _thumb->setScale(THUMB_SCALE);
  _thumb->x = THUMB_X, _thumb->y = THUMB_Y;
  _thumb->touchable = false;
  addChild(_thumb);
}

void PopRankObj::init(int place, const std::string& nick, const std::string& id, int count,
                      const std::string& thumb, bool own) {
  _place = place, _nick = nick, _id = id, _count = count, _thumbText = thumb, _own = own;
  if (!_made) make();
  _nickField->setText(nick);

  if (_placeNum) _placeNum->removeFromParent(true);
  // The first argument and the digit style are fixed when a NumObj is made, hence the new one.
  // Place 99 still takes the form for 2, 100 the one for 4 and 10000 the one for 6, each with its
  // own position.
  if (place < 100) {
    _placeNum = std::make_shared<NumObj>(2, NumObj::PYB, false, NumObj::CENTER);
    _placeNum->x = 10, _placeNum->y = 27;
  } else if (place < 10000) {
    _placeNum = std::make_shared<NumObj>(4, NumObj::PYM, false, NumObj::CENTER);
    _placeNum->x = 4, _placeNum->y = 32;
  } else {
    _placeNum = std::make_shared<NumObj>(6, NumObj::PYS, false, NumObj::CENTER);
    _placeNum->x = 0, _placeNum->y = 33;
  }
  _placeNum->touchable = false;
  _placeNum->num(place);
  addChild(_placeNum);

  const int lang = Lang::frame();  // 0 Korean, 1 English, 2 Japanese
  // The label has two frames per language, first the one with a count, then the one without:
  // Japanese, 2, uses frame 4 or 5. The min keeps the index inside a clip with fewer frames.
  if (count > 0) {
    _countNum->visible = true;
    _countNum->num(count);
    _label->setCurrentFrame(std::min(lang * 2, _label->numFrames() - 1));
  } else {
    _countNum->visible = false;
    _label->setCurrentFrame(std::min(lang * 2 + 1, _label->numFrames() - 1));
  }
}

}  // namespace game
