// The return to the remembered spot after death: a task of the runner that goes through the
// phases of AutoTrainer::ReturnPhase, each a function below, sleeping on the tab's clock.
#include <memory>
#include <string>

#include "automation/auto_trainer.h"
#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "automation/xmap/map_travel.h"
#include "core/platform_services.h"
#include "core/task_runner.h"
#include "engine/log.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "world/bean_tree.h"
#include "world/char.h"
#include "world/items/map_item.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace game {
namespace {

using ReturnPhase = AutoTrainer::ReturnPhase;

// The select key that confirms the harvest's menu.
constexpr int kSelectKey = -5;

// What a phase leaves to the task: run on after its wait, end, or run the next phase at once.
enum class Then { Wait, End, NextNow };

// One run of a phase: the return's state, the spot's settings and the time of the run.
struct ReturnRun {
  AutoTrainer::State& s;
  TrainingSettings::State& t;
  int64_t now;

  Then sleep(ReturnPhase next, int64_t millis) {
    s.returnPhase = next;
    s.returnWakeAt = now + millis;
    return Then::Wait;
  }
  Then goOn(ReturnPhase next) {
    s.returnPhase = next;
    return Then::NextNow;
  }
  // The switch goes off with the spot: left on, the hub's menu would say "Bật" with nothing
  // armed, and the player's next tap would only turn it off.
  void forgetSpot() {
    t.returnMap = t.returnZone = -1;
    t.returnToSpot = false;
  }
  // A wait that outlasted its time-out: the spot is forgotten and the return ends.
  Then giveUp(const char* waitedFor) {
    engine::log::warning(std::string("the return to the spot gave up waiting for its ") +
                         waitedFor);
    forgetSpot();
    s.returnPhase = ReturnPhase::Idle;
    return Then::End;
  }
};

// The items lying on the home map now, in map order, to be walked to one by one.
Then collectItems(ReturnRun& r) {
  r.s.returnItems.clear();
  for (const std::shared_ptr<MapItem>& item : World::instance().mapItems)
    if (item) r.s.returnItems.emplace_back(item);
  r.s.returnItemIndex = 0;
  r.s.returnWakeAt = r.now;
  return r.goOn(ReturnPhase::ItemMove);
}

// On the home map a grown bean tree is harvested first, else the items come at once.
Then harvestBeansOrCollect(ReturnRun& r) {
  const std::shared_ptr<BeanTree> tree = World::instance().beanTree.lock();
  if (tree && !tree->upgrading && tree->beans > 0 &&
      TileMap::state().mapId == 21 + Char::player().race) {
    Requests::instance().requestBeans();
    return r.sleep(ReturnPhase::HarvestPress, 500);
  }
  return collectItems(r);
}

Then confirmHarvest(ReturnRun& r) {
  if (Canvas* canvas = Canvas::instanceOrNull()) canvas->keyPressedIn(kSelectKey);
  return r.sleep(ReturnPhase::HarvestDone, 1000);
}

// The item while it still lies on the map. Another holder (the training's own pick queue) may
// keep an item alive that has left the map, so the map's list decides.
std::shared_ptr<MapItem> stillLying(const std::weak_ptr<MapItem>& weak) {
  std::shared_ptr<MapItem> item = weak.lock();
  if (!item) return nullptr;
  for (const std::shared_ptr<MapItem>& lying : World::instance().mapItems)
    if (lying == item) return item;
  return nullptr;
}

Then walkToNextItem(ReturnRun& r) {
  AutoTrainer::State& s = r.s;
  // An item that went away meanwhile is passed over.
  std::shared_ptr<MapItem> item;
  while (s.returnItemIndex < s.returnItems.size() &&
         !(item = stillLying(s.returnItems[s.returnItemIndex])))
    ++s.returnItemIndex;
  if (!item) return r.goOn(ReturnPhase::Travel);
  Char& p = Char::player();
  p.x = item->x;
  p.sendCharMove();
  return r.sleep(ReturnPhase::ItemPick, 1000);
}

Then pickItemWalkedTo(ReturnRun& r) {
  AutoTrainer::State& s = r.s;
  if (const std::shared_ptr<MapItem> item = stillLying(s.returnItems[s.returnItemIndex]))
    Requests::instance().pickItem(item->mapItemId);
  ++s.returnItemIndex;
  return r.sleep(ReturnPhase::ItemMove, 1000);
}

Then travelToSpotsMap(ReturnRun& r) {
  r.s.returnItems.clear();
  MapTravel::startTravel(r.t.returnMap);
  r.s.returnWaitStart = r.now;
  return r.goOn(ReturnPhase::AwaitMap);
}

Then awaitSpotsMap(ReturnRun& r) {
  if (r.t.returnMap != -1 && TileMap::state().mapId != r.t.returnMap) {
    if (r.now - r.s.returnWaitStart > AutoTrainer::kArrivalTimeoutMillis) return r.giveUp("map");
    r.s.returnWakeAt = r.now + 200;
    return Then::Wait;
  }
  r.s.returnWaitStart = r.now;
  return r.goOn(ReturnPhase::AwaitZone);
}

// Once in the zone the spot is spent: the return runs once per arming by the hub.
Then awaitSpotsZone(ReturnRun& r) {
  if (r.t.returnZone != -1 && TileMap::state().zoneId != r.t.returnZone) {
    if (r.now - r.s.returnWaitStart > AutoTrainer::kZoneTimeoutMillis) return r.giveUp("zone");
    return r.sleep(ReturnPhase::ZoneRequest, 1000);
  }
  r.forgetSpot();
  return r.sleep(ReturnPhase::Settle, 2000);
}

Then requestSpotsZone(ReturnRun& r) {
  Requests::instance().changeZone(r.t.returnZone);
  return r.goOn(ReturnPhase::AwaitZone);
}

Then stepOntoSpot(ReturnRun& r) {
  ModController::stepMoveTo(r.t.returnX, r.t.returnY);
  World::instance().fight.autoFightArmed = true;
  r.s.returnPhase = ReturnPhase::Idle;
  return Then::End;
}

Then runPhase(ReturnRun& r) {
  switch (r.s.returnPhase) {
    case ReturnPhase::Idle:
      return Then::End;
    case ReturnPhase::Start:
      return harvestBeansOrCollect(r);
    case ReturnPhase::HarvestPress:
      return confirmHarvest(r);
    case ReturnPhase::HarvestDone:
      return collectItems(r);
    case ReturnPhase::ItemMove:
      return walkToNextItem(r);
    case ReturnPhase::ItemPick:
      return pickItemWalkedTo(r);
    case ReturnPhase::Travel:
      return travelToSpotsMap(r);
    case ReturnPhase::AwaitMap:
      return awaitSpotsMap(r);
    case ReturnPhase::AwaitZone:
      return awaitSpotsZone(r);
    case ReturnPhase::ZoneRequest:
      return requestSpotsZone(r);
    case ReturnPhase::Settle:
      return stepOntoSpot(r);
  }
  return Then::End;
}

}  // namespace

void AutoTrainer::startReturnToSpot() {
  State& s = state();
  // A second start while one runs would send every request twice.
  if (s.returnPhase != ReturnPhase::Idle) return;
  s.returnPhase = ReturnPhase::Start;
  s.returnWakeAt = PlatformServices::nowMillis() + 5000;
  Tab* tab = &Tab::current();
  std::weak_ptr<const bool> alive = s.alive;
  TaskRunner::getRunner().run([tab, alive]() {
    if (alive.expired()) return false;
    TabScope scope(*tab);
    return returnStep();
  });
}

bool AutoTrainer::returnStep() {
  // A phase that hands on at once runs the next in the same call, so the return waits only
  // where a phase sleeps.
  for (;;) {
    State& s = state();
    const int64_t now = PlatformServices::nowMillis();
    if (s.returnPhase == ReturnPhase::Idle) return false;
    if (now < s.returnWakeAt) return true;
    ReturnRun run{s, TrainingSettings::state(), now};
    switch (runPhase(run)) {
      case Then::Wait:
        return true;
      case Then::End:
        return false;
      case Then::NextNow:
        break;
    }
  }
}

}  // namespace game
