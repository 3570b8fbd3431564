// The automatic stat raising: the panel's choice of stat and owner, then a prompt for the
// value to reach; raised once a second until it is reached.
#include "automation/behaviours/raise_stat.h"

#include <string>
#include <string_view>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace game::raisestat {
namespace {

// The panel sends "stat-owner".
void statRaiseInput(const ActionParam& param) {
  // With the text "1-16" the stat becomes 1 and the owner 16. A part that does not parse becomes
  // 0, which means HP for the stat and, in step(), the second disciple for the owner.
  const std::optional<std::string> text = paramText(param);
  if (!text) return;
  const std::size_t dash = text->find('-');
  const std::string_view all(*text);
  const std::string_view before = all.substr(0, dash);
  // The test for npos is needed because npos + 1 wraps to 0, and substr(0) would then hand the
  // whole text over as the owner too.
  const std::string_view after =
      dash == std::string::npos ? std::string_view{} : all.substr(dash + 1);
  State& s = state();
  // Stored before the prompt opens, because setTarget() gets only the typed number and takes the
  // stat from here.
  s.raiseStatIndex = PlatformServices::parseInteger(before).value_or(0);
  s.raiseStatOwner = PlatformServices::parseInteger(after).value_or(0);
  Panel::main().hide();
  ModController::openNumberInput("Tăng đến mức", "VD: 220000");
}

// The base value of the chosen stat; none for an index the request does not know.
std::optional<int64_t> statValue(const Char& owner, int32_t index) {
  // The cases follow the order of statNames, so an index must mean the same stat in both. An empty
  // result differs from a base value of 0, which is a valid stat still to be raised.
  switch (index) {
    case 0:
      return owner.baseHp;
    case 1:
      return owner.baseKi;
    case 2:
      return owner.baseDamage;
    case 3:
      return owner.baseArmor;
    case 4:
      return owner.baseCritical;
    default:
      return std::nullopt;
  }
}

class RaiseStat final : public AutomationBehaviour {
 public:
  // Choosing a stat sets only the index; the target, 0 at first, holds the raising back until the
  // prompt is answered. With lastRaiseTime at 0 the first step is due at once, later ones after at
  // least 1000 ms.
  bool due(int64_t now) const override {
    const State& s = state();
    return s.raiseStatIndex != -1 && s.raiseStatTarget > 0 && now - s.lastRaiseTime > 999;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::RaiseStat;
  }
  void step(int64_t) override { raisestat::step(); }

  bool perform(int action, const ActionParam& param) override {
    if (action != ModController::kStatRaiseInput) return false;
    statRaiseInput(param);
    return true;
  }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

// The answer "220000" with index 0 stores the target 220000 and announces HP. A refused answer
// leaves the index and the target as they were.
void setTarget(const std::string& text) {
  State& s = state();
  const std::optional<int32_t> v = PlatformServices::parseInteger(text);
  const int32_t index = s.raiseStatIndex;
  // The range check on the index also guards the statNames lookup below, which does no checking of
  // its own.
  if (!v || *v <= 0 || index < 0 || index >= static_cast<int32_t>(statNames.size())) {
    GameScreen::addInfoLine("Có lỗi xảy ra (100)");
    return;
  }
  s.raiseStatTarget = *v;
  GameScreen::addInfoLine(std::string("Tự động tăng ") +
                          statNames[static_cast<std::size_t>(index)] + " đến " +
                          std::to_string(*v));
}

void step() {
  State& s = state();
  const Char& owner = s.raiseStatOwner == 16   ? Char::player()
                      : s.raiseStatOwner == 18 ? Char::disciple()
                                               : Char::secondDisciple();
  const std::optional<int64_t> value = statValue(owner, s.raiseStatIndex);
  if (!value) {
    // Not a stat of the request: nothing to raise.
    s.raiseStatIndex = -1;
    // A target of 0 together with index -1 makes due() false, so this early return needs no new
    // lastRaiseTime.
    s.raiseStatTarget = 0;
    return;
  }
  if (*value >= s.raiseStatTarget) {
    s.raiseStatIndex = -1;
    s.raiseStatTarget = 0;
    GameScreen::addInfoLine(kStatReachedText);
  } else {
    // The same 100 is sent whatever the gap: a base of 219,950 with the target 220,000 still asks
    // for 100. The base value is compared again at the next step.
    Requests::instance().increaseStat(s.raiseStatOwner, s.raiseStatIndex, 100);
  }
  s.lastRaiseTime = PlatformServices::nowMillis();
}

// Also puts the owner back to the player, which the endings inside step() do not do.
void stop() {
  State& s = state();
  s.raiseStatIndex = -1;
  s.raiseStatTarget = 0;
  s.raiseStatOwner = 16;
}

}  // namespace game::raisestat

namespace game::behaviours {

AutomationBehaviour& raiseStat() {
  static raisestat::RaiseStat behaviour;
  return behaviour;
}

}  // namespace game::behaviours
