#pragma once
// The menu scene of the cooking: the cake menu, whose choice appends the cake's recipe, and after
// the decoration the topping menu. Both are shown by the card menu the controller lends.

#include <string>

#include "game/cook/CookScene.h"

namespace game {

class MatMenuObj;

class SelectMenuObj : public CookScene {
 public:
  static constexpr int KIND_CAKE = 0, KIND_TOPPING = 1;
  static constexpr double CHOICE_DELAY = 0.5;

  explicit SelectMenuObj(CookObj& cookObj) : CookScene(cookObj) {}

  void setMenuObj(MatMenuObj* menu) { _menu = menu; }
  /// Opens the cake menu (0) or the topping menu (1).
  void init(int kind) override;
  void destroy() override;
  std::string sceneName() const override { return "SelectMenuObj"; }

  /// The prompt of a kind in a language.
  static std::string prompt(int kind, const std::string& lang);
  int kind() const { return _kind; }

 private:
  void choose(int i);

  MatMenuObj* _menu = nullptr;
  int _kind = KIND_CAKE;
};

}  // namespace game
