#pragma once

#include "ui/screen.h"

namespace game {

// The first screen of a tab: the logo, then the stored settings applied and the server chosen
// and connected, then the login screen once connected.
class StartupScreen : public Screen {
 public:
  static constexpr int kSettingsFrame = 30;
  static constexpr int kLoginFrame = 150;

  static constexpr const char* kLogoPath = "/logo/logo.png";

  // Per tab: the frame count and the splash logo (none when it is not packaged).
  struct State {
    int startupFrames = 0;
    ImagePtr logo;
  };
  static State& state();

  StartupScreen();

  static void resetStartup() { state().startupFrames = 0; }
  // The splash logo; the automation's own logo frames and tick images come with it.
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
