#pragma once

namespace game {

class DrawContext;

// The tab's application object as its root drives it: the canvas's cycle and its input. The
// tab's application object implements it; the root makes one per tab through the factory that
// Main::setAppFactory installs, at the tenth fixed step.
class TabApp {
 public:
  virtual ~TabApp() = default;

  virtual void update() = 0;
  virtual void paint(DrawContext& g) = 0;

  // Logical pixels, y down from the top edge.
  virtual void pointerPressed(int x, int y) = 0;
  virtual void pointerDragged(int x, int y) = 0;
  virtual void pointerReleased(int x, int y) = 0;
  virtual void pointerMoved(int x, int y) = 0;
  virtual void keyPressed(int key) = 0;
  virtual void keyReleased(int key) = 0;
  virtual void scroll(int amount) = 0;

  // The canvas asks for the application to end when the window is minimised.
  virtual bool quitOnPause() const = 0;
  // The application stops: the canvas runs no further.
  virtual void stopRunning() = 0;
  // The window came back after a pause.
  virtual void resumed() {}
};

}  // namespace game
