#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace game {

class DrawContext;

// What the world's objects read of the display and ask of it beyond its events: the tick, the
// screen, input to drop, the panel. The ui sets the tab's view (TabLink<WorldView>); the
// canvasView functions reach it.
class WorldView {
 public:
  virtual ~WorldView() = default;

  // ---- Reads.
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
  virtual std::map<std::string, std::string>* bannerTable() = 0;

  // ---- Requests.
  virtual void clearKeysHeld() = 0;
  virtual void clearKeysPressed() = 0;
  virtual void clearKeysReleased() = 0;
  virtual void clearPointer() = 0;
  virtual void dropBanner(const std::string& charKey) = 0;
  virtual void startDust(int dir, int x, int y) = 0;
  virtual void closePanel() = 0;
  // The panel and the second panel.
  virtual void closePanels() = 0;
  // Back to the canvas's own clip and origin.
  virtual void resetClip(DrawContext& g) = 0;
  virtual void returnToServerList() = 0;
};

}  // namespace game
