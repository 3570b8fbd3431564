#pragma once

#include "tools/pictures/painter.h"

// The tile sets the tile map draws the ground with. Each set has 100 tiles of 24 x 24 in ten
// rows of ten kinds (ground tops, fill, undersides, ledges, stone, planks, deep fill, plants,
// rock, capped stone), in a look of its own (meadow, sand, snow, cave, ember, autumn, marsh,
// crystal, then the same again a shade lighter or darker).
namespace pictures::tiles {

inline constexpr int kSets = 30;  // tile sets 1 to 30; the code names 5, 8, 13, 15 and 28
inline constexpr int kTilesPerSet = 100;
inline constexpr int kTile = 24;

// Tile `number` (1 to 100) of a set, at the zoom (pixels per logical pixel).
Painter tile(int set, int number, int zoom);
// All 100 tiles of a set one below the other.
Painter strip(int set, int zoom);

// Water, at the zoom: a waterfall (or its top) as four 24 x 24 frames one below the other, and
// a surface as two: 0 the plain one, 1 and 2 those of tile sets 5 and 8, 3 flowing water.
Painter waterfall(bool top, int zoom);
Painter waterSurface(int look, int zoom);

}  // namespace pictures::tiles
