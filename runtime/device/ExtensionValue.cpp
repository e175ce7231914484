/*
 * Reads a value by asking the variant for one exact kind and answers a mismatch with a fallback
 * instead of throwing. Only whole and real numbers convert into each other: the text "12" read by
 * `asInt` gives the fallback, as does the number 1 read by `asBool`.
 */
#include "runtime/device/ExtensionValue.h"

#include <cmath>
#include <sstream>

namespace rt {

bool ExtensionValue::asBool(bool fallback) const {
  if (auto* b = std::get_if<bool>(&_v)) return *b;
  return fallback;
}

std::int64_t ExtensionValue::asInt(std::int64_t fallback) const {
  if (auto* i = std::get_if<std::int64_t>(&_v)) return *i;
  if (auto* d = std::get_if<double>(&_v)) {
    // Out-of-range and NaN reals have no whole-number form; converting them would be undefined.
    if (std::isfinite(*d) && std::fabs(*d) < 9.2e18) return static_cast<std::int64_t>(*d);
  }
  return fallback;
}

double ExtensionValue::asNumber(double fallback) const {
  if (auto* i = std::get_if<std::int64_t>(&_v)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&_v)) return *d;
  return fallback;
}

const std::string& ExtensionValue::asString() const {
  // Returned by reference, so the fallback must outlive the call.
  static const std::string empty;
  if (auto* s = std::get_if<std::string>(&_v)) return *s;
  return empty;
}

const ExtensionValue::List& ExtensionValue::asList() const {
  static const List empty;
  if (auto* l = std::get_if<List>(&_v)) return *l;
  return empty;
}

std::string ExtensionValue::describe() const {
  std::ostringstream out;
  if (isNull()) {
    out << "null";
  } else if (auto* b = std::get_if<bool>(&_v)) {
    out << (*b ? "true" : "false");
  } else if (auto* i = std::get_if<std::int64_t>(&_v)) {
    out << *i;
  } else if (auto* d = std::get_if<double>(&_v)) {
    // The stream's default six digits apply: 1234567.5 prints as 1.23457e+06, and 2.0 as 2.
    out << *d;
  } else if (auto* s = std::get_if<std::string>(&_v)) {
    out << '"' << *s << '"';
  } else {
    out << '[';
    const char* sep = "";
    // The separator is empty until the first element is out.
    for (const auto& v : asList()) out << sep << v.describe(), sep = ", ";
    out << ']';
  }
  return out.str();
}

}  // namespace rt
