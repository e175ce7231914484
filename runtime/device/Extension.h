#pragma once
// A native extension as the game sees it: functions called by name with a list of values, and status
// events (a code and a level text) that its native side sends back on its own time. The desktop's
// extensions are stand-ins built on this class: each defines its functions as rows of a table.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/ExtensionValue.h"

namespace rt {

/// One status event of a native side: `code` names what happened ("INTERSTITIAL_CLOSED"), `level`
/// carries a detail some codes come with (an error text), else "".
struct ExtensionStatus {
  std::string code;
  std::string level;
  bool operator==(const ExtensionStatus&) const = default;
};

/// One call the game made, kept so tests (and the trace) can read what was asked of the native side.
struct ExtensionCall {
  std::string function;
  ExtensionArgs args;
  bool operator==(const ExtensionCall&) const = default;
};

class Extension {
 public:
  using Function = std::function<ExtensionValue(const ExtensionArgs&)>;
  using StatusListener = std::function<void(const ExtensionStatus&)>;

  explicit Extension(std::string id) : _id(std::move(id)) {}
  virtual ~Extension() = default;
  Extension(const Extension&) = delete;
  Extension& operator=(const Extension&) = delete;

  /// The id the registry knows it by ("com.tez.AdTEZANE").
  const std::string& id() const { return _id; }

  /// Runs `function` with `args` and returns its answer. Throws ExtensionError: kNoSuchFunction for a
  /// name the extension does not have, kBadArguments when an argument has the wrong kind. Status events
  /// that follow from the call arrive later (never from inside `call`).
  virtual ExtensionValue call(std::string_view function, const ExtensionArgs& args = {});

  bool hasFunction(std::string_view function) const;
  const std::vector<ExtensionCall>& calls() const { return _calls; }
  /// The calls of one function, in order.
  std::vector<ExtensionArgs> callsOf(std::string_view function) const;

  /// Registers a listener for status events; the number it returns removes it again. A listener
  /// removed while events are being delivered is not called again.
  int addStatusListener(StatusListener listener);
  void removeStatusListener(int token);

 protected:
  /// Adds a function row. A second row of the same name replaces the first.
  void define(std::string name, Function fn);
  /// Delivers a status event to every listener at once. Stand-ins call it from their own timers,
  /// never from inside a function row, so a listener may call into the extension again.
  void sendStatus(std::string code, std::string level = {});

  /// Argument `i` as a text; a missing or null argument gives "" when `optional`, else kBadArguments.
  std::string textArg(const ExtensionArgs& args, size_t i, bool optional = false) const;
  /// Argument `i` as a whole number; kBadArguments when missing or not a number.
  std::int64_t intArg(const ExtensionArgs& args, size_t i) const;

 private:
  [[noreturn]] void badArgument(size_t i, const char* wanted) const;

  std::string _id;
  std::map<std::string, Function, std::less<>> _functions;
  std::vector<ExtensionCall> _calls;
  std::vector<std::pair<int, StatusListener>> _listeners;
  int _nextToken = 1;
  std::string_view _calling;  // the function running now, for error messages
};

}  // namespace rt
