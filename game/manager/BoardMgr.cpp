/*
 * Brings contest entries from two sources to one board view. A server page is requested here and
 * comes back later through setMoreList, while the device's photos are read at once. Both replace
 * the same page and total and end in showPage, which draws nothing until init has given it a view.
 * Likes are counted on the side and can lower the number of uploads used.
 */
#include "game/manager/BoardMgr.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "game/Platform.h"
#include "game/manager/DataMgr.h"
#include "game/manager/PhotoFolder.h"
#include "game/manager/ReplyRow.h"
#include "game/net/ConnectMgr.h"
#include "game/util/Instances.h"
#include "runtime/storage/Storage.h"

namespace game {

namespace {}  // namespace

BoardMgr::BoardMgr() {}

BoardMgr::~BoardMgr() {}

void BoardMgr::init(BoardView* board, Game* game) {
  // The order, the upload count and the paid likes keep their values here.
  _board = board;
  _game = game;
  _page.clear();
  _total = 0;
  _votes.clear();
  _notices.clear();
}

// ---- Pages ----

void BoardMgr::getMoreList(int order, int start) {
  // Stored before the request because showPage hands this order to the view when the reply
  // arrives.
  _order = order;
  if (order == ORDER_MY_LOCAL) {
    readLocalPage(start);
    showPage();
    return;
  }
  ConnectMgr::getInstance().getListData(order, start);
}

void BoardMgr::readLocalPage(int start) {
  _page.clear();
  _total = 0;
  const rt::Storage* storage = platform().storage;
  if (!storage) return;
  const std::vector<std::string> photos = PhotoFolder::list(PhotoFolder::FOOD);
  const std::string& nick = DataMgr::getInstance().getNick();
  // The names carry the time, so the sorted listing reversed puts the newest photo first.
  for (auto it = photos.rbegin(); it != photos.rend(); ++it) {
    // Place of this photo relative to the page. With 23 photos and start 10, the photos counted 10
    // to 19 give offsets 0 to 9 and are kept; the loop still runs to the end, because the total
    // must become 23.
    long long offset = static_cast<long long>(_total) - start;  // no overflow for any start
    auto file = storage->sdcardFile(*it);
    if (offset >= 0 && offset < PAGE_SIZE && file) {
      // A URL wants an absolute path, whatever form the host gave the shared-storage folder in.
      std::error_code ec;
      auto path = std::filesystem::absolute(*file, ec);
      std::string url = "file://" + (ec ? *file : path).generic_string();
      _page.push_back(std::make_shared<BoardData>(0, "", nick, std::move(url), 0, ""));
    }
    ++_total;
  }
}

void BoardMgr::setMoreList(const nlohmann::json& reply) {
  _page.clear();
  for (const auto& row : ReplyRow::resultList(reply, "rank")) {
    if (static_cast<int>(_page.size()) == PAGE_SIZE) break;
    if (row.is_object()) _page.push_back(std::make_shared<BoardData>(BoardData::fromRow(row)));
  }
  _total = std::max(0, ReplyRow::intOf(ReplyRow::member(reply, "result"), "cnt"));
  showPage();
}

void BoardMgr::removeOneList(int idx) {
  auto it =
      std::find_if(_page.begin(), _page.end(), [idx](const auto& entry) { return entry->idx() == idx; });
  if (it != _page.end()) {
    // An entry that is not on the current page leaves the total as it is.
    _page.erase(it);
    _total = std::max(0, _total - 1);
  }
  showPage();
}

void BoardMgr::showPage() {
  if (!_board || !_board->visible()) return;
  // The board may ask for another page from inside setList; hand it a copy so that cannot pull the
  // list out from under it.
  auto page = _page;
  _board->setList(_order, page, _total);
}

void BoardMgr::setOrderType(int order) {
  if (_board) _board->setNowType(order);
}

// ---- Uploads and likes ----

void BoardMgr::setDayUploadNum(int n) {
  setMyUploadNum(n);
}

void BoardMgr::setMyUploadNum(int n) {
  _myUploadNum = std::clamp(n, 0, MAX_UPLOAD_NUM);
}

// Counts down the uploads used: from 3 it returns 2, and leftUploadNum() rises from 7 to 8.
int BoardMgr::incUploadNum() {
  if (_myUploadNum <= 0) {
    _myUploadNum = 0;
    return -1;
  }
  return --_myUploadNum;
}

int BoardMgr::inputVote(int idx) {
  // Duplicates are not filtered, so liking the same entry again raises the count too.
  _votes.push_back(idx);
  return getVoteNum();
}

// Kept in a list apart from _votes, so paying the hearts does not record a like.
bool BoardMgr::firstLikeOf(int idx) {
  if (std::find(_paidLikes.begin(), _paidLikes.end(), idx) != _paidLikes.end()) return false;
  _paidLikes.push_back(idx);
  return true;
}

int BoardMgr::findVote(int idx) const {
  auto it = std::find(_votes.begin(), _votes.end(), idx);
  return it == _votes.end() ? -1 : static_cast<int>(it - _votes.begin());
}

// The like is recorded whatever the result. The fifth like with 3 uploads used leaves 2 and gives
// true; with none used it gives false.
bool BoardMgr::afterBoardVote(int idx) {
  return inputVote(idx) % 5 == 0 && incUploadNum() > -1;
}

// ---- Notices ----

void BoardMgr::setNoticeData(const nlohmann::json& rows) {
  _notices.clear();
  if (!rows.is_array()) return;
  for (const auto& row : rows) {
    if (row.is_object()) _notices.push_back(NoticeData::fromRow(row));
  }
}

std::optional<std::vector<NoticeData>> BoardMgr::getNoticeData(const std::string& type, bool remove) {
  std::vector<NoticeData> found;
  for (const auto& notice : _notices) {
    if (notice.type() == type) found.push_back(notice);
  }
  // Erased only after the matches were copied out; the same request made again then gives nullopt.
  if (remove) std::erase_if(_notices, [&type](const NoticeData& n) { return n.type() == type; });
  if (found.empty()) return std::nullopt;
  return found;
}

}  // namespace game
