#include "app/main.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/canvas_app.h"
#include "app/client_start.h"
#include "app/tab_links.h"
#include "automation/mod_controller.h"
#include "core/device_info.h"
#include "core/gui_scale.h"
#include "core/image/image.h"
#include "core/key_map.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/scene_loader.h"
#include "core/utf8.h"
#include "engine/clipboard.h"
#include "engine/device.h"
#include "engine/engine.h"
#include "engine/key_store.h"
#include "engine/keyboard.h"
#include "engine/log.h"
#include "engine/thread.h"
#include "net/data_session.h"
#include "net/resource_hand_off.h"
#include "net/session.h"
#include "ui/app_object.h"
#include "ui/small_records.h"
#include "ui/widgets/text_field.h"
#include "world/game_sound.h"

namespace game {
namespace {

// Process-wide, main thread only: the roots alive and how tabs make their application object.
struct Roots {
  Main::AppFactory factory;
  Main::ClipboardSource clipboard;
  std::string topUpWebHost;
};

Roots& roots() {
  static Roots r;
  return r;
}

engine::Engine* engineNow() { return engine::Engine::current(); }

// A platform value in whole pixels or steps, truncated; out of range and NaN are pinned.
int truncated(float v) {
  if (!(v == v)) return 0;
  return static_cast<int>(std::clamp(std::trunc(v), -1.0e9f, 1.0e9f));
}

// Desktop players are the one platform this client runs on.
constexpr bool kDesktopPlatform = true;
constexpr bool kPhonePlatform = false;

}  // namespace

Main::State& Main::state() { return Tab::current().get<State>(); }

void Main::setAppFactory(AppFactory factory) { roots().factory = std::move(factory); }
void Main::setClipboardSource(ClipboardSource source) { roots().clipboard = std::move(source); }
void Main::setTopUpWebHost(std::string host) { roots().topUpWebHost = std::move(host); }

Main::Main(int tabNumber)
    : TabRoot(tabNumber),
      tabNumber_(tabNumber == 2 ? 2 : 1),
      tab_(std::make_unique<Tab>(tabNumber_)) {
  TabScope scope(*tab_);
  installTabLinks(*this);
}

Main::~Main() {
  engine::setTextEntry(this, false);
  leave();
  // The tab goes first, while this root is still whole: its state may still reach the root.
  tab_.reset();
}

Main* Main::rootOf(int tabNumber) { return static_cast<Main*>(TabRoot::of(tabNumber)); }

bool Main::sceneShown() const { return SceneLoader::activeSceneName() == sceneNameOf(tabNumber_); }

void Main::start() {
  TabScope scope(*tab_);
  State& s = state();
  DeviceInfo& dev = DeviceInfo::state();
  if (s.started) return;
  if (!Tab::onMainThread()) engine::setCurrentThreadName(Tab::kMainThreadName);
  dev.isPC = kDesktopPlatform;
  dev.isIPhone = kPhonePlatform;
  s.started = true;
  // A key file others may read or write is refused at once, on stderr and (at the first frame)
  // in the window, rather than at the first password; the game plays on, keeping passwords in
  // memory. A damaged one is set aside now, before a record is read.
  engine::KeyStore::instance().check();

  engine::Engine* e = engineNow();
  if (dev.isPC && !isSecond()) {
    screenLevel = RecordStore::loadByte("levelScreenKN");
    if (e) {
      const engine::Size start =
          screenLevel == 1 ? engine::Size{720, 320} : engine::Size{kDesignWidth, kDesignHeight};
      e->setWindowSize(start.w, start.h, false);
      // A window grown past the size of the chosen screen shows that screen larger, at the
      // zoom chosen for it, rather than more of the world in smaller figures.
      if (e->designSize() != engine::Size{}) e->setDesignSize(start);
    }
  } else if (dev.isIPhone && e) {
    // The canvas takes touch mode itself when it is made.
    e->setFullScreen(true);
  }
  // The hub reads its stored settings here: before the start-up may clear the store for a new
  // version, and before any message is read in the number width they set.
  ModController::instance();
  ModController::resetAtStart();
}

void Main::fixedUpdate() {
  TabScope scope(*tab_);
  if (++fixedSteps < kStartUpStep) return;
  if (!startedUp) startUp();
  State& s = state();
  DeviceInfo& dev = DeviceInfo::state();
  ++updates;
  if (s.tabApp) s.tabApp->update();
  textEntryArea_.reset();
  if (const std::optional<TextField::Area> field = TextField::takeTextEntryRequest())
    textEntryArea_ = engine::RectI{field->x, field->y, field->width, field->height};
  Image::servePendingRequest();
  net::ResourceHandOff::serveResourceRequest();
  dev.f = dev.f >= 8 ? 0 : dev.f + 1;
}

void Main::startUp() {
  State& s = state();
  DeviceInfo& dev = DeviceInfo::state();
  engine::Engine* e = engineNow();
  if (e) {
    e->setScreenSleep(false);
    e->setRunInBackground(true);
  }
  using G = DeviceInfo::Generation;
  dev.isCompactDevice = !(dev.generation == G::iPhone || dev.generation == G::iPhone3G ||
                          dev.generation == G::iPodTouch1Gen || dev.generation == G::iPodTouch2Gen);
  if (!s.main) s.main = this;
  startedUp = true;

  const int width = e ? e->screenWidth() : 0;
  const int height = e ? e->screenHeight() : 0;
  s.windowWidth = width;
  s.windowHeight = height;
  GuiScale::initScale(static_cast<float>(width), static_cast<float>(height));

  if (dev.isPC) {
    dev.IMEI = engine::device::identifier();
  } else {
    dev.IMEI.clear();
    for (const engine::device::Adapter& a : engine::device::adapters()) {
      if (!a.address.empty()) {
        dev.IMEI = a.address;
        break;
      }
    }
  }
  dev.isPC = true;
  if (e) {
    e->setFullScreen(false);
    if (dev.isIPhone) e->setFullScreen(true);
  }
  if (dev.isPC) dev.typeClient = DeviceInfo::PC_VERSION;
  if (dev.isWindowsPhone) dev.typeClient = DeviceInfo::WINDOWSPHONE;
  if (dev.isIPhone) dev.typeClient = DeviceInfo::PC_VERSION;
  dev.isIpod = dev.generation == G::iPodTouch4Gen;
  dev.isIphone4 = dev.generation == G::iPhone4;

  if (e && e->renderer()) {
    s.g = std::make_unique<DrawContext>(*e->renderer());
    s.gMadeFor = e->renderer();
  }
  s.tabApp = roots().factory ? roots().factory(s.g.get()) : CanvasApp::make();
  if (AppObject* app = AppObject::instanceOrNull()) app->topUpWebHost = roots().topUpWebHost;

  // The canvas loaded the shared images of the pop-ups, the pop-up boxes and the menu as it
  // was made.
  KeyIndex::adjustForDesktop();
  GameSound::instance().loadSounds();
}

void Main::gui() {
  TabScope scope(*tab_);
  if (fixedSteps < kStartUpStep) return;
  engine::Engine* e = engineNow();
  if (!e) return;
  const engine::Event& event = e->input().current();
  const bool shown = sceneShown();
  if (shown) handleInput(event);
  if (event.type == engine::EventType::Repaint) {
    followWindowSize(*e);
    updateTextEntry(shown);
  }
  net::Session::instance().pumpMessages();
  net::DataSession::instance().pumpMessages();
  State& s = state();
  if (event.type == engine::EventType::Repaint && shown && s.tabApp && s.g) {
    s.tabApp->paint(*s.g);
    ++paints;
    s.g->reset();
  }
}

void Main::followWindowSize(engine::Engine& e) {
  State& s = state();
  const engine::Size now{e.screenWidth(), e.screenHeight()};
  // An off-screen frame of a new size is a new renderer; the context stays the one the tab's
  // application was given. A context drawing elsewhere (a recorder in front of the renderer)
  // was put there on purpose and is left alone.
  if (s.g && e.renderer() && e.renderer() != s.gMadeFor && &s.g->renderer() == s.gMadeFor) {
    *s.g = DrawContext(*e.renderer());
    s.gMadeFor = e.renderer();
  }
  if (now.w == s.windowWidth && now.h == s.windowHeight) return;
  s.windowWidth = now.w;
  s.windowHeight = now.h;
  if (AppObject* app = AppObject::instanceOrNull()) app->followWindow(now.w, now.h);
}

Main::Point Main::toCanvas(engine::Vec2 position, int zoom, int screenHeight, int keyboardLift) {
  if (zoom <= 0) zoom = 1;
  const int x = truncated(position.x / static_cast<float>(zoom));
  const int y =
      truncated((static_cast<float>(screenHeight) - position.y) / static_cast<float>(zoom));
  return {x, y + keyboardLift};
}

Main::Point Main::toCanvasMoved(engine::Vec2 position, int zoom, int screenHeight) {
  if (zoom <= 0) zoom = 1;
  const int x = truncated(position.x);
  const int y = screenHeight - truncated(position.y);
  return {x / zoom, y / zoom};
}

void Main::handleInput(const engine::Event& event) {
  State& s = state();
  DeviceInfo& dev = DeviceInfo::state();
  engine::Engine* e = engineNow();
  TabApp* app = s.tabApp.get();
  if (!app || !e) return;
  const engine::Input& input = e->input();
  const int zoom = DrawContext::zoom();
  const int height = e->screenHeight();
  const Point at = toCanvas(input.mousePosition(), zoom, height, DrawContext::keyboardLift());

  using engine::MouseButton;
  if (input.mouseButtonPressed(MouseButton::Left)) app->pointerPressed(at.x, at.y);
  if (input.mouseButtonHeld(MouseButton::Left)) app->pointerDragged(at.x, at.y);
  if (input.mouseButtonReleased(MouseButton::Left)) app->pointerReleased(at.x, at.y);

  // With the platform's text input on, a printable key also arrives as text, which carries
  // capitals and input-method letters; the key press itself would type it twice.
  const auto keyValue = static_cast<int32_t>(event.key);
  const bool typesText = textEntry_ && event.type == engine::EventType::KeyDown && keyValue >= 32 &&
                         keyValue < 127 && !event.control();
  if (event.type == engine::EventType::Text && textEntry_) typeText(*app, event.text);
  if (event.type == engine::EventType::Composition && textEntry_)
    TextField::state().composing = utf8::sanitize(event.text);
  if ((event.type == engine::EventType::KeyDown || event.type == engine::EventType::KeyUp) &&
      !typesText) {
    KeyMap::Handlers handlers;
    handlers.keyPressed = [app](int32_t key) { app->keyPressed(key); };
    handlers.keyReleased = [app](int32_t key) { app->keyReleased(key); };
    handlers.readClipboard = []() -> std::optional<std::string> {
      try {
        return roots().clipboard ? roots().clipboard() : engine::clipboard::text();
      } catch (...) {
        return std::nullopt;
      }
    };
    handlers.pasted = [&dev](std::string text) { dev.pasteBuffer = std::move(text); };
    KeyMap::handleKeyEvent(event, handlers);
  }

  if (dev.isPC) {
    app->scroll(truncated(10.0f * input.scrollWheel()));
    const Point moved = toCanvasMoved(input.mousePosition(), zoom, height);
    app->pointerMoved(moved.x, moved.y);
  }
}

void Main::typeText(TabApp& app, std::string_view text) {
  TextField::state().composing.clear();
  // A typed "v" must not take the place of an earlier control-V that no field took.
  DeviceInfo::state().pasteBuffer.clear();
  for (const char32_t c : utf8::decode(text)) {
    if (!engine::utf8::isHiddenControl(c)) app.keyPressed(static_cast<int>(c));
  }
}

void Main::updateTextEntry(bool shown) {
  const bool on =
      shown && textEntryArea_ && DeviceInfo::state().isPC && !engine::Keyboard::visible();
  if (!on && !textEntry_) return;
  textEntry_ = on;
  if (!on) TextField::state().composing.clear();
  const int zoom = std::max(1, DrawContext::zoom());
  const engine::RectI a = textEntryArea_.value_or(engine::RectI{});
  engine::setTextEntry(this, on, engine::RectI{a.x * zoom, a.y * zoom, a.w * zoom, a.h * zoom});
}

void Main::pause(bool paused) {
  TabScope scope(*tab_);
  State& s = state();
  DeviceInfo& dev = DeviceInfo::state();
  dev.isResume = !paused;
  if (paused && s.tabApp && s.tabApp->quitOnPause()) dev.isQuitApp = true;
  if (!paused && s.tabApp) s.tabApp->resumed();
  if (engine::Keyboard::visible()) hideKeyboard();
  if (dev.isQuitApp) {
    if (engine::Engine* e = engineNow()) e->quit();
  }
}

void Main::quit() {
  TabScope scope(*tab_);
  // Exit commands and the engine's own quit both end here; the work is done once.
  if (quitDone_) return;
  quitDone_ = true;
  engine::log::info(">> QUIT <<");
  State& s = state();
  DeviceInfo& dev = DeviceInfo::state();
  if (s.tabApp) s.tabApp->stopRunning();
  net::Session::instance().close();
  net::DataSession::instance().close();
  if (dev.isPC && !isSecond()) {
    if (engine::Engine* e = engineNow()) e->quit();
  }
}

void Main::hideKeyboard() {
  if (!engine::Keyboard::visible()) return;
  if (std::shared_ptr<engine::Keyboard> keyboard = engine::Keyboard::activeKeyboard())
    keyboard->close();
}

void Main::exitGame() {
  TabScope scope(*tab_);
  if (DeviceInfo::state().isPC) quit();
}

void Main::applicationExit() {
  TabScope scope(*tab_);
  if (TabApp* app = state().tabApp.get()) app->stopRunning();
  PlatformServices::freeMemory();
  exitGame();
}

void Main::checkStoredVersion(bool versionChanged) {
  const AppObject* app = AppObject::instanceOrNull();
  checkStoredVersion(*this, versionChanged, app ? app->gameVersion : AppObject::kGameVersion);
}

void Main::checkStoredVersion(Main& root, bool versionChanged, std::string_view version) {
  TabScope scope(root.tab());
  const int zoom = DrawContext::zoom();
  if (!versionChanged) {
    if (!DeviceInfo::state().isPC) return;
    if (RecordStore::loadByte("lastZoomlevel") == zoom) return;
  }
  RecordStore::clearAll();
  RecordStore::saveString("GameVersion", version);
  RecordStore::saveByte("lastZoomlevel", zoom);
  RecordStore::saveByte("levelScreenKN", root.screenLevel);
  if (!root.isSecond()) RecordStore::saveByte("isPaintAura", 1);
}

}  // namespace game
