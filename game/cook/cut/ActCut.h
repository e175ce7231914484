#pragma once
// The fruit-preparation step of the cooking session: the player prepares the fruit (or the sweet
// potato) of the chosen cake on the board, one ingredient after another. The session makes it once
// and calls init(dish) when the recipe reaches it; every cutter reports through nextAct(); after the
// last one the session's clearScene() moves on. destroy() ends it with nothing left pending.
//
// Built when first added to a parent: the board, the six cutters the cakes use, the slash and the
// guides, in that order from bottom to top; then it hides itself. Safe from listeners.

#include <deque>
#include <string>
#include <vector>

#include "game/cook/cut/CutTemplete.h"

namespace game {

class CookObj;

class ActCut : public CutTemplete {
 public:
  static constexpr int DISHES = 6;
  static constexpr double FIRST_DELAY = 0.5, NEXT_DELAY = 0.7, CLEAR_DELAY = 0.5;

  struct DishPlan {
    std::vector<int> ids;
    std::vector<int> targets;
  };
  /// The ids cut and the score targets of each dish (dish 1 has no cutting step).
  static const DishPlan& planOf(int dish);
  /// The bubble line of the step in a language ("ko", "ja", anything else English).
  static const char* bubbleText(const std::string& lang);

  /// `cookObj`: the session controller (not owned, may be null in a test).
  explicit ActCut(CookObj* cookObj);
  ~ActCut() override;

  /// Starts the step for `dish` (0-5); `extra` is not read. A dish without lists is ignored.
  void init(int dish, int extra = 0);
  void nextAct() override;
  void destroy() override;

  const std::deque<int>& idsLeft() const { return _actArr; }
  const std::deque<int>& targetsLeft() const { return _cutArr; }

 private:
  void build() override;

  CookObj* _cookObj;
  std::deque<int> _actArr;
  std::deque<int> _cutArr;
};

}  // namespace game
