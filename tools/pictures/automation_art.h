#pragma once

#include "tools/pictures/painter.h"

// The automation's own pictures over the game screen: the quick buttons and the overlay's
// animated logo.
namespace pictures::automation {

// The quick buttons, 28 x 28, stored at four times that; pressed draws the held look.
enum class QuickButton { Capsule, Earring, Zone, NextMap, MiddleMap, PreviousMap };
Painter quickButton(QuickButton which, bool pressed);

// One of the logo's 30 frames, 240 x 48 as stored (drawn at a quarter of that times the zoom):
// a banner whose light sweeps across it.
Painter logoFrame(int frame);

}  // namespace pictures::automation
