// The beans: the player eats below its hit-point or KI share, and feeds its disciple; both
// wait on lastBeanTime, the player's step first. The player's shares are stored.
#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"

namespace game::behaviours {
namespace {

using hubmenu::entry;
using hubmenu::onOff;

class PlayerBeans final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const ModController::State& s = ModController::state();
    return s.autoBeans && now - s.lastBeanTime > 999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::PlayerBeans;
  }
  void step(int64_t) override { ModController::playerBeanStep(); }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Beans) return;
    const ModController::State& s = ModController::state();
    rows.push_back({10, entry(std::string("Tự động ăn đậu ") + onOff(s.autoBeans),
                              ModController::kAutoBeans)});
    rows.push_back({20, entry("Ăn đậu dưới " + std::to_string(s.beanHpPercent) + "% HP",
                              ModController::kBeanHpInput)});
    rows.push_back({30, entry("Ăn đậu dưới " + std::to_string(s.beanMpPercent) + "% MP",
                              ModController::kBeanMpInput)});
  }
  bool perform(int action, const ActionParam&) override {
    switch (action) {
      case ModController::kAutoBeans:
        hubmenu::flip(ModController::state().autoBeans, "Tự động ăn đậu ");
        return true;
      case ModController::kBeanHpInput:
        ModController::openNumberInput("% HP", "VD: 20");
        return true;
      case ModController::kBeanMpInput:
        ModController::openNumberInput("% MP", "VD: 20");
        return true;
      default:
        return false;
    }
  }

  void save(SettingsRecord& record) const override {
    const ModController::State& s = ModController::state();
    record.setNumber(4, s.beanHpPercent);
    record.setNumber(5, s.beanMpPercent);
  }
  void load(const SettingsRecord& record) override {
    ModController::State& s = ModController::state();
    if (auto percent = record.number(4)) s.beanHpPercent = *percent;
    if (auto percent = record.number(5)) s.beanMpPercent = *percent;
  }
  void clearSettings() override {
    const ModController::State defaults;
    ModController::State& s = ModController::state();
    s.beanHpPercent = defaults.beanHpPercent;
    s.beanMpPercent = defaults.beanMpPercent;
  }
};

class DiscipleBeans final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const ModController::State& s = ModController::state();
    return s.beanForDisciple && now - s.lastBeanTime > 2999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::DiscipleBeans;
  }
  void step(int64_t) override { ModController::discipleBeanStep(); }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Beans) return;
    rows.push_back(
        {40, entry(std::string("Buff đậu cho đệ ") + onOff(ModController::state().beanForDisciple),
                   ModController::kBeanForDisciple)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kBeanForDisciple) return false;
    hubmenu::flip(ModController::state().beanForDisciple, "Buff đậu cho đệ ");
    return true;
  }
};

}  // namespace

AutomationBehaviour& playerBeans() {
  static PlayerBeans behaviour;
  return behaviour;
}

AutomationBehaviour& discipleBeans() {
  static DiscipleBeans behaviour;
  return behaviour;
}

}  // namespace game::behaviours
