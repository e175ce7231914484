#pragma once
// Where frames go: a window on the desktop or a hidden offscreen target for tests and shots, both
// drawn by one Renderer on SDL_Renderer's OpenGL ES 2 backend (never SDL's software renderer).
//
// Host use, once a frame:
//   auto display = rt::Display::open({.headless = true});  // or {.headless = false} for a window
//   display->renderFrame(stage, &overlayRoot);              // stage and overlay scaled to fit
//   rt::Bitmap shot = display->readFrame();                 // optional: before present()
//   display->present();
// SDL's window and render events reach it through the InputPump (runtime/backend/input), which also
// maps pointer positions with windowToStage. This header names no SDL type: app/ includes it.

#include <memory>
#include <stdexcept>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Geometry.h"

namespace rt {

class DisplayObject;
class Renderer;
class SdlRenderDevice;
class SdlTextRasterizer;
class Stage;

/// The display could not start (no video driver, no GLES2 renderer). The message says which step.
class DisplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Display {
 public:
  struct Options {
    bool headless = true;
    int width = 480, height = 800;  // the stage, and the window's first size
    std::string title = "zelu";
  };

  /// Starts SDL's video subsystem (the offscreen driver when headless, unless SDL_VIDEODRIVER says
  /// otherwise), a window (hidden when headless, resizable otherwise) and a GLES2 renderer; headless
  /// also makes the stage-sized frame target. Throws DisplayError.
  static std::unique_ptr<Display> open(const Options& options);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  /// Draws one frame: clears to the stage colour (letterbox bars black), draws `stage` scaled to fit
  /// the window, then `overlay` (may be null, in stage coordinates too) with the same scale and offset.
  /// Both are clipped to the stage's area: the bars stay black.
  void renderFrame(const Stage& stage, const DisplayObject* overlay = nullptr);
  /// As renderFrame for any root, cleared to `background` (0xRRGGBB).
  void renderFrame(const DisplayObject& stage, const DisplayObject* overlay, std::uint32_t background);
  /// Shows the frame (windows); nothing for headless.
  void present();
  /// The stage area of the frame just drawn, straight RGBA: stage-sized when headless, the letterboxed
  /// area at window resolution otherwise. Call after renderFrame and before present.
  Bitmap readFrame();
  /// The whole output of the frame just drawn, bars included (straight RGBA, window resolution).
  Bitmap readWindow();

  /// Window pixels (mouse and touch coordinates) to stage pixels, letterbox included. Points in the
  /// bars map outside 0..width / 0..height.
  Point windowToStage(float x, float y) const;
  /// How a stage of stageW x stageH fits an output of outputW x outputH pixels: the largest uniform
  /// scale that shows all of it, centred, with black bars on the two other sides.
  struct Fit {
    float scale = 1;
    Point offset;
  };
  static Fit fitStage(int outputW, int outputH, int stageW, int stageH);

  /// The stage's scale and top-left corner in window pixels.
  float stageScale() const { return _scale; }
  Point stageOffset() const { return _offset; }

  /// The window was resized: the stage is fitted again (the next frame draws at the new size).
  void handleResize();
  /// The GPU lost every object (SDL_RENDER_DEVICE_RESET): textures are rebuilt from their sources.
  void handleDeviceReset();
  /// The GPU lost its render targets only (SDL_RENDER_TARGETS_RESET).
  void handleTargetsReset();

  /// Whether the window can be seen: false while it is hidden or minimised, and always headless.
  bool windowShown() const;
  /// Asks the window system for a new window size; the resize event follows (nothing headless).
  void setWindowSize(int width, int height);
  /// Whether present() says it waits for the display's refresh. A display may say so and not do it
  /// (a virtual X server has no refresh): the host measures before it trusts it.
  bool vsync() const { return _vsync; }

  /// The window's size in window points (the unit of mouse positions); the stage's size headless.
  struct WindowSize {
    int width = 0, height = 0;
  };
  WindowSize windowSize() const;

  /// The GL_RENDERER string of this display's driver (the override, if set, is Renderer's).
  const std::string& driverName() const { return _driverName; }
  Renderer& renderer() { return *_renderer; }
  bool headless() const { return _headless; }

 private:
  struct Native;  // the SDL window, renderer and headless frame target
  Display();
  void updateLayout();
  bool makeFrameTexture();

  bool _headless = true;
  int _stageW = 480, _stageH = 800;
  std::unique_ptr<Native> _native;
  std::unique_ptr<SdlRenderDevice> _device;
  std::unique_ptr<SdlTextRasterizer> _text;
  std::unique_ptr<Renderer> _renderer;
  std::string _driverName;
  float _scale = 1;
  Point _offset;
  int _outputW = 0, _outputH = 0;
  bool _videoStarted = false;
  bool _vsync = false;
};

}  // namespace rt
