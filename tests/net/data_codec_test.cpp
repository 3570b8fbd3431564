/*
 * Pins down the big-endian byte format that DataWriter produces and DataReader takes back, and the
 * Message that carries such bytes. Most tests write values, take the bytes with toArray(), compare
 * them with a literal and read them again through a span, which does not own them, so the bytes
 * stay in a named variable. Errors are told apart by type: EndOfData for data that runs out,
 * ReadError for a bad length or range, WriteError for a refused write. The width of readNum and
 * writeNum is a static setting of Message, which LongNumbers changes for its scope; the tests
 * expect to find it at 32 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "net/data_reader.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/net/long_numbers.h"

namespace net {
namespace {

// Takes ints so that a byte can be given as 0x80 or as -128; the cast keeps the low eight bits,
// and both give the same element.
Bytes bytesOf(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<int8_t>(v));
  return out;
}

// Each field word written at its extremes comes back as written, with the exact wire bytes.
TEST(DataCodec, FieldWordsRoundTripAtTheirExtremes) {
  // The literal wire bytes stand between write and check because a writer and a reader with the
  // same wrong byte order would still agree with each other.
  struct Case {
    const char* name;
    std::function<void(DataWriter&)> write;
    Bytes wire;
    std::function<void(DataReader&)> check;
  };
  // Two cases need arithmetic: 300 is 0x12C, whose low byte 0x2C is 44, and the Vietnamese text
  // has 7 characters but a length prefix of 11, since the prefix counts UTF-8 bytes and two of the
  // letters take three each.
  const std::vector<Case> cases = {
      {"byte min", [](DataWriter& w) { w.writeByte(-128); }, bytesOf({0x80}),
       [](DataReader& r) { EXPECT_EQ(r.readByte(), -128); }},
      {"byte keeps low bits", [](DataWriter& w) { w.writeByte(300); }, bytesOf({44}),
       [](DataReader& r) { EXPECT_EQ(r.readByte(), 44); }},
      {"ubyte max", [](DataWriter& w) { w.writeByte(255); }, bytesOf({0xFF}),
       [](DataReader& r) { EXPECT_EQ(r.readUnsignedByte(), 255); }},
      {"short min/max",
       [](DataWriter& w) {
         w.writeShort(-32768);
         w.writeShort(32767);
       },
       bytesOf({0x80, 0x00, 0x7F, 0xFF}),
       [](DataReader& r) {
         EXPECT_EQ(r.readShort(), -32768);
         EXPECT_EQ(r.readShort(), 32767);
       }},
      {"short -2 / ushort 65534", [](DataWriter& w) { w.writeShort(-2); }, bytesOf({0xFF, 0xFE}),
       [](DataReader& r) {
         // mark and reset let the same two bytes be read twice: FF FE is -2 as signed and 65536 -
         // 2 = 65534 as unsigned.
         r.mark();
         EXPECT_EQ(r.readShort(), -2);
         r.reset();
         EXPECT_EQ(r.readUnsignedShort(), 65534);
       }},
      {"short 384", [](DataWriter& w) { w.writeShort(384); }, bytesOf({0x01, 0x80}),
       [](DataReader& r) { EXPECT_EQ(r.readShort(), 384); }},
      {"int min/max",
       [](DataWriter& w) {
         w.writeInt(std::numeric_limits<int32_t>::min());
         w.writeInt(std::numeric_limits<int32_t>::max());
       },
       bytesOf({0x80, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}),
       [](DataReader& r) {
         EXPECT_EQ(r.readInt(), std::numeric_limits<int32_t>::min());
         EXPECT_EQ(r.readInt(), std::numeric_limits<int32_t>::max());
       }},
      {"long min/-1",
       [](DataWriter& w) {
         w.writeLong(std::numeric_limits<int64_t>::min());
         w.writeLong(-1);
       },
       bytesOf({0x80, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       [](DataReader& r) {
         EXPECT_EQ(r.readLong(), std::numeric_limits<int64_t>::min());
         EXPECT_EQ(r.readLong(), -1);
       }},
      {"long max", [](DataWriter& w) { w.writeLong(std::numeric_limits<int64_t>::max()); },
       bytesOf({0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
       [](DataReader& r) { EXPECT_EQ(r.readLong(), std::numeric_limits<int64_t>::max()); }},
      {"bool", [](DataWriter& w) { w.writeBool(true), w.writeBool(false); }, bytesOf({1, 0}),
       [](DataReader& r) {
         EXPECT_TRUE(r.readBool());
         EXPECT_FALSE(r.readBool());
       }},
      {"utf abc", [](DataWriter& w) { w.writeUTF("abc"); }, bytesOf({0, 3, 0x61, 0x62, 0x63}),
       [](DataReader& r) { EXPECT_EQ(r.readUTF(), "abc"); }},
      {"utf empty", [](DataWriter& w) { w.writeUTF(""); }, bytesOf({0, 0}),
       [](DataReader& r) { EXPECT_EQ(r.readUTF(), ""); }},
      {"utf Vietnamese", [](DataWriter& w) { w.writeUTF("Nạp thẻ"); },
       bytesOf({0, 11, 'N', 0xE1, 0xBA, 0xA1, 'p', ' ', 't', 'h', 0xE1, 0xBA, 0xBB}),
       [](DataReader& r) { EXPECT_EQ(r.readUTF(), "Nạp thẻ"); }},
      {"char keeps the low byte",
       [](DataWriter& w) {
         w.writeChar(U'A');
         // U+0103 does not survive: its high byte 01 goes out as 0, so only 03 is left to read.
         w.writeChar(U'\u0103');
       },
       bytesOf({0, 0x41, 0, 0x03}),
       [](DataReader& r) {
         EXPECT_EQ(r.readShort(), 0x41);
         EXPECT_EQ(r.readShort(), 0x03);
       }},
      {"bytes",
       [](DataWriter& w) {
         // Raw bytes carry no length prefix, so the reading side has to know the count of 3 by
         // itself.
         w.write(bytesOf({1, -2, 3}));
       },
       bytesOf({1, -2, 3}),
       [](DataReader& r) {
         EXPECT_EQ(r.readBytes(3), bytesOf({1, -2, 3}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataWriter w;
    c.write(w);
    const Bytes wire = w.toArray();
    EXPECT_EQ(wire, c.wire);
    DataReader r{std::span<const int8_t>(wire)};
    c.check(r);
    // Leftover bytes would mean that a read took fewer bytes than the write produced.
    EXPECT_EQ(r.available(), 0);
  }
}

// The byte is judged as signed: 0x7F is 127 and true, while 0x80 is -128 and 0xFF is -1, both
// false. A flag sent as 255 therefore reads as false.
TEST(DataCodec, BoolIsTrueOnlyForOneTo127) {
  const struct {
    int byte;
    bool expected;
  } cases[] = {{0x00, false}, {0x01, true},  {0x02, true},
               {0x7F, true},  {0x80, false}, {0xFF, false}};
  for (const auto& c : cases) {
    const Bytes b = bytesOf({c.byte});
    DataReader r{std::span<const int8_t>(b)};
    EXPECT_EQ(r.readBool(), c.expected) << c.byte;
  }
}

// Every read that runs out of data ends with the typed error, and the reader is left at the
// end; nothing is allocated for a length the data cannot hold.
TEST(DataCodec, ReadsPastTheEndFailWithEndOfData) {
  const struct {
    const char* name;
    Bytes data;
    std::function<void(DataReader&)> read;
  } cases[] = {
      {"byte on empty", {}, [](DataReader& r) { r.readByte(); }},
      {"short cut short", bytesOf({1}), [](DataReader& r) { r.readShort(); }},
      {"int cut short", bytesOf({1, 2, 3}), [](DataReader& r) { r.readInt(); }},
      {"long cut short", bytesOf({1, 2, 3, 4, 5, 6, 7}), [](DataReader& r) { r.readLong(); }},
      {"utf text cut short", bytesOf({0, 5, 'a', 'b'}), [](DataReader& r) { r.readUTF(); }},
      {"utf huge length", bytesOf({0x7F, 0xFF}), [](DataReader& r) { r.readUTF(); }},
      {"bytes beyond the rest", bytesOf({1, 2}),
       [](DataReader& r) { r.readBytes(size_t{1} << 40); }},
      {"read short", bytesOf({1, 2}),
       [](DataReader& r) {
         // The buffer wants three bytes and the data has two; the filler 9 would show any partial
         // copy.
         Bytes buf(3, 9);
         try {
           r.read(buf);
         } catch (...) {
           EXPECT_EQ(buf, Bytes(3, 9));  // nothing half-filled
           // Passed on so that the loop below still sees the error; swallowing it here would count
           // as "no error".
           throw;
         }
       }},
      {"after close", bytesOf({1, 2}),
       [](DataReader& r) {
         // Two unread bytes remain at this point, yet after close the reader acts as if it were at
         // the end.
         r.close();
         r.readByte();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataReader r{std::span<const int8_t>(c.data)};
    // Caught by hand because the message text is compared too, which EXPECT_THROW alone does not
    // do.
    try {
      c.read(r);
      ADD_FAILURE() << "no error";
    } catch (const EndOfData& e) {
      EXPECT_STREQ(e.what(), " loi doc sbyte eof ");
    }
    // Holds for partly present values as well: the three bytes of the short int are no longer
    // available after the failure.
    EXPECT_EQ(r.available(), 0);
  }
}

// readFully never fails: with fewer bytes left than the buffer holds it reads nothing.
TEST(DataCodec, ReadFullyReadsOnlyWhenTheWholeBufferIsLeft) {
  const Bytes data = bytesOf({1, 2});
  DataReader r{std::span<const int8_t>(data)};
  Bytes three(3, 9);
  r.readFully(three);
  EXPECT_EQ(three, Bytes(3, 9));
  // The call that found too little consumed nothing, so the two-byte read below still gets both
  // bytes. No error reports the difference; a caller has to look at available().
  EXPECT_EQ(r.available(), 2);
  Bytes two(2, 9);
  r.readFully(two);
  EXPECT_EQ(two, data);
  EXPECT_EQ(r.available(), 0);
}

// The prefix 80 00 is -32768 as a signed short, which cannot be a length.
TEST(DataCodec, NegativeUtfLengthFailsWithReadError) {
  const Bytes b = bytesOf({0x80, 0x00, 'a'});
  DataReader r{std::span<const int8_t>(b)};
  EXPECT_THROW(r.readUTF(), ReadError);
}

TEST(DataCodec, MalformedUtf8BecomesReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  // The number of replacements matters: a sequence cut short, such as E1 BA before b, gives one
  // for its whole valid start, while ED A0 80 gives three, because A0 may not follow ED and each
  // byte then fails alone. The literal before b is split because b is a hex digit and would be
  // taken into the escape.
  const struct {
    std::string in, out;
  } cases[] = {
      {"a\x80z", "a" + fffd + "z"},  // lone continuation
      {"\xC3", fffd},                // truncated at the end
      {"\xE1\xBA"
       "b",
       fffd + "b"},                                     // truncated three-byte form
      {"\xC0\xAF", fffd + fffd},                        // overlong
      {"\xED\xA0\x80", fffd + fffd + fffd},             // surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // above U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},         // valid four-byte form
      {"\xFF"
       "ok",
       fffd + "ok"},
  };
  // Padding takes the same sequences through the word-at-a-time path as well.
  for (const std::string pad : {"", "123456789"}) {
    for (const auto& c : cases) {
      const std::string in = pad + c.in + pad;
      DataWriter w;
      // The prefix and the raw bytes are written separately so that the malformed text reaches the
      // reader without passing through writeUTF. The prefix counts the input bytes, not the longer
      // repaired text.
      w.writeShort(static_cast<int>(in.size()));
      w.write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(in.data()), in.size()));
      const Bytes wire = w.toArray();
      DataReader r{std::span<const int8_t>(wire)};
      EXPECT_EQ(r.readUTF(), pad + c.out + pad) << pad.size();
    }
  }
}

TEST(DataCodec, WriterGrowthKeepsAllBytes) {
  DataWriter small(4);
  for (int i = 0; i < 5; ++i) small.writeByte(i);
  // The fifth byte does not fit in 4, so the buffer grows by that byte plus 1024, to 1029.
  EXPECT_EQ(small.capacity(), 4u + 1 + 1024);
  EXPECT_EQ(small.toArray(), bytesOf({0, 1, 2, 3, 4}));

  DataWriter w;
  Bytes expected;
  // 2049 is one byte more than 2048, which forces the last growth: 2048 + 1 + 1024 = 3073. The
  // values i * 7 soon pass 255 and are cut to their low byte on both sides.
  for (int i = 0; i < 2049; ++i) {
    w.writeByte(i * 7);
    expected.push_back(static_cast<int8_t>(i * 7));
  }
  EXPECT_EQ(w.capacity(), 3073u);
  // A wide value straddling a growth, then a long text.
  DataWriter tight(3);
  // The short fills two of the three bytes, so the int has one byte of room and must grow the
  // buffer without losing or splitting what is written.
  tight.writeShort(0x0102);
  tight.writeInt(0x03040506);
  tight.writeUTF(std::string(3000, 'x'));
  const Bytes t = tight.toArray();
  ASSERT_EQ(t.size(), 2u + 4 + 2 + 3000);
  DataReader r{std::span<const int8_t>(t)};
  EXPECT_EQ(r.readShort(), 0x0102);
  EXPECT_EQ(r.readInt(), 0x03040506);
  EXPECT_EQ(r.readUTF(), std::string(3000, 'x'));
  EXPECT_EQ(w.toArray(), expected);
}

TEST(DataCodec, WriterRefusesWhatCannotBeReadBackAndWritesAfterClose) {
  DataWriter w;
  // 32768 is one more than a signed short can hold, so the length could not be read back. The size
  // of 0 afterwards shows that not even the prefix was written.
  EXPECT_THROW(w.writeUTF(std::string(32768, 'x')), WriteError);
  EXPECT_EQ(w.size(), 0u);
  w.writeUTF(std::string(32767, 'x'));
  w.close();
  EXPECT_THROW(w.writeByte(1), WriteError);
  EXPECT_TRUE(DataWriter().toArray().empty());
}

TEST(DataCodec, PartialReadsIntoBuffers) {
  const Bytes data = bytesOf({1, 2, 3});
  DataReader r{std::span<const int8_t>(data)};
  Bytes buf(5, 0);
  // Ten bytes are asked for at offset 1, where the buffer has room for four and the data holds
  // three; three are copied and the last element stays 0.
  EXPECT_EQ(r.readBytesInto(buf, 1, 10), 3);  // stops at the end of the data
  EXPECT_EQ(buf, bytesOf({0, 1, 2, 3, 0}));
  EXPECT_THROW(r.readBytesInto(buf, 6, 1), ReadError);
  DataReader r2{std::span<const int8_t>(data)};
  // Offset 4 plus 2 bytes ends at 6, past the buffer's five. Neither this refusal nor the empty
  // read after it moves the reader, so all three bytes are still available.
  EXPECT_THROW(r2.read(buf, 4, 2), ReadError);  // range outside the buffer
  r2.read(buf, 0, 0);
  EXPECT_EQ(r2.available(), 3);
}

TEST(Message, CommandKeepsTheLowEightBitsSigned) {
  // 200 - 256 = -56: commands above 127 turn negative, so handlers have to compare with the signed
  // value.
  EXPECT_EQ(Message(200).command(), -56);
  EXPECT_EQ(Message(169).command(), -87);
  EXPECT_EQ(Message(-27).command(), -27);
  EXPECT_EQ(Message().command(), 0);
  EXPECT_TRUE(Message(5).getData().empty());
  // A message built from a command alone has no reader, which is a logic_error; one built with an
  // empty payload has a reader and fails with EndOfData instead.
  EXPECT_THROW(Message(5).reader(), std::logic_error);
}

TEST(Message, ReceivedMessageOwnsItsPayloadAndReadsNumbersBySetting) {
  ASSERT_TRUE(Message::longAsInt());  // 32-bit numbers until the stored setting says otherwise
  // Four bytes of -2 followed by eight bytes of 7, so that one payload is read in both widths.
  Message m(-87, bytesOf({0xFF, 0xFF, 0xFF, 0xFE, 0, 0, 0, 0, 0, 0, 0, 7}));
  // Reading goes on from the moved-to message, so the payload and its reader must move together.
  Message moved = std::move(m);
  EXPECT_EQ(moved.readNum(), -2);
  EXPECT_EQ(moved.reader().available(), 8);
  {
    nettest::LongNumbers longs;
    // With long numbers on, all eight bytes are taken and give 7; a 32-bit read would take the
    // first four and give 0.
    EXPECT_EQ(moved.readLongOrInt(), 7);
  }
  EXPECT_TRUE(Message::longAsInt());
  EXPECT_THROW(moved.readInt(), EndOfData);
  EXPECT_THROW(Message(1, {}).readInt(), EndOfData);
}

// writeNum puts a number in the width readNum takes back; an int keeps the low 32 bits.
TEST(Message, WriteNumWritesTheWidthReadNumReads) {
  struct Case {
    bool asInt;
    int64_t value;
    Bytes wire;
    int64_t readBack;
  };
  const Case cases[] = {
      {true, -2, bytesOf({0xFF, 0xFF, 0xFF, 0xFE}), -2},
      {true, 0x1'2345'6789, bytesOf({0x23, 0x45, 0x67, 0x89}), 0x2345'6789},
      {false, -2, bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}), -2},
      {false, 0x1'2345'6789, bytesOf({0, 0, 0, 0x01, 0x23, 0x45, 0x67, 0x89}), 0x1'2345'6789},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The optional switches to 64 bits just for the cases that ask for it, and its end at the
    // close of each pass restores 32 bits for the next. It must outlive both writeNum and readNum,
    // which have to use the same width.
    std::optional<nettest::LongNumbers> longs;
    if (!c.asInt) longs.emplace();
    DataWriter w;
    w.writeNum(c.value);
    EXPECT_EQ(w.toArray(), c.wire);
    Message back(1, w.toArray());
    EXPECT_EQ(back.readNum(), c.readBack);
    EXPECT_EQ(back.reader().available(), 0);
  }
  EXPECT_TRUE(Message::longAsInt());
}

}  // namespace
}  // namespace net
