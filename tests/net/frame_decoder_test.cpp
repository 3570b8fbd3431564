/*
 * Feeds hand-built byte frames to a decoder and checks the messages that come out, then checks the
 * encoder for the opposite direction. Bytes go in through feed and next is asked until it has no
 * whole frame left, while a key given to the decoder between two calls of next unscrambles what
 * follows. The key stream keeps its position across frames, so the expected bytes depend on all
 * that was scrambled before them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "net/frame_decoder.h"
#include "net/key_stream.h"

namespace net {
namespace {

using Raw = std::vector<uint8_t>;

// The caller's index moves on with every byte, so a second call continues the key where the first
// stopped.
Raw scramble(Raw bytes, const Bytes& key, std::size_t& index) {
  for (uint8_t& b : bytes) {
    b ^= static_cast<uint8_t>(key[index]);
    index = (index + 1) % key.size();
  }
  return bytes;
}

TEST(KeyStream, KeyIsThePrefixXorOfTheMaterialAndWrapsAcrossCalls) {
  const Bytes material{0x11, 0x22, 0x33};
  const Bytes key = KeyStream::deriveKey(material);
  // Each key byte is the XOR of the material so far: 0x11, 0x11 ^ 0x22 = 0x33, 0x33 ^ 0x33 = 0x00.
  EXPECT_EQ(key, (Bytes{0x11, 0x33, 0x00}));
  KeyStream ks(key);
  EXPECT_EQ(ks.apply(0x00), 0x11);
  EXPECT_EQ(ks.apply(0x00), 0x33);
  EXPECT_EQ(ks.apply(0xFF), 0xFF);
  EXPECT_EQ(ks.apply(0x00), 0x11);  // the fourth byte uses key[0] again
}

TEST(FrameDecoder, LargeLengthsAreLittleEndianWithTheTopBitFlipped) {
  const struct {
    // Flipping the top bits of 0x80 0x81 0x80 gives 0, 1, 0, and with the lowest byte first that
    // is 256.
    Raw length;
    std::size_t expected;
  } cases[] = {{{0x81, 0x80, 0x80}, 1}, {{0x80, 0x81, 0x80}, 256}, {{0x80, 0x80, 0x80}, 0}};
  for (const auto& c : cases) {
    FrameDecoder d(true);
    Raw frame{static_cast<uint8_t>(-87)};
    frame.insert(frame.end(), c.length.begin(), c.length.end());
    frame.resize(frame.size() + c.expected, 0x5A);
    d.feed(frame);
    auto m = d.next();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->command(), -87);
    EXPECT_EQ(m->reader().available(), static_cast<int>(c.expected));
    EXPECT_EQ(d.buffered(), 0u);
  }
}

TEST(FrameDecoder, Command66IsLargeOnlyOnTheGameConnection) {
  const Raw frame{66, 0x81, 0x80, 0x80, 7};  // large: one byte; ordinary: length 0x8180
  FrameDecoder game(true);
  game.feed(frame);
  auto m = game.next();
  ASSERT_TRUE(m);
  EXPECT_EQ(m->reader().readByte(), 7);

  FrameDecoder data(false);
  data.feed(frame);
  EXPECT_FALSE(data.next());  // waits for 0x8180 payload bytes
  for (int8_t c : {-102, -87, -74, -67, -66, -32, 11}) {
    EXPECT_TRUE(isLargeCommand(c, false)) << int{c};
    EXPECT_TRUE(isLargeCommand(c, true)) << int{c};
  }
  // The key command keeps the two-byte length on the game connection too.
  EXPECT_FALSE(isLargeCommand(-27, true));
  EXPECT_FALSE(isLargeCommand(65, true));
}

TEST(FrameDecoder, ByteAtATimeMatchesWholeAndKeyAppliesFromTheNextFrame) {
  const Bytes key = KeyStream::deriveKey(Bytes{0x11, 0x22, 0x33});
  // A key message with a 300-byte payload (length bytes 0x01 0x2C), then two scrambled
  // frames, one of them large, all in one buffer.
  Raw stream{static_cast<uint8_t>(-27), 0x01, 0x2C};
  stream.resize(3 + 300, 0x42);
  std::size_t index = 0;
  // These five bytes leave the index at 5 % 3 = 2, and the six of the next frame take it to 11 % 3
  // = 2.
  const Raw a = scramble({5, 0x00, 0x02, 0xAB, 0xCD}, key, index);
  const Raw b = scramble({static_cast<uint8_t>(-32), 0x82, 0x80, 0x80, 1, 2}, key, index);
  stream.insert(stream.end(), a.begin(), a.end());
  stream.insert(stream.end(), b.begin(), b.end());

  for (const bool byteAtATime : {false, true}) {
    SCOPED_TRACE(byteAtATime);
    FrameDecoder d(true);
    std::vector<Message> out;
    auto drain = [&] {
      while (auto m = d.next()) {
        // The key must be set before next is called again, since the scrambled frames may already
        // be buffered behind the key message.
        if (m->command() == -27) d.setKey(key);
        out.push_back(std::move(*m));
      }
    };
    if (byteAtATime) {
      for (uint8_t byte : stream) {
        d.feed(std::span<const uint8_t>(&byte, 1));
        drain();
      }
    } else {
      d.feed(stream);
      drain();
    }
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].reader().available(), 300);
    EXPECT_EQ(out[1].command(), 5);
    EXPECT_EQ(out[1].reader().readUnsignedShort(), 0xABCD);
    EXPECT_EQ(out[2].command(), -32);
    EXPECT_EQ(out[2].reader().readShort(), 0x0102);
    EXPECT_EQ(d.keyStream().index(), index);
  }
}

TEST(FrameDecoder, FrameOverTheLimitIsRefusedBeforeItsPayloadArrives) {
  FrameDecoder d(true, 1000);
  d.feed(Raw{static_cast<uint8_t>(-87), 0x80 ^ 0xE9, 0x80 ^ 0x03, 0x80});  // 1001 bytes
  EXPECT_THROW(d.next(), FrameError);
  // The limit itself is allowed: 0x03E8 is 1000, so the decoder waits for the payload instead of
  // throwing.
  FrameDecoder ok(true, 1000);
  ok.feed(Raw{static_cast<uint8_t>(-87), 0x80 ^ 0xE8, 0x80 ^ 0x03, 0x80});  // 1000 bytes
  EXPECT_FALSE(ok.next());
}

TEST(FrameEncoder, FramesCommandLengthAndPayloadThroughTheKey) {
  KeyStream clear;
  // A key stream without a key leaves bytes as they are, and 0xE5 is -27 as an unsigned byte.
  EXPECT_EQ(encodeFrame(-27, {}, clear), (Raw{0xE5, 0, 0}));
  KeyStream keys(Bytes{0x0F});
  const Bytes payload{1, 2};
  EXPECT_EQ(encodeFrame(3, payload, keys), (Raw{3 ^ 0x0F, 0 ^ 0x0F, 2 ^ 0x0F, 1 ^ 0x0F, 2 ^ 0x0F}));
  // 0x10000 is one more than a two-byte length can hold.
  const Bytes tooLong(0x10000, 0);
  EXPECT_THROW(encodeFrame(3, tooLong, keys), FrameError);
}

}  // namespace
}  // namespace net
