#pragma once
// Builds the bytes of a typed file: a plain sequence of elements with no header, count or checksum,
// read back by a DataReader that knows the sequence. Write the bytes with Storage::writeBytes.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/storage/AmfValue.h"
#include "runtime/storage/Result.h"

namespace rt {

class DataWriter {
 public:
  /// Longest text writeUTF takes: its length travels in two bytes.
  static constexpr std::size_t kMaxUtfBytes = 65535;

  /// Four bytes, signed, big-endian.
  void writeInt(std::int32_t value);
  /// Byte length as two bytes big-endian, then the UTF-8 bytes. A text over kMaxUtfBytes is
  /// refused with nothing written: cutting it would lose data and could split a character.
  Status writeUTF(std::string_view text);
  /// The bytes as they are, with no length.
  void writeBytes(std::span<const std::uint8_t> bytes);
  /// One AMF3 value with reference tables of its own. On failure nothing is written.
  Status writeObject(const amf3::AmfValue& value);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace rt
