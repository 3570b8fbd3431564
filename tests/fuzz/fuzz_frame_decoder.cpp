// Arbitrary bytes as a received stream: cut into feeds of varying size, decoded into
// messages, key messages taken as the connection takes them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/data_error.h"
#include "net/frame_decoder.h"
#include "net/key_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t options = data[0];
  std::span<const uint8_t> stream(data + 1, size - 1);
  // A small limit so that the over-limit path is reached with small inputs too.
  net::FrameDecoder decoder((options & 1) != 0,
                            (options & 2) ? 300 : net::FrameDecoder::kDefaultMaxFrame);
  std::size_t chunk = (options >> 2) + 1;
  try {
    while (!stream.empty()) {
      const std::size_t n = chunk < stream.size() ? chunk : stream.size();
      decoder.feed(stream.first(n));
      stream = stream.subspan(n);
      chunk = chunk * 3 % 61 + 1;
      while (auto m = decoder.next()) {
        if (m->command() == net::kKeyCommand && !decoder.scrambling()) {
          net::DataReader& r = m->reader();
          try {
            const int k = r.readByte();
            if (k < 1) return 0;
            decoder.setKey(net::KeyStream::deriveKey(r.readBytes(static_cast<std::size_t>(k))));
            (void)r.readUTF();
            (void)r.readInt();
          } catch (const net::ReadError&) {
          }
        } else {
          // A handler reads whatever fields it expects.
          net::DataReader& r = m->reader();
          try {
            while (r.available() > 0) (void)r.readUTF();
          } catch (const net::ReadError&) {
          }
        }
      }
    }
  } catch (const net::FrameError&) {
    // The connection would close here.
  }
  return 0;
}
