#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// How a link between two maps is travelled; the values are the link table's third number.
enum class LinkKind : int32_t {
  AutoWaypoint = 0,
  NpcMenu = 1,
  NpcPanel = 2,
  Position = 3,
  Capsule = 4,
};

// One link leaving a map (the map it leaves is the key it is stored under).
struct MapNext {
  int32_t MapID = -1;
  LinkKind Type = LinkKind::AutoWaypoint;
  // NpcMenu: the character, then its menu choices in order. NpcPanel: character, menu choice,
  // panel entry. Capsule: the destination's index in the capsule's list. Empty otherwise.
  std::vector<int32_t> Info;

  bool operator==(const MapNext&) const = default;
};

// One entry of the group menu.
struct GroupMap {
  std::string NameGroup;
  std::vector<int32_t> IdMaps;

  bool operator==(const GroupMap&) const = default;
};

// The built-in travel tables and the race's own maps.
struct MapTravelData {
  // "from to kind info..." texts.
  static const std::vector<std::string>& linkTexts();
  // Chains of maps joined by waypoints both ways.
  static const std::vector<std::string>& chainTexts();
  // The seven groups with every race's home still in them.
  static const std::vector<GroupMap>& groupTable();

  static constexpr int32_t kNormalCapsuleTemplate = 193;
  static constexpr int32_t kSpecialCapsuleTemplate = 194;

  // Race r's village, home and space station; a race outside 0..2 counts as 0.
  static int32_t village(int race);
  static int32_t home(int race);
  static int32_t spaceStation(int race);
};

}  // namespace game
