/*
 * Dispatches named calls to the functions an extension has defined, and sends status events back
 * to its listeners. call() looks the function up, runs it and records the call if it did not
 * throw. The argument helpers are meant for use inside a running function, since their errors take
 * its name from _calling, which call() sets and clears.
 */
#include "runtime/device/Extension.h"

#include <algorithm>

#include "runtime/device/ExtensionError.h"
#include "runtime/trace/Trace.h"

namespace rt {

ExtensionValue Extension::call(std::string_view function, const ExtensionArgs& args) {
  auto it = _functions.find(function);
  if (it == _functions.end()) {
    throw ExtensionError(ExtensionError::kNoSuchFunction, "The extension context of '" + _id +
                                                              "' does not have a method with the name '" +
                                                              std::string(function) + "'");
  }
  if (tracing()) {
    std::string line = _id + "." + std::string(function) + "(";
    for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i].describe();
    trace("extension", line + ")");
  }
  // Copied so a row may redefine functions without pulling the running one from under itself.
  Function fn = it->second;
  // A view of the map's own key, not of the caller's text. define() on the same name replaces the
  // value and leaves this key in place.
  _calling = it->first;
  struct Reset {
    std::string_view& s;
    // Runs on a throw too, so a failed call does not leave its name behind.
    ~Reset() { s = {}; }
  } reset{_calling};
  ExtensionValue result = fn(args);
  _calls.push_back({std::string(function), args});  // only calls the extension accepted
  return result;
}

bool Extension::hasFunction(std::string_view function) const {
  return _functions.find(function) != _functions.end();
}

std::vector<ExtensionArgs> Extension::callsOf(std::string_view function) const {
  std::vector<ExtensionArgs> out;
  for (const auto& c : _calls) {
    if (c.function == function) out.push_back(c.args);
  }
  return out;
}

int Extension::addStatusListener(StatusListener listener) {
  int token = _nextToken++;
  _listeners.emplace_back(token, std::move(listener));
  return token;
}

void Extension::removeStatusListener(int token) {
  std::erase_if(_listeners, [token](const auto& l) { return l.first == token; });
}

// Defining a name again replaces its earlier function.
void Extension::define(std::string name, Function fn) {
  _functions[std::move(name)] = std::move(fn);
}

void Extension::sendStatus(std::string code, std::string level) {
  ExtensionStatus status{std::move(code), std::move(level)};
  if (tracing()) trace("extension", _id + " status " + status.code + " '" + status.level + "'");
  // Listeners may add or remove others while they run, so the walk goes over a copy of the tokens
  // and looks each one up again. One removed meanwhile is skipped, and one added meanwhile first
  // hears the next status.
  std::vector<int> tokens;
  for (const auto& l : _listeners) tokens.push_back(l.first);
  for (int token : tokens) {
    auto it = std::find_if(_listeners.begin(), _listeners.end(),
                           [token](const auto& l) { return l.first == token; });
    if (it == _listeners.end()) continue;
    StatusListener listener = it->second;  // the listener may remove itself while it runs
    listener(status);
  }
}

// A missing argument and a null one are treated alike: "" when optional, an error otherwise. A
// value of another type is an error even when optional. badArgument() throws, so the code after it
// is not reached.
std::string Extension::textArg(const ExtensionArgs& args, size_t i, bool optional) const {
  if (i >= args.size() || args[i].isNull()) {
    if (optional) return {};
    badArgument(i, "a text");
  }
  if (!args[i].isString()) badArgument(i, "a text");
  return args[i].asString();
}

std::int64_t Extension::intArg(const ExtensionArgs& args, size_t i) const {
  if (i >= args.size() || !args[i].isNumber()) badArgument(i, "a number");
  return args[i].asInt();
}

// The index counts from 0 but the message from 1: i = 0 reads "argument 1".
void Extension::badArgument(size_t i, const char* wanted) const {
  throw ExtensionError(ExtensionError::kBadArguments, _id + "." + std::string(_calling) + ": argument " +
                                                          std::to_string(i + 1) + " must be " + wanted);
}

}  // namespace rt
