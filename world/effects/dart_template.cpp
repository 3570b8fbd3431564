/*
 * Reads the dart table from its stored form into DartTemplate records. Each record is four shorts
 * followed by four short lists and two lists of lists, and the reader only moves forward, so the
 * order of the reads is the format itself.
 */
#include "world/effects/dart_template.h"

#include "net/data_reader.h"

namespace game {
namespace {

std::vector<std::int16_t> readShorts(net::DataReader& r) {
  // The count is checked against two bytes per element before reserve, so a bad length cannot ask
  // for a huge block.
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

void DartTemplate::readTable(net::DataReader& r, std::vector<DartTemplate>& table) {
  // id, steps, speed, spark chance and six lengths: 20 bytes at the least per record.
  const int count = r.readShort();
  const int fit = r.fitCount(count, 20);
  // Replaces whatever the table held, sized by the records that can fit and not by the stored
  // count.
  table.assign(static_cast<std::size_t>(fit), {});
  for (DartTemplate& d : table) {
    d.id = r.readShort();
    d.stepsPerTick = r.readShort();
    // A stored 4 becomes 1024, one pixel per step.
    d.startSpeed = r.readShort() * 256;
    d.sparkChance = r.readShort();
    d.trailImages = readShorts(r);
    d.trailOutlineImages = readShorts(r);
    d.sparkImagesEven = readShorts(r);
    d.sparkImagesOdd = readShorts(r);
    d.headImages = readShortArrays(r);
    d.headGlowImages = readShortArrays(r);
  }
  net::DataReader::failAfterFit(fit, count);
}

}  // namespace game
