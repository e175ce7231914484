#pragma once
// Writes AMF3. Each call is one complete value with reference tables of its own, as a single
// writeObject is: repeated strings (never the empty string) and repeated traits are written as
// references. Values share no members, so no object references are written.

#include <cstdint>
#include <vector>

#include "runtime/storage/AmfMarker.h"
#include "runtime/storage/AmfValue.h"
#include "runtime/storage/Result.h"

namespace rt::amf3 {

class AmfEncoder {
 public:
  /// The bytes of `value`. Fails, with nothing written, on what AMF3 cannot carry: nesting deeper
  /// than kMaxDepth, a text, list or byte array longer than 2^28 - 1, or an empty name of a dynamic
  /// member or associative key (an empty name ends those lists on the wire).
  static Result<std::vector<std::uint8_t>> encode(const AmfValue& value);

  /// As encode, appended to `out`; `out` is unchanged on failure.
  static Status encodeInto(const AmfValue& value, std::vector<std::uint8_t>& out);
};

}  // namespace rt::amf3
