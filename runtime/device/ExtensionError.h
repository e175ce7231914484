#pragma once
// The error a native extension call raises, with the runtime's error number, so a wrapper can tell
// "this platform has no such native side" (kNoSuchFunction) from a native failure.

#include <stdexcept>
#include <string>

namespace rt {

class ExtensionError : public std::runtime_error {
 public:
  /// No extension is registered under the id asked for.
  static constexpr int kNoSuchExtension = 3501;
  /// The extension has no function of that name (the number phone runtimes use for it).
  static constexpr int kNoSuchFunction = 3500;
  /// The function exists but the arguments are not what it takes.
  static constexpr int kBadArguments = 3502;
  /// The extension was disposed; it takes no calls any more.
  static constexpr int kDisposed = 3503;

  ExtensionError(int errorId, const std::string& message) : std::runtime_error(message), _errorId(errorId) {}
  int errorId() const { return _errorId; }

 private:
  int _errorId;
};

}  // namespace rt
