/*
 * Appends each element to the end of one growing buffer, so the order of calls is the layout of
 * the file and a reader has to ask for the same elements in the same order.
 */
#include "runtime/storage/DataWriter.h"

#include <string>

#include "runtime/storage/AmfEncoder.h"

namespace rt {

void DataWriter::writeInt(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  // Shifts of 24, 16, 8 and 0 put the high byte first: 258 becomes 00 00 01 02. The counter must
  // be signed, since the loop ends when it reaches -8.
  for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<std::uint8_t>(u >> shift));
}

Status DataWriter::writeUTF(std::string_view text) {
  if (text.size() > kMaxUtfBytes)
    return Error{"writeUTF: text of " + std::to_string(text.size()) + " bytes is over " +
                 std::to_string(kMaxUtfBytes)};
  bytes_.push_back(static_cast<std::uint8_t>(text.size() >> 8));
  bytes_.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return {};
}

void DataWriter::writeBytes(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

Status DataWriter::writeObject(const amf3::AmfValue& value) {
  return amf3::AmfEncoder::encodeInto(value, bytes_);
}

}  // namespace rt
