// The seeds of the frame decoder's and the codec's fuzz targets, built here in each target's
// input form and compared with the committed files (tests/fixtures/fuzz_corpus.h); each is read
// back as its target reads it, so that a seed is the form its name says.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "net/frame_decoder.h"
#include "net/key_stream.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace {

using Raw = std::vector<uint8_t>;

struct SentFrame {
  int8_t command;
  net::Bytes payload;
};

// ---- fuzz_frame_decoder: [options][the server's byte stream]. Options: bit 0, command 66
// has the 3-byte length; bit 1, frames over 300 bytes are refused; the rest, the first feed's
// size less one.
struct StreamSeed {
  std::string name;
  uint8_t options;
  Raw stream;
  std::vector<SentFrame> frames;  // what the decoder hands on, key message included
  bool overLimit = false;         // the stream ends in a frame the decoder refuses
};

// The server's framing, written out here rather than borrowed from the client: the command,
// then a 2-byte big-endian length or a 3-byte little-endian one with each byte's top bit
// flipped, then the payload, all through the key stream.
void appendFrame(Raw& out, int8_t command, const net::Bytes& payload, bool large,
                 net::KeyStream& keys, std::size_t announced = SIZE_MAX) {
  const std::size_t n = announced == SIZE_MAX ? payload.size() : announced;
  Raw frame{static_cast<uint8_t>(command)};
  if (large) {
    for (int i = 0; i < 3; ++i) frame.push_back(static_cast<uint8_t>(((n >> (8 * i)) & 0xFF) ^ 0x80));
  } else {
    frame.push_back(static_cast<uint8_t>(n >> 8));
    frame.push_back(static_cast<uint8_t>(n));
  }
  for (int8_t b : payload) frame.push_back(static_cast<uint8_t>(b));
  for (uint8_t& b : frame) b = keys.apply(b);
  out.insert(out.end(), frame.begin(), frame.end());
}

net::Bytes keyPayload(const net::Bytes& material, const std::string& host, int32_t port) {
  net::DataWriter w(32);
  w.writeByte(static_cast<int>(material.size()));
  w.write(std::span<const int8_t>(material));
  w.writeUTF(host);
  w.writeInt(port);
  return w.toArray();
}

net::Bytes texts(std::initializer_list<const char*> lines) {
  net::DataWriter w(64);
  for (const char* line : lines) w.writeUTF(line);
  return w.toArray();
}

class StreamBuilder {
 public:
  StreamBuilder(std::string name, uint8_t options) : seed_{std::move(name), options, {}, {}} {}
  // The key message in the clear; what follows is scrambled with the key it gives.
  StreamBuilder& key(const net::Bytes& material) {
    add(net::kKeyCommand, keyPayload(material, "10.0.0.9", 14445), false);
    keys_ = net::KeyStream(net::KeyStream::deriveKey(material));
    return *this;
  }
  StreamBuilder& frame(int8_t command, net::Bytes payload, bool large = false) {
    add(command, std::move(payload), large);
    return *this;
  }
  // A frame whose length announces more than the limit: the decoder stops there.
  StreamBuilder& overLimit(int8_t command, std::size_t announced, bool large) {
    appendFrame(seed_.stream, command, net::Bytes(8, 1), large, keys_, announced);
    seed_.overLimit = true;
    return *this;
  }
  // A frame cut short by the end of the stream: never handed on.
  StreamBuilder& cut(int8_t command, std::size_t payload, std::size_t kept) {
    Raw whole;
    appendFrame(whole, command, net::Bytes(payload, 7), false, keys_);
    seed_.stream.insert(seed_.stream.end(), whole.begin(),
                        whole.begin() + static_cast<std::ptrdiff_t>(kept));
    return *this;
  }
  StreamSeed done() { return seed_; }

 private:
  void add(int8_t command, net::Bytes payload, bool large) {
    appendFrame(seed_.stream, command, payload, large, keys_);
    seed_.frames.push_back({command, std::move(payload)});
  }
  StreamSeed seed_;
  net::KeyStream keys_;
};

std::vector<StreamSeed> streamSeeds() {
  const net::Bytes material{19, -77, 5, 64, -3, 88, 27};
  net::Bytes big;
  for (int i = 0; i < 8; ++i) {  // over 255 bytes: the length's upper bytes are in use
    const net::Bytes line = texts({"Đồi gió số ", "Lò rèn Ferrowick"});
    big.insert(big.end(), line.begin(), line.end());
  }
  const auto chunk = [](int feed) { return static_cast<uint8_t>((feed - 1) << 2); };
  std::vector<StreamSeed> seeds;
  seeds.push_back(StreamBuilder("ordinary-frames-after-the-key", chunk(1))
                      .key(material)
                      .frame(5, texts({"Rừng trúc", ""}))
                      .frame(6, {})
                      .frame(65, texts({"ok", "bán kiếm cấp 40"}))
                      .done());
  auto large = StreamBuilder("three-byte-lengths-after-the-key", 1 | chunk(9)).key(material);
  for (int8_t c : {-102, -87, -74, -67, -66, -32, 11, 66}) large.frame(c, big, true);
  seeds.push_back(large.frame(4, texts({"sau cùng"})).done());
  seeds.push_back(StreamBuilder("data-connection-reads-66-with-two-bytes", chunk(20))
                      .key(material)
                      .frame(66, texts({"bảng", "dữ liệu"}))
                      .frame(-87, texts({"ảnh"}), true)
                      .done());
  seeds.push_back(StreamBuilder("frames-in-the-clear-without-a-key", chunk(3))
                      .frame(5, texts({"chào"}))
                      .frame(-66, texts({"khung"}), true)
                      .done());
  seeds.push_back(StreamBuilder("a-second-key-message-is-a-message", chunk(2))
                      .key(material)
                      .frame(net::kKeyCommand, keyPayload({1, 2, 3}, "", 0))
                      .frame(5, texts({"vẫn khoá cũ"}))
                      .done());
  seeds.push_back(StreamBuilder("ordinary-frame-over-the-limit", 2 | chunk(1))
                      .key(material)
                      .frame(5, texts({"trước"}))
                      .overLimit(5, 301, false)
                      .done());
  seeds.push_back(StreamBuilder("three-byte-frame-over-the-limit", 3 | chunk(5))
                      .key(material)
                      .overLimit(-102, 0xFFFFFF, true)
                      .done());
  seeds.push_back(StreamBuilder("frame-cut-by-the-end", chunk(7))
                      .key(material)
                      .frame(5, texts({"đủ"}))
                      .cut(9, 40, 20)
                      .done());
  // A key of length 0, then one cut short: the connection would refuse either.
  StreamSeed refused{"key-of-length-zero", chunk(1), {}, {{net::kKeyCommand, {0}}}};
  net::KeyStream clear;
  appendFrame(refused.stream, net::kKeyCommand, {0}, false, clear);
  seeds.push_back(refused);
  StreamSeed cutKey{"key-cut-short", chunk(4), {}, {{net::kKeyCommand, {5, 1, 2}}}};
  appendFrame(cutKey.stream, net::kKeyCommand, {5, 1, 2}, false, clear);
  seeds.push_back(cutKey);
  for (StreamSeed& s : seeds) s.stream.insert(s.stream.begin(), s.options);
  return seeds;
}

TEST(FuzzSeeds, FrameDecoderSeedsAreCommittedAndDecodeIntoTheirFrames) {
  for (const StreamSeed& seed : streamSeeds()) {
    SCOPED_TRACE(seed.name);
    EXPECT_EQ(fixtures::committedSeed("fuzz_frame_decoder", seed.name, seed.stream), seed.stream)
        << "CLIENT_WRITE_FUZZ_SEEDS=1 writes the seeds again";
    // Read as the fuzz target reads it: its options, then the stream, keys taken on the way.
    net::FrameDecoder decoder((seed.options & 1) != 0,
                              (seed.options & 2) ? 300 : net::FrameDecoder::kDefaultMaxFrame);
    decoder.feed(std::span<const uint8_t>(seed.stream).subspan(1));
    std::vector<SentFrame> got;
    bool refused = false;
    try {
      while (std::optional<net::Message> m = decoder.next()) {
        const net::Bytes rest(m->reader().rest().begin(), m->reader().rest().end());
        got.push_back({m->command(), rest});
        if (m->command() != net::kKeyCommand || decoder.scrambling()) continue;
        net::DataReader& r = m->reader();
        try {
          const int k = r.readByte();
          if (k < 1) break;
          decoder.setKey(net::KeyStream::deriveKey(r.readBytes(static_cast<std::size_t>(k))));
        } catch (const net::ReadError&) {
          break;
        }
      }
    } catch (const net::FrameError&) {
      refused = true;
    }
    EXPECT_EQ(refused, seed.overLimit);
    ASSERT_EQ(got.size(), seed.frames.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].command, seed.frames[i].command) << i;
      EXPECT_EQ(got[i].payload, seed.frames[i].payload) << i;
    }
  }
}

// ---- fuzz_codec: a run of fields, each [op % 11][the field]. 0 byte, 1 unsigned byte,
// 2 short, 3 unsigned short, 4 int, 5 long, 6 bool, 7 text, 8 [int length][bytes],
// 9 [unsigned byte length][bytes], 10 a look ahead that reads nothing.
struct FieldSeed {
  std::string name;
  std::vector<int> ops;
  Raw bytes;
  bool cut = false;  // the last field runs past the end
};

class FieldBuilder {
 public:
  explicit FieldBuilder(std::string name) : name_(std::move(name)) {}
  FieldBuilder& op(int op, const std::function<void(net::DataWriter&)>& field = nullptr) {
    // An op byte above 10 picks the same field: the target takes it modulo 11.
    w_.writeByte(op + (ops_.size() % 3 == 2 ? 11 : 0));
    if (field) field(w_);
    ops_.push_back(op);
    return *this;
  }
  // cut: the last field runs past the end (its last byte dropped, or a length too long), so
  // it is never read whole.
  FieldSeed done(bool dropLastByte = false, bool cut = false) {
    const net::Bytes b = w_.toArray();
    Raw raw(b.begin(), b.end());
    if (dropLastByte) raw.resize(raw.size() - 1);
    std::vector<int> read = ops_;
    if (cut || dropLastByte) read.pop_back();
    return {name_, read, raw, cut || dropLastByte};
  }

 private:
  std::string name_;
  std::vector<int> ops_;
  net::DataWriter w_{64};
};

std::vector<FieldSeed> fieldSeeds() {
  std::vector<FieldSeed> seeds;
  auto every = FieldBuilder("every-field-once");
  every.op(0, [](auto& w) { w.writeByte(-5); })
      .op(1, [](auto& w) { w.writeByte(200); })
      .op(2, [](auto& w) { w.writeShort(-1234); })
      .op(3, [](auto& w) { w.writeShort(54321); })
      .op(4, [](auto& w) { w.writeInt(-2000000000); })
      .op(5, [](auto& w) { w.writeLong(int64_t{1} << 40); })
      .op(6, [](auto& w) { w.writeBool(true); })
      .op(7, [](auto& w) { w.writeUTF("Thung lũng Vọng Âm"); })
      .op(8, [](auto& w) {
        w.writeInt(3);
        w.write(std::span<const int8_t>(net::Bytes{1, -2, 3}));
      })
      .op(9, [](auto& w) {
        w.writeByte(2);
        w.write(std::span<const int8_t>(net::Bytes{9, 8}));
      })
      .op(10);
  seeds.push_back(every.done());
  seeds.push_back(FieldBuilder("number-edges")
                      .op(0, [](auto& w) { w.writeByte(-128); })
                      .op(2, [](auto& w) { w.writeShort(-32768); })
                      .op(4, [](auto& w) { w.writeInt(INT32_MIN); })
                      .op(4, [](auto& w) { w.writeInt(INT32_MAX); })
                      .op(5, [](auto& w) { w.writeLong(INT64_MIN); })
                      .op(5, [](auto& w) { w.writeLong(-1); })
                      .done());
  // Text of no length, of one byte, of multi-byte letters, and with bytes that are no UTF-8
  // (the reader repairs them).
  seeds.push_back(FieldBuilder("texts")
                      .op(7, [](auto& w) { w.writeUTF(""); })
                      .op(7, [](auto& w) { w.writeUTF("a"); })
                      .op(7, [](auto& w) { w.writeUTF("Hồ Bạc, cổng phía đông ✓"); })
                      .op(7, [](auto& w) {
                        w.writeShort(4);
                        w.write(std::span<const int8_t>(net::Bytes{-61, 40, -1, 65}));
                      })
                      .done());
  seeds.push_back(FieldBuilder("byte-blocks")
                      .op(8, [](auto& w) { w.writeInt(0); })
                      .op(9, [](auto& w) { w.writeByte(0); })
                      .op(8, [](auto& w) {
                        w.writeInt(40);
                        w.write(std::span<const int8_t>(net::Bytes(40, 33)));
                      })
                      .done());
  // A length past the end, and a field cut short.
  seeds.push_back(FieldBuilder("block-longer-than-the-input")
                      .op(8, [](auto& w) {
                        w.writeInt(1000);
                        w.write(std::span<const int8_t>(net::Bytes{1, 2}));
                      })
                      .done(false, true));
  seeds.push_back(
      FieldBuilder("int-cut-short").op(1, [](auto& w) { w.writeByte(7); }).op(4, [](auto& w) {
        w.writeInt(77);
      }).done(true));
  return seeds;
}

// The ops a reader walking the seed as the codec target does finds, and whether it ran out.
std::pair<std::vector<int>, bool> walkFields(const Raw& bytes) {
  net::DataReader r(std::span<const uint8_t>(bytes.data(), bytes.size()));
  std::vector<int> ops;
  try {
    while (r.available() > 0) {
      const int op = r.readUnsignedByte() % 11;
      switch (op) {
        case 0: (void)r.readByte(); break;
        case 1: (void)r.readUnsignedByte(); break;
        case 2: (void)r.readShort(); break;
        case 3: (void)r.readUnsignedShort(); break;
        case 4: (void)r.readInt(); break;
        case 5: (void)r.readLong(); break;
        case 6: (void)r.readBool(); break;
        case 7: (void)r.readUTF(); break;
        case 8: {
          const int n = r.readInt();
          if (n < 0) return {ops, true};
          (void)r.readBytes(static_cast<std::size_t>(n));
          break;
        }
        case 9: {
          net::Bytes buf(r.readUnsignedByte());
          (void)r.readBytesInto(buf, 0, static_cast<int>(buf.size()));
          break;
        }
        default: break;
      }
      ops.push_back(op);
    }
  } catch (const net::ReadError&) {
    return {ops, true};
  }
  return {ops, false};
}

TEST(FuzzSeeds, CodecSeedsAreCommittedAndReadAsTheirFields) {
  for (const FieldSeed& seed : fieldSeeds()) {
    SCOPED_TRACE(seed.name);
    EXPECT_EQ(fixtures::committedSeed("fuzz_codec", seed.name, seed.bytes), seed.bytes)
        << "CLIENT_WRITE_FUZZ_SEEDS=1 writes the seeds again";
    const auto [ops, ranOut] = walkFields(seed.bytes);
    EXPECT_EQ(ops, seed.ops);
    EXPECT_EQ(ranOut, seed.cut);
  }
}

}  // namespace
