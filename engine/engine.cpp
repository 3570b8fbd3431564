/*
 * Runs the game's main loop on top of SDL. Each frame applies scene changes, gathers platform and
 * posted events, starts new objects, runs the fixed steps due, then update and the tasks, hands
 * the events that the on-screen keyboard leaves to the objects' gui callbacks and ends with one
 * repaint. run() repeats frame() and pace() until the quit flag is set; finishQuit() tells the
 * objects once. Objects live in persistent_ or in the scenes, and their callbacks go through
 * guarded(), so an exception is logged and the loop goes on.
 */
#include "engine/engine.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <thread>

#include "engine/font.h"
#include "engine/keyboard.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/sdl_input.h"
#include "engine/sdl_renderer.h"
#include "engine/utf8.h"

namespace engine {
namespace {

// Set as the last step of the constructor and cleared as the last of the destructor, so objects
// destroyed on the way down still find the engine.
Engine* gCurrent = nullptr;

class SystemClock : public FrameClock {
 public:
  int64_t nowMicros() override {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void sleepMicros(int64_t micros) override {
    if (micros > 0) std::this_thread::sleep_for(std::chrono::microseconds(micros));
  }
};

// Together with the cap on a frame's length this bounds the fixed steps that one frame can run.
constexpr double kMaxTimeScale = 100.0;
constexpr int kMaxFrameRate = 1000;
constexpr int kLineFontSize = 20;
constexpr const char* kNoDisplay =
    "cannot open the display: no desktop display is set (DISPLAY or WAYLAND_DISPLAY)";

// With no part of SDL left in use, SDL_Quit also lets go of what video brought up beside it.
void quitPlatformIfUnused() {
  if (SDL_WasInit(SDL_INIT_EVERYTHING) != 0) return;
  SDL_Quit();
}

bool hasEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && v[0] != '\0';
}

// One failing object must not stop the others or the loop; the failure is logged.
template <class F>
void guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    log::error(std::string(what) + " failed");
  }
}

}  // namespace

FrameClock& systemClock() {
  static SystemClock clock;
  return clock;
}

Engine* Engine::current() { return gCurrent; }

Engine::Options Engine::checkedOptions(Options options) {
  // Before any member is made: a second engine must not touch the first one's platform.
  if (gCurrent) throw StartError("the engine is already running");
  return options;
}

// A constructor that throws gets no destructor call, so each failure below takes down by hand what
// was already started.
Engine::Engine(Options options) : options_(checkedOptions(std::move(options))) {
  clock_ = options_.clock ? options_.clock : &systemClock();
  setTargetFrameRate(options_.targetFrameRate);
  options_.width = std::max(1, options_.width);
  options_.height = std::max(1, options_.height);

  if (options_.display != Display::None) {
    // A driver picked through SDL_VIDEODRIVER is kept in Window mode, and the check for drivers
    // that draw nowhere is skipped for it.
    const bool driverChosen = hasEnv("SDL_VIDEODRIVER");
    const bool desktop = hasEnv("DISPLAY") || hasEnv("WAYLAND_DISPLAY");
    if (options_.display == Display::Headless) {
      // Off-screen frames need no display: use the dummy driver whatever the environment says.
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    } else if (!driverChosen) {
      // Only the displays the environment names: probing the others prints their
      // complaints, and SDL's last resorts draw nowhere. Without a desktop only the
      // console's display can serve.
      const char* drivers = !desktop                     ? "KMSDRM"
                            : !hasEnv("WAYLAND_DISPLAY") ? "x11"
                            : !hasEnv("DISPLAY")         ? "wayland"
                                                         : "x11,wayland";
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers, SDL_HINT_OVERRIDE);
    }
    const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The hint is meant for this initialisation only; left in force it would steer a later one
    // too.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (rc != 0) {
      // Copied before the cleanup, whose SDL calls may overwrite the text.
      const std::string why = SDL_GetError();
      quitPlatformIfUnused();
      if (options_.display == Display::Window && !driverChosen) {
        if (!desktop) throw StartError(kNoDisplay);
        const char* named =
            hasEnv("DISPLAY") ? std::getenv("DISPLAY") : std::getenv("WAYLAND_DISPLAY");
        throw StartError(std::string("cannot open the display ") + named + ": " + why);
      }
      throw StartError("cannot open the display: " + why);
    }
    videoStarted_ = true;
    if (options_.display == Display::Window && !driverChosen) {
      // SDL falls back to drivers that draw nowhere; a window there would be invisible.
      const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
      if (driver == "offscreen" || driver == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        quitPlatformIfUnused();
        throw StartError(kNoDisplay);
      }
    }
    screenSleep_ = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    // SDL starts with text input on; an input method would then swallow game keys. It is
    // turned on only while the on-screen keyboard is open or a field asks for text.
    if (!Keyboard::activeKeyboard() && !textEntryWanted()) SDL_StopTextInput();
  }

  if (options_.display == Display::Window) {
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
      const std::string why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      quitPlatformIfUnused();
      throw StartError("cannot open the window: " + why);
    }
    renderer_ = makeWindowRenderer(window_, options_.vsync);
  } else if (options_.display == Display::Headless) {
    renderer_ = makeHeadlessRenderer(options_.width, options_.height);
  }
  if (renderer_) renderer_->setSkipUnchangedFrames(options_.skipUnchangedFrames);
  if (options_.display != Display::None && !renderer_) {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    quitPlatformIfUnused();
    throw StartError("cannot draw: no renderer could be made");
  }
  input_.setScreenHeight(screenHeight());
  gCurrent = this;
}

// The order matters: tasks go first, then the kept objects from newest to oldest, then the scenes,
// all while the renderer and video still exist. The font and the renderer go before the window,
// and video goes last.
Engine::~Engine() {
  tasks_.clear();
  persistentPending_.clear();
  while (!persistent_.empty()) persistent_.pop_back();
  scenes_.clear();
  if (auto keyboard = Keyboard::activeKeyboard()) keyboard->close();
  lineFont_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    quitPlatformIfUnused();
  }
  gCurrent = nullptr;
}

// The cast holds because in Headless mode renderer_ comes only from makeHeadlessRenderer(), in the
// constructor and in setWindowSize().
HeadlessRenderer* Engine::headlessRenderer() {
  return options_.display == Display::Headless ? static_cast<HeadlessRenderer*>(renderer_.get())
                                               : nullptr;
}

void Engine::releaseUnusedAssets() {
  if (renderer_) renderer_->releaseUnused();
}

// The object waits in the pending list until the next startNew(), so a callback may call this
// while persistent_ is being walked. The reference stays valid, since only the pointer moves
// between the lists; null must not be passed.
Behaviour& Engine::keepAlive(std::unique_ptr<Behaviour> behaviour) {
  Behaviour& ref = *behaviour;
  persistentPending_.push_back(std::move(behaviour));
  return ref;
}

void Engine::call(const char* what, Behaviour& b, void (Behaviour::*callback)()) {
  guarded(what, [&] { (b.*callback)(); });
}

void Engine::forAll(const char* what, void (Behaviour::*callback)()) {
  for (const auto& b : persistent_) call(what, *b, callback);
  scenes_.forEachBehaviour([&](Behaviour& b) { call(what, b, callback); });
}

void Engine::startNew() {
  for (auto& b : persistentPending_) persistent_.push_back(std::move(b));
  persistentPending_.clear();
  auto start = [](Behaviour& b) {
    if (b.started_) return;
    // Marked before the call, so that a start() which throws is not run again in the next frame.
    b.started_ = true;
    call("start", b, &Behaviour::start);
  };
  for (const auto& b : persistent_) start(*b);
  scenes_.forEachBehaviour(start);
}

// Kept objects get both kinds of event. Of the scenes' objects, input goes to the active ones
// only, while the repaint goes to all.
void Engine::dispatchGui(const Event& event, bool inputEvent) {
  input_.setCurrent(event);
  for (const auto& b : persistent_) call("gui", *b, &Behaviour::gui);
  auto gui = [](Behaviour& b) { call("gui", b, &Behaviour::gui); };
  if (inputEvent) {
    scenes_.forEachActiveBehaviour(gui);
  } else {
    scenes_.forEachBehaviour(gui);
  }
}

// Fills frameInput_ anew: platform events in the order SDL gives them, then the posted ones. What
// a callback posts later in the frame waits for the next one.
void Engine::pollPlatform() {
  frameInput_.clear();
  if (videoStarted_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          quit();
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          if (renderer_) renderer_->forgetPresentedFrame();
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
              // The window may no longer show the last frame presented.
              if (renderer_) renderer_->forgetPresentedFrame();
              break;
            default:
              break;
          }
          // Several of these events can arrive for one restore; setMinimised() ignores repeats, so
          // pause() is called once per change.
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            setMinimised(true);
          } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                     e.window.event == SDL_WINDOWEVENT_SHOWN ||
                     e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
            setMinimised(false);
          }
          break;
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING: {
          Event text;
          text.type = e.type == SDL_TEXTINPUT ? EventType::Text : EventType::Composition;
          text.text = e.type == SDL_TEXTINPUT ? e.text.text : e.edit.text;
          frameInput_.push_back(std::move(text));
          break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
          input_.recordTouch(static_cast<int64_t>(e.tfinger.fingerId), phase, e.tfinger.x,
                             e.tfinger.y, screenWidth());
          break;
        }
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
          if (!options_.desktopPointer) break;
          [[fallthrough]];
        default: {
          const ViewScale v = view();
          // Window positions must be turned into the game's view before translate(), which is
          // given the view's height.
          if (v.scaled()) sdl::toView(e, v);
          if (auto ev = sdl::translate(e, v.view.h)) frameInput_.push_back(std::move(*ev));
          break;
        }
      }
    }
  }
  for (Event& p : posted_) frameInput_.push_back(std::move(p));
  posted_.clear();
}

void Engine::frame() {
  const int64_t now = clock_->nowMicros();
  // The first frame has length 0, a clock that steps back gives 0 as well, and a stall is cut to
  // kMaxFrameMicros.
  deltaMicros_ =
      lastFrameStart_ < 0 ? 0 : std::clamp<int64_t>(now - lastFrameStart_, 0, kMaxFrameMicros);
  lastFrameStart_ = now;

  input_.setScreenHeight(screenHeight());
  input_.beginFrame();
  if (frameCount_ == 0 && scenes_.loadedCount() == 0 && !scenes_.hasPending() &&
      scenes_.buildCount() > 0) {
    scenes_.loadAdditive(0);  // the application starts in its first scene
  }
  scenes_.applyPending();
  pollPlatform();
  if (minimised_ && !runInBackground_) {
    // Suspended: the platform is still heard (a restore, a quit), the game is not stepped.
    deltaMicros_ = 0;
    if (quitRequested_) finishQuit();
    return;
  }
  startNew();

  const double scaled = static_cast<double>(deltaMicros_) * timeScale_;
  gameMicros_ += scaled;
  // At 50 steps per second a step is 20000 µs: a frame of 16667 leaves no step due, the next
  // brings the sum to 33334, runs one step and carries 13334 over. A time scale of 0 adds nothing,
  // so the fixed steps stop while update() goes on.
  fixedAccumulator_ += scaled;
  // A little slack so that frames summing to exactly one step are not a step short.
  while (fixedAccumulator_ + 1e-3 >= static_cast<double>(kFixedStepMicros)) {
    fixedAccumulator_ -= static_cast<double>(kFixedStepMicros);
    ++fixedSteps_;
    forAll("fixedUpdate", &Behaviour::fixedUpdate);
  }
  forAll("update", &Behaviour::update);
  tasks_.advance();

  if (renderer_) {
    // After the platform's events: a resize they brought is drawn in this very frame.
    const ViewScale v = view();
    renderer_->setViewSize(v.scaled() ? v.view : Size{});
    setTextInputScale(v.sx, v.sy);
    renderer_->beginFrame(Color::black());
  }
  for (const Event& p : frameInput_) {
    // Looked up again for each event, since the one before may have opened or closed the keyboard.
    std::shared_ptr<Keyboard> keyboard = Keyboard::activeKeyboard();
    if (p.type == EventType::Text && keyboard) {
      keyboard->handleText(p.text);
      continue;
    }
    if (p.type == EventType::Composition && keyboard) continue;  // the line shows commits only
    const bool isKey = p.type == EventType::KeyDown || p.type == EventType::KeyUp;
    if (isKey && keyboard && keyboard->handleKey(p)) {
      // The objects do not see a key that the keyboard took, yet it is still applied to the input
      // state.
      input_.apply(p);
      continue;
    }
    dispatchGui(p, true);
  }
  // Sent in each stepped frame, even without input, and after the events so that it draws their
  // effects.
  Event repaint;
  repaint.type = EventType::Repaint;
  dispatchGui(repaint, false);
  input_.clearCurrent();

  if (renderer_) {
    if (auto keyboard = Keyboard::activeKeyboard()) {
      // Tried once per engine, so a missing font is logged once and not looked up in every frame.
      if (!lineFontTried_) {
        lineFontTried_ = true;
        std::string error;
        lineFont_ = Font::load(Font::systemFontPath("DejaVuSans.ttf"), kLineFontSize, &error);
        if (!lineFont_) log::warning("the keyboard line has no font: " + error);
      }
      // Over whatever the game left in force: the line is placed in output pixels.
      renderer_->pushMatrix();
      renderer_->setMatrix(Matrix2D::identity());
      keyboard->draw(*renderer_, lineFont_, static_cast<int>(frameCount_ % 1000000));
      renderer_->popMatrix();
    }
    renderer_->endFrame();
  }
  ++frameCount_;
  if (quitRequested_) finishQuit();
}

void Engine::pace() {
  if (targetFrameRate_ <= 0) {
    paceAnchor_ = -1;
    return;
  }
  const int64_t now = clock_->nowMicros();
  if (paceAnchor_ < 0) {
    // Anchored at the start of the frame just run, so the time it took counts towards its share.
    paceAnchor_ = lastFrameStart_ < 0 ? now : lastFrameStart_;
    paceFrames_ = 0;
  }
  // At 60 frames a second the first is due 16666 µs after the anchor and the third at exactly
  // 50000; adding a rounded 16666 three times would give 49998.
  ++paceFrames_;
  // Whole frames counted from an anchor: no rounding drift, 60 frames at 60 are one second.
  const int64_t due = paceAnchor_ + paceFrames_ * 1000000 / targetFrameRate_;
  // A frame late by no more than one interval keeps the anchor, so the next sleep is shorter and
  // the lost time is made up.
  if (now < due) {
    clock_->sleepMicros(due - now);
  } else if (now - due > 1000000 / targetFrameRate_) {
    // Far behind (a stall): start counting again rather than rushing frames to catch up.
    paceAnchor_ = now;
    paceFrames_ = 0;
  }
}

void Engine::run() {
  while (!quitRequested_) {
    frame();
    pace();
  }
  // For a quit asked for outside a frame; when frame() has already finished the quit, this does
  // nothing.
  finishQuit();
}

void Engine::runFrames(int64_t count) {
  for (int64_t i = 0; i < count && !quitRequested_; ++i) {
    frame();
    pace();
  }
}

// Only raises the flag: the frame under way is finished before the objects hear of it.
void Engine::quit() { quitRequested_ = true; }

void Engine::finishQuit() {
  if (quitDone_) return;
  // Set before the callbacks, so that one which leads back here cannot run them twice.
  quitDone_ = true;
  quitRequested_ = true;
  for (auto& b : persistentPending_) persistent_.push_back(std::move(b));
  persistentPending_.clear();
  forAll("quit", &Behaviour::quit);
}

// Goes through SDL's queue, so that pollPlatform() meets the quit as it would a closed window;
// when the event cannot be queued, the flag is raised directly.
void Engine::pushQuitEvent() {
  if (!videoStarted_) {
    quit();
    return;
  }
  SDL_Event e{};
  e.type = SDL_QUIT;
  if (SDL_PushEvent(&e) < 0) quit();
}

void Engine::postEvent(const Event& event) { posted_.push_back(event); }

void Engine::postText(std::string utf8) {
  Event text;
  text.type = EventType::Text;
  text.text = std::move(utf8);
  posted_.push_back(std::move(text));
}

bool Engine::pushPlatformText(std::string_view utf8, bool composing) {
  // SDL delivers no typed text while text input is off, so pushed text is refused then as well.
  if (!videoStarted_ || SDL_IsTextInputActive() != SDL_TRUE) return false;
  SDL_Event e{};
  e.type = composing ? SDL_TEXTEDITING : SDL_TEXTINPUT;
  char* into = composing ? e.edit.text : e.text.text;
  static_assert(sizeof(e.edit.text) == sizeof(e.text.text));
  std::size_t end = 0;
  // Cuts at a character boundary and leaves room for the terminator. SDL's field has 32 bytes, so
  // of eleven 3-byte characters ten fit: the tenth ends at 30, the eleventh would end at 33.
  while (end < utf8.size()) {
    const std::size_t next = utf8::nextChar(utf8, end);
    if (next >= sizeof(e.text.text)) break;
    end = next;
  }
  std::copy_n(utf8.data(), end, into);
  into[end] = '\0';
  if (composing) e.edit.length = static_cast<Sint32>(utf8::length(utf8.substr(0, end)));
  return SDL_PushEvent(&e) == 1;
}

void Engine::setMinimised(bool minimised) {
  if (minimised == minimised_) return;
  minimised_ = minimised;
  auto pause = [minimised](Behaviour& b) { guarded("pause", [&] { b.pause(minimised); }); };
  for (const auto& b : persistent_) pause(*b);
  scenes_.forEachBehaviour(pause);
}

void Engine::setTargetFrameRate(int fps) {
  targetFrameRate_ = fps <= 0 ? 0 : std::min(fps, kMaxFrameRate);
  // Due times counted at the old rate no longer hold, so pace() takes a new anchor.
  paceAnchor_ = -1;
}

void Engine::setTimeScale(double scale) {
  if (!(scale >= 0)) scale = 0;  // also NaN
  timeScale_ = std::min(scale, kMaxTimeScale);
}

// A real window is asked each time, an off-screen run answers with its frame's size, and with no
// display at all the size in the options is used.
Size Engine::windowSize() const {
  if (window_) {
    Size size;
    SDL_GetWindowSize(window_, &size.w, &size.h);
    return size;
  }
  if (renderer_) return renderer_->presentSize();
  return {options_.width, options_.height};
}

ViewScale Engine::view() const { return ViewScale::of(windowSize(), options_.designSize); }

Size Engine::screenSize() const { return view().view; }

int Engine::screenWidth() const { return screenSize().w; }
int Engine::screenHeight() const { return screenSize().h; }

// Sizes below 1 become 1. A real window in full screen takes the desktop's size, and the given one
// is not used.
void Engine::setWindowSize(int width, int height, bool fullScreen) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (window_) {
    SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullScreen) {
      // A window larger than the screen would hang off its edges: it shrinks to fit, and the
      // game lays itself out for the size it gets.
      SDL_Rect usable;
      const int display = SDL_GetWindowDisplayIndex(window_);
      if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 &&
          usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
      }
      SDL_SetWindowSize(window_, width, height);
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(std::max(display, 0)),
                            SDL_WINDOWPOS_CENTERED_DISPLAY(std::max(display, 0)));
    }
  } else if (options_.display == Display::Headless) {
    const Size now = renderer_->presentSize();
    if (now.w != width || now.h != height) {
      // The new renderer is made before the old one is let go, so a failure leaves the old frame
      // in use. The skip setting belongs to the renderer and must be given to the new one.
      if (auto resized = makeHeadlessRenderer(width, height)) {
        renderer_ = std::move(resized);
        renderer_->setSkipUnchangedFrames(options_.skipUnchangedFrames);
      } else {
        log::warning("the off-screen frame keeps its size");
      }
    }
  } else {
    options_.width = width;
    options_.height = height;
  }
  fullScreen_ = fullScreen;
  input_.setScreenHeight(screenHeight());
}

void Engine::setFullScreen(bool fullScreen) {
  if (fullScreen == fullScreen_) return;
  if (window_) SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  fullScreen_ = fullScreen;
  input_.setScreenHeight(screenHeight());
}

void Engine::setScreenSleep(bool allowed) {
  // Remembered even when there is no video to apply it to.
  screenSleep_ = allowed;
  if (!videoStarted_) return;
  if (allowed) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

}  // namespace engine
