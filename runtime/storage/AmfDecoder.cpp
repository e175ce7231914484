/*
 * Turns bytes into one AmfValue tree by recursive descent. decode makes a Reader, whose value()
 * reads a marker and hands on to the method for that type; arrays and objects call value() again
 * one level deeper. Strings, traits and objects enter three tables as they are read, and
 * references are answered by index, so the order of entry has to match the writer's. The first
 * failed Status travels straight up and ends the whole read.
 */
#include "runtime/storage/AmfDecoder.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "runtime/io/Utf8.h"
#include "runtime/storage/AmfMarker.h"

namespace rt::amf3 {

namespace {

// traits() hands out a copy of the table's entry, so object() may move the strings out of it.
struct Traits {
  std::string className;
  std::vector<std::string> names;
  bool dynamic = false;
};

// An entry of the object table. Arrays and objects point at their payload inside the tree being
// built (a payload never moves: values hold it by pointer); dates and byte arrays are kept whole.
struct Entry {
  const AmfArray* array = nullptr;
  const AmfObject* object = nullptr;
  AmfValue plain;
  bool complete = false;
  // Bytes charged while the value was read, nested ones included; a reference charges them again,
  // since it makes a full copy.
  std::size_t weight = 0;
  int height = 0;  // levels of containers below this one
};

class Reader {
 public:
  Reader(std::span<const std::uint8_t> in, std::size_t pos) : in_(in), pos_(pos) {}

  std::size_t position() const { return pos_; }

  // `depth` is the number of containers around this value, 0 at the root.
  Status value(AmfValue& out, int depth) {
    if (pos_ >= in_.size()) return fail("truncated: a value marker is missing");
    const auto m = static_cast<AmfMarker>(in_[pos_++]);
    switch (m) {
      case AmfMarker::Undefined:
        out = AmfValue();
        return {};
      case AmfMarker::Null:
        out = AmfValue::null();
        return {};
      case AmfMarker::False:
        out = AmfValue(false);
        return {};
      case AmfMarker::True:
        out = AmfValue(true);
        return {};
      case AmfMarker::Integer: {
        // 0x1FFFFFFF has bit 28 set, so it becomes 536870911 - 536870912 = -1; 0x0FFFFFFF stays
        // 268435455.
        std::uint32_t u = 0;
        if (Status s = u29(u); !s) return s;
        // Bit 28 is the sign of the 29-bit two's complement.
        const std::int64_t i = (u & 0x10000000u) ? std::int64_t(u) - (std::int64_t{1} << 29) : u;
        out = AmfValue(i);
        return {};
      }
      case AmfMarker::Double: {
        double d = 0;
        if (Status s = rawDouble(d); !s) return s;
        out = AmfValue(d);
        return {};
      }
      case AmfMarker::String: {
        std::string text;
        if (Status s = string(text); !s) return s;
        out = AmfValue(std::move(text));
        return {};
      }
      case AmfMarker::Date:
        return date(out, depth);
      case AmfMarker::ByteArray:
        return byteArray(out, depth);
      case AmfMarker::Array:
        return array(out, depth);
      case AmfMarker::Object:
        return object(out, depth);
      case AmfMarker::XmlDocument:
      case AmfMarker::Xml:
      case AmfMarker::VectorInt:
      case AmfMarker::VectorUint:
      case AmfMarker::VectorDouble:
      case AmfMarker::VectorObject:
      case AmfMarker::Dictionary:
        // Step back so that the error names the marker's own byte, not the one after it.
        --pos_;
        return fail("unsupported marker " + std::to_string(static_cast<int>(m)));
    }
    --pos_;
    return fail("unknown marker " + std::to_string(static_cast<int>(m)));
  }

 private:
  Status fail(const std::string& what) const {
    return Error{"amf3: " + what + " at byte " + std::to_string(pos_)};
  }

  std::size_t remaining() const { return in_.size() - pos_; }

  // weight_ stays at or below kMaxDecodedBytes, so the subtraction cannot wrap below zero.
  Status charge(std::size_t bytes) {
    if (bytes > kMaxDecodedBytes - weight_) return fail("value too large");
    weight_ += bytes;
    return {};
  }

  // Up to three bytes give 7 bits each, high bits first, while their top bit is set; a fourth
  // gives all 8, which makes 29. 0x81 0x48 reads as 1 << 7 | 0x48 = 200.
  Status u29(std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < 3; ++i) {
      if (pos_ >= in_.size()) return fail("truncated integer");
      const std::uint8_t b = in_[pos_++];
      v = v << 7 | (b & 0x7Fu);
      if (!(b & 0x80)) return {};
    }
    if (pos_ >= in_.size()) return fail("truncated integer");
    v = v << 8 | in_[pos_++];
    return {};
  }

  Status rawDouble(double& d) {
    if (remaining() < 8) return fail("truncated double");
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | in_[pos_++];
    d = std::bit_cast<double>(bits);
    return {};
  }

  // The low bit of the U29 tells an inline text (set, length above it) from a table index (clear):
  // 0x07 announces 3 bytes, 0x02 repeats entry 1. Member and class names come through here too, so
  // they share one table with string values.
  Status string(std::string& out) {
    std::uint32_t h = 0;
    if (Status s = u29(h); !s) return s;
    if (!(h & 1)) {
      if ((h >> 1) >= strings_.size()) return fail("string reference out of range");
      const std::string& known = strings_[h >> 1];
      if (Status s = charge(known.size()); !s) return s;
      out = known;
      return {};
    }
    const std::size_t len = h >> 1;
    if (len > remaining()) return fail("truncated text");
    if (Status s = charge(len); !s) return s;
    // Texts from a file may be damaged: invalid bytes become U+FFFD here, once, for every reader.
    out = toValidUtf8(std::string_view(reinterpret_cast<const char*>(in_.data() + pos_), len));
    pos_ += len;
    // The empty text takes no slot; counting it would shift later references by one against the
    // writer's numbering.
    if (len > 0) strings_.push_back(out);
    return {};
  }

  // The U29 of a date, array, object or byte array: either a reference (low bit clear), copied
  // into `out`, or the inline header returned in `h` with `inlined` set.
  Status header(AmfValue& out, std::uint32_t& h, bool& inlined, int depth) {
    if (Status s = u29(h); !s) return s;
    inlined = h & 1;
    if (inlined) return {};
    const std::size_t index = h >> 1;
    if (index >= objects_.size()) return fail("object reference out of range");
    const Entry& e = objects_[index];
    // An unfinished entry is a container around this very value; copying it would take a
    // half-built tree.
    if (!e.complete) return fail("reference to a value still being read");
    // A copy lands deeper than the original did; chains of such copies must not pass the bound.
    if (e.array || e.object) {
      // With height 55 a copy at depth 200 reaches level 255 and passes; with height 56 it would
      // reach 256 and is refused.
      if (depth + e.height >= kMaxDepth) return fail("nesting too deep");
      deepest_ = std::max(deepest_, depth + e.height);
    }
    if (Status s = charge(e.weight); !s) return s;
    if (e.array) {
      out = AmfValue(*e.array);
    } else if (e.object) {
      out = AmfValue(*e.object);
    } else {
      out = e.plain;
    }
    return {};
  }

  Status date(AmfValue& out, int depth) {
    std::uint32_t h = 0;
    bool inlined = false;
    // Success without `inlined` means that header() has filled `out` from the table, so nothing
    // more is to be read.
    if (Status s = header(out, h, inlined, depth); !s || !inlined) return s;
    double ms = 0;
    if (Status s = rawDouble(ms); !s) return s;
    out = AmfValue::date(ms);
    objects_.push_back({nullptr, nullptr, out, true, 0});
    return {};
  }

  Status byteArray(AmfValue& out, int depth) {
    std::uint32_t h = 0;
    bool inlined = false;
    if (Status s = header(out, h, inlined, depth); !s || !inlined) return s;
    const std::size_t len = h >> 1;
    if (len > remaining()) return fail("truncated byte array");
    if (Status s = charge(len); !s) return s;
    out = AmfValue::byteArray({in_.begin() + pos_, in_.begin() + pos_ + len});
    pos_ += len;
    objects_.push_back({nullptr, nullptr, out, true, len});
    return {};
  }

  Status array(AmfValue& out, int depth) {
    std::uint32_t h = 0;
    bool inlined = false;
    if (Status s = header(out, h, inlined, depth); !s || !inlined) return s;
    if (depth >= kMaxDepth) return fail("nesting too deep");
    const std::size_t count = h >> 1;
    // Each dense entry takes at least one byte, so a count beyond the input is a lie.
    if (count > remaining()) return fail("truncated list");
    const std::size_t before = weight_;
    // deepest_ restarts at this level so that it measures this array alone; finish() turns it into
    // a height and merges it back into the outer figure.
    const int outer = deepest_;
    deepest_ = depth;
    out = AmfValue(AmfArray{});
    AmfArray* a = out.array();
    // The slot is taken before the contents are read, because containers are numbered in the order
    // they begin. An index is kept, not a reference, as nested values may make objects_
    // reallocate.
    const std::size_t index = objects_.size();
    objects_.push_back({a, nullptr, {}, false, 0});
    for (;;) {
      AmfMember m;
      if (Status s = string(m.name); !s) return s;
      if (m.name.empty()) break;
      if (Status s = charge(sizeof(AmfMember)); !s) return s;
      if (Status s = value(m.value, depth + 1); !s) return s;
      a->associative.push_back(std::move(m));
    }
    if (Status s = charge(count * sizeof(AmfValue)); !s) return s;
    a->dense.resize(count);
    for (AmfValue& v : a->dense)
      if (Status s = value(v, depth + 1); !s) return s;
    finish(index, before, depth, outer);
    return {};
  }

  // Opens a container to references once its contents are read. An array at depth 2 whose
  // innermost container is at depth 4 gets height 2.
  void finish(std::size_t index, std::size_t weightBefore, int depth, int outerDeepest) {
    objects_[index].complete = true;
    objects_[index].weight = weight_ - weightBefore;
    objects_[index].height = deepest_ - depth;
    deepest_ = std::max(outerDeepest, deepest_);
  }

  // Above the object flag, bit 1 of `h` means inline traits, bit 2 externalizable, bit 3 dynamic,
  // and the rest is the sealed count. 0x2B is inline and dynamic with 2 sealed names; 0x05 refers
  // to traits entry 1.
  Status traits(std::uint32_t h, Traits& t) {
    if (!(h & 2)) {
      if ((h >> 2) >= traits_.size()) return fail("traits reference out of range");
      t = traits_[h >> 2];
      // Known traits cost few input bytes to repeat, so their text is charged again here; inline
      // names are charged in string().
      std::size_t size = t.className.size();
      for (const std::string& n : t.names) size += n.size();
      return charge(size);
    }
    if (h & 4) return fail("externalizable object refused");
    t.dynamic = h & 8;
    const std::size_t count = h >> 4;
    if (count > remaining()) return fail("truncated traits");
    if (Status s = string(t.className); !s) return s;
    t.names.resize(count);
    for (std::string& n : t.names)
      if (Status s = string(n); !s) return s;
    traits_.push_back(t);
    return {};
  }

  Status object(AmfValue& out, int depth) {
    std::uint32_t h = 0;
    bool inlined = false;
    if (Status s = header(out, h, inlined, depth); !s || !inlined) return s;
    if (depth >= kMaxDepth) return fail("nesting too deep");
    // Taken before the traits, so the weight covers the names, which a copy of this object carries
    // as well.
    const std::size_t before = weight_;
    const int outer = deepest_;
    deepest_ = depth;
    Traits t;
    if (Status s = traits(h, t); !s) return s;
    // Each sealed value takes at least one byte.
    if (t.names.size() > remaining()) return fail("truncated object");
    if (Status s = charge(t.names.size() * sizeof(AmfMember)); !s) return s;
    out = AmfValue(AmfObject{});
    AmfObject* o = out.object();
    const std::size_t index = objects_.size();
    objects_.push_back({nullptr, o, {}, false, 0});
    o->className = std::move(t.className);
    o->dynamic = t.dynamic;
    o->sealed.resize(t.names.size());
    for (std::size_t i = 0; i < t.names.size(); ++i) {
      o->sealed[i].name = std::move(t.names[i]);
      if (Status s = value(o->sealed[i].value, depth + 1); !s) return s;
    }
    // A sealed object has no name-value list on the wire, not even the closing empty name.
    while (o->dynamic) {
      AmfMember m;
      if (Status s = string(m.name); !s) return s;
      if (m.name.empty()) break;
      if (Status s = charge(sizeof(AmfMember)); !s) return s;
      if (Status s = value(m.value, depth + 1); !s) return s;
      o->dynamicMembers.push_back(std::move(m));
    }
    finish(index, before, depth, outer);
    return {};
  }

  std::span<const std::uint8_t> in_;
  // Stays at or below in_.size(), which keeps remaining() from wrapping; decode checks the
  // starting offset.
  std::size_t pos_;
  std::size_t weight_ = 0;
  int deepest_ = 0;  // deepest container level met inside the container being read
  std::vector<std::string> strings_;
  std::vector<Traits> traits_;
  std::vector<Entry> objects_;
};

}  // namespace

// An offset equal to the size passes the first check and then fails in value() for want of a
// marker. Each call has new tables, so references do not reach back into an earlier value.
Result<AmfValue> AmfDecoder::decode(std::span<const std::uint8_t> bytes, std::size_t& offset) {
  if (offset > bytes.size()) return Error{"amf3: offset past the end"};
  Reader reader(bytes, offset);
  AmfValue v;
  if (Status s = reader.value(v, 0); !s) return Error{s.error()};
  offset = reader.position();
  return v;
}

Result<AmfValue> AmfDecoder::decode(std::span<const std::uint8_t> bytes) {
  std::size_t offset = 0;
  return decode(bytes, offset);
}

}  // namespace rt::amf3
