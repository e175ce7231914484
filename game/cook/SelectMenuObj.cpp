/*
 * Opens the borrowed card menu with the pictures and prompt of one kind, then turns the touched
 * card into calls on the controller. init() fixes the kind, and choose() reads it again to pick
 * the setter and the argument of nextScene(). The choice is stored at once, while the scene change
 * waits for CHOICE_DELAY.
 */
#include "game/cook/SelectMenuObj.h"

#include "game/cook/CookObj.h"
#include "game/cook/MatMenuObj.h"
#include "game/util/Lang.h"
#include "runtime/trace/Trace.h"

namespace game {

std::string SelectMenuObj::prompt(int kind, const std::string& lang) {
  if (kind == KIND_CAKE)
    return Lang::of<std::string>(lang, "어떤 케이크를\n만들까?", "どんな料理を作ろうかな?",
                                 "What kind of food should I cook?");
  return Lang::of<std::string>(lang, "토핑을\n골라보자.", "トッピングを選んでみましょう.",
                               "Let's pick\n topping.");
}

void SelectMenuObj::init(int kind) {
  visible = true;
  // Any value but 1 falls back to the cake menu: init(7) acts like init(0).
  _kind = kind == KIND_TOPPING ? KIND_TOPPING : KIND_CAKE;
  if (!_menu) {
    rt::trace("cook", "menu scene without its card menu");
    return;
  }
  auto onChoice = [this](int i) { choose(i); };
  if (_kind == KIND_CAKE)
    _menu->init(onChoice, "mMatPic", "mMatTxt", 6, prompt(_kind, Lang::current()));
  else
    _menu->init(onChoice, "decoPic", "", 6, prompt(_kind, Lang::current()));
}

void SelectMenuObj::choose(int i) {
  rt::trace("cook", std::string(_kind == KIND_CAKE ? "cake " : "topping ") + std::to_string(i) + " chosen");
  if (_kind == KIND_CAKE) {
    _cookObj.mMat(i);
    later(CHOICE_DELAY, [this] { _cookObj.nextScene(true); });
  } else {
    _cookObj.deco(i);
    later(CHOICE_DELAY, [this] { _cookObj.nextScene(false); });
  }
  if (_menu) _menu->hideMenu();
}

void SelectMenuObj::destroy() {
  CookScene::destroy();
  if (_menu) _menu->destroy();
}

}  // namespace game
