#pragma once
// What goes into and comes out of a native extension's function: nothing, a flag, a whole number, a
// real number, a text or a list of values, as the native bridges of phone runtimes pass them.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace rt {

class ExtensionValue {
 public:
  using List = std::vector<ExtensionValue>;

  ExtensionValue() = default;
  ExtensionValue(std::nullptr_t) {}
  ExtensionValue(bool b) : _v(b) {}
  ExtensionValue(int i) : _v(static_cast<std::int64_t>(i)) {}
  ExtensionValue(std::int64_t i) : _v(i) {}
  ExtensionValue(double d) : _v(d) {}
  ExtensionValue(std::string s) : _v(std::move(s)) {}
  ExtensionValue(const char* s) : _v(std::string(s)) {}
  ExtensionValue(List l) : _v(std::move(l)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(_v); }
  bool isBool() const { return std::holds_alternative<bool>(_v); }
  bool isInt() const { return std::holds_alternative<std::int64_t>(_v); }
  bool isNumber() const { return isInt() || std::holds_alternative<double>(_v); }
  bool isString() const { return std::holds_alternative<std::string>(_v); }
  bool isList() const { return std::holds_alternative<List>(_v); }

  /// The value when it has that kind, else `fallback`: callers of a native side never trust its types.
  bool asBool(bool fallback = false) const;
  std::int64_t asInt(std::int64_t fallback = 0) const;  // a real number is cut toward zero
  double asNumber(double fallback = 0) const;
  const std::string& asString() const;  // "" unless a text
  const List& asList() const;           // empty unless a list

  bool operator==(const ExtensionValue&) const = default;

  /// A short readable form for logs and test failures: null, true, 12, 1.5, "text", [a, b].
  std::string describe() const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, List> _v;
};

using ExtensionArgs = std::vector<ExtensionValue>;

}  // namespace rt
