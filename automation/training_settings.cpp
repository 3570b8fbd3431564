#include "automation/training_settings.h"

#include "tab/tab.h"

namespace game {

TrainingSettings::State& TrainingSettings::state() { return Tab::current().get<State>(); }

// The trainer lands with the automation's work.
void TrainingSettings::trainingStep() {}

}  // namespace game
