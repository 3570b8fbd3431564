/*
 * Resolves characters, monsters and NPCs for the current tab's world, settles newcomers into it
 * and times the holding back of messages. Monster and NPC look-ups walk the public lists, skip
 * null entries and give null or an empty list when nothing matches, so callers must test the
 * result. A hold is a flag plus an end time, where 0 means no time limit. The event and screen
 * pointers have to be set before their accessors run, which throw otherwise.
 */
#include "world/world.h"

#include <stdexcept>

#include "core/platform_services.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/landing_ship.h"
#include "world/monsters/monster.h"
#include "world/npc.h"

namespace game {
namespace {

constexpr int64_t kFrameMillis = 20;
constexpr int kGroundArrival = 2;
constexpr int kShipArrivalTopY = 10;
constexpr int kCompanionLift = 40;

bool ofTemplate(const std::shared_ptr<Npc>& npc, int templateId) {
  // Both sides are narrowed to 16 bits, so 65535 and -1 name the same template.
  return npc && static_cast<int16_t>(npc->templateId()) == static_cast<int16_t>(templateId);
}

}  // namespace

World& World::instance() { return Tab::current().get<World>(); }

void World::characterArrives(const std::shared_ptr<Char>& c, int arrival) {
  // Even a ship arrival shows no ship when the character stands below y 10. For arrival 1 the ship
  // gets the character's race, for other values the arrival itself.
  if (arrival != 0 && arrival != kGroundArrival && c->y <= kShipArrivalTopY) {
    auto ship = std::make_shared<LandingShip>(c->x, c->y, c->head, c->direction, 1, false,
                                              arrival == 1 ? c->race : arrival);
    ship->characterId = c->charId;
    c->arrivalShown = true;
    LandingShip::addShip(std::move(ship));
  }
  if (arrival == kGroundArrival) c->playGroundArrivalEffect();
  for (const auto& m : monsters) {
    if (m && m->isPet && m->id == c->charId) {
      c->ownMonster = m;
      m->x = c->x;
      m->y = c->y - kCompanionLift;
      break;
    }
  }
  characters.push_back(c);
}

std::shared_ptr<Char> World::character(int32_t id) const { return characters.find(id); }

std::shared_ptr<Char> World::characterOrPlayer(int32_t id) const {
  const std::shared_ptr<Char> own = Char::playerPtr();
  if (own->charId == id) return own;
  return characters.find(id);
}

std::shared_ptr<Monster> World::monster(int index) const {
  // 200 wraps to -56 and finds nothing; 127 is the highest position reachable.
  index = static_cast<int8_t>(index);  // the server's index is one signed byte
  if (index < 0 || static_cast<std::size_t>(index) >= monsters.size()) return nullptr;
  return monsters[static_cast<std::size_t>(index)];
}

std::shared_ptr<Monster> World::monsterById(int32_t id) const {
  for (const std::shared_ptr<Monster>& m : monsters) {
    if (m && m->id == id) return m;
  }
  return nullptr;
}

std::shared_ptr<Npc> World::npcByTemplate(int templateId) const {
  for (const std::shared_ptr<Npc>& npc : npcs) {
    if (ofTemplate(npc, templateId)) return npc;
  }
  return nullptr;
}

std::vector<std::shared_ptr<Npc>> World::npcsByTemplate(int templateId) const {
  std::vector<std::shared_ptr<Npc>> found;
  for (const std::shared_ptr<Npc>& npc : npcs) {
    if (ofTemplate(npc, templateId)) found.push_back(npc);
  }
  return found;
}

void World::holdMessagesFor(int frames) {
  messageHold_ = true;
  // 50 frames hold for 1000 ms from now.
  messageHoldUntil_ = PlatformServices::nowMillis() + frames * kFrameMillis;
}

void World::releaseMessages() {
  messageHold_ = false;
  messageHoldUntil_ = 0;
}

bool World::messagesHeld() const {
  // Once the end time passes this turns false by itself, though the flag stays set until the hold
  // is released.
  return messageHold_ &&
         (messageHoldUntil_ == 0 || PlatformServices::nowMillis() < messageHoldUntil_);
}

void World::endBoundedHold(bool newMap) {
  // A hold without an end time survives even a new map; only releaseMessages ends it.
  if (messageHoldUntil_ != 0 && (!messagesHeld() || newMap)) releaseMessages();
}

WorldEvents& World::events() const {
  if (!events_) throw std::logic_error("the world's events are not set");
  return *events_;
}

GameUi& World::gameUi() const {
  if (!gameUi_) throw std::logic_error("the world's game screens are not set");
  return *gameUi_;
}

void World::stopAutoAttack() {
  fight.autoFightArmed = false;
  fight.autoFireTicks = 0;
}

int World::taskNpcTemplate() const {
  if (!playerLists_.task) return -1;
  const int step = playerLists_.task->stepIndex;
  // With a table of 5 entries, step 5 gives 0, while having no task gives -1.
  if (step < 0 || step >= static_cast<int>(taskNpcTable.size())) return 0;
  return taskNpcTable[static_cast<std::size_t>(step)];
}

}  // namespace game
