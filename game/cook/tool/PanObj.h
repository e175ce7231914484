#pragma once
// The pan of the cooking screen, holding a bowl in which chocolate is melted and stirred, with a
// stir arrow and steam. The chocolate step tells it what to show; it takes no touches.
//
// The pictures are built when the pan is first added to a parent, which then hides it; every call
// before that only shows or hides it. Positions are on the 480 x 800 cooking screen. Every call is
// safe from a listener.

#include <memory>
#include <string>

#include "game/cook/material/MaterialCallBack.h"
#include "runtime/anim/Juggler.h"
#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Event;
}

namespace game {

class CookObj;
class FogAni;

class PanObj : public rt::Sprite {
 public:
  /// `cookObj`: the cooking session (not owned, may be null); kept, not used.
  explicit PanObj(CookObj* cookObj = nullptr);
  ~PanObj() override;

  /// Shows the pan empty: content turned back to 0, chocolate, mixture and stir arrow hidden. The
  /// function is kept for the step but never called; `type` is not read.
  void init(MaterialCallBack callBack, int type = 0);
  /// "choco": chocolate and a transparent mixture at frame `amount`, steam 1 s later. "mix": the
  /// content turns by dir x 0.1 rad and the mixture's opacity rises by `amount` (up to 1). "spin":
  /// amount 0 shows the stir arrow, 1 hides it. Anything else changes nothing.
  void act(const std::string& part, double amount = 0, double dir = 0);
  /// Hides the pan, stops the steam and drops a steam start still pending.
  void destroy();
  /// Whether `local` (this pan's coordinates) lies within the bounds of any of its pictures, shown
  /// or hidden, touchable or not: the stirring target of the chocolate step.
  bool hitsPicture(rt::Point local) const;

  CookObj* cookObj() const { return _cookObj; }
  const MaterialCallBack& callBack() const { return _callBack; }

  /// Null until built.
  const std::shared_ptr<rt::Sprite>& content() const { return _content; }
  const std::shared_ptr<rt::MovieClip>& choco() const { return _choco; }
  const std::shared_ptr<rt::MovieClip>& mixture() const { return _mixture; }
  const std::shared_ptr<rt::Image>& spinArrow() const { return _spinArrow; }
  const std::shared_ptr<FogAni>& fog() const { return _fog; }

 private:
  void build() override;

  CookObj* _cookObj;
  MaterialCallBack _callBack;
  rt::JuggleId _steamCall = 0;
  std::shared_ptr<rt::Sprite> _content;
  std::shared_ptr<rt::MovieClip> _choco, _mixture;
  std::shared_ptr<rt::Image> _spinArrow;
  std::shared_ptr<FogAni> _fog;
};

}  // namespace game
