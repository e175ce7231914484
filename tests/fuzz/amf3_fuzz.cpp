// libFuzzer entry for the AMF3 decoder: any input must decode or fail cleanly (the sanitizers
// catch the rest), and whatever decodes must write out and read back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/storage/AmfDecoder.h"
#include "runtime/storage/AmfEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using rt::amf3::AmfDecoder;
  using rt::amf3::AmfEncoder;
  std::size_t offset = 0;
  auto value = AmfDecoder::decode(std::span<const std::uint8_t>(data, size), offset);
  if (!value.ok()) {
    if (offset != 0) __builtin_trap();
    return 0;
  }
  if (offset == 0 || offset > size) __builtin_trap();
  // Compared as bytes, not values: NaN never equals itself but keeps its bits.
  auto first = AmfEncoder::encode(value.value());
  if (!first.ok()) __builtin_trap();
  auto again = AmfDecoder::decode(first.value());
  if (!again.ok()) __builtin_trap();
  auto second = AmfEncoder::encode(again.value());
  if (!second.ok() || second.value() != first.value()) __builtin_trap();
  return 0;
}
