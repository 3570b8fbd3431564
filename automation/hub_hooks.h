#pragma once

namespace game {

// Sets the tab's AutomationHooks to the tab's hub, map travel and training.
void installAutomationHooks();

}  // namespace game
