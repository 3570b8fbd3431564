#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game {

// What the world's objects read of the tab's canvas, through the tab's WorldView: its frame
// counter and settings, each with the canvas's starting value while the tab has no canvas or
// no view (a data-only test, a tab starting).
namespace canvasView {

// The tab has a canvas.
bool present();
// The world tick: grows by one per canvas update and wraps after 10000.
int frameCounter();
bool lowGraphics();
// Tab 1's low-graphics setting, read from any tab (false while tab 1 has no root).
bool firstTabLowGraphics();
// The background type the canvas set up from the map's background (-1 before any).
int backgroundType();
// How far the world screen draws characters and monsters below their map position.
int groundOffset();
int screenWidth();
int screenHeight();
// The canvas clock in milliseconds, renewed every fifth update (0 before the first).
int64_t frameTime();
// The view is wider than 239 pixels.
bool wideScreen();
// The device is played by touch (false while the tab has no canvas).
bool touchScreen();
// True for one frame every 780 ms, and every 7800 ms.
bool buffTick();
bool regenTick();
// The panel is open over the world.
bool panelShown();
// The panel's commands offer something for a focused character; the panel has no command
// list, so none do.
bool panelHasCommands();
// A menu shows over the world.
bool menuShown();
// The world screen is the current screen.
bool gameScreenShown();
// The banners the server gave characters, by character id in decimal: "effect id,seconds".
// None while the tab has no canvas.
const std::map<std::string, std::string>* bannerTable();

}  // namespace canvasView
}  // namespace game
