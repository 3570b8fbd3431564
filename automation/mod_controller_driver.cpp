#include <cstdint>
#include <optional>

#include "automation/behaviour.h"
#include "automation/mod_controller.h"
#include "core/platform_services.h"
#include "tab/tab.h"

namespace game {
namespace {

void announce(const ModController::DriverWatch& watch, ModController::DriverStep step) {
  if (watch.onStep) watch.onStep(step);
}

}  // namespace

ModController::DriverWatch& ModController::driverWatch() {
  return Tab::current().get<DriverWatch>();
}

// The behaviours in their fixed order; each is asked whether it is due only after the earlier
// ones have stepped, since an earlier step may move a time stamp that a later one shares.
void ModController::update() {
  const DriverWatch& watch = driverWatch();
  const int64_t now = PlatformServices::nowMillis();
  for (AutomationBehaviour* behaviour : hubBehaviours()) {
    if (!behaviour->due(now)) continue;
    if (const std::optional<DriverStep> step = behaviour->driverStep()) announce(watch, *step);
    behaviour->step(now);
  }
}

}  // namespace game
