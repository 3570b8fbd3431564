// Arbitrary bytes read as a sequence of field words chosen by the input itself; every value
// read is written back and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "core/utf8.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "net/message.h"

namespace {

using Value = std::variant<int64_t, std::string, net::Bytes>;

// Aborting is how a failed check becomes a finding: the fuzzer sees a crash and keeps the input
// that caused it.
[[noreturn]] void mismatch() { std::abort(); }

}  // namespace

// Works in three passes over one list: decode fields from the input into it, write them out with
// DataWriter, then read that output back and compare value by value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The fast validity check agrees with the repairing decoder: repair changes a text exactly
  // when it is not well-formed.
  {
    std::string repaired;
    game::utf8::appendLossy(repaired, {data, size});
    // Sizes are compared first, so memcmp never runs past a shorter repaired text.
    const bool unchanged = repaired.size() == size && std::memcmp(repaired.data(), data, size) == 0;
    if (game::utf8::isValid({data, size}) != unchanged) mismatch();
  }
  net::DataReader r(std::span<const uint8_t>(data, size));
  net::DataWriter w(16);
  // Each value is kept with the op that read it, in input order; both later passes choose their
  // call by that op.
  std::vector<std::pair<int, Value>> read;
  // A field cut off by the end of the input throws and ends the loop, while the values recorded
  // before it still go through the round trip.
  try {
    while (r.available() > 0) {
      // Byte 20, for example, gives op 9. Consuming this byte on each turn is what guarantees that
      // the loop ends.
      const int op = r.readUnsignedByte() % 11;
      switch (op) {
        case 0:
          read.emplace_back(op, int64_t{r.readByte()});
          break;
        case 1:
          read.emplace_back(op, int64_t{r.readUnsignedByte()});
          break;
        case 2:
          read.emplace_back(op, int64_t{r.readShort()});
          break;
        case 3:
          read.emplace_back(op, int64_t{r.readUnsignedShort()});
          break;
        case 4:
          read.emplace_back(op, int64_t{r.readInt()});
          break;
        case 5:
          read.emplace_back(op, r.readLong());
          break;
        case 6:
          read.emplace_back(op, int64_t{r.readBool()});
          break;
        case 7:
          read.emplace_back(op, r.readUTF());
          break;
        case 8: {
          const int n = r.readInt();  // a length field: checked before allocating
          // A negative length would turn into a huge size_t in the cast below, so the input is
          // dropped here without a round trip.
          if (n < 0) return 0;
          read.emplace_back(op, r.readBytes(static_cast<std::size_t>(n)));
          break;
        }
        case 9: {
          net::Bytes buf(r.readUnsignedByte());
          const int got = r.readBytesInto(buf, 0, static_cast<int>(buf.size()));
          buf.resize(static_cast<std::size_t>(got));
          // Recorded as op 8, since the bytes that arrived are written and read back like any
          // other block.
          read.emplace_back(8, buf);
          break;
        }
        // Op 10 records nothing: it peeks at one byte and goes back, so that byte becomes the next
        // op.
        default: {
          r.mark();
          (void)r.readByte();
          r.reset();
          break;
        }
      }
    }
  } catch (const net::ReadError&) {
  }

  try {
    for (const auto& [op, v] : read) {
      switch (op) {
        case 0:
        // Both signs share one write: -56 and 200 give the same byte 0xC8, and the op decides how
        // it is read back.
        case 1:
          w.writeByte(static_cast<int>(std::get<int64_t>(v)));
          break;
        case 2:
        case 3:
          w.writeShort(static_cast<int>(std::get<int64_t>(v)));
          break;
        case 4:
          w.writeInt(static_cast<int32_t>(std::get<int64_t>(v)));
          break;
        case 5:
          w.writeLong(std::get<int64_t>(v));
          break;
        case 6:
          w.writeBool(std::get<int64_t>(v) != 0);
          break;
        case 7:
          w.writeUTF(std::get<std::string>(v));
          break;
        case 8:
          w.write(std::span<const int8_t>(std::get<net::Bytes>(v)));
          break;
      }
    }
  } catch (const net::WriteError&) {
    return 0;  // replacement characters made a text too long for its field
  }
  net::Message back(1, w.toArray());
  net::DataReader& b = back.reader();
  for (const auto& [op, v] : read) {
    bool same = true;
    switch (op) {
      case 0:
        same = b.readByte() == std::get<int64_t>(v);
        break;
      case 1:
        same = b.readUnsignedByte() == std::get<int64_t>(v);
        break;
      case 2:
        same = b.readShort() == std::get<int64_t>(v);
        break;
      case 3:
        same = b.readUnsignedShort() == std::get<int64_t>(v);
        break;
      case 4:
        same = b.readInt() == std::get<int64_t>(v);
        break;
      case 5:
        same = b.readLong() == std::get<int64_t>(v);
        break;
      case 6:
        same = b.readBool() == (std::get<int64_t>(v) != 0);
        break;
      case 7:
        same = b.readUTF() == std::get<std::string>(v);
        break;  // decoded text is valid UTF-8
      case 8:
        // The block was written without a length, so the recorded value supplies it.
        same = b.readBytes(std::get<net::Bytes>(v).size()) == std::get<net::Bytes>(v);
        break;
    }
    if (!same) mismatch();
  }
  // Catches surplus output after the last field, which the comparisons above cannot see.
  if (b.available() != 0) mismatch();
  return 0;
}
