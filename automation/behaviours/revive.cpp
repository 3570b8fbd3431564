// The automatic revival, once a second.
#include "automation/behaviours/revive.h"

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/char.h"

namespace game::revive {
namespace {

class Revive final : public AutomationBehaviour {
 public:
  // The switch is tested here and not in revive::step(), which acts for whoever calls it.
  bool due(int64_t now) const override {
    const State& s = state();
    return s.autoRevive && now - s.lastReviveTime > 999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::Revive;
  }
  void step(int64_t now) override {
    revive::step();
    // Stamped even when the player was alive and nothing was sent, so the state is looked at once
    // a second rather than on every tick.
    state().lastReviveTime = now;
  }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

void step() {
  // One of the three conditions is enough, so a paralysed player with hp left also sends the
  // request.
  const Char& p = Char::player();
  if (p.hp < 1 || p.paralysed || p.status == Char::kDead) Requests::instance().reviveInPlace();
}

}  // namespace game::revive

namespace game::behaviours {

AutomationBehaviour& revive() {
  static revive::Revive behaviour;
  return behaviour;
}

}  // namespace game::behaviours
