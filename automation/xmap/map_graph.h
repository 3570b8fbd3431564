#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/xmap/map_travel_data.h"

namespace game {

class MapWaypoint;
class PopupBox;

// Which map links to which, one per tab. The travel control discards `links` to re-plan; the
// loader rebuilds it frame by frame, using a capsule when one may be used.
class MapGraph {
 public:
  using LinkMap = std::map<int32_t, std::vector<MapNext>>;

  // A destination list that never comes must not hold the travel forever.
  static constexpr int64_t kDestinationWaitMillis = 10000;

  // The tab's graph.
  static MapGraph& instance();

  MapGraph();

  std::vector<std::string> linkTable;
  std::vector<std::string> chainTable;
  std::vector<GroupMap> groups;
  std::optional<LinkMap> links;
  bool loading = false;
  bool waitingForDestinations = false;
  // Wall-clock milliseconds at which the wait for the destination list began.
  int64_t waitStartedAt = 0;

  // Groups and graph for the tab's player.
  void buildGroups();
  void buildGraph();
  // The same for a given race and task number (the player's are read by the two above).
  void buildGroupsFor(int race);
  void buildGraphFor(int race, int taskNumber);
  void removeOtherHomes(int race);

  void addTableLinks();
  void addChainLinks();
  void addHomeLinks(int race);
  void addStationLink(int race);
  void addTaskLink(int taskNumber);

  void addLink(int32_t from, int32_t to, LinkKind kind, std::vector<int32_t> info = {});
  void ensureLinkList(int32_t map);
  bool hasLinksFrom(int32_t map) const;
  // Null when hasLinksFrom is false.
  const std::vector<MapNext>* linksFrom(int32_t map) const;

  // The loader: one step a frame while `loading`.
  void stepLoading();
  bool isDestinationListMissing() const;
  // One Capsule link from the current map to every destination of the panel's list that names
  // a map.
  void addCapsuleLinks();
  // -1 when the text names no map travel may use.
  int32_t destinationToMap(const std::string& text) const;
  int32_t destinationToMap(const std::string& text, int race) const;

  bool canUseSpecialCapsule() const;
  bool canUseNormalCapsule() const;
  bool hasSpecialCapsule() const;
  bool hasNormalCapsule() const;
  bool isPlayerDead() const;
  bool canPlayerAct() const;

  // The current map's waypoint that leads to the map, or null.
  std::shared_ptr<MapWaypoint> findWaypointTo(int32_t mapId) const;
  int32_t waypointApproachX(const MapWaypoint& waypoint) const;
  static std::string waypointLabel(const PopupBox& label);
  // The id in "name [id]"; -1 when the entry holds no id.
  static int32_t parseEntryMapId(const std::string& text);

 private:
  // Reads one table; a bad text ends it, with its message in the bubble.
  void readTable(const std::vector<std::string>& table, bool chains);
};

}  // namespace game
