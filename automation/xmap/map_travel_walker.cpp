#include "automation/xmap/map_travel_walker.h"

namespace game {

// No walker runs, so there is no travel to end.
void MapTravelWalker::cancelTravel() {}

}  // namespace game
