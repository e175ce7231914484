#pragma once
// The type markers of the AMF3 wire format and the limits our encoder and decoder share.

#include <cstddef>
#include <cstdint>

namespace rt::amf3 {

enum class AmfMarker : std::uint8_t {
  Undefined = 0x00,
  Null = 0x01,
  False = 0x02,
  True = 0x03,
  Integer = 0x04,
  Double = 0x05,
  String = 0x06,
  XmlDocument = 0x07,
  Date = 0x08,
  Array = 0x09,
  Object = 0x0A,
  Xml = 0x0B,
  ByteArray = 0x0C,
  VectorInt = 0x0D,
  VectorUint = 0x0E,
  VectorDouble = 0x0F,
  VectorObject = 0x10,
  Dictionary = 0x11,
};

/// Arrays and objects nest at most this deep. Our saves nest 4 levels; the bound keeps a hostile
/// file from exhausting the stack of the recursive decoder, and the encoder holds to it so every
/// value it writes reads back.
inline constexpr int kMaxDepth = 256;

/// Largest length or count a U29 header can carry (29 bits, one taken by the reference flag).
inline constexpr std::uint32_t kMaxInlineLength = (1u << 28) - 1;

}  // namespace rt::amf3
