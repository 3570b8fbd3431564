#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/display_host.h"
#include "ui/canvas.h"

namespace game {

class Screen;

// The first object of a tab's client: it fixes the display scale, hands both connections'
// events to the tab's latches, makes the canvas and shows the start-up screen. It keeps the
// tab's connection settings and the version text, and opens links and quits.
class AppObject {
 public:
  static constexpr const char* kGameVersion = "4.9.1";
  static constexpr int kDefaultPort = 14445;

  // What the tab's root gives its application object.
  struct Config {
    int pixelWidth = 0;
    int pixelHeight = 0;
    DisplayHost::Device device = DisplayHost::Device::Other;
    // The screens the canvas keeps; the game's own when null.
    std::unique_ptr<CanvasScreens> screens;
    // Runs once the start-up screen is current; tests use it to skip the start-up screen.
    bool showStartupScreen = true;
  };

  // Makes the tab's object and runs start(); replaces an earlier one.
  static AppObject& create(Config config);
  static AppObject* instanceOrNull();
  static AppObject& instance();
  static void destroy();

  explicit AppObject(Config config);
  ~AppObject();
  AppObject(const AppObject&) = delete;
  AppObject& operator=(const AppObject&) = delete;

  // Opens a web address in the system browser: http and https only, no shell. False when it
  // is refused or cannot be started.
  bool openLink(std::string_view link);
  // What openLink hands a checked address to; empty is the system browser (tests record).
  std::function<bool(std::string_view)> linkOpener;
  // Unless the device's client type is 6: frees unused resources, then exitApp.
  void quit();
  // The tab's root ends the client.
  void exitApp();
  // Logs this tab out to its login screen; the other tab plays on.
  void returnToStart();

  // The window now has this size in device pixels: the canvas takes the logical size of it.
  void followWindow(int pixelWidth, int pixelHeight);

  const DisplayHost& display() const { return *display_; }
  Canvas& canvas() { return *canvas_; }
  Screen* startupScreen() { return startupScreen_.get(); }

  std::string serverHost;
  int serverPort = kDefaultPort;
  std::string secondHost;
  int secondPort = 0;
  bool secondEnabled = false;
  std::string gameVersion = kGameVersion;
  int serverKind = 0;
  // The operator's web host of the top-up page (language 2); empty: none is opened.
  std::string topUpWebHost;

 private:
  void start();

  Config config_;
  std::unique_ptr<DisplayHost> display_;
  Canvas* canvas_ = nullptr;
  std::unique_ptr<Screen> startupScreen_;
};

}  // namespace game
