// The automatic crystallization: a state machine of the main thread that the driver steps every
// frame while the switch is on. Each wait for the server has a time-out, after which the
// feature switches itself off rather than asking a silent server forever.
#include <cstdint>
#include <optional>
#include <vector>

#include "automation/mod_controller.h"
#include "automation/timed_menu.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/map/tile_map.h"

namespace game {
namespace {

using Phase = ModController::State::CrystallizePhase;

void endPass(ModController::State& s, int64_t now) {
  s.crystallizePhase = Phase::Pass;
  s.crystallizeWakeTime = now + ModController::kCrystallizePassMillis;
}

void switchOff(ModController::State& s, const char* text) {
  s.autoCrystallize = false;
  s.crystallizePhase = Phase::Pass;
  s.crystallizeWakeTime = 0;
  if (text) GameScreen::addInfoLine(text);
}

void sendCombine() {
  std::vector<std::optional<int32_t>> items;
  const Panel& panel = Panel::main();
  for (int i = 0; i < panel.combineList.count(); ++i)
    if (const auto& item = panel.combineList.get(i)) items.emplace_back(item->index);
  Requests::instance().combine(1, items);
}

void awaitMenu(ModController::State& s, int64_t now);
void sellGoldUntilRich(ModController::State& s, int64_t now);

// One pass of the loop: where the player is, what the item has reached and how much gold is
// left decide the pass.
void pass(ModController::State& s, int64_t now) {
  if (TileMap::state().mapId != ModController::kCrystallizeMap) {
    s.crystallizeStatus = 0;
    endPass(s, now);
    return;
  }
  if (s.crystallizeItem && s.crystallizeStars >= s.crystallizeTargetStars &&
      s.crystallizeStars >= 0 && s.crystallizeTargetStars > 0) {
    s.crystallizeItem.reset();
    s.crystallizeStatus = 2;
    s.crystallizeTargetStars = -1;
    endPass(s, now);
    return;
  }
  if (Char::player().gold > ModController::kCrystallizeGold) {
    ModController::approachNpc(ModController::kCrystallizeNpc);
    if (s.crystallizeItem && s.crystallizeTargetStars > 0) {
      s.crystallizeStatus = 1;
      s.crystallizePhase = Phase::AwaitMenu;
      s.crystallizeWaitSince = now;
      awaitMenu(s, now);
      return;
    }
    endPass(s, now);
    return;
  }
  if (s.crystallizeItem) {
    s.crystallizeStatus = 3;
    s.crystallizePhase = Phase::Selling;
    s.crystallizeWaitSince = now;
    s.crystallizeSellGold = -1;
    sellGoldUntilRich(s, now);
    return;
  }
  endPass(s, now);
}

// Until the server's confirmation menu is up, the combine goes out every 100 ms.
void awaitMenu(ModController::State& s, int64_t now) {
  if (timedmenu::shown()) {
    timedmenu::choose(0);
    endPass(s, now);
    return;
  }
  if (now - s.crystallizeWaitSince > ModController::kCrystallizeReplyTimeoutMillis) {
    switchOff(s, ModController::kCrystallizeSilentText);
    return;
  }
  sendCombine();
  s.crystallizeWakeTime = now + ModController::kCombineRetryMillis;
}

// Gold bars are used one every 200 ms until the gold is enough for many more upgrades.
void sellGoldUntilRich(ModController::State& s, int64_t now) {
  const Char& player = Char::player();
  if (player.gold >= ModController::kSellGoldUntil) {
    endPass(s, now);
    return;
  }
  const int32_t bar = ModController::bagIndexOfTemplate(ModController::kGoldBarTemplate);
  if (bar < 0) {
    switchOff(s, nullptr);
    return;
  }
  // A used bar raises the gold: gold that stays put means the server does not answer.
  if (player.gold != s.crystallizeSellGold) {
    s.crystallizeSellGold = player.gold;
    s.crystallizeWaitSince = now;
  } else if (now - s.crystallizeWaitSince > ModController::kCrystallizeReplyTimeoutMillis) {
    switchOff(s, ModController::kCrystallizeSilentText);
    return;
  }
  Requests::instance().useItem(0, 1, bar, -1, player.status);
  s.crystallizeWakeTime = now + ModController::kGoldBarMillis;
}

}  // namespace

void ModController::crystallizeLoop() {
  State& s = state();
  if (!s.autoCrystallize) {
    s.crystallizePhase = Phase::Pass;
    s.crystallizeWakeTime = 0;
    return;
  }
  const int64_t now = PlatformServices::nowMillis();
  if (now < s.crystallizeWakeTime) return;
  switch (s.crystallizePhase) {
    case Phase::Pass:
      pass(s, now);
      break;
    case Phase::AwaitMenu:
      awaitMenu(s, now);
      break;
    case Phase::Selling:
      sellGoldUntilRich(s, now);
      break;
  }
}

}  // namespace game
