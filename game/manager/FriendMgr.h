#pragma once
// The kitchens of other players that the player visits, and the kitchen ranking. Visits come from a
// queue filled by batches of random kitchens from the contest server; the ranking is fetched once per
// run. Nothing here is saved.
//
// One instance (getInstance); a second construction throws std::runtime_error("인스턴스 생성 오류").
// Every operation is safe from a listener: a visit is handed on only after the queue is updated.

#include <deque>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/manager/FriendData.h"

#include "game/util/Singleton.h"

namespace game {

class Game;

class FriendMgr : public Singleton<FriendMgr> {
 public:
  FriendMgr();
  ~FriendMgr();

  /// Keeps the root (not owned; it lives for the run) and empties the queue.
  void init(Game* game);

  /// Visits the next queued kitchen through the root's visitFriend, or asks the server for a batch
  /// when the queue is empty.
  void goRandFriend();
  /// The random-kitchens reply: queues the object rows of `result.list` whose `id` is not the device
  /// id, then visits the first queued kitchen, if any.
  void setRandData(const nlohmann::json& reply);
  int queuedNum() const { return static_cast<int>(_randList.size()); }

  /// The kitchen ranking. The first call sends the ranking request and gives null; later calls give
  /// the ranking (empty until the reply). The pointer stays valid until the next setRankData or
  /// clearRankData, or the end of the run.
  const std::vector<FriendData>* getRankData();
  /// Back to "not loaded" (a failed ranking request), so the next getRankData asks again.
  void clearRankData() { _rankList.reset(); }
  /// The ranking reply: `rows` (an array; anything else counts as none) become the ranking, row i at
  /// place i + 1; place and likes replace the player's own when above -1; then the root is asked for
  /// the popup "houserank".
  void setRankData(const nlohmann::json& rows, int place = -1, int likes = -1);
  int getMyRank() const { return _myRank; }
  int getMyLike() const { return _myLike; }

 private:
  void visit(const FriendData& next);

  Game* _game = nullptr;
  std::deque<FriendData> _randList;
  std::optional<std::vector<FriendData>> _rankList;
  int _myRank = 1;
  int _myLike = 0;
};

}  // namespace game
