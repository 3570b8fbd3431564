#include "world/effects/dart_template.h"

#include "net/data_reader.h"

namespace game {
namespace {

std::vector<std::int16_t> readShorts(net::DataReader& r) {
  const int n = r.checkCount(r.readShort(), 2);
  std::vector<std::int16_t> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(r.readShort());
  return out;
}

std::vector<std::vector<std::int16_t>> readShortArrays(net::DataReader& r) {
  // Every inner array carries at least its two-byte length.
  const int n = r.checkCount(r.readShort(), 2);
  std::vector<std::vector<std::int16_t>> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(readShorts(r));
  return out;
}

}  // namespace

std::vector<DartTemplate> DartTemplate::readTable(net::DataReader& r) {
  // id, steps, speed, spark chance and six lengths: 20 bytes at the least per record.
  const int count = r.checkCount(r.readShort(), 20);
  std::vector<DartTemplate> table(static_cast<std::size_t>(count));
  for (DartTemplate& d : table) {
    d.id = r.readShort();
    d.stepsPerTick = r.readShort();
    d.startSpeed = r.readShort() * 256;
    d.sparkChance = r.readShort();
    d.trailImages = readShorts(r);
    d.trailOutlineImages = readShorts(r);
    d.sparkImagesEven = readShorts(r);
    d.sparkImagesOdd = readShorts(r);
    d.headImages = readShortArrays(r);
    d.headGlowImages = readShortArrays(r);
  }
  return table;
}

}  // namespace game
