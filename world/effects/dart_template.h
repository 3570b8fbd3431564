#pragma once

#include <cstdint>
#include <vector>

namespace net {
class DataReader;
}

namespace game {

// One kind of dart: the small projectile that monsters fire at characters. Plain data; the
// dart's flight and drawing read it.
struct DartTemplate {
  std::int16_t id = 0;
  std::int16_t stepsPerTick = 0;
  // 1/1024 pixel per step: the stored value times 256.
  std::int32_t startSpeed = 0;
  // Percent, per trail point and drawn frame.
  std::int16_t sparkChance = 0;
  // Small-image ids by trail point age; the trail keeps as many points as trailImages holds.
  std::vector<std::int16_t> trailImages;
  std::vector<std::int16_t> trailOutlineImages;
  std::vector<std::int16_t> sparkImagesEven;
  std::vector<std::int16_t> sparkImagesOdd;
  // [animation step][direction frame].
  std::vector<std::vector<std::int16_t>> headImages;
  std::vector<std::vector<std::int16_t>> headGlowImages;

  // The stored record name of the table.
  static constexpr const char* kRecordName = "QZ_dart";

  // The table as stored: a short count, then the records. A count or length that the bytes
  // left cannot hold fails with net::ReadError before anything is allocated.
  static void readTable(net::DataReader& r, std::vector<DartTemplate>& table);
};

}  // namespace game
