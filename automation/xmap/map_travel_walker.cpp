/*
 * Moves the player along a planned route as a state machine that is called once a frame and never
 * blocks. A travel first gets the graph loaded, then a path planned and shown, and then compares
 * the current map with the expected one on the path: on it, the next link is travelled; one map
 * further, the index advances; anywhere else, graph and path are dropped and planned again.
 * Requests are sent without waiting for their result, since a changed map is what proves a hop
 * worked. Progress lives in MapTravel::State, while the walker object itself serves as the group
 * menu's listener.
 */
#include "automation/xmap/map_travel_walker.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "automation/mod_controller.h"
#include "automation/xmap/map_graph.h"
#include "automation/xmap/map_path_finder.h"
#include "automation/xmap/map_travel.h"
#include "automation/xmap/map_travel_data.h"
#include "core/platform_services.h"
#include "core/utf8.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/top_notice.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/popup_box.h"
#include "world/char.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/npc.h"
#include "world/world.h"

namespace game {
namespace {

constexpr const char* kNoPathText = "Không thể tìm thấy đường đi";
constexpr const char* kDataErrorText = "Lỗi tại dữ liệu";
constexpr const char* kReportErrorText = "Đây là lỗi, vui lòng báo cáo lại với ADMIN";

// The roaming npc of these three maps is looked for by sweeping between them.
constexpr int32_t kSweepLeft = 27;
constexpr int32_t kSweepMiddle = 28;
constexpr int32_t kSweepRight = 29;
// Maps 161 to 164 are reached through the npc's "thực vật" entry, or else by this item.
constexpr int kPlantWayItem = 992;

constexpr int kMenuKind = 0;

using Path = std::vector<int32_t>;

MapTravel::State& travel() { return MapTravel::state(); }

int32_t currentMap() { return TileMap::state().mapId; }

void say(const std::string& text) { GameScreen::addInfoLine(text); }

std::string lowerTrimmed(const std::string& text) { return utf8::toLower(Util::trim(text)); }

bool contains(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

// Picks a menu entry by its caption for hops whose entry is known by its words. True means the hop
// has been dealt with, and the caller must not send the link's fixed choices as well. With hop 129
// and "võ thuật" in the caption of entry 2, option 2 is sent.
bool sendMenuChoiceFor(int npc, int entry, const std::string& caption, int32_t hop) {
  Requests& requests = Requests::instance();
  if (contains(caption, "võ thuật") && hop == 129) {
    requests.chooseNpcOption(npc, entry);
    return true;
  }
  if (contains(caption, "tương lai") && hop >= 92 && hop <= 103) {
    requests.chooseNpcOption(npc, entry);
    return true;
  }
  if (contains(caption, "pelmor") && hop >= 131 && hop <= 133) {
    requests.chooseNpcOption(npc, entry);
    return true;
  }
  if (hop >= 161 && hop <= 164) {
    if (contains(caption, "thực vật")) {
      requests.chooseNpcOption(npc, entry);
    } else {
      requests.useItem(0, 1, ModController::bagIndexOfTemplate(kPlantWayItem), -1,
                       Char::player().status);
    }
    return true;
  }
  return false;
}

// The entries of the menu on screen now (the one the server sent for an earlier open).
std::vector<std::string> shownMenuCaptions() {
  std::vector<std::string> captions;
  Canvas* canvas = Canvas::instanceOrNull();
  const auto* menu = canvas ? dynamic_cast<const Menu*>(canvas->menu.get()) : nullptr;
  if (!menu || !menu->showing) return captions;
  // An entry without a command still adds an empty caption, because the position in this list is
  // sent to the server as the option number.
  for (const UiCommandPtr& item : menu->items)
    captions.push_back(item ? lowerTrimmed(item->caption) : std::string());
  return captions;
}

// How the route leaves a map, for the overlay.
std::string howLeft(const MapNext* link) {
  if (!link) return "?";
  switch (link->Type) {
    case LinkKind::AutoWaypoint:
      return "cổng";
    case LinkKind::NpcMenu:
    case LinkKind::NpcPanel:
      return link->Info.empty() ? "NPC" : "NPC " + std::to_string(link->Info[0]);
    case LinkKind::Capsule:
      return "capsule";
    case LinkKind::Position:
      break;
  }
  return "?";
}

// The first matching link wins, as in travelTo, so the overlay describes the link that would be
// travelled. The pointer leads into the graph's own list and must not be kept once the links are
// reset.
const MapNext* linkBetween(int32_t from, int32_t to) {
  const std::vector<MapNext>* links = MapGraph::instance().linksFrom(from);
  if (!links) return nullptr;
  for (const MapNext& link : *links)
    if (link.MapID == to) return &link;
  return nullptr;
}

std::string mapLabel(int32_t id) {
  return MapTravel::mapName(id) + " [" + std::to_string(id) + "]";
}

// The planned route as lines: where it goes, then each map and how it is left.
void showRoute(const Path& path, bool replanned) {
  // The path must not be empty, since the header names its last map. A path of 24 and 25 over npc
  // 10 gives the header, a line for 24 ending in "> NPC 10" and a line for 25 with no exit.
  std::vector<std::string>& lines = travel().routeLines;
  lines.clear();
  lines.push_back(std::string(replanned ? "Xmap đổi đường: " : "Xmap: ") + mapLabel(path.back()));
  for (std::size_t i = 0; i < path.size(); ++i) {
    std::string line = std::to_string(i + 1) + ". " + mapLabel(path[i]);
    if (i + 1 < path.size()) line += " > " + howLeft(linkBetween(path[i], path[i + 1]));
    lines.push_back(std::move(line));
  }
}

}  // namespace

MapTravelWalker& MapTravelWalker::instance() { return Tab::current().get<MapTravelWalker>(); }

// Also redirects a travel under way: only the old path is dropped, and links that are still loaded
// serve the next plan.
void MapTravelWalker::startTravel(int mapId) {
  MapTravel::State& s = travel();
  s.destination = mapId;
  s.path.reset();
  s.travelling = true;
  s.routeLines.clear();
  s.rerouted = false;
}

// Arrival ends here too, not just a cancel. Dropping the links makes the next travel load the
// graph anew. A pause that is still running is left alone, so a travel started right after may
// begin with it.
void MapTravelWalker::cancelTravel() {
  MapTravel::State& s = travel();
  s.travelling = false;
  s.replanPending = false;
  MapGraph::instance().links.reset();
  s.path.reset();
  s.routeLines.clear();
  Panel::main().hide();
}

// A new pause replaces the one running; the two are not added up.
void MapTravelWalker::waitFor(int64_t millis) {
  MapTravel::State& s = travel();
  s.waitActive = true;
  s.waitStart = PlatformServices::nowMillis();
  s.waitMillis = millis;
}

// Asking also ends the pause: the flag is cleared by the first call made after the time is up.
bool MapTravelWalker::isWaiting() {
  MapTravel::State& s = travel();
  if (s.waitActive && PlatformServices::nowMillis() - s.waitStart >= s.waitMillis)
    s.waitActive = false;
  return s.waitActive;
}

void MapTravelWalker::step() {
  MapTravel::State& s = travel();
  MapGraph& graph = MapGraph::instance();
  if (isWaiting() || graph.loading) return;
  // Comes before the replan test, so that after an action the 500 ms pause and then this 100 ms
  // one pass before the graph is dropped and the current map is read again.
  if (s.settlePending) {
    waitFor(kSettleMillis);
    s.settlePending = false;
    return;
  }
  if (s.replanPending) {
    graph.links.reset();
    s.path.reset();
    s.replanPending = false;
    return;
  }
  const int32_t here = currentMap();
  if (!s.path) {
    if (!graph.links) {
      // Only asks for the load: MapTravel::frameStep advances it on the following frames, and step
      // returns early until the flag is cleared.
      graph.loading = true;
      return;
    }
    s.path = MapPathFinder(graph).findPath(here, s.destination);
    s.pathIndex = 0;
    if (!s.path || s.path->empty()) {
      s.path.reset();
      say(kNoPathText);
      cancelTravel();
      return;
    }
    // The route is on screen one frame before the first action.
    showRoute(*s.path, s.rerouted);
    s.rerouted = false;
    return;
  }
  const Path& path = *s.path;
  if (s.pathIndex < 0 || static_cast<std::size_t>(s.pathIndex) >= path.size()) {
    s.replanPending = true;
    return;
  }
  // A player who died on the destination map has not arrived; once the index has reached that map,
  // the branch below sends them to town and plans again.
  if (here == path.back() && !graph.isPlayerDead()) {
    cancelTravel();
    return;
  }
  if (here == path[static_cast<std::size_t>(s.pathIndex)]) {
    if (graph.isPlayerDead()) {
      Requests::instance().returnTownAfterDeath();
      s.replanPending = true;
      s.settlePending = true;
    } else if (graph.canPlayerAct() && static_cast<std::size_t>(s.pathIndex) + 1 < path.size()) {
      travelTo(path[static_cast<std::size_t>(s.pathIndex) + 1]);
      s.settlePending = true;
    }
    // Set even when nothing could be done, so a player who can't act yet, or a hop that had no
    // effect, is tried again after the pause rather than every frame.
    waitFor(kActionPauseMillis);
    return;
  }
  if (static_cast<std::size_t>(s.pathIndex) + 1 < path.size() &&
      here == path[static_cast<std::size_t>(s.pathIndex) + 1]) {
    // Only the index moves here; the next link is travelled on a later step. With path 3, 27, 28
    // and index 0, standing on 27 makes the index 1, while standing on 4 leads to a new plan.
    ++s.pathIndex;
  } else {
    // Off the path: the new plan says so on the overlay.
    s.replanPending = true;
    s.rerouted = true;
    s.routeLines = {"Xmap lạc đường tại " + mapLabel(here) + ", tìm lại đường"};
  }
}

void MapTravelWalker::travelTo(int mapId) {
  // Set before the link is travelled, because travelNpcMenu reads it to choose a menu entry by
  // caption.
  travel().hopTarget = mapId;
  const std::vector<MapNext>* links = MapGraph::instance().linksFrom(currentMap());
  if (!links) {
    say(kDataErrorText);
    return;
  }
  for (const MapNext& link : *links) {
    if (link.MapID == mapId) {
      // The walk may change the graph (a capsule pick); travel a copy.
      const MapNext chosen = link;
      travelLink(chosen);
      return;
    }
  }
  say(kDataErrorText);
}

void MapTravelWalker::travelLink(const MapNext& link) {
  switch (link.Type) {
    case LinkKind::AutoWaypoint:
      travelWaypoint(link);
      break;
    case LinkKind::NpcMenu:
      travelNpcMenu(link);
      break;
    case LinkKind::NpcPanel:
      travelNpcPanel(link);
      break;
    case LinkKind::Position:
      travelPosition();
      break;
    case LinkKind::Capsule:
      travelCapsule(link);
      break;
  }
}

void MapTravelWalker::travelWaypoint(const MapNext& link) {
  const MapGraph& graph = MapGraph::instance();
  const std::shared_ptr<MapWaypoint> waypoint = graph.findWaypointTo(link.MapID);
  // Without a waypoint nothing is sent; the travel stays on and step tries the hop again after its
  // pause.
  if (!waypoint) return;
  ModController::stepMoveTo(graph.waypointApproachX(*waypoint), waypoint->areaBottom);
  // Both entrance kinds take the label's command: the player's own update passes neither (it
  // only passes the plain waypoints), and the fire key enters either, so the walker would
  // stand still in front of an alternative entrance otherwise.
  const Char& player = Char::player();
  // Not at an entrance yet: the walker returns, and later steps repeat the move until one of the
  // two tests holds.
  if (!player.enterWaypointHere() && !player.mapChangeWaypointHere()) return;
  const std::shared_ptr<PopupBox> label = waypoint->label.lock();
  if (label && label->command) label->command->performAction();
}

void MapTravelWalker::travelNpcMenu(const MapNext& link) {
  if (link.Info.empty()) return;
  const int npc = link.Info[0];
  // The npc isn't on this map, so look for it on the neighbouring ones.
  if (!World::instance().npcByTemplate(npc)) {
    sweepForNpc();
    return;
  }
  ModController::approachNpc(npc);
  Requests& requests = Requests::instance();
  requests.openNpcMenu(npc);
  const int32_t hop = travel().hopTarget;
  const std::vector<std::string> captions = shownMenuCaptions();
  // With no menu on screen the list is empty and the link's own choices below are sent instead.
  for (std::size_t j = 0; j < captions.size(); ++j)
    if (sendMenuChoiceFor(npc, static_cast<int>(j), captions[j], hop)) return;
  if (link.Info.size() < 2) return;
  // The choices go out in order, one for each menu level: Info 20, 3, 1 sends option 3 and then
  // option 1 to npc 20.
  for (std::size_t k = 1; k < link.Info.size(); ++k) requests.chooseNpcOption(npc, link.Info[k]);
}

void MapTravelWalker::travelNpcPanel(const MapNext& link) {
  if (link.Info.size() < 3) return;
  const int npc = link.Info[0];
  ModController::approachNpc(npc);
  Requests& requests = Requests::instance();
  requests.openNpcMenu(npc);
  requests.chooseNpcOption(npc, link.Info[1]);
  requests.selectTransportMap(link.Info[2]);
}

void MapTravelWalker::travelPosition() {
  if (Canvas* canvas = Canvas::instanceOrNull()) canvas->showMessage(kReportErrorText);
  TopNotice::instance().clearTopNotice();
}

void MapTravelWalker::travelCapsule(const MapNext& link) {
  if (link.Info.empty()) return;
  // Must come before the request, while the current map is still the one being left.
  rememberPreviousPlace();
  Requests::instance().selectTransportMap(link.Info[0]);
}

// Walks 27, 28, 29, 28, 27 and so on until the npc is found. Each move leaves the planned path, so
// step plans again from the new map; sweepSide survives that and keeps the direction. Coming from
// 27 it is 0, so 28 leads on to 29; coming from 29 it is 1, so 28 leads to 27.
void MapTravelWalker::sweepForNpc() {
  MapTravel::State& s = travel();
  const int32_t here = currentMap();
  if (here == kSweepLeft || here == kSweepRight) {
    travelTo(kSweepMiddle);
    s.settlePending = true;
    s.sweepSide = here == kSweepRight ? 1 : 0;
    return;
  }
  if (s.sweepSide == 0) {
    travelTo(kSweepRight);
  } else if (s.sweepSide == 1) {
    travelTo(kSweepLeft);
  } else {
    return;
  }
  s.settlePending = true;
}

void MapTravelWalker::rememberPreviousPlace() { travel().previousPlaceMap = currentMap(); }

void MapTravelWalker::openGroupMenu() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->menu || canvas->menu->isShowing()) return;
  MapGraph& graph = MapGraph::instance();
  graph.buildGroups();
  std::vector<UiCommandPtr> entries;
  // The ids travel inside the entry, and onGroupChosen reads them back only as this exact vector
  // type.
  for (const GroupMap& group : graph.groups)
    entries.push_back(std::make_shared<UiCommand>(group.NameGroup, &instance(), kGroupChosen,
                                                  ActionParam(group.IdMaps)));
  canvas->menu->show(std::move(entries), kMenuKind);
}

void MapTravelWalker::onGroupChosen(int number, const ActionParam& argument) {
  if (number != kGroupChosen) return;
  // The pointer form of any_cast gives null for another type, so an argument that isn't a map list
  // is ignored instead of throwing.
  if (const auto* ids = std::any_cast<std::vector<int32_t>>(&argument)) showMapList(*ids);
}

void MapTravelWalker::showMapList(const std::vector<int32_t>& ids) {
  // Makes onMapListChoice treat the next pick as a destination; it stays set until a server list
  // arrives.
  travel().mapListShown = true;
  Panel& panel = Panel::main();
  TravelNames& names = World::instance().travelNames;
  names.clear();
  // Rows keep the order of ids, and the id in brackets tells maps with the same name apart when a
  // row is picked.
  for (int32_t id : ids) names.add(mapLabel(id));
  panel.showTravel();
  panel.show();
}

}  // namespace game
