/*
 * Shows one contest record at a time and handles its like and remove buttons. init() swaps in a
 * record, starts its photo and turns the listeners on; with no record it turns them off. A like
 * travels from onLike() to the server and returns through afterVote(), which changes the record,
 * the count text and the button together. _voteState and _data decide whether a touch counts, and
 * replies are matched against _data because the view is reused for other records.
 */
#include "game/objects/board/BoardObj.h"

#include "game/Assets.h"
#include "game/Main.h"
#include "game/manager/BoardMgr.h"
#include "game/manager/DataMgr.h"
#include "game/manager/HeartMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/net/ConnectMgr.h"
#include "game/objects/board/ContestPicture.h"
#include "game/screens/InBoard.h"
#include "game/ui/PopMsg.h"
#include "game/util/Lang.h"
#include "game/util/LoadImage.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

std::shared_ptr<rt::TextField> text(float w, float h, float x, float y, rt::HAlign align, float size,
                                    bool langFont) {
  // Japanese texts use the device's font, smaller and bold, where the nickname and the count are.
  const bool device = langFont && Lang::ja();
  auto t = std::make_shared<rt::TextField>(w, h, "", device ? "" : "Verdana", device ? 14.f : size,
                                           BoardObj::TEXT_COLOUR, device);
  t->x = x, t->y = y;
  t->setHAlign(align);
  t->touchable = false;
  return t;
}

}  // namespace

BoardObj::BoardObj(InBoard& board) : _board(board) {
  buildOnce();
}

BoardObj::~BoardObj() = default;

std::string BoardObj::countLabel(int votes) {
  return Lang::pick<std::string>("좋아요: ", "いいね: ", "LIKE: ") + std::to_string(votes);
}

std::string BoardObj::nickLabel(const std::string& nick) {
  return Lang::pick<std::string>("닉네임: ", "ニックネーム: ", "NICK: ") + nick;
}

// Children are added from back to front: the frame, the photo, the winner mark over it, then
// buttons and texts. The mark and both buttons stay hidden until init() decides on them.
void BoardObj::build() {
  auto board = Assets::getBoard();
  // The frame answers nothing itself, but takes the touch so that the list can be dragged by it.
  auto frame = std::make_shared<rt::Image>(board->getTexture("cBoardBg0000"));
  addChild(frame);
  newPicture();
  _winMark = std::make_shared<rt::MovieClip>(board->getTextures("winMarkB"));
  _winMark->x = MARK_X, _winMark->y = MARK_Y;
  _winMark->touchable = false;
  _winMark->visible = false;
  addChild(_winMark);
  _likeBtn = std::make_shared<rt::Button>(board->getTexture(Lang::langFrameName("likeBtn")));
  _likeBtn->x = LIKE_X, _likeBtn->y = LIKE_Y;
  _likeBtn->visible = false;
  addChild(_likeBtn);
  _remBtn = std::make_shared<rt::Button>(board->getTexture(Lang::langFrameName("remBtn")));
  _remBtn->x = REMOVE_X, _remBtn->y = REMOVE_Y;
  _remBtn->visible = false;
  addChild(_remBtn);
  // The date passes false for langFont, so it keeps Verdana at 16 in Japanese too.
  _dateTxt = text(95, 26, 35, 22, rt::HAlign::LEFT, 16, false);
  addChild(_dateTxt);
  _nickTxt = text(220, 26, 122, 22, rt::HAlign::CENTER, 18, true);
  addChild(_nickTxt);
  _countTxt = text(100, 26, 340, 22, rt::HAlign::RIGHT, 18, true);
  addChild(_countTxt);
}

void BoardObj::newPicture() {
  // A fresh image each time: the old one goes with its downloaded texture and any download under way.
  int at = -1;
  if (_img) {
    // The old picture's place in the child list is remembered so that the new one does not cover
    // the mark, buttons and texts. With no earlier picture `at` stays -1 and the new one goes on
    // top, which during build() means right above the frame.
    at = getChildIndex(_img.get());
    _img->removeFromParent(true);
  }
  _img = std::make_shared<LoadImage>(Assets::getBoard()->getTexture("defaultImg0000"));
  _img->x = PICTURE_X, _img->y = PICTURE_Y;
  _img->touchable = false;
  if (at >= 0)
    addChildAt(_img, at);
  else
    addChild(_img);
}

void BoardObj::init(std::shared_ptr<BoardData> record, int voteState, bool removable, bool local) {
  ensureBuilt();
  // Replacing the picture first means the last record's photo cannot linger: an entry whose
  // address is refused shows the default picture.
  newPicture();
  _pictureUrl.clear();
  if (!record) {
    // Listeners go off before the record does, so an empty place answers no touch.
    listen(false);
    _data.reset();
    _voteState = BoardMgr::VOTE_NONE;
    _removable = false;
    _likeBtn->visible = false;
    _remBtn->visible = false;
    _winMark->visible = false;
    return;
  }
  _dateTxt->setText(record->regdt());
  _nickTxt->setText(nickLabel(record->nick()));
  _countTxt->setText(countLabel(record->vote()));
  _voteState = voteState;
  // VOTE_NONE hides the button altogether; VOTE_DONE leaves it on show with the liked picture, and
  // onLike() then ignores it.
  _likeBtn->visible = voteState != BoardMgr::VOTE_NONE;
  setLikePicture(voteState == BoardMgr::VOTE_DONE);
  _removable = removable;
  _remBtn->visible = removable;
  // `record` is empty after this move, so the lines above read from it and those below go through
  // _data.
  _data = std::move(record);
  // The mark follows the order the board is showing, not anything in the record.
  _winMark->visible = _board.getNowType() == BoardMgr::ORDER_WIN;
  if (local) {
    // The device order's address is the board manager's own file URL, not a server's name.
    _pictureUrl = _data->filename();
  } else if (auto url = ContestPicture::photoUrl(_data->filename())) {
    _pictureUrl = *url;
  }
  if (!_pictureUrl.empty()) _img->load(_pictureUrl);
  listen(true);
}

// init() asks for listeners at every list; the flag lets a call through just when the state
// changes, so the handlers are not added twice. Before the children exist there are no buttons to
// listen to.
void BoardObj::listen(bool on) {
  if (on == _listening || !isBuilt()) return;
  _listening = on;
  if (on) {
    _likeBtn->addEventListener(rt::Event::TRIGGERED, this, &BoardObj::onLike);
    _remBtn->addEventListener(rt::Event::TRIGGERED, this, &BoardObj::onRemove);
  } else {
    _likeBtn->removeEventListener(rt::Event::TRIGGERED, this, &BoardObj::onLike);
    _remBtn->removeEventListener(rt::Event::TRIGGERED, this, &BoardObj::onRemove);
  }
}

// The record and the children stay, so a later init() can turn the buttons on again.
void BoardObj::destroy() {
  listen(false);
}

void BoardObj::setLikePicture(bool liked) {
  _likeBtn->setUpState(Assets::getBoard()->getTexture(Lang::langFrameName("likeBtn", liked ? 3 : 0)));
}

void BoardObj::onLike() {
  // An entry can be liked only in VOTE_READY; an entry already liked or not open to votes stops
  // here.
  if (_voteState != BoardMgr::VOTE_READY || !_data) return;
  SoundMgr::getInstance().playSound("SOUND_LIKE");
  // At MAX_LEVEL the test ends before firstLikeOf() is asked. The hearts do not wait for the
  // server's reply.
  if (DataMgr::getInstance().getLevel() < DataMgr::MAX_LEVEL &&
      BoardMgr::getInstance().firstLikeOf(_data->idx())) {
    // The button's own corner is turned into global coordinates, since its position is relative to
    // this view.
    const rt::Point at = _likeBtn->localToGlobal({0, 0});
    HeartMgr::getInstance().makeHeart(at.x, at.y, HeartMgr::BOARD_VOTE_EXP, -1, HeartMgr::BOARD_VOTE_PROB);
  }
  // The reply may come after the board has shown another list: only the same record is raised.
  std::weak_ptr<BoardObj> self = std::static_pointer_cast<BoardObj>(shared());
  std::weak_ptr<BoardData> liked = _data;
  ConnectMgr::getInstance().voteData(_data->idx(), [self, liked] {
    auto view = self.lock();
    auto record = liked.lock();
    if (view && record && view->_data == record) view->afterVote();
  });
}

void BoardObj::afterVote() {
  if (!_data) return;
  // The record is raised before the text is made from it: 3 votes become 4, and the label reads
  // "LIKE: 4". VOTE_DONE then closes the entry to further likes.
  _data->setVote(_data->vote() + 1);
  _countTxt->setText(countLabel(_data->vote()));
  setLikePicture(true);
  _voteState = BoardMgr::VOTE_DONE;
}

void BoardObj::onRemove() {
  // Only an entry whose id is this device's own can be removed. Nothing is deleted here: the
  // message "contest_remove" opens with the entry's idx, and the view stays as it is.
  if (!_remBtn->visible || !_data || _data->id() != Main::DEVICE_ID) return;
  PopMsg::getInstance().init("contest_remove", _data->idx());
}

}  // namespace game
