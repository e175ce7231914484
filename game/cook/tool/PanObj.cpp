/*
 * Shows chocolate melting and being stirred in a bowl on the pan, as two clips in one turning
 * group set between the back and front pictures. After init() has emptied the pan, act("choco")
 * shows the chocolate under a transparent mixture and schedules the steam, and act("mix") turns
 * the group and makes the mixture opaque. _steamCall holds the pending steam start, 0 meaning
 * none.
 */
#include "game/cook/tool/PanObj.h"

#include <algorithm>
#include <cmath>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/cook/ani/FogAni.h"
#include "game/cook/tool/VesselHit.h"
#include "runtime/app/App.h"
#include "runtime/events/Event.h"

namespace game {

PanObj::PanObj(CookObj* cookObj) : _cookObj(cookObj) {
  buildOnce(BuildOn::ADDED);
}

PanObj::~PanObj() {
  // The delayed call captures this pan, so it must not outlive it.
  if (_steamCall && platform().app) platform().app->juggler().cancel(_steamCall);
}

void PanObj::build() {
  addChild(Assets::image(*Assets::getAtlasCook(), "panB0000", {.x = 240, .y = 460, .centred = true}));
  addChild(Assets::image(*Assets::getAtlasCook(), "panBowlB0000", {.x = 240, .y = 485, .centred = true}));

  _content = std::make_shared<rt::Sprite>();
  _content->touchable = false;
  _choco = Assets::clip(*Assets::getAtlasCook(), "panChoco", {.x = 19, .y = 33});
  _mixture = Assets::clip(*Assets::getAtlasCook(), "panMixture");
  _content->addChild(_choco);
  _content->addChild(_mixture);
  // The pivot is the middle of the mixture, so stirring turns the content about its centre rather
  // than its top left corner. The chocolate's offset of (19, 33) is measured from that same
  // corner.
  _content->pivotX = std::floor(_mixture->width() / 2);
  _content->pivotY = std::floor(_mixture->height() / 2);
  _content->x = 240, _content->y = 495;
  addChild(_content);

  addChild(Assets::image(*Assets::getAtlasCook(), "panBowlF0000", {.x = 240, .y = 535, .centred = true}));
  addChild(Assets::image(*Assets::getAtlasCook(), "panF0000", {.x = 240, .y = 560, .centred = true}));
  addChild(Assets::image(*Assets::getAtlasCook(), "panH0000", {.x = 240, .y = 690, .centred = true}));
  _spinArrow = Assets::image(*Assets::getAtlasCook(), "spinArrow0000", {.x = 240, .y = 495, .centred = true});
  _spinArrow->pivotX = std::floor(_spinArrow->pivotX);
  _spinArrow->pivotY = std::floor(_spinArrow->pivotY);
  addChild(_spinArrow);
  _fog = std::make_shared<FogAni>();
  _fog->touchable = false;
  _fog->x = 230, _fog->y = 350;
  addChild(_fog);
  visible = false;
}

void PanObj::init(MaterialCallBack callBack, int /*type*/) {
  _callBack = std::move(callBack);
  visible = true;
  if (!isBuilt()) return;
  _content->rotation = 0;
  _choco->visible = false;
  _mixture->visible = false;
  _spinArrow->visible = false;
}

// "mix" changes the mixture's opacity but does not make it visible, so "choco" has to come first.
void PanObj::act(const std::string& part, double amount, double dir) {
  if (!isBuilt()) return;
  if (part == "choco") {
    const int frame = static_cast<int>(amount);
    _choco->visible = true;
    _choco->setCurrentFrame(frame);
    _mixture->visible = true;
    _mixture->setCurrentFrame(frame);
    _mixture->alpha = 0;
    if (!platform().app) return;
    auto& juggler = platform().app->juggler();
    // A repeated "choco" restarts the wait, so the steam comes one second after the last one.
    if (_steamCall) juggler.cancel(_steamCall);
    _steamCall = juggler.delayedCall(this, 1.0, [this] {
      // Cleared first, so that a later destroy() does not cancel a call that has already run.
      _steamCall = 0;
      _fog->init();
    });
  } else if (part == "mix") {
    _content->rotation += static_cast<float>(dir * 0.1);
    // The last of 150 steps of 1/150 may fall a float's hair short of opaque.
    const double a = _mixture->alpha + amount;
    // Half of the 150 steps gives an opacity of 0.5; a negative amount can lower it no further
    // than 0.
    _mixture->alpha = a >= 1 - 1e-4 ? 1.f : static_cast<float>(std::max(a, 0.0));
  } else if (part == "spin") {
    if (amount == 0)
      _spinArrow->visible = true;
    else if (amount == 1)
      _spinArrow->visible = false;
  }
}

void PanObj::destroy() {
  visible = false;
  if (_steamCall && platform().app) platform().app->juggler().cancel(_steamCall);
  _steamCall = 0;
  if (_fog) _fog->destroy();
}

bool PanObj::hitsPicture(rt::Point local) const {
  return vesselPictureAt(*this, local);
}

}  // namespace game
