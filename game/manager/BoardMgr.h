#pragma once
// What the photo contest needs between the board screen and the game-service client for one run:
// the page of entries shown in one of five orders with the order's total, the player's own dish
// photos on the device paged like a server order, the uploads used today against the daily
// allowance, the entries liked in this run (every fifth like gives one used upload back) and the
// server's notices. Nothing here is saved.
//
// One instance (getInstance); a second construction throws std::runtime_error("인스턴스 생성 오류").
// Every operation is safe from a listener; the board screen's setList may call back into this class.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/manager/NoticeData.h"
#include "game/objects/board/BoardData.h"

#include "game/util/Singleton.h"

namespace game {

class Game;

class BoardMgr : public Singleton<BoardMgr> {
 public:
  /// What the board manager asks of the board screen; the board screen implements it.
  class BoardView {
   public:
    virtual ~BoardView() = default;
    /// Draws `page` (at most 10 entries) of `order`, whose total is `total`.
    virtual void setList(int order, const std::vector<std::shared_ptr<BoardData>>& page, int total) = 0;
    /// The order to show when the board opens next.
    virtual void setNowType(int order) = 0;
    /// Whether the board screen is shown; pages are drawn only then.
    virtual bool visible() const = 0;
  };

  static constexpr int ORDER_MY_DB = 0;
  static constexpr int ORDER_MY_LOCAL = 1;
  static constexpr int ORDER_TIME = 2;
  static constexpr int ORDER_VOTE = 3;
  static constexpr int ORDER_WIN = 4;

  static constexpr int VOTE_NONE = 0;
  static constexpr int VOTE_READY = 1;
  static constexpr int VOTE_DONE = 2;

  static constexpr int MAX_UPLOAD_NUM = 10;
  /// Entries per page, server and device orders alike.
  static constexpr int PAGE_SIZE = 10;

  BoardMgr();
  ~BoardMgr();

  /// Keeps the board screen and the root (neither owned; they live for the run) and empties the page,
  /// the likes and the notices.
  void init(BoardView* board, Game* game);

  /// Asks for the page of `order` beginning at `start` (page number x 10) and remembers the order.
  /// ORDER_MY_LOCAL is read from the device photo folder at once (the "FOOD_*.jpg" files, newest
  /// first; each entry's filename is the file's "file://" URL, its nick the player's nickname);
  /// other orders go to the server.
  void getMoreList(int order, int start);
  /// The list reply: the page becomes the object rows of `result.rank` (other rows are skipped; at
  /// most PAGE_SIZE, the cells the board has), the total `result.cnt`. A reply of another shape gives
  /// an empty page and a total of 0. Drawn at once while the board is shown, else kept.
  void setMoreList(const nlohmann::json& reply);
  /// After the server removed entry `idx`: the first entry with it leaves the page and the total
  /// drops by 1 (never below 0). The shown board is redrawn even when none matched.
  void removeOneList(int idx);

  int getOrder() const { return _order; }
  const std::vector<std::shared_ptr<BoardData>>& getPage() const { return _page; }
  int getTotal() const { return _total; }

  /// Uploads used today from the game info; held to 0 .. MAX_UPLOAD_NUM.
  void setDayUploadNum(int n);
  int myUploadNum() const { return _myUploadNum; }
  /// Held to 0 .. MAX_UPLOAD_NUM, so the uploads left are never negative.
  void setMyUploadNum(int n);
  int leftUploadNum() const { return MAX_UPLOAD_NUM - _myUploadNum; }
  /// Gives one used upload back: the new count of uploads used, or -1 (count unchanged at 0) when
  /// none was used.
  int incUploadNum();

  /// Records a like of entry `idx` in this run; returns how many likes there are now.
  int inputVote(int idx);
  /// Position of `idx` among the likes of this run, -1 when it was not liked.
  int findVote(int idx) const;
  int getVoteNum() const { return static_cast<int>(_votes.size()); }
  /// True the first time in this run that a like of entry `idx` on the board pays its hearts: a like
  /// that failed or was refused may be given again, but its hearts came with the first touch.
  bool firstLikeOf(int idx);
  /// A successful like on the board: records it and, when it is the fifth, tenth ... of the run,
  /// gives one used upload back. True when an upload came back (the caller then queues
  /// "contest_bonus_upload" after "contest_vote_succ").
  bool afterBoardVote(int idx);

  /// Tells the board screen which order to show when it opens next.
  void setOrderType(int order);

  /// The game info's notices, one per object row, in the rows' order (anything else is skipped).
  void setNoticeData(const nlohmann::json& rows);
  /// The notices of `type` in their order, nullopt when there are none; with `remove` they also leave
  /// the list.
  std::optional<std::vector<NoticeData>> getNoticeData(const std::string& type, bool remove = false);

 private:
  void readLocalPage(int start);
  void showPage();

  BoardView* _board = nullptr;
  Game* _game = nullptr;
  int _order = ORDER_TIME;
  std::vector<std::shared_ptr<BoardData>> _page;
  int _total = 0;
  int _myUploadNum = 0;
  std::vector<int> _votes;
  std::vector<int> _paidLikes;
  std::vector<NoticeData> _notices;
};

}  // namespace game
