#include "automation/xmap/map_travel_walker.h"

namespace game {

// The destinations' groups are not built yet: the menu shows nothing.
void MapTravelWalker::openGroupMenu() {}
// No walker runs, so there is no travel to end.
void MapTravelWalker::cancelTravel() {}

}  // namespace game
