// The automatic crystallization: a state machine of the main thread that the driver steps every
// frame while the switch is on. Each wait for the server has a time-out, after which the
// feature switches itself off rather than asking a silent server forever.
#include "automation/behaviours/crystallization.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "automation/timed_menu.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/map/tile_map.h"

namespace game::crystallize {
namespace {

void endPass(int64_t now) {
  State& m = state();
  m.crystallizePhase = Phase::Pass;
  m.crystallizeWakeTime = now + kCrystallizePassMillis;
}

void switchOff(ModController::State& s, const char* text) {
  State& m = state();
  s.autoCrystallize = false;
  m.crystallizePhase = Phase::Pass;
  m.crystallizeWakeTime = 0;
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
  State& m = state();
  if (TileMap::state().mapId != kCrystallizeMap) {
    s.crystallizeStatus = 0;
    endPass(now);
    return;
  }
  if (s.crystallizeItem && s.crystallizeStars >= s.crystallizeTargetStars &&
      s.crystallizeStars >= 0 && s.crystallizeTargetStars > 0) {
    s.crystallizeItem.reset();
    s.crystallizeStatus = 2;
    s.crystallizeTargetStars = -1;
    endPass(now);
    return;
  }
  if (Char::player().gold > kCrystallizeGold) {
    ModController::approachNpc(kCrystallizeNpc);
    if (s.crystallizeItem && s.crystallizeTargetStars > 0) {
      s.crystallizeStatus = 1;
      m.crystallizePhase = Phase::AwaitMenu;
      m.crystallizeWaitSince = now;
      awaitMenu(s, now);
      return;
    }
    endPass(now);
    return;
  }
  if (s.crystallizeItem) {
    s.crystallizeStatus = 3;
    m.crystallizePhase = Phase::Selling;
    m.crystallizeWaitSince = now;
    m.crystallizeSellGold = -1;
    sellGoldUntilRich(s, now);
    return;
  }
  endPass(now);
}

// Until the server's confirmation menu is up, the combine goes out every 100 ms.
void awaitMenu(ModController::State& s, int64_t now) {
  State& m = state();
  if (timedmenu::shown()) {
    timedmenu::choose(0);
    endPass(now);
    return;
  }
  if (now - m.crystallizeWaitSince > kCrystallizeReplyTimeoutMillis) {
    switchOff(s, kCrystallizeSilentText);
    return;
  }
  sendCombine();
  m.crystallizeWakeTime = now + kCombineRetryMillis;
}

// Gold bars are used one every 200 ms until the gold is enough for many more upgrades.
void sellGoldUntilRich(ModController::State& s, int64_t now) {
  State& m = state();
  const Char& player = Char::player();
  if (player.gold >= kSellGoldUntil) {
    endPass(now);
    return;
  }
  const int32_t bar = ModController::bagIndexOfTemplate(kGoldBarTemplate);
  if (bar < 0) {
    switchOff(s, nullptr);
    return;
  }
  // A used bar raises the gold: gold that stays put means the server does not answer.
  if (player.gold != m.crystallizeSellGold) {
    m.crystallizeSellGold = player.gold;
    m.crystallizeWaitSince = now;
  } else if (now - m.crystallizeWaitSince > kCrystallizeReplyTimeoutMillis) {
    switchOff(s, kCrystallizeSilentText);
    return;
  }
  Requests::instance().useItem(0, 1, bar, -1, player.status);
  m.crystallizeWakeTime = now + kGoldBarMillis;
}

// It pauses and times its waits itself, so it runs every frame, unwatched.
class Crystallization final : public AutomationBehaviour {
 public:
  bool due(int64_t) const override { return true; }
  void step(int64_t) override {
    ModController::State& s = ModController::state();
    s.crystallizeStars = -1;
    if (s.autoCrystallize && s.crystallizeItem) {
      if (const Item* inBag = ModController::bagItemAt(s.crystallizeItem->index))
        s.crystallizeStars = ModController::itemStars(*inBag);
    }
    loop();
  }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

void loop() {
  ModController::State& s = ModController::state();
  State& m = state();
  if (!s.autoCrystallize) {
    m.crystallizePhase = Phase::Pass;
    m.crystallizeWakeTime = 0;
    return;
  }
  const int64_t now = PlatformServices::nowMillis();
  if (now < m.crystallizeWakeTime) return;
  switch (m.crystallizePhase) {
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

}  // namespace game::crystallize

namespace game::behaviours {

AutomationBehaviour& crystallization() {
  static crystallize::Crystallization behaviour;
  return behaviour;
}

}  // namespace game::behaviours
