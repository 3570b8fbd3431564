#include "ui/game_links.h"

#include <memory>

#include "core/image/picture_requests.h"
#include "core/image/picture_screen.h"
#include "core/platform_services.h"
#include "protocol/request_screens.h"
#include "protocol/requests.h"
#include "tab/tab_link.h"
#include "ui/canvas.h"
#include "ui/canvas_world_view.h"
#include "ui/game_ui_impl.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/game_screen_events.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/message_dialog.h"

namespace game {
namespace {

class ServerPictureRequests : public PictureRequests {
 public:
  void requestSmallImage(int id) override { Requests::instance().requestSmallImage(id); }
  void requestImageByName(const std::string& name) override {
    Requests::instance().requestImageByName(name);
  }
};

// Before the canvas is made (and after it went) the pictures see a first frame, normal
// graphics and no game screen.
class CanvasPictureScreen : public PictureScreen {
 public:
  std::int64_t clockMillis() override { return PlatformServices::nowMillis(); }
  std::int64_t frameCount() override {
    const Canvas* c = Canvas::instanceOrNull();
    return c ? c->frameCount : 1;
  }
  bool lowGraphics() override {
    const Canvas* c = Canvas::instanceOrNull();
    return c && c->settings().lowGraphics;
  }
  bool worldScreenCurrent() override {
    const Canvas* c = Canvas::instanceOrNull();
    return c && c->onGameScreen();
  }
};

// Without a canvas there is no screen to connect from or to wait on.
class CanvasRequestScreens : public RequestScreens {
 public:
  void ensureMainConnected() override {
    if (Canvas* c = Canvas::instanceOrNull()) c->connectMain();
  }
  void showWaitBox() override {
    if (Canvas* c = Canvas::instanceOrNull(); c && c->messageDialog) c->messageDialog->showWait();
  }
};

// The dragon as the game screen keeps it: the flash runs until the paint ends it.
class GameScreenMenuWorld : public MenuWorld {
 public:
  bool dragonFlashing() const override {
    const GameScreen::State& s = GameScreen::state();
    return s.dragonTransitionPending && s.dragonAppearing;
  }
  bool dragonPresent() const override { return GameScreen::state().dragonSummoned; }
};

}  // namespace

void installGameLinks() {
  TabLink<PictureRequests>::set(std::make_unique<ServerPictureRequests>());
  TabLink<PictureScreen>::set(std::make_unique<CanvasPictureScreen>());
  TabLink<RequestScreens>::set(std::make_unique<CanvasRequestScreens>());
  TabLink<MenuWorld>::set(std::make_unique<GameScreenMenuWorld>());
  GameScreenEvents::install();
  CanvasGameUi::install();
  canvasWorldView::install();
}

}  // namespace game
