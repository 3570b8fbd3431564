#include "core/random_source.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "engine/clock.h"
#include "engine/resources.h"
#include "tab/tab.h"

namespace game {

namespace {
// How many sources a tab has made, so that a fixed seed gives each its own numbers.
struct SourcesMade {
  std::atomic<uint64_t> count{0};
};

uint64_t freshSeed() {
  // Tests and fuzz runs fix the seed, so that a run means the same on every machine; each
  // source still draws numbers of its own, as with fresh seeds, and the same ones in every
  // new tab whatever ran before it.
  if (const char* fixed = std::getenv("CLIENT_RANDOM_SEED"); fixed && fixed[0] != '\0') {
    static std::atomic<uint64_t> outsideTabs{0};
    Tab* tab = Tab::currentOrNull();
    const uint64_t made =
        tab ? tab->get<SourcesMade>().count.fetch_add(1) + 1000003ull * tab->number()
            : outsideTabs.fetch_add(1);
    return std::strtoull(fixed, nullptr, 10) + 0x9E3779B97F4A7C15ull * made;
  }
  std::random_device device;
  const uint64_t entropy = (static_cast<uint64_t>(device()) << 32) ^ device();
  return entropy ^ static_cast<uint64_t>(engine::tickMillis()) ^
         static_cast<uint64_t>(engine::wallClockMillis());
}
}  // namespace

RandomSource::RandomSource() : RandomSource(freshSeed()) {}

RandomSource::RandomSource(uint64_t seed) {
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  engine_.seed(seq);
}

int32_t RandomSource::nextInt() {
  return std::uniform_int_distribution<int32_t>(0, 2147483646)(engine_);
}

int32_t RandomSource::nextInt(int32_t max) {
  if (max <= 0) return 0;
  return std::uniform_int_distribution<int32_t>(0, max - 1)(engine_);
}

std::optional<std::vector<uint8_t>> RandomSource::openDataFile(std::string_view path) {
  return engine::resources::read("res" + std::string(path));
}

}  // namespace game
