/*
 * Slides a picture and its caption into view and, after a delay, out again, both driven by the
 * app's juggler. init picks the frames from the JSON list, starts the slide-in and books hide,
 * which tweens the banner back above the stage. The display is built once and reused, so frames
 * stay as the last known alarm set them.
 */
#include "game/ui/PopAlarm.h"

#include <string>

#include "game/Assets.h"
#include "game/Platform.h"
#include "game/util/Lang.h"
#include "runtime/app/App.h"
#include "runtime/events/Event.h"

namespace game {
namespace {

/// Caption frames per language: Korean, English, Japanese.
int captionFrame(int first) {
  return first + Lang::frame();
}

}  // namespace

PopAlarm::PopAlarm() {
  buildOnce();
}

void PopAlarm::build() {
  auto atlas = Assets::getPopup();

  _bg = std::make_shared<rt::Image>(atlas->getTexture("alarmBg0000"));
  _bg->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _bg->x = 240;
  _bg->y = _bg->pivotY + 10;
  _bg->touchable = false;
  addChild(_bg);

  _txt = std::make_shared<rt::MovieClip>(atlas->getTextures("alarmTxt"));
  _txt->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _txt->x = 255;
  _txt->y = _bg->y;
  addChild(_txt);

  _img = std::make_shared<rt::MovieClip>(atlas->getTextures("alarmImg"));
  _img->centrePivot(rt::DisplayObject::PivotRounding::WHOLE_PIXEL);
  _img->x = 113;
  _img->y = _bg->y - 1;
  addChild(_img);

  visible = false;
}

void PopAlarm::init(const nlohmann::json& data) {
  ensureBuilt();
  visible = true;
  const std::string kind =
      data.is_array() && !data.empty() && data[0].is_string() ? data[0].get<std::string>() : "";
  if (kind == "newMenu") {
    const int menu = data.size() > 1 && data[1].is_number_integer() ? data[1].get<int>() : 0;
    // Picture 0 belongs to the record alarm, so menus start at 1: menu 2 shows picture 3. The menu
    // captions likewise start at frame 3, after the record alarm's.
    _img->setCurrentFrame(menu + 1);
    _txt->setCurrentFrame(captionFrame(3));
  } else if (kind == "newRecord") {
    _img->setCurrentFrame(0);
    _txt->setCurrentFrame(captionFrame(0));
  }
  rt::Juggler& juggler = platform().app->juggler();
  // A second alarm gets its full time: the first one's pending slide-out must not take it away.
  juggler.removeDelayedCalls(this);
  // The slide-in runs from PARKED_Y to the current y, so the resting place must be set first.
  // SHOW_SECONDS counts from here too, which leaves about 6.5 s at rest.
  y = SHOWN_Y;
  rt::TweenOptions slideIn;
  slideIn.from = true;
  juggler.tween(*this, SLIDE_SECONDS, {{"y", PARKED_Y}}, slideIn);
  juggler.delayedCall(this, SHOW_SECONDS, [this] { hide(); });
}

void PopAlarm::hide() {
  platform().app->juggler().tween(*this, SLIDE_SECONDS, {{"y", PARKED_Y}});
}

}  // namespace game
