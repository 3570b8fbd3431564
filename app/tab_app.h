#pragma once

#include <functional>
#include <string>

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

// What the shell needs of classes that other parts of the game build (world screen, panel,
// characters, login screen, automation). Each class installs its own entries when it is made
// (Tab::current().get<TabHooks>()); an entry left empty does nothing or answers its default.
struct TabHooks {
  // Panel: the options tab's screen-size question, and closing the panel.
  std::function<void(const std::string&)> askScreenSize;
  std::function<void()> startClosePanel;
  // Login screen: reset it (the account field focused) and show it.
  std::function<void()> showLogin;
  // World screen.
  std::function<void(bool)> setWorldShown;
  std::function<void()> layoutTouchControls;
  // Player and login.
  std::function<bool()> hasDisciple;
  std::function<bool()> hasCompanion;
  std::function<bool()> isGuestAccount;
  std::function<int()> currentTaskIndex;
  // Automation: its start step (at the root's start) and its ten menu switches.
  std::function<void()> automationStart;
  std::function<bool(int)> automationSwitch;
  // Start-up of the tab, in this order: shared images of the map, pop-ups, world screen,
  // notice box, panels and menu; then the desktop key numbers.
  std::function<void()> loadSharedImages;
  std::function<void()> setDesktopKeyNumbers;
};

}  // namespace game
