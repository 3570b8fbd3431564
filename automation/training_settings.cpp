#include "automation/training_settings.h"

#include "tab/tab.h"

namespace game {

TrainingSettings::State& TrainingSettings::state() { return Tab::current().get<State>(); }

// No trainer runs.
void TrainingSettings::trainingStep() {}

// No return-to-spot routine is built yet: the player stays where the server put them.
void TrainingSettings::returnToSpotTask() {}

}  // namespace game
