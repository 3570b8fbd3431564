#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game {

// What the world's objects read of the display: the tick, the screen, the panel. What the world
// asks of the display goes through WorldEvents. The ui sets the tab's view
// (TabLink<WorldView>); the canvasView functions reach it.
class WorldView {
 public:
  virtual ~WorldView() = default;

  // The tab has its canvas.
  virtual bool present() const = 0;
  virtual int frameCounter() const = 0;
  virtual bool lowGraphics() const = 0;
  virtual int backgroundType() const = 0;
  virtual int groundOffset() const = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual int64_t frameTime() const = 0;
  virtual bool touchScreen() const = 0;
  virtual bool buffTick() const = 0;
  virtual bool regenTick() const = 0;
  virtual bool panelShown() const = 0;
  // The main panel holds commands for the focused character (its "Menu" shows only then).
  virtual bool panelHasCommands() const = 0;
  // A menu shows over the world.
  virtual bool menuShown() const = 0;
  // The world screen is the current screen.
  virtual bool gameScreenShown() const = 0;
  virtual const std::map<std::string, std::string>* bannerTable() const = 0;
};

}  // namespace game
