#include "automation/training_settings.h"

#include "tab/tab.h"

namespace game {

TrainingSettings::State& TrainingSettings::state() { return Tab::current().get<State>(); }

// No trainer runs.
void TrainingSettings::trainingStep() {}

}  // namespace game
