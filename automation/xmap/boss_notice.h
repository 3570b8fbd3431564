#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class DrawContext;

// A boss notice of the server ticker ("BOSS <name> vừa xuất hiện tại <map> khu vực <zone>"),
// kept for the automation's overlay: who appeared where, and since when.
struct BossNotice {
  // None when the text does not split into a lead, a name and a map.
  static std::optional<BossNotice> fromNotice(const std::string& text);
  // A record for a boss and map as given (the map's id is looked up by name).
  BossNotice(std::string name, std::string mapName, int64_t createdAtMillis);

  // The line at the overlay's right edge: name, map, age; for the tab in scope.
  void paint(DrawContext& g, int right, int top);
  // The text of the line at this moment.
  std::string lineText() const;
  // Whether the notice is for the current map (the line is painted lower and red).
  bool isForCurrentMap() const;

  std::string bossName;
  std::string bossMapName;
  int32_t mapId = -1;
  // Wall-clock milliseconds when the notice came: the line shows its real age.
  int64_t createdAt = 0;
  // Width of the text last painted; a line never painted takes no tap.
  int32_t lineWidth = 0;
};

}  // namespace game
