// Entering a map: where the contents put the player, the monsters, the NPCs and the ground
// items, and the player's arrival in the laid-out map.
#include <algorithm>
#include <memory>
#include <utility>

#include "core/util.h"
#include "protocol/requests.h"
#include "world/bean_tree.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/character_status.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/game_sound.h"
#include "world/items/map_item.h"
#include "world/landing_ship.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

constexpr int kEdgeFacing = 100;
constexpr int kMagicTreeTemplate = 4;
constexpr int kNpcLift = 3;
constexpr int kCompanionLift = 40;
constexpr int kBottomMargin = 100;
constexpr int kBottomShift = 80;
constexpr int kShipArrivalTopY = 10;
constexpr int kGroundArrival = 2;
constexpr int kTargetingBlockedStatus = 10;

// The NPCs that the player's task has not reached yet are not in the map.
bool npcHiddenByTask(int templateId) {
  if (templateId == 6) return true;
  const PlayerLists& own = World::instance().playerLists();
  const int task = own.task ? own.task->taskId : 0;
  const int step = own.task ? own.task->stepIndex : 0;
  const bool pastTaskSevenStepOne = task > 7 || (task == 7 && step > 1);
  if ((templateId == 7 || templateId == 8 || templateId == 9) && !pastTaskSevenStepOne) return true;
  return templateId == 16 && task < 6;
}

}  // namespace

void World::leaveMap(int64_t loadDeadline) {
  mapLoadDeadline = loadDeadline;
  Char::state().mapLoading = true;
  beanTree.reset();
  ownMonsterAcrossMaps = Char::player().ownMonster.lock();
  clearMapLists();
  TileMap::state().waypoints.clear();
  events().mapLeft();
}

void World::clearMapLists() {
  characters.clear();
  mapItems.clear();
  monsters.clear();
  npcs.clear();
  ShortEffect::clearWorld();
  Char::player().moveQueue.clear();
}

void World::placePlayerAt(int x, int y) {
  Char& p = Char::player();
  // Every copy of the place agrees, so no step of an old walk carries over.
  p.x = x;
  p.y = y;
  p.destX = x;
  p.destY = y;
  p.groundX = x;
  p.groundY = y;
  p.moveQueue.clear();
  p.currentMove.reset();
  const int mapWidth = TileMap::state().widthInTiles * TileMap::kTileSize;
  if (x >= 0 && x <= kEdgeFacing)
    p.direction = 1;
  else if (x >= mapWidth - kEdgeFacing && x <= mapWidth)
    p.direction = -1;
}

void World::beginMapMonsters() { Monster::state().seenTemplateIds.clear(); }

void World::addMapMonster(int index, const MonsterRecord& record) {
  monsters.push_back(Monster::fromMapRecord(index, record));
}

void World::keepOwnMonster() {
  const Char& p = Char::player();
  // The map information's hold ends here; the player's own link still tells whether the
  // server took the monster away in between.
  const std::shared_ptr<Monster> held = std::exchange(ownMonsterAcrossMaps, nullptr);
  const std::shared_ptr<Monster> own = p.ownMonster.lock();
  if (!own || monsterById(own->id)) return;
  own->resetMonster();
  own->x = p.x;
  own->y = p.y - kCompanionLift;
  monsters.push_back(own);
}

void World::addMapNpc(int index, int status, int x, int y, int templateId, int avatar) {
  if (npcHiddenByTask(templateId)) return;
  if (templateId == kMagicTreeTemplate) {
    auto tree = std::make_shared<BeanTree>(index, status, x, y, templateId, avatar);
    beanTree = tree;
    Requests::instance().magicTreeAction(2);
    npcs.push_back(std::move(tree));
    return;
  }
  npcs.push_back(std::make_shared<Npc>(index, status, x, y + kNpcLift, templateId, avatar));
}

void World::placeMapItem(int16_t id, int16_t templateId, int16_t x, int16_t y, int32_t owner,
                         int16_t extra) {
  if (groundItem(id)) return;
  MapItem::addToMap(MapItem::lying(owner, id, templateId, x, y, extra));
}

void World::arriveInMap() {
  Char& p = Char::player();
  GameSound::instance().stopAllSounds();
  if (!GameData::state().worldDataLoaded) GameData::loadPartTable();
  TileMap::reloadTileImagesIfChanged();
  TileMap::applyTileTypes(TileMap::state().tileSetId);

  p.status = Char::kFall;
  p.targetMonster.reset();
  p.targetChar.reset();
  p.targetNpc.reset();
  p.targetItem.reset();
  // The skill animation stops; the chosen skill stays, as the server does not send it again.
  p.skillPaint.reset();
  p.skillPaintAlt.reset();
  // A map exit locked both until the new map came: input left locked would leave the player
  // unable to act in it.
  Char::state().moveLocked = false;
  Char::state().inputLocked = false;
  if (canvasView::present()) events().clearPointer();

  if (p.y >= TileMap::state().pixelHeight - kBottomMargin) {
    p.belowMapBottom = true;
    p.x += Util::abs(Util::randomRange(0, kBottomShift));
    p.sendCharMove();
  }
}

void World::settleInMap(int8_t kind) {
  Char& p = Char::player();
  Char::State& chars = Char::state();
  chars.suppressTargeting = std::any_of(p.buffs.begin(), p.buffs.end(), [](const auto& status) {
    return status.statusTemplate && status.statusTemplate->type == kTargetingBlockedStatus;
  });
  if (canvasView::present()) {
    events().clearKeysHeld();
    events().clearKeysPressed();
  }
  p.shownHp = p.hp;
  chars.targetsCleared = false;

  if (p.y <= kShipArrivalTopY && kind != 0 && kind != kGroundArrival) {
    // The player comes down in a ship: of the player's race for kind 1, else of the kind.
    LandingShip::addShip(std::make_shared<LandingShip>(p.x, p.y, p.head, p.direction, 1, true,
                                                       kind == 1 ? p.race : kind));
    p.arrivalShown = true;
  }
  if (kind == kGroundArrival) p.playGroundArrivalEffect();
  const TileMap::State& map = TileMap::state();
  if (map.mapId == dragonMapId && map.zoneId == dragonZoneId) events().dragonMapEntered();
  events().hideWaitNotice();
  events().mapEntered(map.mapName, map.zoneId);
}

void World::reportMapLoaded() {
  mapLoadedReported = true;
  Requests::instance().sendMapLoaded();
}

void World::endMapLoading() {
  Char::state().mapLoading = false;
  mapLoadDeadline.reset();
}

void World::abandonMapLoading() {
  pendingMapMessage.reset();
  endMapLoading();
}

}  // namespace game
