#pragma once

#include <functional>

#include "ui/screen.h"

namespace game {

// The first screen of a tab: the logo, then the stored settings applied and the server chosen
// and connected, then the login screen once connected.
class StartupScreen : public Screen {
 public:
  static constexpr int kSettingsFrame = 30;
  static constexpr int kLoginFrame = 150;

  // Per tab: the frame count and what the start-up asks of the automation and the sound.
  struct State {
    int startupFrames = 0;
    std::function<void()> loadImages;  // the automation's logo and tick images
    std::function<ImagePtr()> logo;    // "/logo/logo.png"
    std::function<void()> startMusic;
    std::function<void()> buildToggleMenus;
  };
  static State& state();

  StartupScreen();

  static void resetStartup() { state().startupFrames = 0; }
  static void loadStartupImages();
  // Chooses the server (the stored one, else the list's default), publishes its address and
  // name, loads its texts and connects.
  static void selectServerAndConnect();

  void update() override;
  void paint(DrawContext& g) override;

 private:
  void applySettings();
  bool settingsApplied_ = false;
  bool disconnectSignalled_ = false;
};

}  // namespace game
