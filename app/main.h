#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/tab.h"
#include "app/tab_app.h"
#include "core/draw_context.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/geometry.h"

namespace game {

// The root of one tab: the object through which the engine drives it. Tab 1's root lives in
// the scene "Main", tab 2's in "Main2"; each owns its Tab, so destroying tab 2's scene frees
// all of tab 2. The root turns the engine's calls into the client's cycle: nine fixed steps of
// servicing only, a one-time start-up at the tenth (the tab's DrawContext and application
// object), then the canvas's update at each fixed step, and at GUI events the input, the
// hand-over of received messages and the paint. Both roots always update and pump; only the
// root of the active scene reads input and paints. Every callback runs with its tab bound.
class Main : public engine::Behaviour {
 public:
  static constexpr int PC_VERSION = 4;
  static constexpr int IP_APPSTORE = 5;
  static constexpr int WINDOWSPHONE = 6;
  static constexpr int IP_JB = 3;

  // The start-up runs at this fixed step.
  static constexpr int kStartUpStep = 10;

  enum class DeviceGeneration : int {
    Unknown = 0,
    iPhone = 1,
    iPhone3G = 2,
    iPhone3GS = 3,
    iPodTouch1Gen = 4,
    iPodTouch2Gen = 5,
    iPodTouch3Gen = 6,
    iPad1Gen = 7,
    iPhone4 = 8,
    iPodTouch4Gen = 9,
    iPad2Gen = 10,
    iPhone4S = 11,
    iPad3Gen = 12,
    iPhone5 = 13,
    iPodTouch5Gen = 14,
    iPadMini1Gen = 15,
    iPad4Gen = 16,
    iPhoneUnknown = 10001,
    iPadUnknown = 10002,
    iPodTouchUnknown = 10003,
  };

  // The tab's settings (Tab::current().get<Main::State>()).
  struct State {
    Main* main = nullptr;
    std::unique_ptr<DrawContext> g;
    std::unique_ptr<TabApp> midlet;
    std::string res = "res";
    std::string mainThreadName;
    bool started = false;
    bool isPC = false;
    bool isIPhone = false;
    bool isWindowsPhone = false;
    bool isIpod = false;
    bool isIphone4 = false;
    bool isCompactDevice = true;
    DeviceGeneration generation = DeviceGeneration::Unknown;
    std::string IMEI;
    int typeClient = PC_VERSION;
    bool isMiniApp = true;
    bool isResume = false;
    bool isQuitApp = false;
    // Frame of the waiting mark, 0..8.
    int f = 0;
    // Control-V's cleaned text, for the text field to take.
    std::string pasteBuffer;
  };
  static State& state();

  // Makes the application object of a tab, with its canvas, at the start-up; the context is
  // null when the engine draws nothing. Without one the tab makes its AppObject and canvas
  // (CanvasApp); tests put a stand-in here.
  using AppFactory = std::function<std::unique_ptr<TabApp>(DrawContext* g)>;
  static void setAppFactory(AppFactory factory);
  // Where control-V reads from (the system clipboard unless replaced).
  using ClipboardSource = std::function<std::optional<std::string>()>;
  static void setClipboardSource(ClipboardSource source);

  // tabNumber 1 or 2. The root owns its tab.
  explicit Main(int tabNumber);
  ~Main() override;
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // The root of a tab while its scene is loaded, else null (main thread).
  static Main* rootOf(int tabNumber);
  // "Main" for tab 1, "Main2" for tab 2.
  static const char* sceneNameOf(int tabNumber);

  Tab& tab() { return *tab_; }
  bool isSecond() const { return tabNumber_ == 2; }

  void start() override;
  void fixedUpdate() override;
  void update() override {}
  void gui() override;
  void pause(bool paused) override;
  void quit() override;

  void hideKeyboard();
  // On the desktop: the quit callback (tab 2's only closes its connections).
  void exitGame();
  // The application object's exit: the canvas stops, unused resources go, then exitGame.
  void applicationExit();
  // The guard of stored data: clears the downloaded records when the version text changed, or
  // on the desktop when the zoom is not the one they were stored for; then stores the version
  // text (the application object's), the zoom and the screen level.
  static void checkStoredVersion(Main& root, bool versionChanged, std::string_view version);
  // Told by the record store after each file it writes; nothing to do.
  static void fileSaved(const std::string& /*path*/) {}

  // A pointer position of the engine (device pixels, y up) in the canvas's logical pixels.
  struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
  };
  static Point toCanvas(engine::Vec2 position, int zoom, int screenHeight, int keyboardLift);
  static Point toCanvasMoved(engine::Vec2 position, int zoom, int screenHeight);

  int screenLevel = -1;
  int64_t fixedSteps = 0;
  int64_t updates = 0;
  int64_t paints = 0;
  bool startedUp = false;

 private:
  void startUp();
  void handleInput(const engine::Event& event);
  void typeText(TabApp& app, std::string_view text);
  // Once a frame: the platform's text input is on while this tab is shown with a focused field.
  void updateTextEntry(bool shown);
  bool sceneShown() const;

  const int tabNumber_;
  std::unique_ptr<Tab> tab_;
  bool quitDone_ = false;
  // The rectangle (canvas pixels) of the focused field that asked at the last fixed step.
  std::optional<engine::RectI> textEntryArea_;
  // The platform sends text for this frame's keys: printable key presses come as Text events.
  bool textEntry_ = false;
};

}  // namespace game
