#include "automation/training_settings.h"

#include "tab/tab.h"

namespace game {

// No trainer runs.
void TrainingSettings::trainingStep() {}

TrainingSettings::State& TrainingSettings::state() { return Tab::current().get<State>(); }

// No return-to-spot routine is built yet: the player stays where the server put them.
void TrainingSettings::returnToSpotTask() {}

}  // namespace game
