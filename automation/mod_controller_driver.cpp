#include <cstdint>

#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "automation/xmap/map_travel_walker.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/map/tile_map.h"

namespace game {
namespace {

void announce(const ModController::DriverWatch& watch, ModController::DriverStep step) {
  if (watch.onStep) watch.onStep(step);
}

}  // namespace

ModController::DriverWatch& ModController::driverWatch() {
  return Tab::current().get<DriverWatch>();
}

// Each step reads the hub's fields afresh: an earlier step may have moved a time stamp that a
// later one shares (both bean steps wait on lastBeanTime).
void ModController::update() {
  using Step = DriverStep;
  State& s = state();
  const DriverWatch& w = driverWatch();
  const int64_t now = PlatformServices::nowMillis();
  const int64_t buyGap = Tab::current().isSecond() ? 200 : 100;

  announce(w, Step::ButtonTouches);
  handleButtonTouches();

  if (s.intrinsicTargetPercent != -1 && now - s.intrinsicStepTime > 500) {
    announce(w, Step::IntrinsicCycle);
    stepIntrinsicCycle();
  }
  if (s.autoBuyItem && now - s.lastBuyTime > buyGap) {
    announce(w, Step::AutoBuy);
    autoBuyStep();
  }
  if (s.raiseStatIndex != -1 && s.raiseStatTarget > 0 && now - s.lastRaiseTime > 999) {
    announce(w, Step::RaiseStat);
    raiseStatStep();
  }

  const TrainingSettings::State& training = TrainingSettings::state();
  const Char& player = Char::player();
  if (training.returnMap != -1 && training.returnZone != -1 && now - s.lastGobackTime > 2999 &&
      (player.hp < 1 || player.status == Char::kDead)) {
    announce(w, Step::ReturnToSpot);
    s.lastGobackTime = now;
    MapTravelWalker::cancelTravel();
    Requests::instance().returnTownAfterDeath();
    TrainingSettings::returnToSpotTask();
  }

  if (s.autoBeans && now - s.lastBeanTime > 999) {
    announce(w, Step::PlayerBeans);
    playerBeanStep();
  }
  if (s.beanForDisciple && now - s.lastBeanTime > 2999) {
    announce(w, Step::DiscipleBeans);
    discipleBeanStep();
  }

  s.crystallizeStars = -1;
  if (s.autoCrystallize && s.crystallizeItem) {
    if (const Item* inBag = bagItemAt(s.crystallizeItem->index))
      s.crystallizeStars = itemStars(*inBag);
  }
  // The crystallization's own machine, which pauses and times its waits itself.
  crystallizeLoop();

  if (s.autoChat && now - s.lastAutoChatTime > 3999) {
    announce(w, Step::AutoChat);
    sendAutoChat();
    s.lastAutoChatTime = now;
  }
  if (s.autoWorldChat && now - s.lastWorldChatTime > 29999) {
    announce(w, Step::WorldChat);
    sendAutoWorldChat();
    s.lastWorldChatTime = now;
  }

  // Nobody attacks on the home maps, so neither items nor the zone list are needed there.
  if (!TileMap::isHomeMap(TileMap::state().mapId) && now - s.lastSecondTick > 999) {
    announce(w, Step::AutoItem);
    autoItemStep();
    if (s.autoZoneUpdate) {
      announce(w, Step::ZoneList);
      Requests::instance().requestZoneList();
    }
    s.lastSecondTick = now;
  }

  if (s.autoWheel && now - s.lastWheelTick > 1000) {
    announce(w, Step::Wheel);
    autoWheelStep();
    s.lastWheelTick = now;
  }
  if (s.autoRevive && now - s.lastReviveTime > 999) {
    announce(w, Step::Revive);
    autoReviveStep();
    s.lastReviveTime = now;
  }
  if (s.focusBoss && now - s.lastFocusTime > 499) {
    announce(w, Step::FocusBoss);
    focusBossStep();
    s.lastFocusTime = now;
  }
  if (s.autoAttack) {
    announce(w, Step::AutoAttack);
    autoAttackStep();
  }

  announce(w, Step::Ticker);
  stepTicker();
}

}  // namespace game
