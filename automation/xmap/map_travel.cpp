#include "automation/xmap/map_travel.h"

#include "tab/tab.h"

namespace game {

MapTravel::State& MapTravel::state() { return Tab::current().get<State>(); }

// The walker and its notice words land with the automation's work.
void MapTravel::frameStep() {}
void MapTravel::onNotice(const std::string&) {}

}  // namespace game
