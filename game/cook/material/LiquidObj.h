#pragma once
// A bottle, carton or bowl the player tips to pour into the bowl or tin below: milk, cream, water,
// the dough bowls and the rest of the 14 kinds below. The bar leads the reports by the kind's delay
// (the stream takes that long to arrive); the finished container fades and is gone 1.5 s later.

#include <array>
#include <optional>
#include <string>

#include "game/cook/material/MatStream.h"
#include "game/cook/material/PourObj.h"
#include "runtime/display/MovieClip.h"

namespace game {

class LiquidObj : public PourObj {
 public:
  static constexpr const char* WATER = "water";
  static constexpr const char* MILK = "milk";
  static constexpr const char* OYSTER = "oyster";
  static constexpr const char* SOY = "soy";
  static constexpr const char* CREAM = "cream";
  static constexpr const char* WINE_W = "wineW";
  static constexpr const char* RAWRICE = "rawRice";
  static constexpr const char* BOWL_RICE = "bowl";
  static constexpr const char* BOWL_DOUGH = "bowl_dough";
  static constexpr const char* BOWL_SAUCE = "bowl_sauce";
  static constexpr const char* CHILI = "chili";
  static constexpr const char* CHILI_BEAN = "chiliBean";
  static constexpr const char* BUTTER = "butter";
  static constexpr const char* CARAMEL = "caramel";

  using Rgba = std::array<float, 4>;

  struct Stream {
    const char* config;  // null: none
    const char* texture;
    float x, y;
    bool placed;  // (x, y) places the whole stream; otherwise it is the emitter's origin
  };
  struct Kind {
    const char* name;
    int rest, end;  // degrees
    double delay;   // s the reports lag behind the bar
    float pivotX, pivotY;
    const char* sound;
    Stream main, splash, third;
    bool coloured;
    Rgba colour;
    bool behindBody;  // the bowls pour from under their rim
  };
  static const std::array<Kind, 14> KINDS;
  /// The row of `kind`, or null.
  static const Kind* findKind(const std::string& kind);

  static constexpr double FINISH_REPORT = 0.5;  // s after the last frame, plus the delay
  static constexpr double DESTROY_AFTER = 1.5;  // s after the last frame
  static constexpr double SPLASH_LAG = 0.3;     // s the splash follows the main stream
  static constexpr double TAIL = 0.1;           // s a stream emits on after it is let go

  /// `kind`: one of the constants; an unknown kind traces and behaves as milk.
  LiquidObj(CookObj* cookObj, MaterialCallBack callBack, const std::string& kind);

  /// Arms it. `rgba` replaces the kind's stream colour for good (kinds with a colour only);
  /// `showSplash` false moves the splash out of sight for good.
  void init(bool showSplash = true, std::optional<Rgba> rgba = std::nullopt);
  void destroy() override;
  /// Sets the main stream's colour at once.
  void setColor(const Rgba& rgba);

  const Kind& kind() const { return *_kind; }
  double delay() const { return _kind->delay; }
  const MatStream& mainStream() const { return _main; }
  const MatStream& splashStream() const { return _splash; }
  const MatStream& thirdStream() const { return _third; }

 private:
  void makeParts() override;
  void startStreams() override;
  void pourStep(int n) override;
  void onRelease() override;
  const char* pourSound() const override { return _kind->sound; }
  void applyColour();

  const Kind* _kind;
  Rgba _colour;
  std::uint64_t _splashCall = 0;
  MatStream _main, _splash, _third;
};

}  // namespace game
