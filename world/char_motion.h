#pragma once

#include <array>
#include <cstdint>

#include "core/platform_services.h"
#include "core/random_source.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/map/tile_map.h"

// The tile and clock words the character's update and movement steps share.
namespace game::motion {

constexpr int T = TileMap::kTileSize;

// The type bits of the tile holding the pixel; a pixel outside the map reads as empty.
inline int tileAt(int px, int py) {
  if (px < 0 || py < 0) return 0;
  const int bits = TileMap::flagsAtPixel(px, py);
  return bits == TileMap::kOutside ? 0 : bits;
}
// Every bit of mask is set under the pixel.
inline bool has(int px, int py, int mask) { return (tileAt(px, py) & mask) == mask; }
inline bool ground(int px, int py) { return has(px, py, TileMap::TILE_GROUND); }
inline int snap(int v) { return TileMap::snapToTile(v); }
inline int widthPx() { return TileMap::state().pixelWidth; }
inline int heightPx() { return TileMap::state().pixelHeight; }

// A point from the server or a stored record is kept on the loaded map.
inline void clampToMap(int& px, int& py) {
  if (widthPx() > 0) px = px < 0 ? 0 : px >= widthPx() ? widthPx() - 1 : px;
  if (heightPx() > 0) py = py < 0 ? 0 : py >= heightPx() ? heightPx() - 1 : py;
}

inline int frameCount() { return canvasView::frameCounter(); }
// An action every n frames runs when the frame counter is a multiple of n.
inline bool every(int n) { return frameCount() % n == 0; }
inline int64_t now() { return PlatformServices::nowMillis(); }

// Frames a channelling or a charge may last, by tab.
inline int chargeLimit() {
  static constexpr std::array<int, 2> kLimits{500, 200};
  return kLimits[Tab::current().isSecond() ? 1 : 0];
}

// The per-tab random numbers of the characters.
struct State {
  RandomSource random;
};
inline State& state() { return Tab::current().get<State>(); }
// low .. high - 1; high itself when they are equal.
inline int between(int low, int high) {
  return low >= high ? high : low + state().random.nextInt(high - low);
}
inline int upTo(int n) { return state().random.nextInt(n); }

inline int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace game::motion
