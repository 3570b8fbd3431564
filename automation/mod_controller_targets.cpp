#include "automation/mod_controller.h"

namespace game {

// The hub has no chat commands or prompts yet: no line is a chat command and the prompts'
// answers change nothing.
bool ModController::chat(const std::string&) { return false; }
void ModController::setGameSpeed(const std::string&) {}
void ModController::setStatRaiseTarget(const std::string&) {}
void ModController::setBeanThreshold(const std::string&, bool) {}
void ModController::setIntrinsicTarget(int32_t) {}
void ModController::checkIntrinsicResult(const std::string&) {}
void ModController::stepIntrinsicCycle() {}
void ModController::sendAutoChat() {}
void ModController::sendAutoWorldChat() {}

}  // namespace game
