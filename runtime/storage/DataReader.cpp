/*
 * Decodes elements from an in-memory buffer through one cursor, pos_. The integer, text and raw
 * byte reads check the remaining length before touching the buffer and move the cursor only once
 * the element is complete, while readObject hands both buffer and cursor to the AMF3 decoder.
 */
#include "runtime/storage/DataReader.h"

#include "runtime/io/Utf8.h"
#include "runtime/storage/AmfDecoder.h"

namespace rt {

Error DataReader::pastEnd(const char* what, std::size_t need) const {
  return Error{std::string(what) + ": needs " + std::to_string(need) + " bytes at byte " +
               std::to_string(pos_) + ", " + std::to_string(remaining()) + " left"};
}

Result<std::int32_t> DataReader::readInt() {
  if (remaining() < 4) return pastEnd("readInt", 4);
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u = u << 8 | bytes_[pos_ + i];
  pos_ += 4;
  return static_cast<std::int32_t>(u);
}

Result<std::string> DataReader::readUTF() {
  if (remaining() < 2) return pastEnd("readUTF", 2);
  // Bytes 01 02 give 1 << 8 | 2 = 258. The check below counts the two length bytes again because
  // pos_ has not moved yet.
  const std::size_t len = std::size_t{bytes_[pos_]} << 8 | bytes_[pos_ + 1];
  if (remaining() < 2 + len) return pastEnd("readUTF", 2 + len);
  std::string text =
      toValidUtf8(std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_ + 2), len));
  // Advances by the stored length, not text.size(), which can differ once bad bytes were replaced.
  pos_ += 2 + len;
  return text;
}

Result<std::vector<std::uint8_t>> DataReader::readBytes(std::size_t count) {
  if (remaining() < count) return pastEnd("readBytes", count);
  std::vector<std::uint8_t> out(bytes_.begin() + pos_, bytes_.begin() + pos_ + count);
  pos_ += count;
  return out;
}

Result<amf3::AmfValue> DataReader::readObject() {
  return amf3::AmfDecoder::decode(bytes_, pos_);
}

}  // namespace rt
