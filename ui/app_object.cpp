/*
 * Builds, finds and ends the client object that a tab holds, and wires the tab's connections,
 * canvas and start-up screen together. The object lives in a slot of the current tab, so the
 * static functions act on whichever tab is current when they are called. Resizing and returning to
 * the start do nothing until start has made the canvas.
 */
#include "ui/app_object.h"

#include <stdexcept>

#include "core/device_info.h"
#include "core/platform_services.h"
#include "engine/browser.h"
#include "engine/log.h"
#include "net/data_session.h"
#include "net/session.h"
#include "tab/tab.h"
#include "tab/tab_root.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/canvas_world_view.h"
#include "ui/game_ui_impl.h"
#include "ui/gamescreen/game_screen_events.h"
#include "ui/message_dispatch.h"
#include "ui/screens/startup_screen.h"
#include "ui/session_events.h"

namespace game {

namespace {

struct AppSlot {
  std::unique_ptr<AppObject> app;
};

}  // namespace

AppObject& AppObject::create(Config config) {
  AppSlot& slot = Tab::current().get<AppSlot>();
  // The old object is destroyed first, so its destructor detaches its start-up screen from the
  // canvas before a replacement exists.
  slot.app.reset();
  slot.app = std::make_unique<AppObject>(std::move(config));
  GameScreenEvents::install();
  CanvasGameUi::install();
  canvasWorldView::install();
  // Runs once the slot is filled, so code reached from start can already find the object through
  // instance().
  slot.app->start();
  return *slot.app;
}

AppObject* AppObject::instanceOrNull() {
  Tab* tab = Tab::currentOrNull();
  if (!tab) return nullptr;
  AppSlot* slot = tab->find<AppSlot>();
  // A slot emptied by destroy remains in the tab, so null means either no slot or an empty one.
  return slot ? slot->app.get() : nullptr;
}

AppObject& AppObject::instance() {
  AppObject* app = instanceOrNull();
  if (!app) throw std::logic_error("the tab has no application object");
  return *app;
}

void AppObject::destroy() {
  if (Tab* tab = Tab::currentOrNull())
    if (AppSlot* slot = tab->find<AppSlot>()) slot->app.reset();
}

AppObject::AppObject(Config config) : config_(std::move(config)) {}

AppObject::~AppObject() {
  // The canvas may already be gone when the tab closes; it is looked up, never kept.
  if (Canvas* c = Canvas::instanceOrNull()) {
    // The canvas holds plain pointers to a screen owned here. Each is cleared just when it still
    // points at that screen, so a later screen stays current.
    if (c->startScreen == startupScreen_.get()) c->startScreen = nullptr;
    if (c->currentScreen == startupScreen_.get()) c->currentScreen = nullptr;
  }
}

void AppObject::start() {
  display_ = std::make_unique<DisplayHost>(config_.pixelWidth, config_.pixelHeight, config_.device);

  // The dispatcher and the latches exist before the sessions use them (and so outlive them),
  // and both sessions report to them.
  net::MessageHandler& dispatcher = MessageDispatch::get().handler();
  SessionEvents& events = SessionEvents::instance();
  net::Session& main = net::Session::instance();
  net::DataSession& second = net::DataSession::instance();
  events.setDispatcher(&dispatcher);
  main.setHandler(&events);
  second.setHandler(&events);
  second.setIsMain(false);

  // The screens are moved out of config_, which holds null afterwards. The display must exist by
  // now, as it supplies the logical size.
  canvas_ = &Canvas::create(display_->logicalWidth(), display_->logicalHeight(),
                            std::move(config_.screens));
  // The second tab's canvas has one more start-up hook, which does nothing.
  AutomationHooks::get().loadPictures();

  StartupScreen::loadStartupImages();
  // The same logo heads the screens before play until the game data's set-up drops it.
  canvas_->world.logoImage = StartupScreen::state().logo;
  StartupScreen::resetStartup();
  startupScreen_ = std::make_unique<StartupScreen>();
  canvas_->startScreen = startupScreen_.get();
  if (config_.showStartupScreen) canvas_->currentScreen = startupScreen_.get();
}

void AppObject::followWindow(int pixelWidth, int pixelHeight) {
  // A zero or negative size keeps the previous scale and layout.
  if (pixelWidth <= 0 || pixelHeight <= 0 || !display_ || !canvas_) return;
  display_->resize(pixelWidth, pixelHeight);
  // The display is resized first because the canvas reads its new logical size from it.
  canvas_->resize(display_->logicalWidth(), display_->logicalHeight());
}

bool AppObject::openLink(std::string_view link) {
  if (!engine::browser::isOpenableUrl(link)) {
    engine::log::warning("refused to open a link that is not a plain web address");
    return false;
  }
  return linkOpener ? linkOpener(link) : engine::browser::open(link);
}

void AppObject::quit() {
  if (DeviceInfo::state().typeClient == 6) return;
  PlatformServices::freeMemory();
  exitApp();
}

void AppObject::exitApp() { TabRoot::ofCurrentTab().exitGame(); }

void AppObject::returnToStart() {
  if (!canvas_) return;
  canvas_->doResetToLoginScr(canvas_->ensureLoginScreen());
}

}  // namespace game
