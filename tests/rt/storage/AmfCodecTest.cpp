#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/storage/AmfDecoder.h"
#include "runtime/storage/AmfEncoder.h"
#include "runtime/storage/DataReader.h"
#include "tests/rt/storage/Hex.h"

using rt::amf3::AmfArray;
using rt::amf3::AmfDecoder;
using rt::amf3::AmfEncoder;
using rt::amf3::AmfObject;
using rt::amf3::AmfType;
using rt::amf3::AmfValue;
using storage_test::hex;
using storage_test::operator+;

namespace {

std::vector<std::uint8_t> encoded(const AmfValue& v) {
  auto r = AmfEncoder::encode(v);
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() ? r.value() : std::vector<std::uint8_t>{};
}

AmfValue decoded(const std::vector<std::uint8_t>& bytes) {
  auto r = AmfDecoder::decode(bytes);
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() ? r.value() : AmfValue();
}

AmfObject anonymous(std::initializer_list<std::pair<const char*, AmfValue>> members) {
  AmfObject o;
  for (const auto& [name, value] : members) o.set(name, value);
  return o;
}

AmfObject typed(std::string cls, std::initializer_list<std::pair<const char*, AmfValue>> sealed) {
  AmfObject o;
  o.className = std::move(cls);
  o.dynamic = false;
  for (const auto& [name, value] : sealed) o.sealed.push_back({name, value});
  return o;
}

}  // namespace

TEST(AmfCodec, DeviceIdFileIsByteExact) {
  const auto bytes = hex("0A 0B 01 05 69 64 06 11 6E 6F 6E 65 31 32 33 34 01");
  EXPECT_EQ(encoded(anonymous({{"id", "none1234"}})), bytes);
  const AmfValue back = decoded(bytes);
  ASSERT_NE(back.object(), nullptr);
  EXPECT_EQ(back.object()->className, "");
  EXPECT_EQ(back.object()->get("id").stringOr(""), "none1234");
}

// Every scalar type, with the integer range's edges: each value encodes to exactly these bytes and
// the bytes decode to `back` (whole numbers outside 29 bits come back as doubles).
TEST(AmfCodec, ScalarsEncodeExactlyAndDecodeBack) {
  struct Case {
    AmfValue value;
    const char* bytes;
    AmfValue back;
  };
  const Case cases[] = {
      {AmfValue(), "00", AmfValue()},
      {AmfValue::null(), "01", AmfValue::null()},
      {false, "02", false},
      {true, "03", true},
      {0, "04 00", 0},
      {127, "04 7F", 127},
      {128, "04 81 00", 128},
      {16383, "04 FF 7F", 16383},
      {16384, "04 81 80 00", 16384},
      {(1 << 21) - 1, "04 FF FF 7F", (1 << 21) - 1},
      {1 << 21, "04 80 C0 80 00", 1 << 21},
      {-1, "04 FF FF FF FF", -1},
      {(1 << 28) - 1, "04 BF FF FF FF", (1 << 28) - 1},
      {-(1 << 28), "04 C0 80 80 00", -(1 << 28)},
      {1 << 28, "05 41 B0 00 00 00 00 00 00", double(1 << 28)},
      {-(1 << 28) - 1, "05 C1 B0 00 00 01 00 00 00", double(-(1 << 28) - 1)},
      {1.5, "05 3F F8 00 00 00 00 00 00", 1.5},
      {"", "06 01", ""},
      {"abc", "06 07 61 62 63", "abc"},
      {"\xEC\xA0\xA4", "06 07 EC A0 A4", "\xEC\xA0\xA4"},
      {AmfValue::date(1609459200000.0), "08 01 42 77 6B B3 E7 00 00 00", AmfValue::date(1609459200000.0)},
      {AmfValue::byteArray({1, 2}), "0C 05 01 02", AmfValue::byteArray({1, 2})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(encoded(c.value), hex(c.bytes));
    const AmfValue back = decoded(hex(c.bytes));
    EXPECT_EQ(back.type(), c.back.type());
    EXPECT_EQ(back, c.back);
  }
}

TEST(AmfCodec, RepeatedStringsAndTraitsAreReferences) {
  struct Case {
    const char* name;
    AmfValue value;
    const char* bytes;
  };
  const Case cases[] = {
      // The empty string takes no table slot, so "cd" is entry 1, not 2.
      {"strings", AmfArray({"ab", "", "cd", "cd", "ab"}),
       "09 0B 01 06 05 61 62 06 01 06 05 63 64 06 02 06 00"},
      {"typed traits", AmfArray({typed("P", {{"x", 1}}), typed("P", {{"x", 2}})}),
       "09 05 01 0A 13 03 50 03 78 04 01 0A 01 04 02"},
      {"anonymous traits and member names", AmfArray({anonymous({{"a", 1}}), anonymous({{"a", "a"}})}),
       "09 05 01 0A 0B 01 03 61 04 01 01 0A 01 00 06 00 01"},
      {"different sealed names are new traits", AmfArray({typed("P", {{"x", 1}}), typed("P", {{"y", 1}})}),
       "09 05 01 0A 13 03 50 03 78 04 01 0A 13 00 03 79 04 01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encoded(c.value), hex(c.bytes));
    EXPECT_EQ(decoded(hex(c.bytes)), c.value);
  }
}

// Object references name the nth array, object, date or byte array read so far, the outer
// array being entry 0.
TEST(AmfCodec, DecoderCopiesObjectReferences) {
  const AmfValue v = decoded(
      hex("09 0B 01 0A 0B 01 03 61 04 01 01 0A 02 08 01 42 77 6B B3 E7 00 00 00 08 04 0C 03 07 0C 06"));
  const AmfArray& a = *v.array();
  ASSERT_EQ(a.dense.size(), 5u);
  EXPECT_EQ(a.dense[1], a.dense[0]);
  EXPECT_EQ(a.dense[0].object()->get("a").integerOr(0), 1);
  EXPECT_EQ(a.dense[3], a.dense[2]);
  EXPECT_EQ(a.dense[4], AmfValue::byteArray({7}));
  // A copy, not an alias: editing one leaves the other.
  AmfValue copy = a.dense[1];
  copy.object()->set("a", 2);
  EXPECT_EQ(a.dense[0].object()->get("a").integerOr(0), 1);
}

TEST(AmfCodec, RichValueRoundTripsAndReencodesIdentically) {
  AmfArray mixed({1, 2.25, "x", AmfValue::null(), AmfValue(), true});
  mixed.associative.push_back({"key", "value"});
  mixed.associative.push_back({"n", -7});
  AmfObject withDynamic = typed("com.tez.FashionSet", {{"CATE_CHAR", 0}, {"CATE_CAP", -1}});
  withDynamic.dynamic = true;
  withDynamic.dynamicMembers.push_back({"extra", AmfArray({false, true})});
  AmfObject save = anonymous({{"nick", "\xEC\xA0\xA4\xEB\xA3\xA8"},
                              {"gold", 5000},
                              {"exp", 12},
                              {"zelu", withDynamic},
                              {"list", mixed},
                              {"when", AmfValue::date(-1.0)},
                              {"blob", AmfValue::byteArray({0, 255, 10})},
                              {"empty", AmfArray{}},
                              {"sealedOnly", typed("S", {})}});
  const AmfValue value(save);
  const auto bytes = encoded(value);
  const AmfValue back = decoded(bytes);
  EXPECT_EQ(back, value);
  EXPECT_EQ(encoded(back), bytes);
}

TEST(AmfCodec, DecodeReadsOneValueAndReportsWhereItEnded) {
  const auto bytes = hex("04 05 06 03 61 02");
  std::size_t offset = 0;
  EXPECT_EQ(AmfDecoder::decode(bytes, offset).value(), AmfValue(5));
  EXPECT_EQ(offset, 2u);
  // Each call has tables of its own: "a" here is inline, not a reference to an earlier call.
  EXPECT_EQ(AmfDecoder::decode(bytes, offset).value(), AmfValue("a"));
  EXPECT_EQ(offset, 5u);
}

TEST(AmfCodec, EncoderRefusesWhatTheWireCannotCarry) {
  // kMaxDepth levels of lists is the most both sides take; one more is refused.
  AmfValue deep = AmfArray{};
  for (int i = 1; i <= rt::amf3::kMaxDepth; ++i) {
    if (i == rt::amf3::kMaxDepth) {
      EXPECT_EQ(decoded(encoded(deep)), deep);
    }
    AmfArray outer;
    outer.dense.push_back(std::move(deep));
    deep = std::move(outer);
  }
  AmfObject emptyName;
  emptyName.dynamicMembers.push_back({"", 1});
  AmfArray emptyKey;
  emptyKey.associative.push_back({"", 1});
  for (const AmfValue& bad : {deep, AmfValue(emptyName), AmfValue(AmfArray({1, emptyKey}))}) {
    std::vector<std::uint8_t> out = {0xAA};
    EXPECT_FALSE(AmfEncoder::encodeInto(bad, out).ok());
    EXPECT_EQ(out, std::vector<std::uint8_t>{0xAA});
  }
}

namespace {

std::vector<std::uint8_t> repeat(const char* unit, int times) {
  std::vector<std::uint8_t> out;
  for (int i = 0; i < times; ++i) out = out + hex(unit);
  return out;
}

// Level 1 is [a 128-byte text]; level k is [level k-1, a reference to level k-1]. Each level costs
// a few bytes of input and doubles the tree. Arrays are numbered outermost first, so level k-1 is
// entry levels - k + 1.
std::vector<std::uint8_t> doublingReferences(int levels) {
  std::vector<std::uint8_t> out = hex("09 03 01 06 82 01") + std::vector<std::uint8_t>(128, 'x');
  for (int k = 2; k <= levels; ++k)
    out = hex("09 05 01") + out +
          std::vector<std::uint8_t>{0x09, static_cast<std::uint8_t>((levels - k + 1) << 1)};
  return out;
}

}  // namespace

TEST(AmfCodec, DoublingReferencesDecodeWhileSmall) {
  const AmfValue v = decoded(doublingReferences(4));
  EXPECT_EQ(v.array()->dense[1], v.array()->dense[0]);
}

TEST(AmfCodec, DecoderRejectsBadInput) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  const Case cases[] = {
      {"empty input", {}, "marker is missing"},
      {"unknown marker", hex("12"), "unknown marker"},
      {"xml", hex("07 03 61"), "unsupported marker"},
      {"vector", hex("0D 01 00"), "unsupported marker"},
      {"truncated integer", hex("04 80 80"), "truncated integer"},
      {"truncated double", hex("05 3F F8 00"), "truncated double"},
      {"truncated text", hex("06 07 61 62"), "truncated text"},
      {"huge text length", hex("06 FF FF FF FF"), "truncated text"},
      {"huge byte array", hex("0C FF FF FF FF 00"), "truncated byte array"},
      {"huge list", hex("09 FF FF FF FF 01"), "truncated list"},
      {"huge sealed count", hex("0A FF FF FF F3 01"), "truncated traits"},
      {"list cut short", hex("09 05 01 04 01"), "marker is missing"},
      {"dynamic members cut short", hex("0A 0B 01 03 61"), "marker is missing"},
      {"missing end of members", hex("0A 0B 01 03 61 04 01"), "truncated integer"},
      {"string reference out of range", hex("06 00"), "string reference out of range"},
      {"object reference out of range", hex("09 05 01 01 09 02"), "object reference out of range"},
      {"traits reference out of range", hex("0A 05"), "traits reference out of range"},
      {"externalizable object", hex("0A 07 03 50 00"), "externalizable"},
      {"cycle", hex("09 03 01 09 00"), "still being read"},
      {"deep nesting", repeat("09 03 01", 300) + hex("01"), "too deep"},
      {"deep through a reference",
       hex("09 05 01") + repeat("09 03 01", 200) + hex("01") + repeat("09 03 01", 100) + hex("09 02"),
       "too deep"},
      {"exponential references", doublingReferences(24), "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t offset = 0;
    const auto r = AmfDecoder::decode(c.bytes, offset);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find(c.error), std::string::npos) << r.error();
    EXPECT_EQ(offset, 0u);
  }
}

namespace {

// One AMF3 string of raw bytes (shorter than 64, so its length header is one byte).
std::vector<std::uint8_t> rawString(const std::string& bytes) {
  // Sized at once: GCC 12's -Warray-bounds misreads an insert after a two-byte initializer list.
  std::vector<std::uint8_t> out(2 + bytes.size());
  out[0] = 0x06;
  out[1] = static_cast<std::uint8_t>(bytes.size() << 1 | 1);
  std::copy(bytes.begin(), bytes.end(), out.begin() + 2);
  return out;
}

const std::string FFFD = "\xEF\xBF\xBD";

// Damaged texts read as valid UTF-8, each bad sequence one U+FFFD, in values, member names and
// through the typed file's two-byte-length texts alike.
TEST(AmfTextTest, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xEC\xA0\xA4\xEB\xA3\xA8", "\xEC\xA0\xA4\xEB\xA3\xA8"},  // valid Korean stays
      {"a\xFF"
       "b",
       "a" + FFFD + "b"},                               // a byte no UTF-8 has
      {"\x80", FFFD},                                   // a stray continuation
      {"x\xE2\x82", "x" + FFFD},                        // cut short: one mark
      {"\xC0\xAF", FFFD + FFFD},                        // overlong
      {"\xED\xA0\x80", FFFD + FFFD + FFFD},             // a surrogate
      {"\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},  // beyond U+10FFFF
      {"\xC3\xA9\xE3\x81", "\xC3\xA9" + FFFD},          // good then cut
  };
  int n = 0;
  for (const auto& [raw, want] : cases) {
    SCOPED_TRACE("case " + std::to_string(n++));
    EXPECT_EQ(decoded(rawString(raw)).stringOr("?"), want);
    // A member name (anonymous dynamic object: marker, traits 0x0B, empty class name, name, value, end).
    std::vector<std::uint8_t> object{0x0A, 0x0B, 0x01};
    const auto name = rawString(raw);
    object.insert(object.end(), name.begin() + 1, name.end());
    object.insert(object.end(), {0x04, 0x01, 0x01});
    const AmfValue o = decoded(object);
    ASSERT_NE(o.object(), nullptr);
    EXPECT_NE(o.object()->find(want), nullptr);
    std::vector<std::uint8_t> typedFile{0, static_cast<std::uint8_t>(raw.size())};
    typedFile.insert(typedFile.end(), raw.begin(), raw.end());
    EXPECT_EQ(rt::DataReader(typedFile).readUTF().value(), want);
  }
}

}  // namespace
