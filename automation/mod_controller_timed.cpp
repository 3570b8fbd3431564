// The repeated purchase and the stat raising: steps of the hub's driver.
#include <cstdint>
#include <memory>
#include <string>

#include "automation/mod_controller.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/items/item_template.h"

namespace game {

// Sends at most one purchase per call. With buyRepeat at 3, three calls send requests and the
// fourth reports the end and disarms. buysLeft counts requests sent, not purchases the server
// confirmed.
void ModController::autoBuyStep() {
  State& s = state();
  if (!s.autoBuyItem) return;
  if (s.buysLeft < 1) {
    // This refers into the item itself, so the name must be read before the reset below lets the
    // item go.
    const auto& tmpl = s.autoBuyItem->itemTemplate;
    GameScreen::addInfoLine(kBoughtText + std::to_string(s.buyRepeat) + " " +
                            (tmpl ? tmpl->name : std::string()));
    s.autoBuyItem.reset();
    // Refilled so that the next item armed starts with a full count.
    s.buysLeft = s.buyRepeat;
    return;
  }
  Requests::instance().buyItem(3, s.autoBuyItem->templateId(), 0);
  s.lastBuyTime = PlatformServices::nowMillis();
  --s.buysLeft;
}

// Sends one request per call until the base value reaches the target: with a target of 1000, 900
// asks again and 1000 ends it.
void ModController::raiseStatStep() {
  State& s = state();
  Char& owner = s.raiseStatOwner == 16   ? Char::player()
                : s.raiseStatOwner == 18 ? Char::disciple()
                                         : Char::secondDisciple();
  int64_t value = 0;
  switch (s.raiseStatIndex) {
    case 0:
      value = owner.baseHp;
      break;
    case 1:
      value = owner.baseKi;
      break;
    case 2:
      value = owner.baseDamage;
      break;
    case 3:
      value = owner.baseArmor;
      break;
    case 4:
      value = owner.baseCritical;
      break;
    // Also catches the -1 that a finished raise leaves, so a further call neither sends nor
    // announces anything.
    default:
      // Not a stat of the request: nothing to raise.
      s.raiseStatIndex = -1;
      s.raiseStatTarget = 0;
      return;
  }
  if (value >= s.raiseStatTarget) {
    s.raiseStatIndex = -1;
    s.raiseStatTarget = 0;
    GameScreen::addInfoLine(kStatReachedText);
  } else {
    Requests::instance().increaseStat(s.raiseStatOwner, s.raiseStatIndex, 100);
  }
  s.lastRaiseTime = PlatformServices::nowMillis();
}

}  // namespace game
