#include "automation/training_settings.h"

namespace game {

// The trainer lands with the automation's work.
void TrainingSettings::trainingStep() {}

}  // namespace game
