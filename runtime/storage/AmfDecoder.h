#pragma once
// Reads AMF3 from bytes that may come from anywhere: a save file cut short by a full disk, a file
// edited by hand, a fuzzer. Every fault is an Error naming the byte where it was found; nothing
// reads outside the input, recurses without bound or allocates more than the input justifies.

#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/storage/AmfMarker.h"
#include "runtime/storage/AmfValue.h"
#include "runtime/storage/Result.h"

namespace rt::amf3 {

/// The decoded tree of one value may take at most this many bytes (roughly: value slots plus text
/// and byte-array contents). References let a few bytes stand for copies of a large value, so this
/// bounds what a small hostile input can make us build.
inline constexpr std::size_t kMaxDecodedBytes = std::size_t{16} << 20;

class AmfDecoder {
 public:
  /// Reads one value starting at `offset` and moves `offset` past it; on failure `offset` stays.
  /// Honours string, traits and object references. Refused with an error: truncation, unknown or
  /// unsupported markers (XML, vectors, dictionaries), externalizable objects, references out of
  /// range or to a value still being read (a cycle: values here are trees), nesting deeper than
  /// kMaxDepth, and trees over kMaxDecodedBytes. Texts (strings, member and class names) that are
  /// not valid UTF-8 are read with U+FFFD in place of each bad sequence.
  static Result<AmfValue> decode(std::span<const std::uint8_t> bytes, std::size_t& offset);

  /// Reads the value at the start of `bytes`; anything after it is ignored.
  static Result<AmfValue> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace rt::amf3
