#pragma once
// An AMF3 array: a dense part indexed from 0 and an associative part of named entries in the order
// they were added. Either part may be empty.

#include <string_view>
#include <utility>
#include <vector>

#include "runtime/storage/AmfValue.h"

namespace rt::amf3 {

struct AmfArray {
  std::vector<AmfValue> dense;
  std::vector<AmfMember> associative;

  AmfArray() = default;
  explicit AmfArray(std::vector<AmfValue> denseValues) : dense(std::move(denseValues)) {}

  /// Entry `index` of the dense part, or null when out of range (lists saved shorter than today's).
  const AmfValue* at(std::size_t index) const { return index < dense.size() ? &dense[index] : nullptr; }
  /// The associative entry called `key`, or null.
  const AmfValue* find(std::string_view key) const;

  bool operator==(const AmfArray&) const = default;
};

}  // namespace rt::amf3
