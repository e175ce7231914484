/*
 * Runs the contest board on lists that BoardMgr delivers. initialize builds the content, attaches
 * the listeners and asks for the first page; the answer comes back through _view into setList,
 * which refills the ten entry views and the page row. Choosing an order or a page stores the new
 * page index and asks BoardMgr again, so the entries change when the next setList arrives. The
 * _built flag lets setList drop an answer that comes after the screen was left, when its children
 * no longer exist.
 */
#include "game/screens/InBoard.h"

#include <algorithm>
#include <string>

#include "game/Assets.h"
#include "game/Main.h"
#include "game/adtez/AdService.h"
#include "game/manager/DataMgr.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/board/BoardObj.h"
#include "game/objects/board/PagingObj.h"
#include "game/util/Lang.h"
#include "game/util/ScrollSprite.h"
#include "runtime/display/Button.h"
#include "runtime/display/Image.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TouchEvent.h"
#include "runtime/events/Event.h"
#include "runtime/render/TextureAtlas.h"
#include "runtime/trace/Trace.h"

namespace game {

namespace {

void click() {
  SoundMgr::getInstance().playSound("SOUND_BTN_CLICK");
}

std::shared_ptr<rt::Button> button(const std::string& picture, float x, float y) {
  auto b = std::make_shared<rt::Button>(Assets::getBoard()->getTexture(picture));
  b->x = x, b->y = y;
  return b;
}

}  // namespace

// BoardMgr gets a pointer to the member _view, which forwards its calls to this screen.
InBoard::InBoard(Game& game) : Screen(game), _view(*this) {
  BoardMgr::getInstance().init(&_view, &game);
}

InBoard::~InBoard() = default;

// Each language has a run of five frames, one per order: with Lang::frame() at 1, order 2 is frame
// 1 * 5 + 2 = 7.
std::string InBoard::mainOrderPicture(int order) {
  return Lang::frameName("orderMainBtn", Lang::frame() * 5 + order);
}

// Each language has two frames, plain then selected: with Lang::frame() at 1, the selected picture
// is frame 1 * 2 + 1 = 3.
std::string InBoard::orderPicture(int order, bool selected) {
  return Lang::frameName("orderBtn" + std::to_string(order), Lang::frame() * 2 + (selected ? 1 : 0));
}

// Subtracting 1 keeps a full page from opening an empty one after it: 10 entries give page 0, 11
// give page 1. The clamp holds the index within the 99 buttons, so 5000 entries give 98 rather
// than 499.
int InBoard::lastPageOf(int total) {
  const int last = total <= 0 ? 0 : (total - 1) / MAX_PAGE_OBJ;
  return std::clamp(last, 0, PAGE_BUTTONS - 1);
}

std::string InBoard::deadlineText(const std::string& left) {
  return Lang::ko() ? "요리왕 마감\n" + left : left;
}

// ---- building ------------------------------------------------------------------------------------

void InBoard::build() {
  _built = true;
  auto board = Assets::getBoard();
  _bg = std::make_shared<rt::Image>(board->getTexture("boardBg0000"));
  _bg->blendMode = rt::BlendMode::NONE;
  _bg->touchable = false;
  addChild(_bg);

  _list = std::make_shared<ScrollSprite>();
  _list->x = LIST_X, _list->y = LIST_Y;
  addChild(_list);
  std::vector<std::shared_ptr<rt::DisplayObject>> items;
  // The views are made once per visit; setList refills them for each page instead of making new
  // ones.
  for (auto& entry : _entries) {
    entry = std::make_shared<BoardObj>(*this);
    items.push_back(entry);
  }
  _list->initData(items, rt::Rect{0, 0, 480, LIST_H}, ScrollSprite::COL, ENTRY_STEP, false,
                  rt::Rect{0, -100, 300, 900});
  // The views build their children once on the stage: clear them all before the first list.
  for (auto& entry : _entries) {
    entry->init();
    entry->visible = false;
    entry->touchable = false;
    entry->y = 0;
  }

  _orderMain = button(mainOrderPicture(_nowType), ORDER_X, ORDER_Y);
  addChild(_orderMain);
  // The index n doubles as the order number: it picks the picture, is compared with _nowType in
  // toggleDropDown and is what onOrder requests.
  for (int n = 0; n < static_cast<int>(_orders.size()); ++n) {
    _orders[n] = button(orderPicture(n, false), ORDER_X, ORDER_LIST_Y + ORDER_STEP * n);
    _orders[n]->visible = false;
    addChild(_orders[n]);
  }

  _timeBg = std::make_shared<rt::Image>(board->getTexture("cBoardTimeBg0000"));
  _timeBg->x = 362, _timeBg->y = 629;
  _timeBg->touchable = false;
  addChild(_timeBg);
  const bool ja = Lang::ja();
  // The text stays empty here; initialize fills it in after build.
  _deadline =
      std::make_shared<rt::TextField>(100.f, 40.f, "", ja ? "" : "Verdana", ja ? 14.f : 16.f, 0xFFFFFF, true);
  _deadline->x = 364, _deadline->y = 664;
  _deadline->setHAlign(rt::HAlign::CENTER);
  _deadline->touchable = false;
  addChild(_deadline);

  _pageRow = std::make_shared<ScrollSprite>();
  _pageRow->x = PAGES_X, _pageRow->y = PAGES_Y;
  addChild(_pageRow);
  _pages.clear();
  std::vector<std::shared_ptr<rt::DisplayObject>> buttons;
  // All 99 buttons are made up front, and setList shows those up to the last page.
  for (int i = 0; i < PAGE_BUTTONS; ++i) {
    auto page = std::make_shared<PagingObj>(i);
    page->active(false);
    _pages.push_back(page);
    buttons.push_back(page);
  }
  _pageRow->initData(buttons, rt::Rect{0, 0, PAGES_W, PAGES_H}, ScrollSprite::ROW, PAGE_STEP, true,
                     rt::Rect{0, 0, 245, 34});

  _backBtn = button("backBtn0000", BACK_X, BACK_Y);
  addChild(_backBtn);
}

// ---- entry and leave -----------------------------------------------------------------------------

void InBoard::initialize() {
  if (_built) disposeTemporarily();  // an entry without a leave in between starts afresh
  // Must precede build, which picks the main order button's picture from _nowType.
  _nowType = BoardMgr::ORDER_TIME;
  build();
  _firstView = true;
  _list->init(true);
  _pageRow->init(true);
  listen(true);
  // setList marks the button of _page as current, so the index has to be back at 0 before the
  // request below.
  _page = 0;
  _lastPage = 0;
  for (auto& b : _orders) b->visible = false;
  _deadline->setText(deadlineText(DataMgr::getInstance().getRankLimitTime()));
  visible = true;
  rt::trace("board", "open");
  // Asked last, so that a page that arrives at once (the device order) finds the screen shown.
  BoardMgr::getInstance().getMoreList(_nowType, 0);
}

// The flag makes repeated calls harmless, so no listener is attached twice. The lambdas cannot be
// named for removal; they are removed by their owner, this, instead.
void InBoard::listen(bool on) {
  if (on == _listening) return;
  _listening = on;
  if (on) {
    _backBtn->addEventListener(rt::Event::TRIGGERED, this, &InBoard::onBack);
    _orderMain->addEventListener(rt::Event::TRIGGERED, this, [this](rt::Event&) {
      click();
      toggleDropDown();
    });
    for (int n = 0; n < static_cast<int>(_orders.size()); ++n)
      _orders[n]->addEventListener(rt::Event::TRIGGERED, this, [this, n](rt::Event&) { onOrder(n); });
    _pageRow->addEventListener(rt::TouchEvent::TOUCH, this, &InBoard::onPageTouch);
  } else {
    _backBtn->removeEventListener(rt::Event::TRIGGERED, this, &InBoard::onBack);
    _orderMain->removeEventListener(rt::Event::TRIGGERED, this);
    for (auto& b : _orders) b->removeEventListener(rt::Event::TRIGGERED, this);
    _pageRow->removeEventListener(rt::TouchEvent::TOUCH, this, &InBoard::onPageTouch);
  }
}

// The order matters: listen(false) needs the buttons, and the views are shut down before their
// pointers are dropped. The atlas goes last, once this screen has let go of the pictures made from
// it. Called while nothing is built, it just hides the screen.
void InBoard::disposeTemporarily() {
  visible = false;
  if (!_built) return;
  listen(false);
  _list->destroy();
  _pageRow->destroy();
  for (auto& entry : _entries) {
    entry->destroy();
    entry->disposeData();
  }
  _list->disposeData();
  _pageRow->disposeData();
  removeChildren(0, -1, true);
  for (auto& entry : _entries) entry.reset();
  for (auto& b : _orders) b.reset();
  _pages.clear();
  _bg.reset(), _timeBg.reset(), _list.reset(), _pageRow.reset(), _orderMain.reset(), _backBtn.reset();
  _deadline.reset();
  _built = false;
  Assets::removeTextureAtlas("board");
  rt::trace("board", "closed");
}

// ---- lists ---------------------------------------------------------------------------------------

void InBoard::setList(int order, const std::vector<std::shared_ptr<BoardData>>& entries, int total) {
  if (!_built) return;
  // Compared before _nowType is overwritten; the page row is told of the change further down.
  const bool orderChanged = order != _nowType;
  _nowType = order;
  _orderMain->setUpState(Assets::getBoard()->getTexture(mainOrderPicture(order)));

  _lastPage = lastPageOf(total);
  for (const auto& page : _pages) {
    const bool shown = page->idx() <= _lastPage;
    page->visible = shown;
    page->active(false);
    // A shown button stands at its own place, page 3 at 34 * 3 = 102. A hidden one goes back to 0,
    // so none stays out to the right of the last page.
    page->x = shown ? PAGE_STEP * page->idx() : 0;
  }
  // Beyond the last page (an entry removed from a last page of one) the current button stays hidden.
  if (_page < PAGE_BUTTONS) _pages[_page]->active(true);
  _pageRow->update(orderChanged);

  const BoardMgr& boards = BoardMgr::getInstance();
  const std::size_t shown = std::min<std::size_t>(entries.size(), MAX_PAGE_OBJ);
  // The loop covers all ten views, not just the delivered entries, so what a longer page left
  // behind is cleared. A null record blanks its own slot without moving the later ones up.
  for (std::size_t i = 0; i < MAX_PAGE_OBJ; ++i) {
    BoardObj& view = *_entries[i];
    if (i >= shown || !entries[i]) {
      view.init();
      view.y = 0;
      view.visible = false;
      view.touchable = false;
      continue;
    }
    const auto& record = entries[i];
    // The first match decides. The player's own two lists, past winners and any record with this
    // device's id get no vote; after those, a record found among the votes shows as done. What
    // remains can be liked. Only the server list of the player's entries allows removal.
    int vote = BoardMgr::VOTE_READY;
    bool removable = false;
    bool local = false;
    if (order == BoardMgr::ORDER_MY_DB) {
      vote = BoardMgr::VOTE_NONE, removable = true;
    } else if (order == BoardMgr::ORDER_MY_LOCAL) {
      vote = BoardMgr::VOTE_NONE, local = true;
    } else if (order == BoardMgr::ORDER_WIN || record->id() == Main::DEVICE_ID) {
      vote = BoardMgr::VOTE_NONE;
    } else if (boards.findVote(record->idx()) >= 0) {
      vote = BoardMgr::VOTE_DONE;
    }
    view.init(record, vote, removable, local);
    // The position follows the index in the page: the fourth entry lies at 440 * 3 = 1320.
    view.y = ENTRY_STEP * static_cast<float>(i);
    view.visible = true;
    view.touchable = true;
  }
  _list->update(true);
  rt::trace("board", "list " + std::to_string(order) + " page " + std::to_string(_page + 1) + ": " +
                         std::to_string(shown) + " of " + std::to_string(total));

  // initialize sets the flag again, so the first list of each visit passes without an ad call, and
  // every later one makes it, whether the order or the page changed.
  if (_firstView)
    _firstView = false;
  else
    AdService::get().showFullBanner();
}

// ---- the drop-down, the pages, the back button ---------------------------------------------------

bool InBoard::dropDownOpen() const {
  // The first button speaks for all five, since they are shown and hidden together. The _built
  // check comes first because the buttons are null outside a visit.
  return _built && _orders[0]->visible;
}

void InBoard::toggleDropDown() {
  if (_orders[0]->visible) {
    for (auto& b : _orders) b->visible = false;
    return;
  }
  auto board = Assets::getBoard();
  for (int n = 0; n < static_cast<int>(_orders.size()); ++n) {
    // The pictures are set anew at each opening, because the selected one depends on _nowType,
    // which may have changed since the last.
    _orders[n]->setUpState(board->getTexture(orderPicture(n, n == _nowType)));
    _orders[n]->visible = true;
  }
}

void InBoard::onOrder(int order) {
  click();
  toggleDropDown();
  // Picking the current order just closes the drop-down and keeps the page.
  if (order == _nowType) return;
  // Set before the request, since setList may run within it and reads _page.
  _page = 0;
  BoardMgr::getInstance().getMoreList(order, 0);
}

void InBoard::onPageTouch(rt::TouchEvent& e) {
  for (const auto& page : _pages) {
    // The buttons are stored in index order, so the first one past the last page ends the search.
    if (page->idx() > _lastPage) break;
    rt::Touch* t = e.getTouch(page.get(), rt::TouchPhase::ENDED);
    if (!t) continue;
    // A touch that moved along the row is a drag of the row, not a tap.
    if (!ScrollSprite::isTap(*t, ScrollSprite::ROW)) return;
    if (page->idx() == _page) return;
    click();
    _page = page->idx();
    // BoardMgr is asked by entry offset, not page number: page index 3 starts at entry 30.
    BoardMgr::getInstance().getMoreList(_nowType, _page * MAX_PAGE_OBJ);
    return;
  }
}

void InBoard::onBack() {
  // Silence comes first; the other way round, stopAll would cut off the click as well.
  SoundMgr::getInstance().stopAll();
  click();
  changeScreen("boardToGame");
}

}  // namespace game
