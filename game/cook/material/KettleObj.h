#pragma once
// A kettle of coloured syrup: tipped like the other containers, it reports each pouring frame at
// once and is gone 0.5 s after the last one, together with its completion report.

#include <array>

#include "game/cook/material/MatStream.h"
#include "game/cook/material/PourObj.h"
#include "runtime/display/MovieClip.h"

namespace game {

class KettleObj : public PourObj {
 public:
  static constexpr int BROWN = 0;
  static constexpr int MINT = 1;
  static constexpr int RED = 2;
  static constexpr int YELLOW = 3;
  static constexpr int PINK = 4;
  static constexpr int WHITE = 5;

  static constexpr int REST = -29, END = -51;
  static constexpr double FINISH_SECONDS = 0.5;  // the report and the destroy after the last frame
  static constexpr double TAIL = 0.1;

  struct Colour {
    rt::ParticleColor end, start;  // the table's first colour ends the particles, its second starts them
  };
  static const std::array<Colour, 6> COLOURS;

  KettleObj(CookObj* cookObj, MaterialCallBack callBack);

  /// Arms it with `colour` (BROWN..WHITE; others trace and pour brown) and the liquid picture frame.
  void init(int colour, int liquidFrame = 0);
  void destroy() override;

  const MatStream& stream() const { return _stream; }
  /// Null until built.
  const std::shared_ptr<rt::MovieClip>& liquid() const { return _liquid; }

 private:
  void makeParts() override;
  void startStreams() override;
  void pourStep(int n) override;
  void onRelease() override;
  const char* pourSound() const override { return "SOUND_WATER_POUR"; }

  std::shared_ptr<rt::MovieClip> _liquid;
  MatStream _stream;
};

}  // namespace game
