// The repeated purchase of one shop item.
#include "automation/behaviours/auto_buy.h"

#include <string>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"
#include "world/items/item_template.h"

namespace game::autobuy {
namespace {

class AutoBuy final : public AutomationBehaviour {
 public:
  bool due(int64_t now) const override {
    const State& s = state();
    // The second tab buys at half the pace. The comparison is strict: after a purchase at 1000 the
    // first tab is due at 1101, the second at 1201.
    const int64_t gap = Tab::current().isSecond() ? 200 : 100;
    return s.autoBuyItem && now - s.lastBuyTime > gap;
  }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::AutoBuy;
  }
  void step(int64_t) override { autobuy::step(); }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

void step() {
  State& s = state();
  if (!s.autoBuyItem) return;
  // The run ends one step after its last purchase: with both counts at 20, steps 1 to 20 buy, and
  // step 21 reports the total, drops the item so that due() turns false, and refills the counter
  // for the next run.
  if (s.buysLeft < 1) {
    // A reference into autoBuyItem, so the message must be built before the reset.
    const auto& tmpl = s.autoBuyItem->itemTemplate;
    GameScreen::addInfoLine(kBoughtText + std::to_string(s.buyRepeat) + " " +
                            (tmpl ? tmpl->name : std::string()));
    s.autoBuyItem.reset();
    s.buysLeft = s.buyRepeat;
    return;
  }
  Requests::instance().buyItem(3, s.autoBuyItem->templateId(), 0);
  s.lastBuyTime = PlatformServices::nowMillis();
  --s.buysLeft;
}

}  // namespace game::autobuy

namespace game::behaviours {

AutomationBehaviour& autoBuy() {
  static autobuy::AutoBuy behaviour;
  return behaviour;
}

}  // namespace game::behaviours
