#pragma once

#include <cstdint>

namespace game {

// What the world's objects read of the tab's canvas: its frame counter and settings, each with
// the canvas's starting value while the tab has no canvas (a data-only test, a tab starting).
namespace canvasView {

// The world tick: grows by one per canvas update and wraps after 10000.
int frameCounter();
bool lowGraphics();
// The background type the canvas set up from the map's background (-1 before any).
int backgroundType();
// How far the world screen draws characters and monsters below their map position.
int groundOffset();
int screenWidth();
int screenHeight();
// The canvas clock in milliseconds, renewed every fifth update (0 before the first).
int64_t frameTime();

}  // namespace canvasView
}  // namespace game
