/*
 * Pins the bytes DataWriter produces and checks that DataReader takes them back. The reader has to
 * make the same sequence of calls as the writer: an int is four big-endian bytes, a text is a
 * two-byte length and then its bytes. Failures come back in the returned result, and a refused
 * text or a short read leaves the writer's bytes or the reader's position as they were.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "runtime/storage/DataReader.h"
#include "runtime/storage/DataWriter.h"
#include "tests/rt/storage/Hex.h"

using rt::DataReader;
using rt::DataWriter;
using rt::amf3::AmfObject;
using rt::amf3::AmfValue;
using storage_test::hex;
using storage_test::operator+;

TEST(DataFile, SmallFilesAreByteExact) {
  DataWriter marker;  // the rate-prompt marker
  ASSERT_TRUE(marker.writeUTF("1").ok());
  EXPECT_EQ(marker.bytes(), hex("00 01 31"));
  DataWriter king;
  king.writeInt(7);
  king.writeInt(-2);
  EXPECT_EQ(king.bytes(), hex("00 00 00 07 FF FF FF FE"));
}

TEST(DataFile, MixedElementsReadBackInOrder) {
  AmfObject save;
  save.set("nick", "\xEC\xA0\xA4");
  save.set("gold", 42);
  DataWriter w;
  w.writeInt(INT_MIN);
  ASSERT_TRUE(w.writeUTF("\xEC\xA0\xA4\xEB\xA3\xA8").ok());
  ASSERT_TRUE(w.writeObject(save).ok());
  // A second AMF3 value starts fresh tables, so "nick" is written inline again.
  ASSERT_TRUE(w.writeObject(save).ok());
  // Raw bytes are read back by count, so the reader must already know that there are two.
  w.writeBytes(hex("DE AD"));
  w.writeInt(INT_MAX);
  ASSERT_TRUE(w.writeUTF("").ok());

  DataReader r(w.bytes());
  EXPECT_EQ(r.readInt().value(), INT_MIN);
  EXPECT_EQ(r.readUTF().value(), "\xEC\xA0\xA4\xEB\xA3\xA8");
  EXPECT_EQ(r.readObject().value(), AmfValue(save));
  EXPECT_EQ(r.readObject().value(), AmfValue(save));
  EXPECT_EQ(r.readBytes(2).value(), hex("DE AD"));
  EXPECT_EQ(r.readInt().value(), INT_MAX);
  EXPECT_EQ(r.readUTF().value(), "");
  // Nothing may be left over: each read has to consume exactly what its write produced, the empty
  // text included.
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(DataFile, TextsOverTwoByteLengthAreRefusedNotCut) {
  DataWriter w;
  w.writeInt(1);
  EXPECT_FALSE(w.writeUTF(std::string(DataWriter::kMaxUtfBytes + 1, 'a')).ok());
  // Still the four bytes of the int: the refused text has not even left its length behind.
  EXPECT_EQ(w.bytes().size(), 4u);
  ASSERT_TRUE(w.writeUTF(std::string(DataWriter::kMaxUtfBytes, 'a')).ok());
  EXPECT_EQ(w.bytes().size(), 4u + 2 + DataWriter::kMaxUtfBytes);
  DataReader r(w.bytes());
  r.readInt();
  EXPECT_EQ(r.readUTF().value().size(), DataWriter::kMaxUtfBytes);
}

// A cut-short file: each failed read says so and leaves the position, so what was read stays good.
TEST(DataFile, ReadingPastTheEndIsAnErrorThatKeepsThePosition) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::function<bool(DataReader&)> read;
  };
  const Case cases[] = {
      {"int", hex("00 00 01"), [](DataReader& r) { return r.readInt().ok(); }},
      {"utf length", hex("00"), [](DataReader& r) { return r.readUTF().ok(); }},
      {"utf body", hex("00 05 61 62"), [](DataReader& r) { return r.readUTF().ok(); }},
      {"bytes", hex("01 02"), [](DataReader& r) { return r.readBytes(3).ok(); }},
      {"object", hex("0A 0B 01 03 61"), [](DataReader& r) { return r.readObject().ok(); }},
      {"nothing left", {}, [](DataReader& r) { return r.readObject().ok(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A good int comes first, so the position to keep is 4 and a reader that jumped back to 0
    // would be caught.
    DataReader r(hex("00 00 00 09") + c.bytes);
    ASSERT_EQ(r.readInt().value(), 9);
    EXPECT_FALSE(c.read(r));
    // In the "utf body" case the length 5 can be read but only two bytes follow, so the position
    // must also go back over the length.
    EXPECT_EQ(r.position(), 4u);
  }
}
