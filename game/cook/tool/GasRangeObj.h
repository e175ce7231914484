#pragma once
// The gas range of the cooking screen with its three kinds of burner flame. The steps tell it when
// to light; it takes no touches. The pictures are built when the range is first added to a parent,
// which then hides it. Positions are on the 480 x 800 cooking screen. Safe from a listener.

#include <array>
#include <memory>
#include <string>

#include "runtime/display/Image.h"
#include "runtime/display/Sprite.h"

namespace rt {
class Event;
}

namespace game {

class FireAni;

class GasRangeObj : public rt::Sprite {
 public:
  static constexpr const char* CIRCLE = "C";
  static constexpr const char* QUADRANGLE = "Q";
  static constexpr const char* GRIDIRON = "G";

  GasRangeObj();

  /// Shows the range without a flame.
  void init();
  /// Remembers `type`, lights its flame (none for a type other than C, Q, G) and plays
  /// "SOUND_BURNER_ON" in every case.
  void fire(const std::string& type);
  /// Hides the range and puts out every flame burning.
  void destroy();

  /// The type last lit, empty before the first fire.
  const std::string& type() const { return _type; }
  /// Null until built.
  const std::shared_ptr<rt::Image>& range() const { return _range; }
  /// The flame of `type`, or null (also before the range is built).
  std::shared_ptr<FireAni> flame(const std::string& type) const;

 private:
  void build() override;

  std::string _type;
  std::shared_ptr<rt::Image> _range;
  /// In drawing order: CIRCLE, QUADRANGLE, GRIDIRON.
  std::array<std::shared_ptr<FireAni>, 3> _flames;
};

}  // namespace game
