// The beans: the player eats below its hit-point or KI share, and feeds its disciple; both
// wait on lastBeanTime, the player's step first. The player's shares are stored.
#include "automation/behaviours/beans.h"

#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/int32.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"

namespace game::beans {
namespace {

// value x percent / 100 on 64 bits, the division last; a huge server value saturates.
int64_t shareOf(int64_t value, int64_t percent) {
  // Dividing last keeps small values exact: 50 x 30 / 100 is 15, while 50 / 100 first would
  // already be 0.
  return int32::scaleSaturated64(value, percent, 100);
}

// GameScreen::useBean keeps its own ten-second gate: only an eat it really made counts.
bool eatBean() {
  // useBean()'s own time stamp shows whether it ate: an unchanged beanUseTime means that the call
  // was refused.
  const int64_t before = GameScreen::state().beanUseTime;
  GameScreen::useBean();
  return GameScreen::state().beanUseTime != before;
}

using hubmenu::entry;
using hubmenu::onOff;

// The two shares sit in the hub's State and are stored as fields 4 and 5 of its record. The on/off
// switch sits in beans::State and is not in the field list, so neither saving nor clearSettings()
// touches it.
class PlayerBeans final : public StateSettingsBehaviour {
 public:
  PlayerBeans()
      : StateSettingsBehaviour({}, {{4, &ModController::State::beanHpPercent},
                                    {5, &ModController::State::beanMpPercent}}) {}

  bool due(int64_t now) const override {
    const State& s = state();
    return s.autoBeans && now - s.lastBeanTime > 999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::PlayerBeans;
  }
  void step(int64_t) override { playerStep(); }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Beans) return;
    const ModController::State& s = ModController::state();
    rows.push_back({10, entry(std::string("Tự động ăn đậu ") + onOff(state().autoBeans),
                              ModController::kAutoBeans)});
    rows.push_back({20, entry("Ăn đậu dưới " + std::to_string(s.beanHpPercent) + "% HP",
                              ModController::kBeanHpInput)});
    rows.push_back({30, entry("Ăn đậu dưới " + std::to_string(s.beanMpPercent) + "% MP",
                              ModController::kBeanMpInput)});
  }
  bool perform(int action, const ActionParam&) override {
    switch (action) {
      case ModController::kAutoBeans:
        hubmenu::flip(state().autoBeans, "Tự động ăn đậu ");
        return true;
      // The two input actions only open the number input; the share itself is not changed here.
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
};

class DiscipleBeans final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const State& s = state();
    // The stamp is shared with the player's step, which runs earlier in the same frame. If the
    // player has just eaten, the difference is about 0 and the disciple waits until 3000 ms have
    // passed since that bean.
    return s.beanForDisciple && now - s.lastBeanTime > 2999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::DiscipleBeans;
  }
  void step(int64_t) override { discipleStep(); }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Beans) return;
    rows.push_back({40, entry(std::string("Buff đậu cho đệ ") + onOff(state().beanForDisciple),
                              ModController::kBeanForDisciple)});
  }
  bool perform(int action, const ActionParam&) override {
    if (action != ModController::kBeanForDisciple) return false;
    hubmenu::flip(state().beanForDisciple, "Buff đậu cho đệ ");
    return true;
  }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

void playerStep() {
  const ModController::State& hub = ModController::state();
  State& s = state();
  const Char& p = Char::player();
  if (p.deathPending) return;
  // Either share is enough, and the limit itself does not count as low: with 1000 maximum hit
  // points and 20 percent the player eats at 199 but not at 200. A share of 0 percent turns that
  // half of the test off for values that are not negative.
  const bool low = p.hp < shareOf(p.maxHp, hub.beanHpPercent) ||
                   p.currentKi < shareOf(p.maxKi, hub.beanMpPercent);
  // Only a bean really eaten moves the stamp. After a refused one the step stays due and tries
  // again in the next frame.
  if (low && eatBean()) s.lastBeanTime = PlatformServices::nowMillis();
}

void discipleStep() {
  State& s = state();
  // Switching off here also makes due() false, so the message is shown once and not in every
  // frame.
  if (!Char::player().hasDisciple) {
    s.beanForDisciple = false;
    GameScreen::addInfoLine(kNoDiscipleText);
    return;
  }
  if (!ModController::state().showDiscipleInfo) Requests::instance().requestDiscipleInfo();
  const Char& d = Char::disciple();
  if (d.deathPending) return;
  // Stamina counts as low at the limit itself, hit points and KI only below it: with maximums of
  // 1000 the share is 300, so stamina 300 asks for a bean while 300 hit points do not.
  const bool low = shareOf(d.maxStamina, kDiscipleBeanPercent) >= d.stamina ||
                   d.hp < shareOf(d.maxHp, kDiscipleBeanPercent) ||
                   d.currentKi < shareOf(d.maxKi, kDiscipleBeanPercent);
  // The stamp holds back the player's step too, for its shorter wait of 1000 ms.
  if (low && eatBean()) s.lastBeanTime = PlatformServices::nowMillis();
}

}  // namespace game::beans

namespace game::behaviours {

AutomationBehaviour& playerBeans() {
  static beans::PlayerBeans behaviour;
  return behaviour;
}

AutomationBehaviour& discipleBeans() {
  static beans::DiscipleBeans behaviour;
  return behaviour;
}

}  // namespace game::behaviours
