#pragma once

namespace game {

// Sets the tab's AutomationLink to the automation hub.
void installAutomationLink();

}  // namespace game
