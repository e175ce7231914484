#pragma once
// One AMF3 value: what a writeObject call stores and readObject gives back. A plain value type:
// copying copies the whole tree, and two values never share a member, so a decoded file can be
// edited without surprises elsewhere.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt::amf3 {

struct AmfArray;
struct AmfObject;

enum class AmfType { Undefined, Null, Boolean, Integer, Double, String, Array, Object, ByteArray, Date };

/// The smallest and largest whole numbers that travel as AMF3 integers; others go as doubles.
inline constexpr std::int64_t kMinInteger = -(std::int64_t{1} << 28);
inline constexpr std::int64_t kMaxInteger = (std::int64_t{1} << 28) - 1;

class AmfValue {
 public:
  /// Undefined.
  AmfValue();
  AmfValue(bool value);
  template <std::integral I>
  requires(!std::same_as<I, bool>) AmfValue(I value) : v_(static_cast<std::int64_t>(value)) {}
  AmfValue(double value);
  AmfValue(std::string value);
  AmfValue(std::string_view value);
  AmfValue(const char* value);
  AmfValue(AmfArray value);
  AmfValue(AmfObject value);
  static AmfValue null();
  static AmfValue byteArray(std::vector<std::uint8_t> bytes);
  /// A date as milliseconds since the Unix epoch (UTC).
  static AmfValue date(double msSinceEpoch);

  AmfValue(const AmfValue& other);
  AmfValue(AmfValue&& other) noexcept;
  AmfValue& operator=(const AmfValue& other);
  AmfValue& operator=(AmfValue&& other) noexcept;
  ~AmfValue();

  AmfType type() const;
  bool isUndefined() const { return type() == AmfType::Undefined; }
  bool isNull() const { return type() == AmfType::Null; }
  /// True for both Integer and Double: readers of saved numbers take either.
  bool isNumber() const { return type() == AmfType::Integer || type() == AmfType::Double; }

  /// The boolean, or `fallback` for any other type.
  bool boolOr(bool fallback) const;
  /// An Integer, or a Double that holds a whole number within the int64 range; else `fallback`.
  std::int64_t integerOr(std::int64_t fallback) const;
  /// An Integer or a Double as a double; else `fallback`.
  double numberOr(double fallback) const;
  /// The text, or `fallback` for any other type.
  std::string stringOr(std::string_view fallback) const;
  /// Milliseconds since the epoch of a Date; else `fallback`.
  double dateOr(double fallback) const;

  /// Pointers into this value, null when it is of another type. Valid while this value lives and
  /// is not assigned to.
  const std::string* string() const;
  const std::vector<std::uint8_t>* bytes() const;
  const AmfArray* array() const;
  AmfArray* array();
  const AmfObject* object() const;
  AmfObject* object();

  /// Deep equality; Integer 1 and Double 1.0 are different values (they encode differently).
  bool operator==(const AmfValue& other) const;

 private:
  struct Null {
    bool operator==(const Null&) const = default;
  };
  struct Bytes {
    std::vector<std::uint8_t> data;
    bool operator==(const Bytes&) const = default;
  };
  struct Date {
    double ms;
    bool operator==(const Date&) const = default;
  };
  using Variant = std::variant<std::monostate, Null, bool, std::int64_t, double, std::string, Bytes, Date,
                               std::unique_ptr<AmfArray>, std::unique_ptr<AmfObject>>;
  Variant v_;
};

/// A named member of an object, or a key of an array's associative part.
struct AmfMember {
  std::string name;
  AmfValue value;
  bool operator==(const AmfMember&) const = default;
};

}  // namespace rt::amf3

#include "runtime/storage/AmfArray.h"
#include "runtime/storage/AmfObject.h"
