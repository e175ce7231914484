#pragma once
// One optional particle stream of an ingredient object. Streams are made only on a hardware graphics
// driver (the description, lower-cased, without "software") and only from a configuration and
// texture that the catalogue holds; an empty stream skips every operation, so the object's timing,
// counts, reports and sounds never depend on it.

#include <memory>
#include <string>

#include "runtime/particles/ParticleConfig.h"

namespace rt {
class ParticleSystem;
}

namespace game {

/// Whether this device draws particles: its graphics driver is not a software one.
bool particlesAvailable();

class MatStream {
 public:
  MatStream() = default;
  /// The stream of configuration `config` drawing "`texture`" of the effects atlas; empty without
  /// particles, and empty with a trace line when either name is missing.
  static MatStream make(const std::string& config, const std::string& texture);

  explicit operator bool() const { return _ps != nullptr; }
  const std::shared_ptr<rt::ParticleSystem>& system() const { return _ps; }

  /// Puts the stream on the frame clock of particles (the application's juggler), or takes it off.
  void joinClock();
  void leaveClock();
  bool onClock() const;
  /// Emits until stopped.
  void start();
  /// Emits from now for `seconds` and stops: the short tail of a pour, or a drop.
  void emitFor(double seconds);
  /// Ends the emission at once, without a tail.
  void stop();
  /// Ends the emission and clears the living particles (the object is hidden).
  void clear();
  void setEmitter(float x, float y);
  void setColor(const rt::ParticleColor& start, const rt::ParticleColor& end);
  bool isEmitting() const;

 private:
  std::shared_ptr<rt::ParticleSystem> _ps;
};

}  // namespace game
