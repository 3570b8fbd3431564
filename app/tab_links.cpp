#include "app/tab_links.h"

#include <memory>

#include "app/main.h"
#include "automation/automation_link_impl.h"
#include "automation/hub_hooks.h"
#include "core/scene_view.h"
#include "incoming/controller.h"
#include "tab/tab_link.h"
#include "ui/game_links.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/message_dispatch.h"

namespace game {
namespace {

// The scene loader says through this view whether the tab's scene is the active one; the tab's
// root keeps it.
class RootSceneView : public SceneView {
 public:
  explicit RootSceneView(Main& root) : root_(root) {}
  void setShown(bool shown) override {
    const bool again = shown && !root_.worldShown;
    root_.worldShown = shown;
    if (again) GameScreen::shownAgain();
  }

 private:
  Main& root_;  // outlives its tab, which owns this
};

// Looked up at each call: the dispatcher is the tab's state and is made on first use.
class ControllerDispatch : public MessageDispatch {
 public:
  net::MessageHandler& handler() override { return Controller::instance(); }
  void expireMapLoad(int64_t nowMs) override { Controller::instance().expireMapLoad(nowMs); }
};

}  // namespace

void installGameWiring() {
  installGameLinks();
  MessageDispatch::set(std::make_unique<ControllerDispatch>());
  installAutomationHooks();
  installAutomationLink();
}

void installTabLinks(Main& root) {
  installGameWiring();
  TabLink<SceneView>::set(std::make_unique<RootSceneView>(root));
}

}  // namespace game
