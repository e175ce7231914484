#pragma once
// The alarm banner: a picture and a caption that slide down from above the stage, stay 7 s and slide
// back up. Not modal, takes no decision. Each banner is independent (not a single instance).
//
// Built from the popup atlas when first added to the stage (or at the first init, whichever comes
// first), and hidden until the first alarm. There is no queue: every init takes effect at once and
// replaces the slide-out of an earlier alarm by its own 7 s later, so a second alarm within 7 s stays
// its full time. The slides and the slide-out belong to the banner: disposing it cancels them. Safe
// to call from a listener.

#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/display/Image.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace game {

class PopAlarm : public rt::Sprite {
 public:
  static constexpr float SHOWN_Y = 0;
  static constexpr float PARKED_Y = -80;
  static constexpr double SLIDE_SECONDS = 0.5;
  static constexpr double SHOW_SECONDS = 7;

  PopAlarm();

  /// Shows the alarm of `data`: ["newMenu", menu 0..5] or ["newRecord"]. Any other kind (or data that
  /// is not a list) keeps the picture and caption it had, but still slides in and out.
  void init(const nlohmann::json& data);
  /// Slides the banner up to PARKED_Y, where it stays (still visible) until the next alarm.
  void hide();

  /// Null until built.
  const std::shared_ptr<rt::Image>& bg() const { return _bg; }
  const std::shared_ptr<rt::MovieClip>& txt() const { return _txt; }
  const std::shared_ptr<rt::MovieClip>& img() const { return _img; }

 private:
  void build() override;

  std::shared_ptr<rt::Image> _bg;
  std::shared_ptr<rt::MovieClip> _txt, _img;
};

}  // namespace game
