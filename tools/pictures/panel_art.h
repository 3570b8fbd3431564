#pragma once

#include "tools/pictures/painter.h"

// The pictures of the panel: its close button, the marks of its rows and the region maps of
// its map tab. The marks are stored at four times their logical size (given in the comments);
// a region map once per zoom, at the zoom.
namespace pictures::panel {

Painter closeButton();          // 20 x 20, a round red button with a white cross
Painter compareArrow(bool up);  // 7 x 9: green up (better than worn), red down (worse)
Painter star(int look);         // 9 x 9: 0 earned, 1 empty slot, 2 earned beyond the seventh
Painter goldBar();              // 14 x 10
Painter newBadge();             // 20 x 10, the blinking mark of what is new
Painter optionMark(int n);      // 10 x 10: 0 the frame, 1 to 3 the dots laid in it

// A region's map, 250 x 220 logical pixels: land, water and the paths between its maps.
inline constexpr int kRegionMapWidth = 250;
inline constexpr int kRegionMapHeight = 220;
Painter regionMap(int region, int zoom);

}  // namespace pictures::panel
