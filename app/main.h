#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/tab_app.h"
#include "core/draw_context.h"
#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/geometry.h"
#include "tab/tab.h"
#include "tab/tab_root.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The root of one tab: the object through which the engine drives it. Tab 1's root lives in
// the scene "Main", tab 2's in "Main2"; each owns its Tab, so destroying tab 2's scene frees
// all of tab 2. The root turns the engine's calls into the client's cycle: nine fixed steps of
// servicing only, a one-time start-up at the tenth (the tab's DrawContext and application
// object), then the canvas's update at each fixed step, and at GUI events the input, the
// hand-over of received messages and the paint. Both roots always update and pump; only the
// root of the active scene reads input and paints. Every callback runs with its tab bound.
class Main : public engine::Behaviour, public TabRoot {
 public:
  // The start-up runs at this fixed step.
  static constexpr int kStartUpStep = 10;

  // The tab's root objects (Tab::current().get<Main::State>()); what the tab knows of its
  // device is DeviceInfo.
  struct State {
    Main* main = nullptr;
    std::unique_ptr<DrawContext> g;
    // The engine's renderer the tab's context was made for: when the engine's renderer is
    // another, the renderer changed; when the context's is another, someone put it there.
    engine::Renderer* gMadeFor = nullptr;
    std::unique_ptr<TabApp> tabApp;
    bool started = false;
    // The window's size in device pixels when the tab last laid itself out for it.
    int windowWidth = 0;
    int windowHeight = 0;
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
  // The operator's web host of the top-up page, given to every tab's application object as
  // it is made (the command line's); empty: the page has none.
  static void setTopUpWebHost(std::string host);

  // tabNumber 1 or 2. The root owns its tab.
  explicit Main(int tabNumber);
  ~Main() override;
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // The root of a tab while its scene is loaded, else null (main thread).
  static Main* rootOf(int tabNumber);

  Tab& tab() override { return *tab_; }
  bool isSecond() const { return tabNumber_ == 2; }

  void start() override;
  void fixedUpdate() override;
  void update() override {}
  void gui() override;
  void pause(bool paused) override;
  void quit() override;

  void hideKeyboard() override;
  // On the desktop: the quit callback (tab 2's only closes its connections).
  void exitGame() override;
  // The application object's exit: the canvas stops, unused resources go, then exitGame.
  void applicationExit() override;
  // The guard of stored data: clears the downloaded records when the version text changed, or
  // on the desktop when the zoom is not the one they were stored for; then stores the version
  // text (the application object's), the zoom and the screen level.
  static void checkStoredVersion(Main& root, bool versionChanged, std::string_view version);
  // The same with the application object's version text.
  void checkStoredVersion(bool versionChanged) override;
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
  // Set while the tab's scene is the active one (the scene loader says so).
  bool worldShown = false;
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
  // Lays the tab out again when the window's size has changed since the last paint.
  void followWindowSize(engine::Engine& e);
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
