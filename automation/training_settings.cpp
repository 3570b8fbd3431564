/*
 * Keeps one State per tab, fetched through the current Tab, and hands both trainer calls straight
 * to AutoTrainer.
 */
#include "automation/training_settings.h"

#include "automation/auto_trainer.h"
#include "tab/tab.h"

namespace game {

TrainingSettings::State& TrainingSettings::state() { return Tab::current().get<State>(); }

void TrainingSettings::trainingStep() { AutoTrainer::step(); }

void TrainingSettings::returnToSpotTask() { AutoTrainer::startReturnToSpot(); }

}  // namespace game
