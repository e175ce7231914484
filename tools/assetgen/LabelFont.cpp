#include "tools/assetgen/LabelFont.h"

#include <SDL_ttf.h>

#include <stdexcept>

namespace assetgen {

void LabelFont::Closer::operator()(TTF_Font* f) const {
  TTF_CloseFont(f);
}

LabelFont::LabelFont(const std::filesystem::path& fontFile) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
  for (int size : {64, 44, 28, 20, 14, 11, 9, 7}) {
    TTF_Font* f = TTF_OpenFont(fontFile.string().c_str(), size);
    if (!f) {
      _sizes.clear();
      TTF_Quit();
      throw std::runtime_error(fontFile.string() + ": " + TTF_GetError());
    }
    _sizes.emplace_back(size, std::unique_ptr<TTF_Font, Closer>(f));
  }
}

LabelFont::~LabelFont() {
  _sizes.clear();  // fonts close before the library shuts down
  TTF_Quit();
}

Canvas LabelFont::render(const std::string& text, Rgba colour, int maxWidth, int maxHeight) const {
  if (text.empty()) return Canvas(1, 1);
  std::lock_guard<std::mutex> hold(_lock);
  TTF_Font* chosen = _sizes.back().second.get();
  for (const auto& [size, font] : _sizes) {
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
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x) {
      auto alpha = static_cast<std::uint8_t>(row[x] >> 24);
      if (!alpha) continue;
      out.set(x, y, {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(alpha * colour.a / 255)});
    }
  }
  return out;
}

}  // namespace assetgen
