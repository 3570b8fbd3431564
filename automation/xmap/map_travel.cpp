#include "automation/xmap/map_travel.h"

#include "automation/mod_controller.h"
#include "automation/xmap/map_travel_data.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/char.h"

namespace game {

MapTravel::State& MapTravel::state() { return Tab::current().get<State>(); }

// No walker runs and no notice word starts one.
void MapTravel::frameStep() {}
void MapTravel::onNotice(const std::string&) {}
void MapTravel::startTravel(int) {}
void MapTravel::goToDestination(int) {}

namespace {

// The list that answers is read by the graph loader, not shown.
void useCapsule(int templateId) {
  MapTravel::state().destinationListArrived = false;
  Requests::instance().useItem(0, 1, ModController::bagIndexOfTemplate(templateId), -1,
                               Char::player().status);
}

}  // namespace

void MapTravel::useNormalCapsuleItem() { useCapsule(MapTravelData::kNormalCapsuleTemplate); }
void MapTravel::useSpecialCapsuleItem() { useCapsule(MapTravelData::kSpecialCapsuleTemplate); }

}  // namespace game
