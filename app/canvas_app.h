#pragma once

#include <memory>

#include "app/tab_app.h"

namespace game {

// The tab's application object and its canvas as the root drives them: makes the tab's
// AppObject (which makes the canvas and shows the start-up screen), and passes the cycle and the
// input to the canvas.
class CanvasApp : public TabApp {
 public:
  static std::unique_ptr<TabApp> make();

  void update() override;
  void paint(DrawContext& g) override;
  void pointerPressed(int x, int y) override;
  void pointerDragged(int x, int y) override;
  void pointerReleased(int x, int y) override;
  void pointerMoved(int x, int y) override;
  void keyPressed(int key) override;
  void keyReleased(int key) override;
  void scroll(int amount) override;
  // The canvas is in the middle of something (a wait, a notice) when the window goes away.
  bool quitOnPause() const override;
  // The canvas has no run flag of its own: the root stops calling it.
  void stopRunning() override { stopped_ = true; }
  void resumed() override;

 private:
  bool stopped_ = false;
};

}  // namespace game
