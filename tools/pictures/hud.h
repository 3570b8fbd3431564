#pragma once

#include "tools/pictures/painter.h"

// The game screen's heads-up pictures, stored at four times their logical size.
namespace pictures::hud {

Painter portrait();      // 152 x 34, the frame of the portrait bars
Painter bar(int which);  // 0 HP 66 x 10, 1 its trail, 2 MP 59 x 6, 3 its trail, 4 special 61 x 10
Painter specialFrame();  // 92 x 14, behind the special bar
Painter skillSlot(bool selected);  // 28 x 28
Painter bean(int variant);         // 40 x 40: 0 rest, 1 pressed, 2 and 3 the analog layout's
Painter roundButton(int kind, bool pressed);  // 40 x 40: 0 fire, 1 focus; 34 x 34: 2 chat
Painter stickBase();                          // 60 x 60
Painter stickKnob();                          // 28 x 28
Painter bubbleTail();                         // 9 x 8
Painter acceptButton(bool focused);           // 30 x 26, the invitation box's button
Painter flare();                              // 18 x 18

}  // namespace pictures::hud
