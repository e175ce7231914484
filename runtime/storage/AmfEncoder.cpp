/*
 * Appends one AmfValue tree to a byte vector, depth first. encodeInto makes a Writer, whose
 * value() puts out a marker and the payload, and arrays and objects call it again for their
 * contents one level deeper. Two maps remember the texts and traits already written and give their
 * indexes, which have to match the numbering the decoder builds while reading. A fault may surface
 * after part of the tree is out, so encodeInto cuts the vector back.
 */
#include "runtime/storage/AmfEncoder.h"

#include <bit>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/storage/AmfMarker.h"

namespace rt::amf3 {

namespace {

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

  Status value(const AmfValue& v, int depth) {
    switch (v.type()) {
      case AmfType::Undefined:
        return marker(AmfMarker::Undefined);
      case AmfType::Null:
        return marker(AmfMarker::Null);
      case AmfType::Boolean:
        return marker(v.boolOr(false) ? AmfMarker::True : AmfMarker::False);
      case AmfType::Integer: {
        const std::int64_t i = v.integerOr(0);
        // Integers out of range travel as doubles and come back with type Double; integerOr still
        // reads those as whole numbers.
        if (i < kMinInteger || i > kMaxInteger) return number(static_cast<double>(i));
        marker(AmfMarker::Integer);
        // The mask keeps the 29-bit two's complement: -1 becomes 0x1FFFFFFF, written as FF FF FF
        // FF.
        u29(static_cast<std::uint32_t>(i) & 0x1FFFFFFFu);
        return {};
      }
      case AmfType::Double:
        return number(v.numberOr(0));
      case AmfType::String:
        marker(AmfMarker::String);
        return string(*v.string());
      case AmfType::Date:
        marker(AmfMarker::Date);
        u29(0x01);
        rawDouble(v.dateOr(0));
        return {};
      case AmfType::ByteArray: {
        const auto& bytes = *v.bytes();
        // The flag bit shifts the length left by one, so 2^28 - 1 becomes 2^29 - 1, the largest
        // U29.
        if (bytes.size() > kMaxInlineLength) return Error{"amf3: byte array too long"};
        marker(AmfMarker::ByteArray);
        u29(static_cast<std::uint32_t>(bytes.size() << 1 | 1));
        out_.insert(out_.end(), bytes.begin(), bytes.end());
        return {};
      }
      case AmfType::Array:
        return array(*v.array(), depth);
      case AmfType::Object:
        return object(*v.object(), depth);
    }
    return Error{"amf3: unknown value type"};
  }

 private:
  Status marker(AmfMarker m) {
    out_.push_back(static_cast<std::uint8_t>(m));
    return {};
  }

  Status number(double d) {
    marker(AmfMarker::Double);
    rawDouble(d);
    return {};
  }

  void rawDouble(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    // Most significant byte first: 1.0 goes out as 3F F0 and six zero bytes.
    for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(static_cast<std::uint8_t>(bits >> shift));
  }

  // Variable-length 29-bit integer: 7 bits a byte with a continuation bit, the fourth byte whole.
  void u29(std::uint32_t v) {
    // 200 takes two bytes: 200 >> 7 | 0x80 = 0x81, then 200 & 0x7F = 0x48. `v` has to be below
    // 2^29, as the last branch drops higher bits.
    if (v < 0x80) {
      out_.push_back(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000) {
      out_.push_back(static_cast<std::uint8_t>(v >> 7 | 0x80));
      out_.push_back(static_cast<std::uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
      out_.push_back(static_cast<std::uint8_t>(v >> 14 | 0x80));
      out_.push_back(static_cast<std::uint8_t>((v >> 7 & 0x7F) | 0x80));
      out_.push_back(static_cast<std::uint8_t>(v & 0x7F));
    } else {
      out_.push_back(static_cast<std::uint8_t>((v >> 22 & 0x7F) | 0x80));
      out_.push_back(static_cast<std::uint8_t>((v >> 15 & 0x7F) | 0x80));
      out_.push_back(static_cast<std::uint8_t>((v >> 8 & 0x7F) | 0x80));
      out_.push_back(static_cast<std::uint8_t>(v & 0xFF));
    }
  }

  // A text is written in full once and by index after that: "abc" as the first text gives 0x07 and
  // its bytes, later 0x00. The decoder arrives at the same indexes because it too enters a text
  // when it comes inline and leaves out the empty one.
  Status string(std::string_view s) {
    if (s.empty()) {
      u29(0x01);
      return {};
    }
    if (auto it = strings_.find(std::string(s)); it != strings_.end()) {
      u29(it->second << 1);
      return {};
    }
    if (s.size() > kMaxInlineLength) return Error{"amf3: text too long"};
    u29(static_cast<std::uint32_t>(s.size() << 1 | 1));
    out_.insert(out_.end(), s.begin(), s.end());
    strings_.emplace(std::string(s), static_cast<std::uint32_t>(strings_.size()));
    return {};
  }

  Status array(const AmfArray& a, int depth) {
    if (depth >= kMaxDepth) return Error{"amf3: nesting too deep"};
    if (a.dense.size() > kMaxInlineLength) return Error{"amf3: list too long"};
    marker(AmfMarker::Array);
    // The dense count goes first although the dense values come last, after the named entries.
    u29(static_cast<std::uint32_t>(a.dense.size() << 1 | 1));
    if (Status s = members(a.associative, depth, "associative key"); !s) return s;
    for (const AmfValue& v : a.dense)
      if (Status s = value(v, depth + 1); !s) return s;
    return {};
  }

  Status object(const AmfObject& o, int depth) {
    if (depth >= kMaxDepth) return Error{"amf3: nesting too deep"};
    // Sealed count shares the U29 with four flag bits.
    if (o.sealed.size() >= (1u << 25)) return Error{"amf3: too many sealed members"};
    marker(AmfMarker::Object);
    std::string key = traitsKey(o);
    if (auto it = traits_.find(key); it != traits_.end()) {
      // Low bits 01 mean an inline object with known traits: the names are left out, the values
      // still follow.
      u29(it->second << 2 | 0x01);
    } else {
      // Two sealed names on a dynamic object give 2 << 4 | 8 | 3 = 0x2B.
      u29(static_cast<std::uint32_t>(o.sealed.size() << 4 | (o.dynamic ? 0x08 : 0) | 0x03));
      if (Status s = string(o.className); !s) return s;
      for (const AmfMember& m : o.sealed)
        if (Status s = string(m.name); !s) return s;
      traits_.emplace(std::move(key), static_cast<std::uint32_t>(traits_.size()));
    }
    for (const AmfMember& m : o.sealed)
      if (Status s = value(m.value, depth + 1); !s) return s;
    if (o.dynamic) return members(o.dynamicMembers, depth, "dynamic member name");
    return {};
  }

  // Name-value pairs closed by the empty name.
  Status members(const std::vector<AmfMember>& list, int depth, const char* what) {
    for (const AmfMember& m : list) {
      // A reader would take an empty name for the end of the list and misread what follows. Sealed
      // names may be empty, since they are counted.
      if (m.name.empty()) return Error{std::string("amf3: empty ") + what};
      if (Status s = string(m.name); !s) return s;
      if (Status s = value(m.value, depth + 1); !s) return s;
    }
    u29(0x01);
    return {};
  }

  // Traits are equal when class name, dynamic flag and sealed names in order are; lengths go in
  // front of each part so no two different traits give the same key.
  static std::string traitsKey(const AmfObject& o) {
    // A dynamic object of class "A" with the sealed name "bc" gives "d1:A2:bc". Without lengths,
    // the names "ab", "c" and "a", "bc" would share a key.
    std::string key(o.dynamic ? "d" : "s");
    auto add = [&key](const std::string& part) {
      key += std::to_string(part.size());
      key += ':';
      key += part;
    };
    add(o.className);
    for (const AmfMember& m : o.sealed) add(m.name);
    return key;
  }

  std::vector<std::uint8_t>& out_;
  std::unordered_map<std::string, std::uint32_t> strings_;
  std::unordered_map<std::string, std::uint32_t> traits_;
};

}  // namespace

Result<std::vector<std::uint8_t>> AmfEncoder::encode(const AmfValue& value) {
  std::vector<std::uint8_t> out;
  if (Status s = encodeInto(value, out); !s) return Error{s.error()};
  return out;
}

// Cutting back to `start` keeps what the caller had in `out` before. The Writer is new for each
// call because the decoder starts each value with empty tables.
Status AmfEncoder::encodeInto(const AmfValue& value, std::vector<std::uint8_t>& out) {
  const std::size_t start = out.size();
  Writer writer(out);
  Status s = writer.value(value, 0);
  if (!s) out.resize(start);
  return s;
}

}  // namespace rt::amf3
