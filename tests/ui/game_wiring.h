#pragma once

#include <cstdint>
#include <memory>

#include "automation/automation_link_impl.h"
#include "automation/hub_hooks.h"
#include "incoming/controller.h"
#include "ui/message_dispatch.h"

namespace uitest {

// The tab's dispatcher as the composition root gives it to the screens.
class ControllerDispatch : public game::MessageDispatch {
 public:
  net::MessageHandler& handler() override { return game::Controller::instance(); }
  void expireMapLoad(int64_t nowMs) override { game::Controller::instance().expireMapLoad(nowMs); }
};

// What the composition root sets for the tab bound to the thread before the application object
// is made: the dispatcher, and the real hub's hooks and link (these tests watch the screens
// and the automation together, as the player sees them).
inline void wireGame() {
  game::MessageDispatch::set(std::make_unique<ControllerDispatch>());
  game::installAutomationHooks();
  game::installAutomationLink();
}

}  // namespace uitest
