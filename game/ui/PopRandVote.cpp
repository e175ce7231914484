/*
 * Runs a vote between two entries: init resets the widgets and requests the pair, initData fills
 * them in and arms the like buttons, onLike sends the choice, and accepted leads through
 * showCounts to the timed close. Server replies come back later through callbacks, so each opening
 * takes a new number from _opening, and a reply carrying an older number is dropped. The flags
 * _likesArmed and _closeArmed mirror whether the listeners are attached, which lets several steps
 * switch them without stacking listeners. Index 0 is the upper entry and 1 the lower in every
 * array.
 */
#include "game/ui/PopRandVote.h"

#include <utility>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/ReplyRow.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/NumObj.h"
#include "game/objects/board/ContestPicture.h"
#include "game/ui/PopMsg.h"
#include "game/util/Lang.h"
#include "game/util/LoadImage.h"
#include "runtime/anim/Juggler.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Quad.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

// The distance between the two entries differs by part (303 for the photo, 302 for its backing,
// 298 for the nickname), so the lower values cannot be had by adding one offset to the upper ones.
constexpr std::array<float, 2> PHOTO_Y{90, 393};
constexpr std::array<float, 2> BACK_Y{83, 385};
constexpr std::array<float, 2> PLATE_Y{87, 388};
constexpr std::array<float, 2> COUNT_Y{98, 400};
constexpr std::array<float, 2> NICK_BG_Y{301, 599};
constexpr std::array<float, 2> NICK_Y{308, 606};
constexpr std::array<float, 2> PLUS_Y{30, 330};

// Null when the platform has no app. Callers then skip animation and timers: the counts still
// show, but nothing closes the popup by itself.
rt::Juggler* juggler() {
  return platform().app ? &platform().app->juggler() : nullptr;
}

}  // namespace

PopRandVote::PopRandVote(Game* game) : Popup(game) {}

PopRandVote::~PopRandVote() {
  // showCounts hands the plus clip to the juggler, so it is taken out here in case the popup goes
  // while the effect is still playing. _plus is null when the content was never built.
  if (auto* j = juggler(); j && _plus) j->remove(_plus.get());
}

int PopRandVote::plateFrame(int votes) {
  // The bounds are exclusive: 9 votes give frame 1, 10 give frame 2 and 1000 give frame 4. Frame 0
  // is never returned; init sets it for the time before the counts show.
  if (votes < 10) return 1;
  if (votes < 100) return 2;
  if (votes < 1000) return 3;
  return 4;
}

// Children are added from back to front, so the order of these calls is the drawing order: the
// dimming lies at the bottom and the plus effect, added last, on top.
void PopRandVote::build() {
  auto atlas = Assets::getPopup();
  auto dim = makeDimBox(0.7f, 240, 400);
  addChild(dim);
  auto frame = Assets::image(*atlas, "popBgM0000", {.x = 37, .y = 47});
  frame->setWidth(408), frame->setHeight(680);
  addChild(frame);
  for (float backY : BACK_Y) {
    auto back = Assets::image(*atlas, "imgDefaultBg0000", {.x = 71, .y = backY});
    back->setWidth(338), back->setHeight(302);
    addChild(back);
  }
  addChild(Assets::image(*atlas, Lang::langFrameName("dayKingTitle"), {.x = 50, .y = 2}));
  _xBtn = std::make_shared<rt::Button>(atlas->getTexture("xBtn0000"));
  _xBtn->x = 395, _xBtn->y = 23;
  addChild(_xBtn);
  for (int i = 0; i < 2; ++i) {
    // _photo[i] is still empty here, so the photo is appended, which puts it beneath the plate,
    // count and nickname that follow.
    resetPhoto(i);
    _plate[i] = Assets::clip(*atlas, "likeBg", {.x = 305, .y = PLATE_Y[i]});
    addChild(_plate[i]);
    _count[i] = std::make_shared<NumObj>(4, NumObj::PVM, false, NumObj::RIGNT);
    _count[i]->x = 314, _count[i]->y = COUNT_Y[i];
    _count[i]->touchable = false;
    addChild(_count[i]);
    _nickBg[i] = Assets::image(*atlas, "nickBg0000", {.x = 77, .y = NICK_BG_Y[i]});
    _nickBg[i]->setWidth(130), _nickBg[i]->setHeight(38);
    addChild(_nickBg[i]);
    _nick[i] = std::make_shared<rt::TextField>(120.f, 22.f, "", "Verdana", 16, 0xFFFFFF, true);
    _nick[i]->x = 81, _nick[i]->y = NICK_Y[i];
    _nick[i]->setHAlign(rt::HAlign::CENTER);
    _nick[i]->setAutoScale(true);
    _nick[i]->touchable = false;
    addChild(_nick[i]);
    _likeBtn[i] = std::make_shared<rt::Button>(atlas->getTexture(Lang::langFrameName("likeBtn")));
    _likeBtn[i]->x = LIKE_X, _likeBtn[i]->y = LIKE_Y[i];
    _likeBtn[i]->setWidth(114), _likeBtn[i]->setHeight(50);
    addChild(_likeBtn[i]);
  }
  auto vs = std::make_shared<rt::Image>(atlas->getTexture("vsMark0000"));
  vs->x = 185, vs->y = 360;
  vs->touchable = false;
  addChild(vs);
  _plus = std::make_shared<rt::MovieClip>(atlas->getTextures("randVotePlus"), 30);
  _plus->loop = false;
  _plus->visible = false;
  _plus->touchable = false;
  addChild(_plus);
  visible = false;
}

void PopRandVote::resetPhoto(int i) {
  // A fresh image releases the picture of the last opening and any download still under way.
  int at = -1;
  if (_photo[i]) {
    // The depth is read before the removal, since it is lost afterwards. The new photo goes back
    // to the same place; appended at the end, it would cover the plate, count, nickname and like
    // button.
    at = getChildIndex(_photo[i].get());
    _photo[i]->removeFromParent(true);
  }
  // The default picture shows until initData loads the entry's own, and stays when the entry has
  // no usable photo address.
  auto photo = std::make_shared<LoadImage>(Assets::getPopup()->getTexture("imgDefaultBg0000"));
  photo->x = 78, photo->y = PHOTO_Y[i];
  photo->setWidth(324), photo->setHeight(287);
  photo->touchable = false;
  _photo[i] = photo;
  if (at >= 0)
    addChildAt(photo, at);
  else
    addChild(photo);
}

void PopRandVote::init() {
  ensureBuilt();
  // From here on, replies to requests made in an earlier opening count as stale, both those for
  // the entries and those for a like.
  ++_opening;
  visible = true;
  _liked = -1;
  _likePaid = false;
  for (int i = 0; i < 2; ++i) {
    resetPhoto(i);
    _nickBg[i]->visible = false;
    _nick[i]->visible = false;
    _count[i]->visible = false;
    _likeBtn[i]->visible = false;
    _plate[i]->setCurrentFrame(0);
    _likeBtn[i]->setUpState(Assets::getPopup()->getTexture(Lang::langFrameName("likeBtn")));
  }
  _plus->visible = false;
  // The likes stay off until the entries arrive, because _idx still holds the ids of the previous
  // opening. The close button answers at once, so the player need not wait for the server.
  armLikes(false);
  armClose(true);
  rt::trace("randvote", "open");
  SoundMgr::getInstance().playSound("SOUND_PHOTO_OPEN");
  const int opening = _opening;
  // The number is captured by value: a reply asked for in opening 3 that arrives during opening 4
  // compares 3 with 4 and is ignored. One that arrives after the popup was closed fails isOpen.
  ConnectMgr::getInstance().getRandSelectData([this, opening](const nlohmann::json& select) {
    if (opening == _opening && isOpen()) initData(select);
  });
  openPop("");
}

void PopRandVote::initData(const nlohmann::json& select) {
  // Everything is checked before a widget is changed. After a bad reply the like buttons stay
  // hidden and unarmed, and the close button still answers. Entries beyond the second are ignored.
  if (!select.is_array() || select.size() < 2 || !select[0].is_object() || !select[1].is_object()) {
    PopMsg::getInstance().init("select_no_data");
    return;
  }
  for (int i = 0; i < 2; ++i) {
    const nlohmann::json& entry = select[i];
    _idx[i] = ReplyRow::intOf(entry, "idx");
    // Only stored for now: the counts stay hidden until a like has been accepted.
    _vote[i] = ReplyRow::intOf(entry, "vote");
    _nickBg[i]->visible = true;
    _nick[i]->setText(ReplyRow::textOf(entry, "nick"));
    _nick[i]->visible = true;
    _likeBtn[i]->visible = true;
    if (auto url = ContestPicture::photoUrl(ReplyRow::textOf(entry, "filename"))) _photo[i]->load(*url);
  }
  armLikes(true);
  rt::trace("randvote", "entries " + std::to_string(_idx[0]) + " and " + std::to_string(_idx[1]));
}

void PopRandVote::armLikes(bool on) {
  // Without this return, arming twice would attach a second listener to each button and one tap
  // would vote twice. It also makes the second switch-off, in showCounts after onLike, harmless.
  if (on == _likesArmed) return;
  _likesArmed = on;
  for (int i = 0; i < 2; ++i) {
    // The listeners are lambdas, which cannot be named again for removal, so they are registered
    // under `this` and removed by that owner.
    if (on)
      _likeBtn[i]->addEventListener(rt::Event::TRIGGERED, this, [this, i](rt::Event&) { onLike(i); });
    else
      _likeBtn[i]->removeEventListener(rt::Event::TRIGGERED, this);
  }
}

void PopRandVote::armClose(bool on) {
  if (on == _closeArmed) return;
  _closeArmed = on;
  if (on)
    _xBtn->addEventListener(rt::Event::TRIGGERED, this, &PopRandVote::close);
  else
    _xBtn->removeEventListener(rt::Event::TRIGGERED, this, &PopRandVote::close);
}

void PopRandVote::onLike(int i) {
  if (!_likesArmed) return;
  // One like an opening: nothing answers while the server decides.
  armLikes(false);
  armClose(false);
  // The level is tested first, so at MAX_LEVEL the exchange does not run and no hearts fly. Below
  // it, the first like gets the old value false and pays; a repeat in the same opening gets true
  // and does not.
  if (DataMgr::getInstance().getLevel() < DataMgr::MAX_LEVEL && !std::exchange(_likePaid, true))
    HeartMgr::getInstance().makeHeart(LIKE_X, LIKE_Y[i], HeartMgr::BOARD_RAND_VOTE_EXP);
  const int opening = _opening;
  // The first callback handles acceptance, the second refusal or failure. Neither button answers
  // during the wait, so the second must restore the close button along with the likes, or the
  // player could not leave the popup.
  ConnectMgr::getInstance().voteData(
      _idx[i],
      [this, i, opening] {
        if (opening == _opening && isOpen()) accepted(i);
      },
      "rand_vote",
      [this, opening] {
        if (opening != _opening || !isOpen()) return;
        rt::trace("randvote", "like not accepted: the entries stay votable");
        armLikes(true);
        armClose(true);
      });
}

// Compares the button's present picture with the one accepted puts there, so the result turns
// false again when init restores the plain picture.
bool PopRandVote::likeShownDone(int i) const {
  return _likeBtn[i]->upState() == Assets::getPopup()->getTexture(Lang::langFrameName("likeBtn", 3));
}

void PopRandVote::accepted(int i) {
  _liked = i;
  _likeBtn[i]->setUpState(Assets::getPopup()->getTexture(Lang::langFrameName("likeBtn", 3)));
  // The stored count dates from before this like, so it is raised locally instead of being asked
  // for again: 9 becomes 10, which also moves the plate from frame 1 to frame 2.
  _vote[i] += 1;
  showCounts(i);
}

void PopRandVote::showCounts(int i) {
  armLikes(false);
  armClose(false);
  SoundMgr::getInstance().playSound("SOUND_LIKE");
  rt::Juggler* j = juggler();
  for (int k = 0; k < 2; ++k) {
    _count[k]->num(_vote[k]);
    _count[k]->visible = true;
    _plate[k]->setCurrentFrame(plateFrame(_vote[k]));
    if (!j) continue;
    // Tweens left from an earlier opening are dropped and the scale set back to 1, so that a
    // bounce cut short does not leave the number stretched.
    j->removeTweens(_count[k].get());
    _count[k]->scaleY = 1;
    // Two tweens form one bounce: the height grows to 1.5 in 0.2 s, then the second, delayed by
    // those 0.2 s, brings it back to 1 at 0.5 s.
    j->tween(*_count[k], 0.2, {{"scaleY", 1.5f}}, {.transition = rt::Transitions::easeOutCirc});
    j->tween(*_count[k], 0.3, {{"scaleY", 1.f}}, {.transition = rt::Transitions::easeOutBack, .delay = 0.2});
  }
  _plus->x = 350, _plus->y = PLUS_Y[i];
  // The same clip serves every opening and does not loop, so it has to be rewound before it can
  // play again.
  _plus->setCurrentFrame(0);
  _plus->visible = true;
  _plus->stop();
  _plus->play();
  if (!j) return;
  j->add(_plus);
  // The close button is off by now, so this timer is what ends the opening. It is registered under
  // `this`, which is how close cancels it.
  j->delayedCall(this, CLOSE_DELAY, [this] { close(); });
}

void PopRandVote::close() {
  if (!visible) return;
  if (auto* j = juggler()) j->removeDelayedCalls(this);
  SoundMgr::getInstance().playSound("SOUND_POP_CLOSE");
  armLikes(false);
  armClose(false);
  rt::trace("randvote", "close");
  // Hiding is left to destroy, passed as the callback of closePop, so `visible` is not cleared
  // here.
  closePop(CLOSED_SCALE, [this] { destroy(); });
}

// The widgets are kept for the next opening; only the photos are replaced then, by init.
void PopRandVote::destroy() {
  visible = false;
  if (auto* j = juggler(); j && _plus) j->remove(_plus.get());
}

}  // namespace game
