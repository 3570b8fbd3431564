#pragma once

#include <functional>
#include <string>

namespace game {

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
