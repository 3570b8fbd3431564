// Entering a map: the header, the layout (the packaged one, else the server's), the contents
// and the arrival; and the small commands that keep the map's state: the clear before a map,
// the loading steps, NPC auras, ground-item removal, the destination list, the dragon and the
// server's position reset.
#include "incoming/map_handlers.h"
#include "incoming/automation_link.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "incoming/controller.h"
#include "incoming/dispatch_failure.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "protocol/requests.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game_ui.h"
#include "world/items/map_item.h"
#include "world/map/bg_item.h"
#include "world/map/camera.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/map/weather_layer.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game::incoming {
namespace {

constexpr int64_t kWaitOnWorldMs = 3000;
constexpr int64_t kWaitElsewhereMs = 30000;

bool onWorldScreen() { return canvasView::gameScreenShown(); }

void readMonsters(net::DataReader& r) {
  World& world = World::instance();
  world.beginMapMonsters();
  const int count = r.checkCount(r.readByte(), 15);
  for (int8_t i = 0; i < count; ++i)
    world.addMapMonster(i, Monster::readRecord(r, !net::Message::longAsInt()));
}

void readNpcs(net::DataReader& r) {
  const int count = r.checkCount(r.readByte(), 7);
  for (int j = 0; j < count; ++j) {
    const int status = r.readByte();
    const int x = r.readShort();
    const int y = r.readShort();
    const int templateId = r.readByte();
    const int avatar = r.readShort();
    World::instance().addMapNpc(j, status, x, y, templateId, avatar);
  }
}

void readGroundItems(net::DataReader& r) {
  const int count = r.checkCount(r.readByte(), 12);
  for (int k = 0; k < count; ++k) {
    const int16_t id = r.readShort();
    const int16_t templateId = r.readShort();
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    const int32_t owner = r.readInt();
    const int16_t extra = owner == -2 ? r.readShort() : int16_t{0};
    World::instance().placeMapItem(id, templateId, x, y, owner, extra);
  }
}

void readBackground(net::DataReader& r) {
  TileMap::State& map = TileMap::state();
  BgItem::beginPlacing();
  const int mapId = map.mapId;
  const bool lowGraphics = canvasView::lowGraphics();
  // The last map's free effects stand at points of a map left behind.
  EffectList::clear();
  if (lowGraphics && !TileMap::isDuelMap(mapId) && !TileMap::isTallExitMap(mapId)) {
    const int placed = r.checkCount(r.readShort(), 6);
    r.skip(static_cast<std::size_t>(placed) * 6);
    const int effects = r.checkCount(r.readShort(), 4);
    for (int e = 0; e < effects; ++e) {
      r.readUTF();
      r.readUTF();
    }
    return;
  }
  const int placed = r.checkCount(r.readShort(), 6);
  for (int k = 0; k < placed; ++k) {
    const int templateId = r.readShort();
    const int col = r.readShort();
    const int row = r.readShort();
    BgItem::place(templateId, col, row, k);
  }
  // Only the pictures this map uses stay in memory; the stored copies make the next visit cheap.
  BgItem::finishPlacing();
  map.backgroundEffectKind = 0;
  WeatherLayer::clearAll();
  const int effects = r.checkCount(r.readShort(), 4);
  for (int e = 0; e < effects; ++e) {
    const std::string key = r.readUTF();
    const std::string value = r.readUTF();
    applyMapEffect(key, value);
  }
}

int parseInt(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw net::ReadError("not a number in a map effect: " + std::string(text));
  return value;
}

// The zone message: a count (below 0 is none), then per zone its number, crowd, players,
// capacity and whether its two top players follow. A cut message keeps what was read of it,
// the rest of the zones zero.
std::vector<Zone> readZones(net::DataReader& r) {
  std::vector<Zone> zones;
  try {
    zones.resize(static_cast<std::size_t>(std::max(0, static_cast<int>(r.readByte()))));
    for (Zone& zone : zones) {
      zone.id = r.readByte();
      zone.crowd = r.readByte();
      zone.players = r.readByte();
      zone.capacity = r.readByte();
      if (r.readByte() == 1) {
        zone.topName1 = r.readUTF();
        zone.topRank1 = r.readInt();
        zone.topName2 = r.readUTF();
        zone.topRank2 = r.readInt();
      }
    }
  } catch (const net::ReadError& e) {
    DebugLog::logError(std::string("zone list: ") + e.what());
  }
  return zones;
}

void endLoading() {
  World::instance().endMapLoading();
  PlatformServices::freeMemory();
  AutomationLink::get().mapReady();
}

}  // namespace

void mapInfo(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int64_t now = PlatformServices::nowMillis();
  const int64_t deadline = now + (onWorldScreen() ? kWaitOnWorldMs : kWaitElsewhereMs);
  world.gameUi().holdForMapChange();
  world.leaveMap(deadline);
  // Contents still parked for the map left behind are not this map's.
  world.pendingMapMessage.reset();
  PlatformServices::freeMemory();

  TileMap::State& map = TileMap::state();

  map.mapId = r.readUnsignedByte();
  map.regionId = r.readByte();
  map.tileSetId = r.readByte();
  map.bgId = r.readByte();
  map.mapKind = r.readByte();
  map.mapName = r.readUTF();
  map.zoneId = r.readByte();

  try {
    TileMap::loadLayout(map.mapId);
  } catch (const net::ReadError&) {
    // Not among the packaged maps: the server sends the layout, and the rest of this message
    // is read when it comes.
    Requests::instance().requestMapTemplate(map.mapId);
    const auto rest = r.rest();
    world.pendingMapMessage.emplace(message.command(), net::Bytes(rest.begin(), rest.end()));
    r.skip(rest.size());
    world.mapLoadDeadline = now + kWaitElsewhereMs;
    return;
  }
  world.pendingMapMessage.reset();
  readMapContents(message);
  if (r.available() > 0) map.specialMapFlag = r.readByte() != 0;
  Camera& camera = Camera::instance();
  camera.cameraX = camera.cameraTargetX;
  camera.cameraY = camera.cameraTargetY;
}

void readMapContents(net::Message& message) {
  net::DataReader& r = message.reader();
  try {
    const int x = r.readShort();
    const int y = r.readShort();
    World::instance().placePlayerAt(x, y);
    const int waypoints = r.checkCount(r.readByte(), 10);
    const Camera& camera = Camera::instance();
    World::instance().events().playerPlacedAt(x - camera.cameraX, y - camera.cameraY);
    for (int w = 0; w < waypoints; ++w) MapWaypoint::read(r);
    PlatformServices::freeMemory();
    readMonsters(r);
    World::instance().keepOwnMonster();
    r.readByte();
    readNpcs(r);
    readGroundItems(r);
    readBackground(r);
    TileMap::state().bgVariant = r.readByte();
    const int8_t arrival = r.readByte();
    finishMapArrival(arrival);
    endLoading();
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    // The contents stay as far as they were read.
    recoverMapArrival();
  }
}

void recoverMapArrival() {
  World& world = World::instance();
  world.ownMonsterAcrossMaps.reset();
  // The game screen the arrival shows reports the map as loaded; the report goes out here only
  // when it did not (another screen stands over it, or the arrival stopped before it), so that
  // the server hears it once.
  world.mapLoadedReported = false;
  try {
    finishMapArrival(0);
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    DebugLog::logError(std::string("map arrival: ") + e.what());
  }
  if (!world.mapLoadedReported) world.reportMapLoaded();
  world.endMapLoading();
}

void finishMapArrival(int8_t kind) {
  // However a step below ends, the screen's update resumes and the waiting dialog closes: a
  // half-built map the player can act on beats a frozen one.
  World& world = World::instance();
  struct Resume {
    GameUi& ui;
    ~Resume() { ui.resumeAfterMapChange(); }
  } resume{world.gameUi()};
  world.gameUi().layoutForArrival(kind);
  world.arriveInMap();
  world.gameUi().showArrival();
  world.settleInMap(kind);
}

void requestMapTemplate(net::Message& message) {
  std::optional<net::Message> pending =
      std::exchange(World::instance().pendingMapMessage, std::nullopt);
  if (!pending) {
    // The layout of a map given up meanwhile: it is the map the player stands in, so its tiles
    // are taken; nothing else is, and the screen stays.
    TileMap::readServerLayout(message.reader());
    throw net::ReadError("no map waits for its layout");
  }
  Char::state().mapLoading = true;
  World::instance().gameUi().freezeScreen();
  DebugLog::logInfo("map layout received");
  bool laidOut = true;
  try {
    TileMap::readServerLayout(message.reader());
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    DebugLog::logError(std::string("map layout: ") + e.what());
    laidOut = false;
  }
  if (!laidOut) {
    // Contents without their layout are not read; the map is still entered, as far as it came.
    // They stay parked, unread, so that a whole layout sent after the cut one builds the map
    // with its monsters, NPCs and exits; the next map's header replaces them.
    recoverMapArrival();
    World::instance().pendingMapMessage = std::move(pending);
    return;
  }
  // Ends in the arrival or in the recovery, whatever the contents hold; both show the game
  // screen, which is not shown again here, as a second show would report the map loaded twice.
  readMapContents(*pending);
  net::DataReader& rest = pending->reader();
  if (rest.available() > 0) TileMap::state().specialMapFlag = rest.readByte() != 0;
  pending->cleanup();
}

void expireMapLoad(int64_t nowMs) {
  World& world = World::instance();
  if (!world.mapLoadDeadline || nowMs < *world.mapLoadDeadline) return;
  DebugLog::logError("the map did not finish loading in time; it is entered as it stands");
  world.pendingMapMessage.reset();
  recoverMapArrival();
}

void applyMapEffect(std::string_view key, std::string_view value) {
  const int lowGraphicLevel = World::instance().gameUi().storedGraphicsLevel();
  if (key == "eff") {
    if (lowGraphicLevel > 0) return;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
      const std::size_t dot = value.find('.', start);
      parts.push_back(value.substr(start, dot == std::string_view::npos ? dot : dot - start));
      if (dot == std::string_view::npos) break;
      start = dot + 1;
    }
    if (parts.size() < 4) throw net::ReadError("a map effect needs four parts");
    const int effectId = parseInt(parts[0]);
    const int layer = parseInt(parts[1]);
    const int x = parseInt(parts[2]);
    const int y = parseInt(parts[3]);
    int loops = -1;
    int period = 1;
    if (parts.size() >= 6) {
      loops = parseInt(parts[4]);
      period = parseInt(parts[5]);
    }
    auto effect = std::make_shared<Effect>(effectId, x, y, layer, loops, period);
    if (parts.size() >= 7) effect->mode = parseInt(parts[6]);
    if (parts.size() >= 9) {
      effect->loopFrom = parseInt(parts[7]);
      effect->loopTo = parseInt(parts[8]);
    }
    EffectList::add(std::move(effect));
  } else if (key == "beff") {
    if (lowGraphicLevel <= 1) {
      TileMap::state().backgroundEffectKind = parseInt(value);
      WeatherLayer::start(TileMap::state().backgroundEffectKind);
    }
  }
}

void mapClear(World& world, net::Message&) {
  Char::State& chars = Char::state();
  chars.targetsCleared = true;
  chars.suppressTargeting = true;
  Char& player = Char::player();
  player.targetMonster.reset();
  player.targetNpc.reset();
  player.targetChar.reset();
  player.targetItem.reset();
  player.focusCandidates.clear();
  player.duelPartnerId = -9999;
  player.duelPartnerId2 = -9999;
  world.hitReported = false;
  world.gameUi().resetWorldScreenForMap();
}

void loadStep(World& world, net::Message&) {
  world.serverLoadStage = 2;
  if (world.mapLoadStage >= 2 && world.serverLoadStage >= 2) world.events().showWaitNotice();
}

void resetSelection(World& world, net::Message&) { world.gameUi().resetWorldScreen(); }

void zoneList(World& world, net::Message& message) {
  world.zones.replace(readZones(message.reader()));
  world.gameUi().zoneListArrived();
}

void npcAuras(World&, net::Message& message) { readNpcAuras(message); }

void readNpcAuras(net::Message& message) {
  net::DataReader& r = message.reader();
  const int count = r.checkCount(r.readByte(), 3);
  for (int i = 0; i < count; ++i) {
    const int templateId = r.readByte();
    const int16_t aura = r.readShort();
    if (const std::shared_ptr<Npc> npc = World::instance().npcByTemplate(templateId))
      npc->npcAura = aura;
  }
}

void groundItemRemove(World& world, net::Message& message) {
  world.removeGroundItem(message.reader().readShort());
}

void mapChoiceList(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int count = r.checkCount(r.readByte(), 4);
  std::vector<std::string> names(static_cast<std::size_t>(count));
  std::vector<std::string> infos(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    names[static_cast<std::size_t>(i)] = r.readUTF();
    infos[static_cast<std::size_t>(i)] = r.readUTF();
  }
  world.travelNames.replace(std::move(names), std::move(infos));
  AutomationLink::get().destinationListArrived();
}

void dragonSummon(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const TileMap::State& map = TileMap::state();
  const int8_t kind = r.readByte();
  if (kind == 0) {
    const int16_t mapId = r.readShort();
    const int16_t value = r.readShort();
    const int zone = r.readUnsignedByte();
    const int32_t summoner = r.readInt();
    r.readUTF();
    const int16_t x = r.readShort();
    const int16_t y = r.readShort();
    const int8_t flag = r.readByte();
    world.gameUi().placeDragon(x, y, flag == 1);
    Char& player = Char::player();
    if (summoner == player.charId) {
      World::instance().gameUi().hidePanel();
      World::instance().gameUi().startDragonTransition(true);
    } else if (map.mapId == mapId && map.zoneId == zone) {
      World::instance().gameUi().startDragonTransition(false);
    } else if (DrawContext::zoom() >= 2) {
      World::instance().gameUi().darkenSky();
    }
    world.dragonMapId = mapId;
    world.dragonValue = value;
    world.dragonZoneId = zone;
  } else if (kind == 1) {
    if (map.mapId == world.dragonMapId && map.zoneId == world.dragonZoneId) {
      World::instance().gameUi().startDragonDismissal();
    } else {
      world.gameUi().forgetDragon();
    }
  }
}

void resetPoint(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  Char::State& chars = Char::state();
  DebugLog::logWarning(chars.targetsCleared ? "position reset, targets cleared"
                                            : "position reset, targets kept");
  chars.mapChangePending = false;
  chars.suppressTargeting = false;
  const int16_t x = r.readShort();
  const int16_t y = r.readShort();
  Char::player().resetPosition(x, y);
}

}  // namespace game::incoming
