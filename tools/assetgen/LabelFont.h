#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

/// The writing a label is in: each has its own font, since no one font of the catalogue draws all three.
enum class Script { Latin, Korean, Japanese };

/// Renders short labels with TrueType fonts at a range of fixed sizes. Owns SDL_ttf's initialisation for
/// its lifetime (no window or video subsystem is needed). Not copyable; one per generator run. render
/// is safe from several threads: calls into SDL_ttf are serialised.
class LabelFont {
 public:
  /// The font of each script; an empty path falls back to the Latin font. Throws std::runtime_error when
  /// SDL_ttf cannot start or a font cannot be opened.
  explicit LabelFont(const std::filesystem::path& latin, const std::filesystem::path& korean = {},
                     const std::filesystem::path& japanese = {});
  ~LabelFont();
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;

  /// The text in `colour` at the largest size that fits maxWidth x maxHeight (the smallest size,
  /// clipped by the caller's blit, when none fits). Empty text gives a 1x1 transparent canvas.
  Canvas render(const std::string& text, Rgba colour, int maxWidth, int maxHeight,
                Script script = Script::Latin) const;

 private:
  struct Closer {
    void operator()(TTF_Font* f) const;
  };
  using Face = std::vector<std::pair<int, std::unique_ptr<TTF_Font, Closer>>>;  // largest size first
  Face open(const std::filesystem::path& file);

  std::array<Face, 3> _faces;  // by Script
  mutable std::mutex _lock;
};

}  // namespace assetgen
