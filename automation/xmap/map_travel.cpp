#include "automation/xmap/map_travel.h"

#include "tab/tab.h"

namespace game {

MapTravel::State& MapTravel::state() { return Tab::current().get<State>(); }

// No walker runs and no notice word starts one.
void MapTravel::frameStep() {}
void MapTravel::onNotice(const std::string&) {}
void MapTravel::startTravel(int) {}
void MapTravel::goToDestination(int) {}

}  // namespace game
