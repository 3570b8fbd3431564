#include "tests/ui/game_wiring.h"

#include <memory>

#include "automation/automation_link_impl.h"
#include "automation/hub_hooks.h"
#include "incoming/controller.h"
#include "ui/message_dispatch.h"

namespace uitest {
namespace {

class ControllerDispatch : public game::MessageDispatch {
 public:
  net::MessageHandler& handler() override { return game::Controller::instance(); }
  void expireMapLoad(int64_t nowMs) override { game::Controller::instance().expireMapLoad(nowMs); }
};

}  // namespace

// The real dispatcher and hub: these tests watch the screens and the automation together, as
// the player sees them.
void wireGame() {
  game::MessageDispatch::set(std::make_unique<ControllerDispatch>());
  game::installAutomationHooks();
  game::installAutomationLink();
}

}  // namespace uitest
