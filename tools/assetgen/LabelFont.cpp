/*
 * Draws text into a Canvas through SDL_ttf, picking for each call the largest preloaded size that
 * fits the given box. The constructor opens each script's font at every size, so render() only
 * measures and rasterises. A mutex guards that work, because concurrent jobs share the same font
 * handles.
 */
#include "tools/assetgen/LabelFont.h"

#include <SDL_ttf.h>

#include <stdexcept>

namespace assetgen {

void LabelFont::Closer::operator()(TTF_Font* f) const {
  TTF_CloseFont(f);
}

LabelFont::Face LabelFont::open(const std::filesystem::path& file) {
  Face face;
  // Close steps at the small end, where a caption must fill a button without spilling over it.
  for (int size : {64, 52, 44, 38, 32, 28, 25, 22, 20, 18, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7}) {
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), size);
    if (!f) throw std::runtime_error(file.string() + ": " + TTF_GetError());
    face.emplace_back(size, std::unique_ptr<TTF_Font, Closer>(f));
  }
  return face;
}

LabelFont::LabelFont(const std::filesystem::path& latin, const std::filesystem::path& korean,
                     const std::filesystem::path& japanese) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  try {
    _faces[0] = open(latin);
    // An empty path falls back to the Latin file, so each script has a face to draw with.
    _faces[1] = open(korean.empty() ? latin : korean);
    _faces[2] = open(japanese.empty() ? latin : japanese);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the fonts already open are closed
    // here, before TTF_Quit.
    for (Face& f : _faces) f.clear();
    TTF_Quit();
    throw;
  }
}

LabelFont::~LabelFont() {
  for (Face& f : _faces) f.clear();  // fonts close before the library shuts down
  TTF_Quit();
}

Canvas LabelFont::render(const std::string& text, Rgba colour, int maxWidth, int maxHeight,
                         Script script) const {
  if (text.empty()) return Canvas(1, 1);
  std::lock_guard<std::mutex> hold(_lock);
  const Face& face = _faces[static_cast<int>(script)];
  // Text that fits at no size is still drawn at the smallest, 7, and may exceed the box.
  TTF_Font* chosen = face.back().second.get();
  for (const auto& [size, font] : face) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font.get(), text.c_str(), &w, &h) == 0 && w <= maxWidth && h <= maxHeight) {
      chosen = font.get();
      break;
    }
  }
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* raw = TTF_RenderUTF8_Blended(chosen, text.c_str(), white);
  if (!raw) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(raw, SDL_FreeSurface);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> converted(argb, SDL_FreeSurface);
  Canvas out(argb->w, argb->h);
  for (int y = 0; y < argb->h; ++y) {
    // Rows lie pitch bytes apart, which can be more than w * 4, so the offset is applied before
    // the cast.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      auto alpha = static_cast<std::uint8_t>(row[x] >> 24);
      if (!alpha) continue;
      // Glyph coverage scales the colour's own alpha: coverage 128 with colour.a 220 gives 128 *
      // 220 / 255 = 110.
      out.set(x, y, {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(alpha * colour.a / 255)});
    }
  }
  return out;
}

}  // namespace assetgen
