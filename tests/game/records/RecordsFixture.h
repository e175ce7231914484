#pragma once
// A fresh board and friend manager on the harness's platform, under a real root; the popups
// asked for by key go to a recording root, the requests are read back from the scripted web.

#include <string>
#include <utility>
#include <vector>

#include "game/Game.h"
#include "game/Main.h"
#include "game/manager/BoardMgr.h"
#include "game/manager/FriendMgr.h"
#include "game/screens/InFriend.h"
#include "game/ui/PopMsg.h"
#include "tests/game/support/FrameDoubles.h"
#include "tests/support/game/GameHarness.h"

namespace game::testing {

class FakeBoard : public BoardMgr::BoardView {
 public:
  struct Drawn {
    int order;
    std::vector<std::shared_ptr<BoardData>> page;
    int total;
  };
  void setList(int order, const std::vector<std::shared_ptr<BoardData>>& page, int total) override {
    drawn.push_back({order, page, total});
  }
  void setNowType(int order) override { nowType = order; }
  bool visible() const override { return shown; }

  bool shown = true;
  int nowType = -1;
  std::vector<Drawn> drawn;
};

class RecordsFixture : public GameHarness {
 protected:
  RecordsFixture() {
    Main::DEVICE_ID = "my-device";
    game = std::make_shared<Game>();
    app->stage().addChild(game);
    PopupRoot::Link::install(&root);
    BoardMgr::getInstance().init(&board, game.get());
  }

  BoardMgr& boards() { return BoardMgr::getInstance(); }
  FriendMgr& friends() { return FriendMgr::getInstance(); }

  /// The page requests sent, as (lType, sidx).
  std::vector<std::pair<int, int>> listRequests() const {
    std::vector<std::pair<int, int>> out;
    for (const auto& o : sentActions(*web, "list_cook"))
      out.emplace_back(o.value("lType", -1), o.value("sidx", -1));
    return out;
  }
  int friendRequests() const { return static_cast<int>(sentActions(*web, "get_rand_friend").size()); }
  int rankRequests() const { return static_cast<int>(sentActions(*web, "get_house_rank").size()); }
  /// The kitchens the root was asked to show, by number.
  std::vector<std::string> visits() const { return log.of("friend"); }
  /// The friend the friend's kitchen was handed last.
  const std::optional<FriendData>& lastVisit() const {
    return dynamic_cast<InFriend&>(*game->getScreen("friend")).friendData();
  }

  TraceLog log;
  FakeBoard board;
  std::shared_ptr<Game> game;
  RecordingRoot root;
  std::vector<std::string>& popups = root.keys;
};

}  // namespace game::testing
