// The bosses: their notices on the overlay (stored), lines drawn to them, the focus on the
// first unspared one every half second, and the travel to a boss's map that a notice offers.
#include "automation/behaviours/focus_boss.h"

#include <memory>
#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "automation/xmap/map_travel.h"
#include "core/platform_services.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/world.h"

namespace game::focusboss {
namespace {

using hubmenu::entry;
using hubmenu::flip;
using hubmenu::onOff;
using hubmenu::say;

// Handles the boss menu's switches, the trip to a boss's map and the repeated focus on a boss. The
// menu rows carry action numbers that perform turns into a flipped flag, a trip or a message.
// While the focus flag is on, due lets the driver's step through twice a second, and the free
// function step then scans the world's characters. The focus and line flags live in this file's
// per-tab state, while the notices flag belongs to the hub's state and is saved with the settings.
void travelToBoss(const ActionParam& param) {
  // An entry that carries no map text has nowhere to go.
  const std::optional<std::string> text = paramText(param);
  if (!text) return;
  const std::optional<int32_t> map = PlatformServices::parseInteger(*text);
  if (!map) {
    say("Địa điểm không hợp lệ!");
    return;
  }
  MapTravel::startTravel(*map);
  say("Di chuyển đến boss ở MAP " + std::to_string(*map));
}

class FocusBoss final : public StateSettingsBehaviour {
 public:
  FocusBoss() : StateSettingsBehaviour({{6, &ModController::State::bossNotices}}) {}

  bool due(int64_t now) const override {
    const State& s = state();
    // A gap of 499 ms is too short and 500 ms is enough.
    return s.focusBoss && now - s.lastFocusTime > 499;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::FocusBoss;
  }
  void step(int64_t now) override {
    // The qualifier is needed: inside the class a plain step() would find the member, which takes
    // a time, and would not compile.
    focusboss::step();
    state().lastFocusTime = now;
  }

  void addRows(HubMenu menu, std::vector<HubMenuRow>& rows) const override {
    if (menu != HubMenu::Boss) return;
    const ModController::State& hub = ModController::state();
    const State& s = state();
    rows.push_back({10, entry(std::string("Thông báo BOSS ") + onOff(hub.bossNotices),
                              ModController::kBossNotices)});
    rows.push_back(
        {20, entry(s.drawBossLines ? "Kẻ đường tới BOSS [Bật]" : "Đường kẻ tới BOSS [Tắt]",
                   ModController::kBossLines)});
    rows.push_back(
        {30, entry(std::string("Focus BOSS ") + onOff(s.focusBoss), ModController::kFocusBoss)});
  }
  bool perform(int action, const ActionParam& param) override {
    State& s = state();
    switch (action) {
      case ModController::kTravelToBoss:
        travelToBoss(param);
        return true;
      // Nothing has to be undone here, since the trip starts only with kTravelToBoss.
      case ModController::kCancelBossTravel:
        say("Đã huỷ di chuyển đến Boss");
        return true;
      case ModController::kBossNotices:
        flip(ModController::state().bossNotices, "Thông báo BOSS ");
        // Saved at once because this flag is a stored setting; the two switches below are flipped
        // without a save.
        ModController::saveSettings();
        return true;
      case ModController::kBossLines:
        flip(s.drawBossLines, "Kẻ đường tới BOSS ");
        return true;
      case ModController::kFocusBoss:
        flip(s.focusBoss, "Focus BOSS ");
        return true;
      default:
        return false;
    }
  }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

void step() {
  Char& p = Char::player();
  for (const std::shared_ptr<Char>& c : World::instance().characters) {
    // Empty slots are passed over, and a boss must have both a negative id and the boss kind, so a
    // character with id 0 or more is never picked.
    if (!c || c->charId >= 0 || c->pkType != kBossKind) continue;
    // A case-sensitive match on the UTF-8 bytes at the start of the name: "Đại" is spared, "đại"
    // is not.
    if (c->name.starts_with(kSparedMark)) continue;
    // The first match in list order wins, not the nearest. When none matches, the loop ends and
    // the player's present focus stays as it was.
    p.setFocus(c);
    return;
  }
}

}  // namespace game::focusboss

namespace game::behaviours {

AutomationBehaviour& focusBoss() {
  static focusboss::FocusBoss behaviour;
  return behaviour;
}

}  // namespace game::behaviours
