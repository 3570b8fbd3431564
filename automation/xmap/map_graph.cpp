/*
 * Builds a tab's directed graph of maps from two text tables and from links that hang on the
 * player's race and task, then adds the places a capsule can reach. stepLoading drives this: one
 * call builds the graph and may use a capsule, and later calls wait for the destination list or
 * the time limit before clearing loading. Destination texts and waypoint labels carry names, not
 * ids, so both are matched against MapTravel's names. links may be unset, so check hasLinksFrom or
 * linksFrom before reading it.
 */
#include "automation/xmap/map_graph.h"

#include <charconv>
#include <string_view>

#include "automation/mod_controller.h"
#include "automation/xmap/map_travel.h"
#include "core/platform_services.h"
#include "core/utf8.h"
#include "core/util.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/widgets/popup_box.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace game {

namespace {

constexpr std::string_view kHomeText = "Về nhà";
constexpr std::string_view kStationText = "Trạm tàu vũ trụ";
constexpr std::string_view kPreviousPlaceText = "Về chỗ cũ: ";
constexpr std::string_view kStoneForestText = "Rừng đá";

// The stations' keeper whose menu leads back from the market.
constexpr int32_t kStationKeeper = 10;
constexpr int32_t kMarketMap = 84;
constexpr int32_t kTaskLinkFrom = 19;
constexpr int32_t kTaskLinkTo = 109;
constexpr int32_t kTaskLinkKeeper = 12;
constexpr int kTaskLinkAfter = 30;

// Whole text as a 32-bit decimal, nothing before or after it.
bool parseInt(std::string_view piece, int32_t& out) {
  const char* end = piece.data() + piece.size();
  const auto [ptr, ec] = std::from_chars(piece.data(), end, out);
  // "12a" stops before the end and fails, though out already holds 12; callers must go by the
  // result, not by out.
  return ec == std::errc() && ptr == end && !piece.empty();
}

int playerRace() { return Char::player().race; }

int playerTaskNumber() {
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
  // Without a task the number is 0, which keeps addTaskLink from adding its link.
  return task ? task->taskId : 0;
}

std::string replaceAll(std::string text, std::string_view what) {
  // The search resumes at the same place, since the rest of the text has moved up. The piece to
  // remove must not be empty, or it would be found there endlessly.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
    text.erase(at, what.size());
  return text;
}

std::string trimmedLower(std::string_view text) { return utf8::toLower(Util::trim(text)); }

}  // namespace

MapGraph& MapGraph::instance() { return Tab::current().get<MapGraph>(); }

MapGraph::MapGraph()
    : linkTable(MapTravelData::linkTexts()), chainTable(MapTravelData::chainTexts()) {}

void MapGraph::buildGroups() { buildGroupsFor(playerRace()); }

void MapGraph::buildGroupsFor(int race) {
  // Starts from the full table each time, so homes removed for an earlier race come back.
  groups = MapTravelData::groupTable();
  removeOtherHomes(race);
}

void MapGraph::removeOtherHomes(int race) {
  const int32_t own = MapTravelData::home(race);
  for (GroupMap& group : groups)
    std::erase_if(group.IdMaps, [own](int32_t id) {
      // Takes every id from home(0) to home(2) as a home, so the three must stay in rising order
      // with no other map's id between them.
      return id != own && id >= MapTravelData::home(0) && id <= MapTravelData::home(2);
    });
}

void MapGraph::buildGraph() { buildGraphFor(playerRace(), playerTaskNumber()); }

void MapGraph::buildGraphFor(int race, int taskNumber) {
  // Replaces an existing graph with an empty one; otherwise a rebuild would add every link twice.
  links.emplace();
  addTableLinks();
  addChainLinks();
  addHomeLinks(race);
  addStationLink(race);
  addTaskLink(taskNumber);
}

void MapGraph::addTableLinks() { readTable(linkTable, false); }
void MapGraph::addChainLinks() { readTable(chainTable, true); }

void MapGraph::readTable(const std::vector<std::string>& table, bool chains) {
  for (const std::string& raw : table) {
    const std::string_view text = Util::trim(raw);
    if (text.empty() || text.front() == '#') continue;
    std::vector<int32_t> values;
    bool bad = false;
    for (const std::string& piece : Util::split(text, " ")) {
      int32_t value = 0;
      if (!parseInt(piece, value)) {
        bad = true;
        break;
      }
      values.push_back(value);
    }
    if (bad || (!chains && values.size() < 3)) {
      GameScreen::addInfoLine("Lỗi bảng bản đồ: " + std::string(text));
      // Links read from earlier lines stay, and buildGraphFor still goes on to the other sources.
      return;
    }
    if (chains) {
      // A chain links neighbours both ways: "1 2 3" gives 1 to 2, 2 to 1, 2 to 3 and 3 to 2.
      for (std::size_t k = 0; k < values.size(); ++k) {
        if (k > 0) addLink(values[k], values[k - 1], LinkKind::AutoWaypoint);
        if (k + 1 < values.size()) addLink(values[k], values[k + 1], LinkKind::AutoWaypoint);
      }
    } else {
      // The line reads from, to, kind, then info: "5 7 1 10 0" links 5 to 7 with kind 1 and info
      // {10, 0}.
      addLink(values[0], values[1], static_cast<LinkKind>(values[2]),
              std::vector<int32_t>(values.begin() + 3, values.end()));
    }
  }
}

void MapGraph::addHomeLinks(int race) {
  addLink(MapTravelData::village(race), MapTravelData::home(race), LinkKind::AutoWaypoint);
  addLink(MapTravelData::home(race), MapTravelData::village(race), LinkKind::AutoWaypoint);
}

void MapGraph::addStationLink(int race) {
  addLink(kMarketMap, MapTravelData::spaceStation(race), LinkKind::NpcMenu, {kStationKeeper, 0});
}

void MapGraph::addTaskLink(int taskNumber) {
  // Strictly above: task 31 gets the link, task 30 does not.
  if (taskNumber > kTaskLinkAfter)
    addLink(kTaskLinkFrom, kTaskLinkTo, LinkKind::NpcMenu, {kTaskLinkKeeper, 0});
}

void MapGraph::addLink(int32_t from, int32_t to, LinkKind kind, std::vector<int32_t> info) {
  // Must come first: the next line dereferences links and expects it to be set.
  ensureLinkList(from);
  (*links)[from].push_back(MapNext{to, kind, std::move(info)});
}

void MapGraph::ensureLinkList(int32_t map) {
  if (!links) links.emplace();
  // Leaves a list that is already there untouched, so links from several sources add up in the
  // order they were added.
  links->try_emplace(map);
}

// True for an empty list too, as addCapsuleLinks may leave for the current map.
bool MapGraph::hasLinksFrom(int32_t map) const { return links && links->contains(map); }

const std::vector<MapNext>* MapGraph::linksFrom(int32_t map) const {
  if (!links) return nullptr;
  const auto it = links->find(map);
  return it == links->end() ? nullptr : &it->second;
}

void MapGraph::stepLoading() {
  if (waitingForDestinations) {
    // The limit only ends the wait; the graph built from the tables stays usable without capsule
    // links.
    const bool timedOut = PlatformServices::nowMillis() - waitStartedAt >= kDestinationWaitMillis;
    if (!isDestinationListMissing() || timedOut) {
      // A cancelled travel threw the graph away: nothing to add the capsule links to.
      if (!isDestinationListMissing() && links) addCapsuleLinks();
      loading = false;
      waitingForDestinations = false;
    }
    return;
  }
  buildGraph();
  // The special capsule goes first, and the normal one is tried only when the special one cannot
  // be used.
  if (canUseSpecialCapsule()) {
    MapTravel::useSpecialCapsuleItem();
  } else if (canUseNormalCapsule()) {
    MapTravel::useNormalCapsuleItem();
  } else {
    // With no capsule to wait for, loading ends in the same call that built the graph.
    loading = false;
    return;
  }
  waitingForDestinations = true;
  waitStartedAt = PlatformServices::nowMillis();
}

bool MapGraph::isDestinationListMissing() const {
  return !MapTravel::state().destinationListArrived;
}

void MapGraph::addCapsuleLinks() {
  const int32_t here = TileMap::state().mapId;
  ensureLinkList(here);
  const std::vector<std::string>& texts = World::instance().travelNames.names();
  for (std::size_t j = 0; j < texts.size(); ++j) {
    const int32_t m = destinationToMap(texts[j]);
    // The link's info is the entry's index in the list, counted with the entries that name no map.
    if (m != -1) addLink(here, m, LinkKind::Capsule, {static_cast<int32_t>(j)});
  }
}

int32_t MapGraph::destinationToMap(const std::string& text) const {
  return destinationToMap(text, playerRace());
}

int32_t MapGraph::destinationToMap(const std::string& text, int race) const {
  // Home and station hang on the race. A search by name could not tell the stations apart: ids 24,
  // 25 and 26 share one name.
  if (text == kHomeText) return MapTravelData::home(race);
  if (text == kStationText) return MapTravelData::spaceStation(race);
  std::string name = text;
  if (text.find(kPreviousPlaceText) != std::string::npos) {
    name = replaceAll(text, kPreviousPlaceText);
    const int previous = MapTravel::state().previousPlaceMap;
    // The remembered map is tried before the search by name, because a shared name would give the
    // lowest id instead.
    if (name == MapTravel::mapName(previous)) return previous;
    if (name == kStoneForestText) return -1;
  }
  const std::size_t known = TileMap::state().mapNames.size();
  // The first id with the name wins: "Đảo Rùa" is both 39 and 42, and gives 39.
  for (std::size_t j = 0; j < known; ++j)
    if (name == MapTravel::mapName(static_cast<int>(j))) return static_cast<int32_t>(j);
  return -1;
}

bool MapGraph::canUseSpecialCapsule() const {
  return !isPlayerDead() && MapTravel::state().useSpecialCapsule && hasSpecialCapsule();
}

bool MapGraph::canUseNormalCapsule() const {
  return !isPlayerDead() && MapTravel::state().useNormalCapsule && hasNormalCapsule();
}

bool MapGraph::hasSpecialCapsule() const {
  return ModController::bagIndexOfTemplate(MapTravelData::kSpecialCapsuleTemplate) != -1;
}

bool MapGraph::hasNormalCapsule() const {
  return ModController::bagIndexOfTemplate(MapTravelData::kNormalCapsuleTemplate) != -1;
}

bool MapGraph::isPlayerDead() const {
  const Char& player = Char::player();
  // Either sign is enough: the dead status, or no hit points left.
  return player.status == Char::kDead || player.hp < 1;
}

bool MapGraph::canPlayerAct() const {
  const Char::State& cs = Char::state();
  return !cs.mapChangePending && !cs.mapLoading && !World::instance().messagesHeld();
}

std::shared_ptr<MapWaypoint> MapGraph::findWaypointTo(int32_t mapId) const {
  const TileMap::State& map = TileMap::state();
  // Maps 122, 123 and 124 share one name, so a label cannot single out 124. On the way there from
  // 123 the last waypoint present is taken instead.
  if (MapTravel::state().destination == 124 && map.mapId == 123) {
    for (auto it = map.waypoints.rbegin(); it != map.waypoints.rend(); ++it)
      if (*it) return *it;
    return nullptr;
  }
  const std::string wanted = trimmedLower(MapTravel::mapName(mapId));
  for (const std::shared_ptr<MapWaypoint>& waypoint : map.waypoints) {
    if (!waypoint) continue;
    // The label is held weakly; a waypoint whose label is gone is passed over.
    const std::shared_ptr<PopupBox> label = waypoint->label.lock();
    if (label && trimmedLower(waypointLabel(*label)) == wanted) return waypoint;
  }
  return nullptr;
}

int32_t MapGraph::waypointApproachX(const MapWaypoint& waypoint) const {
  const int32_t width = TileMap::state().pixelWidth;
  // Within 60 of a side edge the point is 15 inside that edge, else 30 right of the area's left
  // side. At width 1000, areaLeft 960 gives 985 and areaLeft 400 gives 430.
  if (waypoint.areaRight < 60) return 15;
  if (waypoint.areaLeft > width - 60) return width - 15;
  return waypoint.areaLeft + 30;
}

std::string MapGraph::waypointLabel(const PopupBox& label) {
  std::string text;
  // Joins the lines with spaces, so a name wrapped over two lines still equals the name in one
  // line.
  for (const std::string& line : label.lines) text += line + " ";
  return std::string(Util::trim(text));
}

int32_t MapGraph::parseEntryMapId(const std::string& text) {
  const std::vector<std::string> pieces = Util::split(text, "[");
  if (pieces.size() < 2) return -1;
  std::string_view id = pieces[1];
  while (!id.empty() && id.front() == ']') id.remove_prefix(1);
  while (!id.empty() && id.back() == ']') id.remove_suffix(1);
  int32_t value = -1;
  // "Name [7]" leaves "7]", then "7", and gives 7. "[7] x" does not end in a bracket, so it fails
  // and gives -1.
  return parseInt(id, value) ? value : -1;
}

}  // namespace game
