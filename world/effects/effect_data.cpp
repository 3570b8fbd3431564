/*
 * Parses effect animations from a byte reader and draws single frames of them. The loading and
 * reading calls all pass through readGuarded, which turns an exception into false, to readBody,
 * which fills regions, frames and the sequence in the order of the bytes. Drawing then resolves a
 * frame's parts against the regions and the sheet in image, which the reading does not set.
 */
#include "world/effects/effect_data.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "net/data_reader.h"
#include "world/canvas_view.h"

namespace game {

bool EffectData::load(const std::string& path) {
  std::optional<net::DataReader> r = net::DataReader::fromResource(path);
  return r && read(*r);
}

bool EffectData::loadLogged(const std::string& path) {
  std::optional<net::DataReader> r = net::DataReader::fromResource(path);
  return r && readLogged(*r);
}

// The id must be set before this call, because it decides whether the sequence is also cut by
// state: 200 does not, 201 does.
bool EffectData::read(net::DataReader& r) {
  return readGuarded(r, Corners::UnsignedBytes, id > 200);
}

bool EffectData::readLogged(net::DataReader& r) {
  // Looking at the first byte needs at least one to be there; it is the region count that readBody
  // takes first.
  if (r.available() > 0) {
    DebugLog::logInfo("effect data with " + std::to_string(r.rest()[0]) + " images");
  }
  const bool whole = readGuarded(r, Corners::UnsignedBytes, false);
  if (!whole) DebugLog::logInfo("effect data did not read whole");
  return whole;
}

bool EffectData::readFromBytes(std::span<const std::int8_t> bytes) {
  net::DataReader r{bytes};
  return read(r);
}

bool EffectData::readCompact(net::DataReader& r, int flag) {
  return readGuarded(r, flag == 1 ? Corners::UnsignedBytes : Corners::Shorts, false);
}

bool EffectData::readCompactFromBytes(std::span<const std::int8_t> bytes, int flag) {
  net::DataReader r{bytes};
  return readCompact(r, flag);
}

// False does not mean empty: what was assigned before the exception stays, so callers that go on
// after a failure hold partly filled data.
bool EffectData::readGuarded(net::DataReader& r, Corners corners, bool withStates) {
  try {
    readBody(r, corners, withStates);
    return true;
  } catch (const std::exception& e) {
    DebugLog::logError(std::string("effect data ") + std::to_string(id) + ": " + e.what());
    return false;
  }
}

void EffectData::readBody(net::DataReader& r, Corners corners, bool withStates) {
  const bool shorts = corners == Corners::Shorts;
  // The second argument is the size of one region in bytes: five single bytes, or 1 + 2 + 2 + 1 +
  // 1 = 7 when the corners are shorts.
  const int regionCount = r.checkCount(r.readByte(), shorts ? 7 : 5);
  // The list gets its full size before the entries are read, so a read that stops midway leaves
  // the remaining regions zeroed, not absent.
  regions.assign(static_cast<std::size_t>(regionCount), ImageRegion{});
  for (ImageRegion& region : regions) {
    region.id = r.readByte();
    region.x = shorts ? r.readShort() : r.readUnsignedByte();
    region.y = shorts ? r.readShort() : r.readUnsignedByte();
    region.w = r.readUnsignedByte();
    region.h = r.readUnsignedByte();
  }

  const int frameCount = r.checkCount(r.readShort(), 1);
  frames.assign(static_cast<std::size_t>(frameCount), EffectFrame{});
  for (int f = 0; f < frameCount; ++f) {
    EffectFrame& frame = frames[static_cast<std::size_t>(f)];
    // A part takes five bytes: two shorts for its offset and one byte for its region.
    const auto parts = static_cast<std::size_t>(r.checkCount(r.readByte(), 5));
    frame.dx.assign(parts, 0);
    frame.dy.assign(parts, 0);
    frame.regionIds.assign(parts, 0);
    // The box starts as the effect's own point, so it contains that point even when no part
    // touches it. One part with dx 5 and w 30 gives width 35, while dx -10 and w 30 gives 30.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (std::size_t j = 0; j < parts; ++j) {
      frame.dx[j] = r.readShort();
      frame.dy[j] = r.readShort();
      frame.regionIds[j] = r.readByte();
      // Later frames add nothing to the box, and their region numbers are not checked here;
      // paintFrame passes over those it cannot find.
      if (f != 0) continue;
      // The box of frame 0 takes the region at the index the part names.
      const int index = frame.regionIds[j];
      if (index < 0 || static_cast<std::size_t>(index) >= regions.size())
        throw net::ReadError("frame part names region " + std::to_string(index));
      const ImageRegion& region = regions[static_cast<std::size_t>(index)];
      minX = std::min(minX, static_cast<int>(frame.dx[j]));
      minY = std::min(minY, static_cast<int>(frame.dy[j]));
      maxX = std::max(maxX, frame.dx[j] + region.w);
      maxY = std::max(maxY, frame.dy[j] + region.h);
      width = maxX - minX;
      height = maxY - minY;
    }
  }

  const int length = r.checkCount(r.readShort(), 2);
  sequence.assign(static_cast<std::size_t>(length), 0);
  for (std::int16_t& entry : sequence) entry = r.readShort();
  if (withStates) cutStateSequences();
}

// A negative entry closes the run before it and names the slot as |v + 500|, so 3, 4, -501 stores
// {3, 4} in slot 1. Both -502 and -498 mean slot 2, and a slot named twice keeps the later run.
// Entries after the last negative one reach no slot, though they remain in sequence.
void EffectData::cutStateSequences() {
  Sequence run;
  bool anyEntry = false;
  for (const std::int16_t v : sequence) {
    if (v >= 0) {
      run.push_back(v);
      anyEntry = true;
      continue;
    }
    const int slot = std::abs(v + 500);
    if (slot >= kStateSlots) throw net::ReadError("state slot " + std::to_string(slot));
    stateSequences[static_cast<std::size_t>(slot)] = std::make_shared<const Sequence>(run);
    run.clear();
  }
  // Slots that got no run share the one of slot 2. If slot 2 is empty too they stay null, which
  // sequenceForState answers with {0}.
  if (anyEntry) {
    const auto shared = stateSequences[2];
    for (auto& slot : stateSequences) {
      if (!slot) slot = shared;
    }
  } else {
    stateSequences[0] = std::make_shared<const Sequence>();
  }
}

const ImageRegion* EffectData::regionById(int regionId) const {
  for (const ImageRegion& r : regions) {
    if (r.id == regionId) return &r;
  }
  return nullptr;
}

EffectData::Sequence EffectData::sequenceForState(int state) const {
  const auto& slot =
      stateSequences[static_cast<std::size_t>(state >= 0 && state < kStateSlots ? state : 0)];
  return slot ? *slot : Sequence{0};
}

void EffectData::paintFrame(DrawContext& g, int n, int x, int y, int dir, int layer) const {
  // Data without frames, such as data still waiting to be filled, draws nothing; this test must
  // precede the range check, which would throw for it.
  if (frames.empty()) return;
  if (n < 0 || static_cast<std::size_t>(n) >= frames.size())
    throw net::ReadError("no frame " + std::to_string(n));
  const int lift = layer >= 1 && layer <= 3 ? canvasView::groundOffset() : 0;
  const EffectFrame& frame = frames[static_cast<std::size_t>(n)];
  for (std::size_t j = 0; j < frame.regionIds.size(); ++j) {
    const ImageRegion* r = regionById(frame.regionIds[j]);
    if (!r) continue;
    const int dx = frame.dx[j];
    const int dy = frame.dy[j];
    switch (dir) {
      case 0:
        g.drawRegion(image, r->x, r->y, r->w, r->h, DrawContext::TRANS_NONE, x + dx, y + dy - lift,
                     0);
        break;
      // Mirroring negates the horizontal offset and anchors the part by its right edge. A part 10
      // wide at dx 4 covers x + 4 to x + 14 unmirrored and x - 14 to x - 4 here.
      case 1:
        g.drawRegion(image, r->x, r->y, r->w, r->h, DrawContext::TRANS_MIRROR, x - dx,
                     y + dy - lift, DrawContext::TOP | DrawContext::RIGHT);
        break;
      case 2:
        g.drawRegion(image, r->x, r->y, r->w, r->h, DrawContext::TRANS_MIRROR_ROT90, x - dx,
                     y + dy - lift, DrawContext::HCENTER | DrawContext::VCENTER);
        break;
      // This variant looks like 0 but ignores the lift, whatever the layer.
      case -1:
        g.drawRegion(image, r->x, r->y, r->w, r->h, DrawContext::TRANS_NONE, x + dx, y + dy, 0);
        break;
      default:
        return;
    }
  }
}

}  // namespace game
