// The automatic stat raising: the panel's choice of stat and owner, then a prompt for the
// value to reach; raised once a second until it is reached.
#include <string>
#include <string_view>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/platform_services.h"
#include "ui/panel/panel.h"

namespace game::behaviours {
namespace {

// The panel sends "stat-owner".
void statRaiseInput(const ActionParam& param) {
  const std::optional<std::string> text = paramText(param);
  if (!text) return;
  const std::size_t dash = text->find('-');
  const std::string_view all(*text);
  const std::string_view before = all.substr(0, dash);
  const std::string_view after =
      dash == std::string::npos ? std::string_view{} : all.substr(dash + 1);
  ModController::State& s = ModController::state();
  s.raiseStatIndex = PlatformServices::parseInteger(before).value_or(0);
  s.raiseStatOwner = PlatformServices::parseInteger(after).value_or(0);
  Panel::main().hide();
  ModController::openNumberInput("Tăng đến mức", "VD: 220000");
}

class RaiseStat final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const ModController::State& s = ModController::state();
    return s.raiseStatIndex != -1 && s.raiseStatTarget > 0 && now - s.lastRaiseTime > 999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::RaiseStat;
  }
  void step(int64_t) override { ModController::raiseStatStep(); }

  bool perform(int action, const ActionParam& param) override {
    if (action != ModController::kStatRaiseInput) return false;
    statRaiseInput(param);
    return true;
  }
};

}  // namespace

AutomationBehaviour& raiseStat() {
  static RaiseStat behaviour;
  return behaviour;
}

}  // namespace game::behaviours
