#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/LabelFont.h"

namespace assetgen {

/// The placeholder drawings. Every picture shows its own name so a player (and a reviewer looking at
/// a screenshot) can tell which region the game drew; frames of one strip differ in shade and in the
/// position of a marker dot, so a frame clip visibly changes.
class RegionArt {
 public:
  explicit RegionArt(const LabelFont& font) : _font(font) {}

  /// A rounded card in `colour` with `title` above and `caption` (frame number, language code) below.
  Canvas card(int width, int height, Rgba colour, const std::string& title, const std::string& caption,
              int variant) const;
  /// A soft round dot, white with alpha falling to the rim: particle systems tint it themselves.
  static Canvas blob(int width, int height);

 private:
  const LabelFont& _font;
};

}  // namespace assetgen
