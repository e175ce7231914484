#include "runtime/backend/render/Display.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/app/Heap.h"
#include "runtime/backend/render/SdlRenderDevice.h"
#include "runtime/backend/render/SdlTextRasterizer.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;
using GetString = const unsigned char* (*)(unsigned);

}  // namespace

struct Display::Native {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  SDL_Texture* frame = nullptr;  // headless only
};

Display::Display() : _native(std::make_unique<Native>()) {}

std::unique_ptr<Display> Display::open(const Options& options) {
  // The display is where pictures start to come and go.
  Heap::mapLargeBlocksApart();
  std::unique_ptr<Display> d(new Display());
  d->_headless = options.headless;
  d->_stageW = std::max(1, options.width);
  d->_stageH = std::max(1, options.height);

  if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_getenv("SDL_VIDEODRIVER")) {
    // Headless needs no X server; a window takes the platform's own driver.
    if (options.headless)
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  // Where there is no GPU, Mesa's software rasteriser starts a thread for every core; a 480 x 800 stage
  // keeps two of them busy, and the rest wake for every frame and burn power for nothing (the idle
  // title took twice the CPU with fifteen). A value the user set stays.
  setenv("LP_NUM_THREADS", "2", 0);
  // The phone's render path everywhere; SDL's software renderer cannot do our blend modes.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
  // Naming a driver turns SDL's own command batching off unless asked for; we make no GL calls of our own.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw DisplayError(std::string("video subsystem: ") + SDL_GetError());
  d->_videoStarted = true;

  Uint32 flags = SDL_WINDOW_OPENGL | (options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  d->_native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        d->_stageW, d->_stageH, flags);
  if (!d->_native->window) throw DisplayError(std::string("window: ") + SDL_GetError());

  int index = -1;
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengles2") == 0) index = i;
  }
  if (index < 0) throw DisplayError("renderer: this SDL has no opengles2 driver");
  // A window waits for the display's refresh when it can; headless frames are waited for by nobody.
  Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (!options.headless) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
  d->_native->sdl = SDL_CreateRenderer(d->_native->window, index, rendererFlags);
  if (!d->_native->sdl) throw DisplayError(std::string("renderer: ") + SDL_GetError());
  SDL_RendererInfo info;
  SDL_GetRendererInfo(d->_native->sdl, &info);
  if (std::strcmp(info.name, "opengles2") != 0)
    throw DisplayError(std::string("renderer: got ") + info.name + " instead of opengles2");
  d->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
  d->_driverName = name ? reinterpret_cast<const char*>(name) : info.name;
  Renderer::setDetectedDriverDescription(d->_driverName);

  d->_device = std::make_unique<SdlRenderDevice>(d->_native->sdl);
  d->_text = std::make_unique<SdlTextRasterizer>();
  d->_renderer = std::make_unique<Renderer>(*d->_device, d->_text.get());
  Renderer::setSharedTextRasterizer(d->_text.get());
  Renderer::setPrimary(d->_renderer.get());
  if (options.headless && !d->makeFrameTexture())
    throw DisplayError(std::string("frame target: ") + SDL_GetError());
  d->updateLayout();
  return d;
}

Display::~Display() {
  if (Renderer::sharedTextRasterizer() == _text.get()) Renderer::setSharedTextRasterizer(nullptr);
  if (Renderer::primary() == _renderer.get()) Renderer::setPrimary(nullptr);
  _renderer.reset();
  _device.reset();
  _text.reset();
  if (_native->frame) SDL_DestroyTexture(_native->frame);
  if (_native->sdl) SDL_DestroyRenderer(_native->sdl);
  if (_native->window) SDL_DestroyWindow(_native->window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::makeFrameTexture() {
  if (_native->frame) SDL_DestroyTexture(_native->frame);
  _native->frame =
      SDL_CreateTexture(_native->sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, _stageW, _stageH);
  if (!_native->frame) return false;
  _device->setFrameTexture(_native->frame, _stageW, _stageH);
  return true;
}

void Display::updateLayout() {
  if (_headless) {
    _scale = 1;
    _offset = {0, 0};
    _outputW = _stageW;
    _outputH = _stageH;
    return;
  }
  SDL_GetRendererOutputSize(_native->sdl, &_outputW, &_outputH);
  Fit fit = fitStage(_outputW, _outputH, _stageW, _stageH);
  _scale = fit.scale;
  _offset = fit.offset;
}

Display::Fit Display::fitStage(int outputW, int outputH, int stageW, int stageH) {
  if (outputW <= 0 || outputH <= 0 || stageW <= 0 || stageH <= 0) return {};
  float scale = std::min(static_cast<float>(outputW) / stageW, static_cast<float>(outputH) / stageH);
  return {scale, {std::floor((outputW - stageW * scale) / 2), std::floor((outputH - stageH * scale) / 2)}};
}

void Display::renderFrame(const Stage& stage, const DisplayObject* overlay) {
  renderFrame(stage, overlay, stage.color);
}

void Display::renderFrame(const DisplayObject& stage, const DisplayObject* overlay,
                          std::uint32_t background) {
  updateLayout();
  _device->setTarget(nullptr);
  _device->clear(0, 0, 0, 255);
  PixelRect viewport{static_cast<int>(_offset.x), static_cast<int>(_offset.y),
                     static_cast<int>(std::lround(_stageW * _scale)),
                     static_cast<int>(std::lround(_stageH * _scale))};
  Matrix base = Matrix::translation(_offset.x, _offset.y) * Matrix::scaling(_scale, _scale);
  // The stage colour fills only the stage's area, so the bars stay black.
  _renderer->fillRect(viewport, background);
  _renderer->render(stage, base, viewport);
  // The device's views stand where a phone's would on a screen of the stage's shape: they take the
  // stage's scale and place, so a resize moves them with the game and nothing spills into the bars.
  if (overlay) _renderer->render(*overlay, base, viewport);
  _renderer->endFrame();
}

void Display::present() {
  if (!_headless) SDL_RenderPresent(_native->sdl);
}

Bitmap Display::readFrame() {
  _device->setTarget(nullptr);
  PixelRect viewport{static_cast<int>(_offset.x), static_cast<int>(_offset.y),
                     static_cast<int>(std::lround(_stageW * _scale)),
                     static_cast<int>(std::lround(_stageH * _scale))};
  viewport = viewport.intersection({0, 0, _outputW, _outputH});
  auto pixels = _device->readPixels(viewport);
  return pixels ? std::move(*pixels) : Bitmap{};
}

Bitmap Display::readWindow() {
  _device->setTarget(nullptr);
  auto pixels = _device->readPixels({0, 0, _outputW, _outputH});
  return pixels ? std::move(*pixels) : Bitmap{};
}

Point Display::windowToStage(float x, float y) const {
  // Mouse coordinates are window points; on high-density screens the drawable has more pixels.
  float pointScale = 1;
  if (_native->window && !_headless) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(_native->window, &ww, &wh);
    if (ww > 0) pointScale = static_cast<float>(_outputW) / ww;
  }
  return {(x * pointScale - _offset.x) / _scale, (y * pointScale - _offset.y) / _scale};
}

void Display::handleResize() {
  updateLayout();
}

void Display::handleTargetsReset() {
  _renderer->handleDeviceReset(true);
  if (_headless) makeFrameTexture();
}

bool Display::windowShown() const {
  if (_headless || !_native->window) return false;
  return (SDL_GetWindowFlags(_native->window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
}

void Display::setWindowSize(int width, int height) {
  if (!_headless && _native->window) SDL_SetWindowSize(_native->window, width, height);
}

Display::WindowSize Display::windowSize() const {
  if (_headless || !_native->window) return {_stageW, _stageH};
  WindowSize size;
  SDL_GetWindowSize(_native->window, &size.width, &size.height);
  return size;
}

void Display::handleDeviceReset() {
  _renderer->handleDeviceReset(false);
  if (_headless) makeFrameTexture();
}

}  // namespace rt
