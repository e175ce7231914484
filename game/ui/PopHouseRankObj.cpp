/*
 * Builds one ranking row in two stages: the constructor makes just the invisible tap area, and the
 * first init adds the visible parts from the player's data. The popup then switches the row's
 * touch listener on and off with each opening and closing. A tap on a row that carries friend data
 * closes the popup and starts the visit; the player's own row carries none, so its taps end in
 * onTap.
 */
#include "game/ui/PopHouseRankObj.h"

#include "game/Assets.h"
#include "game/Game.h"
#include "game/objects/NumObj.h"
#include "game/objects/board/ContestPicture.h"
#include "game/ui/PopHouseRank.h"
#include "game/util/Lang.h"
#include "game/util/LoadImage.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Image.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

PopHouseRankObj::PopHouseRankObj(Game* game, PopHouseRank& popup) : _game(game), _popup(popup) {
  buildOnce();
}

PopHouseRankObj::~PopHouseRankObj() = default;

// Static, so the popup can space its list without asking a row. The height is that of the ranked
// rows' background, and the own row is spaced by it too.
float PopHouseRankObj::rowHeight() {
  return Assets::getPopup()->getTexture("rankObj0000")->height();
}

void PopHouseRankObj::build() {
  _tap = std::make_shared<rt::Quad>(TAP_SIZE, TAP_SIZE, 0x000000);
  _tap->x = TAP_X, _tap->y = TAP_Y;
  _tap->alpha = 0;
  addChild(_tap);
}

void PopHouseRankObj::init(int place, const std::string& nick, const std::string& id, int likes,
                           const std::string& thumb, bool own, std::optional<FriendData> friendData) {
  ensureBuilt();
  // A filled row ignores new data; a second pass would add a second set of children over the
  // first.
  if (_filled) return;
  _filled = true;
  _place = place, _nick = nick, _id = id, _likes = likes, _thumbText = thumb, _own = own;
  _friend = std::move(friendData);
  auto atlas = Assets::getPopup();
  auto bg = std::make_shared<rt::Image>(atlas->getTexture(own ? "rankObj0001" : "rankObj0000"));
  addChild(bg);
  auto label = std::make_shared<rt::Image>(atlas->getTexture(Lang::langFrameName("houseObjTxt")));
  label->x = 160, label->y = 43;
  label->touchable = false;
  addChild(label);
  const bool ja = Lang::ja();
  _nickTxt =
      std::make_shared<rt::TextField>(187.f, 24.f, nick, ja ? "" : "Verdana", ja ? 14.f : 18.f, 0x4F1A17, ja);
  _nickTxt->x = 156, _nickTxt->y = 14;
  _nickTxt->setAutoScale(true);
  _nickTxt->touchable = false;
  addChild(_nickTxt);
  // The number's digit count and style follow the place: 7 gets two digits, 250 four and 12345
  // six. Ranked rows stop at 50, so only the own row can reach the wider forms.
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
  _placeNum->num(place);
  _placeNum->touchable = false;
  addChild(_placeNum);
  _likeNum = std::make_shared<NumObj>(6, NumObj::PYM, false, NumObj::RIGNT);
  _likeNum->x = 245, _likeNum->y = 50;
  _likeNum->num(likes);
  _likeNum->touchable = false;
  addChild(_likeNum);
  // The thumbnail shows at its own size once it has arrived, above everything but the tap area.
  _thumb = std::make_shared<LoadImage>(nullptr);
  _thumb->x = THUMB_X, _thumb->y = THUMB_Y;
  _thumb->setScale(THUMB_SCALE);
  _thumb->touchable = false;
  addChild(_thumb);
  if (auto url = ContestPicture::thumbUrl(id)) _thumb->load(*url);
  // build added the tap area first, which puts it under the background. The background is still
  // touchable and would take the touches, so the tap area moves to the top.
  setChildIndex(_tap.get(), numChildren() - 1);
}

void PopHouseRankObj::initEvent() {
  if (_listening || !_tap) return;
  _listening = true;
  _tap->addEventListener(rt::TouchEvent::TOUCH, this, &PopHouseRankObj::onTap);
}

void PopHouseRankObj::disposeEvent() {
  if (!_listening) return;
  _listening = false;
  _tap->removeEventListener(rt::TouchEvent::TOUCH, this, &PopHouseRankObj::onTap);
}

void PopHouseRankObj::onTap(rt::TouchEvent& e) {
  rt::Touch* t = e.getTouch(_tap.get(), rt::TouchPhase::ENDED);
  // A touch that moved along the list drags it and visits nothing; the own row visits nothing.
  if (!t || !ScrollSprite::isTap(*t, ScrollSprite::COL) || !_friend) return;
  rt::trace("houserank", "visit place " + std::to_string(_place));
  // Copied before the popup closes, so the visit does not depend on what the row holds afterwards.
  const FriendData visit = *_friend;
  _popup.hide(false);
  if (_game) _game->visitFriend(visit, true);
}

}  // namespace game
