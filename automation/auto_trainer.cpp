#include "automation/auto_trainer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>

#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "automation/xmap/map_travel.h"
#include "core/int32.h"
#include "core/platform_services.h"
#include "core/task_runner.h"
#include "core/util.h"
#include "engine/log.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "world/bean_tree.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/items/item_template.h"
#include "world/items/map_item.h"
#include "world/map/tile_map.h"
#include "world/monster_template.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kColumnStep = 24;
// The select key that confirms the harvest's menu.
constexpr int kSelectKey = -5;

bool isDead(const Char& p) { return p.status == Char::kDead || p.hp <= 0; }

bool hasFarReach() { return TimedEffect::hasTimedEffect(AutoTrainer::kFarReachEffect); }

// A new target further than this on either axis is jumped to before anything else.
bool farFrom(const Char& p, int x, int y, int yLimit) {
  return std::abs(x - p.x) > 19 || std::abs(y - p.y) >= yLimit;
}

// A new target: with the teleport on, the player jumps onto it when it is far and the step
// ends there (true); else the player stands on it at once and the step goes on.
bool reachNewTarget(Char& p, const TrainingSettings::State& t, int x, int y) {
  if (t.teleportToTarget) {
    if (farFrom(p, x, y, 20)) ModController::stepMoveTo(x, y);
    return true;
  }
  p.x = x;
  p.y = y;
  p.sendCharMove();
  return false;
}

bool lyingOnMap(const MapItem* item) {
  for (const std::shared_ptr<MapItem>& it : World::instance().mapItems)
    if (it.get() == item) return true;
  return false;
}

}  // namespace

AutoTrainer::State& AutoTrainer::state() { return Tab::current().get<State>(); }

bool AutoTrainer::isWaiting() {
  State& s = state();
  if (!s.waitActive) return false;
  if (PlatformServices::nowMillis() - s.waitStart < s.waitMillis) return true;
  s.waitActive = false;
  return false;
}

void AutoTrainer::waitFor(int64_t millis) {
  State& s = state();
  s.waitActive = true;
  s.waitStart = PlatformServices::nowMillis();
  s.waitMillis = millis;
}

void AutoTrainer::step() {
  if (isWaiting()) return;
  State& s = state();
  const TrainingSettings::State& t = TrainingSettings::state();
  const ModController::State& hub = ModController::state();
  Char& p = Char::player();
  if (isDead(p) && p.skillHeld) return;

  if (t.autoPick) {
    if (s.picking) {
      if (s.pickIndex < 0 || static_cast<std::size_t>(s.pickIndex) >= s.pickQueue.size()) {
        s.picking = false;
        waitFor(100);
        return;
      }
      const std::shared_ptr<MapItem>& item = s.pickQueue[static_cast<std::size_t>(s.pickIndex)];
      if (item && lyingOnMap(item.get())) {
        Requests::instance().pickItem(item->mapItemId);
        if (item->pickAttempts < INT32_MAX) ++item->pickAttempts;
      }
      waitFor(500);
      ++s.pickIndex;
      return;
    }
    s.pickQueue.clear();
    s.pickIndex = 0;
    for (const std::shared_ptr<MapItem>& item : World::instance().mapItems)
      if (item && pickKindOf(*item) != PickKind::CanNotPickItem) s.pickQueue.push_back(item);
    if (!s.pickQueue.empty()) {
      s.picking = true;
      return;
    }
  }

  const bool farReach = hasFarReach();

  if (!hub.slaughterMonsters) {
    if (!t.slaughterCharacters) return;
    if (p.channelling) {
      waitFor(100);
      return;
    }
    std::shared_ptr<Char> target = p.targetChar.lock();
    if (target && !canAttackCharacter(*target)) p.targetChar.reset();
    if (p.targetChar.expired()) {
      target = characterTarget();
      p.targetChar = target;
      if (!target) {
        waitFor(100);
        return;
      }
      if (reachNewTarget(p, t, target->x, target->y)) return;
    }
    target = p.targetChar.lock();
    if (!target) return;
    if (p.currentSkillFrames()) {
      waitFor(100);
      return;
    }
    const std::shared_ptr<Skill> skill = bestSkill();
    if (!skill || !isTrainingSkillReady(*skill)) {
      waitFor(100);
      return;
    }
    if (skill != p.currentSkill) GameScreen::selectSkill(skill, true);
    if (Util::distance(target->x, target->y, p.x, p.y) <= kStrikeDistance) {
      ModController::walkToTarget(target);
    } else if (t.teleportToTarget) {
      if (farFrom(p, target->x, target->y, 20)) ModController::stepMoveTo(target->x, target->y);
      return;
    } else {
      moveToward(target->x, target->y);
    }
    waitFor(100);
    return;
  }

  if (p.channelling) {
    waitFor(100);
    return;
  }
  std::shared_ptr<Monster> m = p.targetMonster.lock();
  if (m && !isValidMonster(*m)) {
    p.targetMonster.reset();
    m.reset();
  }
  bool approach = false;
  if (!m) {
    m = nearestMonster();
    p.targetMonster = m;
    if (farReach) {
      if (!m) {
        waitFor(100);
        return;
      }
      if (reachNewTarget(p, t, m->x, m->y)) return;
    } else if (!m) {
      m = fallbackMonster();
      if (!m) {
        waitFor(100);
        return;
      }
      p.setFocus(m);
      approach = true;
    }
  }

  if (!approach) {
    // The second tab lets a skill animation finish before choosing the next skill.
    if (Tab::current().isSecond() && p.currentSkillFrames()) {
      waitFor(100);
      return;
    }
    const std::shared_ptr<Skill> skill = bestSkill();
    if (!skill || !isTrainingSkillReady(*skill)) {
      waitFor(100);
      return;
    }
    m = p.targetMonster.lock();
    if (!m) {
      waitFor(100);
      return;
    }
    m->xTo = m->x;
    m->yTo = m->y;
    if (skill != p.currentSkill) GameScreen::selectSkill(skill, true);
    approach = Util::distance(m->x, m->y, p.x, p.y) > kStrikeDistance;
  }

  if (approach) {
    if (t.teleportToTarget) {
      if (farFrom(p, m->x, m->y, 20)) ModController::stepMoveTo(m->x, m->y);
      return;
    }
    moveToward(m->x, m->y);
    waitFor(100);
    return;
  }

  const std::shared_ptr<Monster> focused = p.targetMonster.lock();
  const std::shared_ptr<MonsterTemplate> kind = focused ? focused->monsterTemplate() : nullptr;
  if (canvasView::frameCounter() % 50 == 0 && kind && kind->moveType == 4)
    ModController::stepMoveTo(m->x, m->y + 1);
  const std::shared_ptr<Skill> selected = p.currentSkill;
  const std::shared_ptr<SkillTemplate> skillKind = selected ? selected->templ() : nullptr;
  if (skillKind && skillKind->kind == 1) {
    ModController::attackMonster(*m);
    ModController::markSkillUsed(*selected);
  } else if (skillKind && skillKind->kind == 3) {
    ModController::walkToTarget(m);
  }
  waitFor(100);
}

void AutoTrainer::moveToward(int x, int y) {
  Char& p = Char::player();
  if (TrainingSettings::state().crossTerrain) {
    auto [c, h] = highestGroundBetween(p.x, x);
    const bool standing = p.status == Char::kStand || p.status == Char::kRun;
    if (h >= y || (h >= p.y && standing)) {
      c = x;
      h = y;
    }
    x = c;
    y = h;
  }
  p.currentMove = MoveStep(x, y);
}

std::pair<int, int> AutoTrainer::highestGroundBetween(int fromX, int toX) {
  int c = -1;
  int h = TileMap::state().pixelHeight;
  if (toX == fromX) return {c, h};
  const int stepX = toX < fromX ? kColumnStep : -kColumnStep;
  for (int x = toX; toX < fromX ? x < fromX : x > fromX; x += stepX) {
    const int g = groundNear(x);
    if (g < h) {
      c = x;
      h = g;
    }
  }
  return {c, h};
}

int AutoTrainer::groundNear(int x) {
  const int py = Char::player().y;
  const int height = TileMap::state().pixelHeight;
  int best = -1;
  for (int y = kColumnStep; y < height; y += kColumnStep) {
    if (!TileMap::hasFlags(x, y, 2)) continue;
    // Rows come in rising y, so a tie keeps the smaller one.
    if (best == -1 || std::abs(y - py) < std::abs(best - py)) best = y;
  }
  return best;
}

// --- The choices.

PickKind AutoTrainer::pickKindOf(const MapItem& item) {
  const TrainingSettings::State& t = TrainingSettings::state();
  const Char& p = Char::player();
  if (item.ownerId != -1 && item.ownerId != p.charId && !t.pickAll) return PickKind::CanNotPickItem;
  if ((t.limitPickAttempts && item.pickAttempts > t.maxPickAttempts) || !passesItemFilter(item))
    return PickKind::CanNotPickItem;
  if (t.pickFar ||
      (std::abs(p.x - item.targetX) <= kNearItem && std::abs(p.y - item.targetY) <= kNearItem))
    return PickKind::PickItemNormal;
  if (hasFarReach()) return PickKind::PickItemTDLT;
  if (ModController::state().slaughterMonsters) return PickKind::PickItemTanSat;
  return PickKind::CanNotPickItem;
}

bool AutoTrainer::passesItemFilter(const MapItem& item) {
  // An item without a template cannot be named by the list: nothing excludes it.
  if (!item.itemTemplate) return true;
  const std::vector<int16_t>& excluded = TrainingSettings::state().excludedItemTemplates;
  return std::find(excluded.begin(), excluded.end(), item.itemTemplate->id) == excluded.end();
}

bool AutoTrainer::isValidMonster(const Monster& m) {
  if (m.status == Monster::kGone || m.status == Monster::kDying || m.hp < 1 || m.isPet)
    return false;
  if (TrainingSettings::state().avoidSuperMonsters && !hasFarReach() && m.eliteLevel != 0)
    return false;
  return passesMonsterLists(m);
}

bool AutoTrainer::passesMonsterLists(const Monster& m) {
  const std::vector<int>& list = ModController::state().slaughterList;
  if (!list.empty() && std::find(list.begin(), list.end(), m.templateId) == list.end())
    return false;
  return !m.isPet;
}

std::shared_ptr<Monster> AutoTrainer::nearestMonster() {
  const Char& p = Char::player();
  std::shared_ptr<Monster> best;
  int64_t bestDistance = 0;
  for (const std::shared_ptr<Monster>& m : World::instance().monsters) {
    if (!m || !isValidMonster(*m)) continue;
    // Squared in 64 bits: map coordinates are 32-bit and their squares would overflow.
    const int64_t dx = static_cast<int64_t>(m->x) - p.x;
    const int64_t dy = static_cast<int64_t>(m->y) - p.y;
    const int64_t d = dx * dx + dy * dy;
    if (!best || d < bestDistance) {
      best = m;
      bestDistance = d;
    }
  }
  return best;
}

bool AutoTrainer::isFallbackCandidate(const Monster& m) {
  if (m.isPet || !passesMonsterLists(m)) return false;
  if (!TrainingSettings::state().avoidSuperMonsters || hasFarReach() || m.eliteLevel == 0)
    return true;
  const std::shared_ptr<MonsterTemplate> kind = m.monsterTemplate();
  return kind && kind->baseHp <= 2999;
}

std::shared_ptr<Monster> AutoTrainer::fallbackMonster() {
  for (const std::shared_ptr<Monster>& m : World::instance().monsters)
    if (m && isFallbackCandidate(*m)) return m;
  return nullptr;
}

bool AutoTrainer::canAttackCharacter(const Char& c) { return Char::canTarget(&c); }

std::shared_ptr<Char> AutoTrainer::characterTarget() {
  std::shared_ptr<Char> found;
  for (const std::shared_ptr<Char>& c : World::instance().characters)
    if (c && canAttackCharacter(*c)) found = c;
  return found;
}

std::shared_ptr<Skill> AutoTrainer::bestSkill() {
  const GameScreen::State& g = GameScreen::state();
  const GameScreen::SkillSlots& slots =
      canvasView::touchScreen() ? g.screenSkillSlots : g.keySkillSlots;
  std::shared_ptr<Skill> best;
  for (const std::weak_ptr<Skill>& slot : slots) {
    const std::shared_ptr<Skill> s = slot.lock();
    if (!s) continue;
    const std::shared_ptr<SkillTemplate> kind = s->templ();
    const int id = s->templateId();
    if (id == 10 || id == 11 || id == 14 || id == 23) continue;
    if (kind && (kind->isKind2() || kind->isKind4())) continue;
    if (isBetterSkill(s, best)) best = s;
  }
  return best;
}

bool AutoTrainer::isBetterSkill(const std::shared_ptr<Skill>& a, const std::shared_ptr<Skill>& b) {
  if (!a) return false;
  if (!b) return true;
  if (!isTrainingSkillReady(*a)) return false;
  if (!isTrainingSkillReady(*b)) return true;
  const int ai = a->templateId();
  const int bi = b->templateId();
  if ((ai == 9 && bi == 0) || (ai == 17 && bi == 2)) return true;
  return a->cooldown > b->cooldown;
}

// The cooldown is counted a little long: the server's clock of the last use may lag ours.
bool AutoTrainer::isTrainingSkillReady(Skill& s) {
  const int64_t sinceUse = int32::subSaturated64(PlatformServices::nowMillis(), s.lastUse);
  if (int64_t{s.cooldown} + 25 < sinceUse) {
    s.used = false;
  } else if (s.used) {
    return false;
  }
  return Char::player().currentKi >= manaCost(s);
}

int64_t AutoTrainer::manaCost(const Skill& s) {
  const std::shared_ptr<SkillTemplate> kind = s.templ();
  const int32_t costKind = kind ? kind->kiCostKind : 0;
  if (costKind == 2) return 1;
  // A share of the maximum KI, the division last; a huge server value saturates.
  if (costKind == 1) return int32::scaleSaturated64(Char::player().maxKi, s.kiCost, 100);
  return s.kiCost;
}

// --- The return to the spot.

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
  State& s = state();
  TrainingSettings::State& t = TrainingSettings::state();
  const int64_t now = PlatformServices::nowMillis();
  if (s.returnPhase == ReturnPhase::Idle) return false;
  if (now < s.returnWakeAt) return true;
  Char& p = Char::player();
  const TileMap::State& map = TileMap::state();
  auto sleep = [&](ReturnPhase next, int64_t millis) {
    s.returnPhase = next;
    s.returnWakeAt = now + millis;
  };
  // A wait that outlasted its time-out: the spot is forgotten and the return ends.
  auto giveUp = [&](const char* waitedFor) {
    engine::log::warning(std::string("the return to the spot gave up waiting for its ") +
                         waitedFor);
    t.returnMap = t.returnZone = -1;
    s.returnPhase = ReturnPhase::Idle;
    return false;
  };
  auto collectItems = [&] {
    s.returnItems.clear();
    for (const std::shared_ptr<MapItem>& item : World::instance().mapItems)
      if (item) s.returnItems.emplace_back(item);
    s.returnItemIndex = 0;
    s.returnPhase = ReturnPhase::ItemMove;
    s.returnWakeAt = now;
  };
  switch (s.returnPhase) {
    case ReturnPhase::Idle:
      return false;
    case ReturnPhase::Start: {
      const std::shared_ptr<BeanTree> tree = World::instance().beanTree.lock();
      if (tree && !tree->upgrading && tree->beans > 0 && map.mapId == 21 + p.race) {
        Requests::instance().requestBeans();
        sleep(ReturnPhase::HarvestPress, 500);
        return true;
      }
      collectItems();
      return returnStep();
    }
    case ReturnPhase::HarvestPress:
      if (Canvas* canvas = Canvas::instanceOrNull()) canvas->keyPressedIn(kSelectKey);
      sleep(ReturnPhase::HarvestDone, 1000);
      return true;
    case ReturnPhase::HarvestDone:
      collectItems();
      return returnStep();
    case ReturnPhase::ItemMove: {
      // An item that went away meanwhile is passed over.
      while (s.returnItemIndex < s.returnItems.size() && !s.returnItems[s.returnItemIndex].lock())
        ++s.returnItemIndex;
      if (s.returnItemIndex >= s.returnItems.size()) {
        s.returnPhase = ReturnPhase::Travel;
        return returnStep();
      }
      p.x = s.returnItems[s.returnItemIndex].lock()->x;
      p.sendCharMove();
      sleep(ReturnPhase::ItemPick, 1000);
      return true;
    }
    case ReturnPhase::ItemPick: {
      if (const std::shared_ptr<MapItem> item = s.returnItems[s.returnItemIndex].lock())
        Requests::instance().pickItem(item->mapItemId);
      ++s.returnItemIndex;
      sleep(ReturnPhase::ItemMove, 1000);
      return true;
    }
    case ReturnPhase::Travel:
      s.returnItems.clear();
      MapTravel::startTravel(t.returnMap);
      s.returnPhase = ReturnPhase::AwaitMap;
      s.returnWaitStart = now;
      return returnStep();
    case ReturnPhase::AwaitMap:
      if (t.returnMap != -1 && map.mapId != t.returnMap) {
        if (now - s.returnWaitStart > kArrivalTimeoutMillis) return giveUp("map");
        s.returnWakeAt = now + 200;
        return true;
      }
      s.returnPhase = ReturnPhase::AwaitZone;
      s.returnWaitStart = now;
      return returnStep();
    case ReturnPhase::AwaitZone:
      if (t.returnZone != -1 && map.zoneId != t.returnZone) {
        if (now - s.returnWaitStart > kZoneTimeoutMillis) return giveUp("zone");
        sleep(ReturnPhase::ZoneRequest, 1000);
        return true;
      }
      t.returnMap = -1;
      t.returnZone = -1;
      sleep(ReturnPhase::Settle, 2000);
      return true;
    case ReturnPhase::ZoneRequest:
      Requests::instance().changeZone(t.returnZone);
      s.returnPhase = ReturnPhase::AwaitZone;
      return returnStep();
    case ReturnPhase::Settle:
      ModController::stepMoveTo(t.returnX, t.returnY);
      World::instance().fight.autoFightArmed = true;
      s.returnPhase = ReturnPhase::Idle;
      return false;
  }
  return false;
}

}  // namespace game
