#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.h"
#include "engine/event.h"
#include "engine/geometry.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "engine/tasks.h"
#include "engine/view_scale.h"

struct SDL_Window;

namespace engine {

class Font;
class HeadlessRenderer;
class Renderer;

// Where the loop's time comes from. The loop reads now() at the start of each frame and
// sleeps to hold the target frame rate; tests give a clock that only moves when told.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual int64_t nowMicros() = 0;
  virtual void sleepMicros(int64_t micros) = 0;
};

// The monotonic clock of the machine.
FrameClock& systemClock();

// Time that moves only by advance() and by the loop's sleeps, so that every frame of a run
// lasts exactly what the target frame rate says: frames and fixed steps are reproducible.
// Moved on the loop's thread; a tab's network threads may read it as their game time.
class ManualClock : public FrameClock {
 public:
  int64_t nowMicros() override { return now_.load(std::memory_order_acquire); }
  void sleepMicros(int64_t micros) override {
    if (micros > 0) advance(micros);
  }
  void advance(int64_t micros) { now_.fetch_add(micros, std::memory_order_acq_rel); }
  void advanceSeconds(double seconds) { advance(static_cast<int64_t>(seconds * 1e6 + 0.5)); }

 private:
  std::atomic<int64_t> now_{0};
};

// The engine could not start (no display, no renderer); what() is one line for the player.
class StartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Owns the platform (SDL), the window and its renderer, and drives behaviours through the
// loop. One engine exists at a time; current() reaches it from anywhere on the main thread.
class Engine {
 public:
  enum class Display {
    Window,    // a real window; fails without a display
    Headless,  // no window: the frame is drawn into an off-screen surface
    None,      // no platform at all, no renderer: only the loop (for tests)
  };

  struct Options {
    Display display = Display::Window;
    std::string title = "Client";
    int width = 1024;
    int height = 600;
    FrameClock* clock = nullptr;  // null: systemClock()
    int targetFrameRate = 60;
    // The window's presents wait for the display's refresh; off, they return at once (for
    // measuring what a frame costs).
    bool vsync = true;
    // A frame that draws what the last presented one drew is not drawn again; steps, input
    // and painting still run every frame. Off draws every frame (for measuring drawing).
    bool skipUnchangedFrames = true;
    // Off, the desktop's own pointer (its moves, buttons and wheel) does not reach the game,
    // for a driver of posted input: a pointer resting over the window would otherwise join
    // its taps at whatever frame the desktop reports it.
    bool desktopPointer = true;
    // A window larger than this in both sides shows the game drawn on a view of this height
    // (or width) stretched over it, and the game sees the view as its screen (ViewScale).
    // None (the default) draws 1:1 at any size.
    Size designSize{};
  };

  // The game runs at 50 fixed steps a second of game time.
  static constexpr int64_t kFixedStepMicros = 20000;
  // A frame later than this counts as this long, so a stall is not caught up step by step.
  static constexpr int64_t kMaxFrameMicros = 333333;

  explicit Engine(Options options);  // throws StartError
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  Scenes& scenes() { return scenes_; }
  Tasks& tasks() { return tasks_; }
  Input& input() { return input_; }
  // The renderer of the frame: the window's, or the off-screen one. Null with Display::None.
  Renderer* renderer() { return renderer_.get(); }
  // The off-screen renderer in Headless mode, else null.
  HeadlessRenderer* headlessRenderer();
  // Lets go of drawing memory nothing uses any more (dropped textures, cached text).
  void releaseUnusedAssets();

  // Hands over an object that outlives every scene change; it starts at the next frame and
  // lives until the engine ends.
  Behaviour& keepAlive(std::unique_ptr<Behaviour> behaviour);
  template <class T, class... Args>
  T& keepAlive(Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *object;
    keepAlive(std::unique_ptr<Behaviour>(std::move(object)));
    return ref;
  }

  // Frames until quit; then the quit callbacks run. Sleeps to hold the target frame rate.
  void run();
  // At most `count` frames (fewer if a quit comes first), paced like run().
  void runFrames(int64_t count);
  // One frame, without pacing.
  void frame();

  // Ends the loop after the current frame; the quit callbacks run once.
  void quit();
  bool quitting() const { return quitRequested_; }
  // Runs the quit callbacks now if they have not run (for a caller that stops driving frames;
  // ending the engine does not run them).
  void finishQuit();
  // Puts a quit request in the platform's event queue, as closing the window does.
  void pushQuitEvent();

  // Input for the next frame, after what the platform reports (tests, and synthetic input).
  void postEvent(const Event& event);
  // Typed text, as the platform's text input sends it (a Text event).
  void postText(std::string utf8);
  // Text put in the platform's own event queue as an input method hands it over: committed,
  // or still being composed. It comes back through the platform's translation like typed text
  // and, like typed text, only while text input is on. Cut at a character boundary to what
  // one platform event holds. False when the queue did not take it.
  bool pushPlatformText(std::string_view utf8, bool composing = false);
  // The window was minimised (true) or restored (false): pause callbacks, at once.
  void setMinimised(bool minimised);
  bool minimised() const { return minimised_; }

  // Frames a second the loop aims at; 0 or less runs as fast as the display presents.
  void setTargetFrameRate(int fps);
  int targetFrameRate() const { return targetFrameRate_; }
  // Game speed: fixed steps and game time run this much faster than real time (>= 0).
  void setTimeScale(double scale);
  double timeScale() const { return timeScale_; }

  int64_t frameCount() const { return frameCount_; }
  int64_t fixedStepCount() const { return fixedSteps_; }
  // Seconds of game time (scaled) since the engine started, and of the last frame.
  double time() const { return gameMicros_ / 1e6; }
  double deltaTime() const { return deltaMicros_ * timeScale_ / 1e6; }
  double unscaledDeltaTime() const { return deltaMicros_ / 1e6; }

  // The screen is the window's inside (or the off-screen frame), in device pixels: the view
  // of the design size when the window is larger than it.
  int screenWidth() const;
  int screenHeight() const;
  // How the screen is shown in the window now; it follows a resize at once.
  ViewScale view() const;
  // The size the game is laid out for (Options::designSize); none draws 1:1.
  Size designSize() const { return options_.designSize; }
  void setDesignSize(Size design) { options_.designSize = design; }
  void setWindowSize(int width, int height, bool fullScreen);
  void setFullScreen(bool fullScreen);
  bool fullScreen() const { return fullScreen_; }
  // Keeping the screen awake holds off the screen saver while the game runs.
  void setScreenSleep(bool allowed);
  bool screenSleepAllowed() const { return screenSleep_; }
  // Off (the default), a minimised window suspends the loop until it comes back; on, the
  // game keeps stepping while minimised.
  void setRunInBackground(bool run) { runInBackground_ = run; }
  bool runInBackground() const { return runInBackground_; }

 private:
  static Options checkedOptions(Options options);
  Size screenSize() const;
  Size windowSize() const;
  void pollPlatform();
  void forAll(const char* what, void (Behaviour::*callback)());
  void startNew();
  void dispatchGui(const Event& event, bool inputEvent);
  void pace();
  static void call(const char* what, Behaviour& b, void (Behaviour::*callback)());

  Options options_;
  FrameClock* clock_;
  Scenes scenes_;
  Tasks tasks_;
  Input input_;

  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  std::unique_ptr<Renderer> renderer_;
  std::shared_ptr<const Font> lineFont_;
  bool lineFontTried_ = false;

  std::vector<std::unique_ptr<Behaviour>> persistent_;
  std::vector<std::unique_ptr<Behaviour>> persistentPending_;

  std::vector<Event> frameInput_;
  std::vector<Event> posted_;

  int targetFrameRate_ = 60;
  double timeScale_ = 1.0;
  int64_t lastFrameStart_ = -1;
  int64_t deltaMicros_ = 0;
  double gameMicros_ = 0;
  double fixedAccumulator_ = 0;  // scaled microseconds not yet stepped
  int64_t frameCount_ = 0;
  int64_t fixedSteps_ = 0;
  // Pacing: frame k of the current run is due at paceAnchor_ + k / fps seconds.
  int64_t paceAnchor_ = -1;
  int64_t paceFrames_ = 0;

  bool quitRequested_ = false;
  bool quitDone_ = false;
  bool minimised_ = false;
  bool fullScreen_ = false;
  bool screenSleep_ = true;
  bool runInBackground_ = false;
};

}  // namespace engine
