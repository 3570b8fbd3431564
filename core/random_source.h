#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

namespace game {

// One pseudo-random generator, seeded from the system's entropy and the clock. Not shared between
// threads without a lock of the owner's.
class RandomSource {
 public:
  RandomSource();
  explicit RandomSource(uint64_t seed);

  // 0 .. 2147483646.
  int32_t nextInt();
  // 0 .. max - 1; 0 when max is not positive.
  int32_t nextInt(int32_t max);

  // The bytes of the packaged data file "res" + path (for example "/mymap/12"), or nothing when
  // it is missing or cannot be read; a path never leads outside the resources.
  static std::optional<std::vector<uint8_t>> openDataFile(std::string_view path);

 private:
  std::mt19937 engine_;
};

}  // namespace game
