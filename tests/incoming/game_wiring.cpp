#include "tests/ui/game_wiring.h"

#include <memory>

#include "incoming/controller.h"
#include "tests/incoming/recording_automation_link.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/message_dispatch.h"

namespace uitest {
namespace {

class ControllerDispatch : public game::MessageDispatch {
 public:
  net::MessageHandler& handler() override { return game::Controller::instance(); }
  void expireMapLoad(int64_t nowMs) override { game::Controller::instance().expireMapLoad(nowMs); }
};

}  // namespace

// The handlers and the screens they reach, without the hub: it records what it is told.
void wireGame() {
  game::MessageDispatch::set(std::make_unique<ControllerDispatch>());
  installRecordingHooks();
  incomingtest::installRecordingLink();
}

}  // namespace uitest
