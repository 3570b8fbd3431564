#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/action_listener.h"

namespace net {
class DataReader;
}

namespace game {

class PopupBox;

// An exit area of the current map. It gets a named label over the map that the player taps to
// walk there; an entrance takes the player on to the next map when the player stands in it.
// A waypoint that gets no label is dropped at once and never joins the map's list.
class MapWaypoint : public ActionListener, public std::enable_shared_from_this<MapWaypoint> {
 public:
  enum Action { kWalk = 1, kUseEntrance = 2 };
  static constexpr const char* kWaitText = "Xin chờ";

  // One waypoint as the map information carries it: the area's four shorts, the two entrance
  // flags and the name. Returns the waypoint when it got a label (it is then on the map's list).
  static std::shared_ptr<MapWaypoint> read(net::DataReader& r);
  static std::shared_ptr<MapWaypoint> create(std::int16_t areaLeft, std::int16_t areaTop,
                                             std::int16_t areaRight, std::int16_t areaBottom,
                                             bool isEntrance, bool isAltEntrance,
                                             const std::string& name);

  // kWalk: walk the player to the area; kUseEntrance: go through the entrance the player
  // stands in, or walk there and go through on arrival.
  void perform(int action, const ActionParam& param) override;

  // Whether the point lies in the area, edges included.
  bool contains(int x, int y) const {
    return areaLeft <= x && x <= areaRight && areaTop <= y && y <= areaBottom;
  }

  std::int16_t areaLeft = 0;
  std::int16_t areaTop = 0;
  std::int16_t areaRight = 0;
  std::int16_t areaBottom = 0;
  bool isEntrance = false;
  bool isAltEntrance = false;
  // The label; it holds the waypoint through its command, so the waypoint lives while the
  // label is shown.
  std::weak_ptr<PopupBox> label;

 private:
  void walkTo(int x, int y);
};

}  // namespace game
