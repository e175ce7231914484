/*
 * Runs the shared opening and closing of popups on the app's juggler, or in one step when there is
 * no app, and makes the dim box behind them.
 */
#include "game/ui/Popup.h"

#include "game/Platform.h"
#include "game/manager/SoundMgr.h"
#include "runtime/anim/Juggler.h"
#include "runtime/anim/Transitions.h"
#include "runtime/app/App.h"
#include "runtime/display/Quad.h"

namespace game {

void Popup::openPop(const std::string& sound) {
  _closing = false;
  visible = true;
  setScale(0.5f);
  if (platform().app) {
    rt::Juggler& juggler = platform().app->juggler();
    // A closing tween still running would go on shrinking the popup and then hide it.
    juggler.removeTweens(this);
    juggler.tween(*this, OPEN_TIME, {{"scaleX", 1.f}, {"scaleY", 1.f}},
                  {.transition = rt::Transitions::easeOutBack});
  } else {
    setScale(1);
  }
  if (!sound.empty()) SoundMgr::getInstance().playSound(sound);
}

void Popup::closePop(float to, std::function<void()> done) {
  // Used by both paths; it hides the popup before calling `done`, which therefore finds it closed.
  auto finish = [this, done = std::move(done)] {
    _closing = false;
    visible = false;
    if (done) done();
  };
  if (!platform().app) {
    finish();
    return;
  }
  _closing = true;
  rt::Juggler& juggler = platform().app->juggler();
  juggler.removeTweens(this);
  juggler.tween(*this, OPEN_TIME, {{"scaleX", to}, {"scaleY", to}},
                {.transition = rt::Transitions::easeInBack, .onComplete = std::move(finish)});
}

std::shared_ptr<rt::Quad> Popup::makeDimBox(float alpha, float centreX, float centreY) {
  auto box = std::make_shared<rt::Quad>(960.f, 1600.f, 0x000000);
  // A centre of (240, 400) makes the box span -240 to 720 across and -400 to 1200 down.
  box->x = centreX - 480, box->y = centreY - 800;
  box->alpha = alpha;
  return box;
}

}  // namespace game
