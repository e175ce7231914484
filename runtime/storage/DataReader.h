#pragma once
// Reads a typed file element by element, in the order it was written (see DataWriter). Reading past
// the end, or an element that does not decode, is an error that leaves the position where it was,
// so the caller can keep what it read so far.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/storage/AmfValue.h"
#include "runtime/storage/Result.h"

namespace rt {

class DataReader {
 public:
  explicit DataReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  Result<std::int32_t> readInt();
  /// A text with a two-byte big-endian byte length; bytes that are not UTF-8 come back as U+FFFD.
  Result<std::string> readUTF();
  /// Exactly `count` bytes.
  Result<std::vector<std::uint8_t>> readBytes(std::size_t count);
  /// One AMF3 value with reference tables of its own.
  Result<amf3::AmfValue> readObject();

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

 private:
  Error pastEnd(const char* what, std::size_t need) const;

  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace rt
