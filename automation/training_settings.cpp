#include "automation/training_settings.h"

namespace game {

// No trainer runs.
void TrainingSettings::trainingStep() {}

}  // namespace game
