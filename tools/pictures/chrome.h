#pragma once

#include "tools/pictures/painter.h"

// The pictures of the interface, each at the size it is stored at: four times its logical size
// for the pictures the client shrinks to its zoom, the stored size for the others. The layout
// of each (frames, tiles, pieces) is the one the code that draws it cuts it by.
namespace pictures::chrome {

Painter spinner();      // 9 frames of 16 x 16, one below the other
Painter clearIcon();    // 14 x 14, the text field's clear button
Painter frameCorner();  // 16 x 16, the round frame's top-left corner
Painter popupCorner();  // 7 x 6, the plain pop-up's top-left corner
Painter buttonLeft();   // 10 x 24 pieces of a button: left end, middle, right end
Painter buttonMiddle();
Painter buttonRight();
Painter pressedLeft();  // the same, pressed
Painter pressedMiddle();
Painter pressedRight();
Painter fieldTiles();  // 29 x 27 tiles, one below the other: left, middle, right; then focused
Painter menuEntry();   // 58 x 58 menu button, and the selected one
Painter menuEntrySelected();
Painter popupTiles();  // 10 x 10 cells, one below the other: corners and edges of a box
Painter popupTilesLit();
Painter ornament(int n);           // 1..4 the ornate frame's corners, 5 and 6 its top and bottom
Painter checkBox();                // 20 x 18 cells: empty and ticked, each disabled then enabled
Painter barTrack(int piece);       // 0 left end, 1 middle, 2 right end of a bar's track
Painter barFill(int piece);        // the same of its filled part
Painter arrow();                   // 13 x 16, pointing right
Painter night();                   // the download view's background, stretched over the screen
Painter emblem();                  // the splash logo, stored at four times the size it is shown at
Painter dust(int set, int frame);  // 12 x 12, a puff of dust growing and fading over 5 frames
Painter splash(int frame);         // 12 x 10, a water splash over 3 frames

}  // namespace pictures::chrome
