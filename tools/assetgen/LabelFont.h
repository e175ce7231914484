#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace assetgen {

/// Renders short labels with one TrueType font at a few fixed sizes. Owns SDL_ttf's initialisation for
/// its lifetime (no window or video subsystem is needed). Not copyable; one per generator run. render
/// is safe from several threads: calls into SDL_ttf are serialised.
class LabelFont {
 public:
  /// Throws std::runtime_error when SDL_ttf cannot start or the font cannot be opened.
  explicit LabelFont(const std::filesystem::path& fontFile);
  ~LabelFont();
  LabelFont(const LabelFont&) = delete;
  LabelFont& operator=(const LabelFont&) = delete;

  /// The text in `colour` at the largest size that fits maxWidth x maxHeight (the smallest size,
  /// clipped by the caller's blit, when none fits). Empty text gives a 1x1 transparent canvas.
  Canvas render(const std::string& text, Rgba colour, int maxWidth, int maxHeight) const;

 private:
  struct Closer {
    void operator()(TTF_Font* f) const;
  };
  std::vector<std::pair<int, std::unique_ptr<TTF_Font, Closer>>> _sizes;  // largest first
  mutable std::mutex _lock;
};

}  // namespace assetgen
