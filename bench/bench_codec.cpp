// Decoding a 1 MB block of mixed fields against a memcpy of the same bytes, in one run; the
// last line prints decode speed as a share of memcpy speed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "net/data_reader.h"
#include "net/data_writer.h"

namespace {

// Two kinds of 1 MB block. Records: ids and counts, flags, a Vietnamese name, a position, a
// time stamp and a short run of raw bytes behind a length, about 80 bytes each (character
// and item lists). Game data: the same header fields, then a picture or data file of 1 to
// 4 KB behind its length (downloaded images, part and effect data).
const std::vector<std::string> kNames = {"Hiệp sĩ",        "Rồng lửa",        "Kiếm Thần Vô Song",
                                         "npc_27",         "Bà lão bán nước", "Đảo Mây Tím",
                                         "quai vat cap 60"};

net::Bytes makeBlock(int minRun, int runSpread) {
  net::DataWriter w(1 << 20);
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  const std::size_t limit = (1u << 20) - static_cast<std::size_t>(minRun + runSpread) - 128;
  while (w.size() < limit) {
    w.writeShort(static_cast<int>(next()));
    w.writeByte(static_cast<int>(next()));
    w.writeInt(static_cast<int32_t>(next()));
    w.writeLong(static_cast<int64_t>(next()) << 20);
    w.writeBool(next() & 1);
    w.writeUTF(kNames[next() % kNames.size()]);
    w.writeShort(static_cast<int>(next() % 2000));
    w.writeShort(static_cast<int>(next() % 2000));
    const int n = minRun + static_cast<int>(next() % static_cast<uint32_t>(runSpread));
    w.writeInt(n);
    for (int i = 0; i < n; ++i) w.writeByte(static_cast<int>(next()));
  }
  return w.toArray();
}

const net::Bytes& recordBlock() {
  static const net::Bytes b = makeBlock(16, 48);
  return b;
}

const net::Bytes& gameDataBlock() {
  static const net::Bytes b = makeBlock(1024, 3072);
  return b;
}

const net::Bytes& blockFor(const benchmark::State& state) {
  return state.range(0) == 0 ? recordBlock() : gameDataBlock();
}

void BM_Memcpy(benchmark::State& state) {
  const net::Bytes& src = blockFor(state);
  std::vector<int8_t> dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * src.size()));
}

// Decodes every field the way a handler does: texts and byte runs become owned values.
void BM_Decode(benchmark::State& state) {
  const net::Bytes& src = blockFor(state);
  for (auto _ : state) {
    net::DataReader r{std::span<const int8_t>(src)};
    int64_t sum = 0;
    while (r.available() > 0) {
      sum += r.readShort();
      sum += r.readByte();
      sum += r.readInt();
      sum += r.readLong();
      sum += r.readBool();
      const std::string name = r.readUTF();
      sum += static_cast<int64_t>(name.size());
      sum += r.readShort();
      sum += r.readShort();
      const int n = r.readInt();
      const net::Bytes run = r.readBytes(static_cast<std::size_t>(n));
      sum += run[0];
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * src.size()));
}

// Argument 0: the record block; 1: the game-data block.
BENCHMARK(BM_Memcpy)->Arg(0)->Arg(1);
BENCHMARK(BM_Decode)->Arg(0)->Arg(1);

double bytesPerSecond(const bench::KeepingReporter& reporter, const std::string& name) {
  const benchmark::BenchmarkReporter::Run* run = reporter.find(name);
  if (!run) return 0;
  const auto it = run->counters.find("bytes_per_second");
  return it == run->counters.end() ? 0 : it->second.value;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* block : {"0", "1"}) {
    const double copy = bytesPerSecond(reporter, std::string("BM_Memcpy/") + block);
    const double decode = bytesPerSecond(reporter, std::string("BM_Decode/") + block);
    if (copy > 0 && decode > 0) {
      std::printf("decode / memcpy, %s block: %.1f %% (goal: at least 25 %%)\n",
                  block[0] == '0' ? "record" : "game-data", 100.0 * decode / copy);
    }
  }
  benchmark::Shutdown();
  return 0;
}
