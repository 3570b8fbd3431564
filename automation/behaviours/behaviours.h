#pragma once

namespace game {

class AutomationBehaviour;

// One accessor per behaviour, each in its own file here; hubBehaviours() (behaviour.cpp) puts
// them in the driver's order.
namespace behaviours {
AutomationBehaviour& buttonTouches();
AutomationBehaviour& intrinsicCycle();
AutomationBehaviour& autoBuy();
AutomationBehaviour& raiseStat();
AutomationBehaviour& returnToSpot();
AutomationBehaviour& playerBeans();
AutomationBehaviour& discipleBeans();
AutomationBehaviour& crystallization();
AutomationBehaviour& autoChat();
AutomationBehaviour& worldChat();
AutomationBehaviour& autoItem();
AutomationBehaviour& zoneList();
AutomationBehaviour& luckyWheel();
AutomationBehaviour& revive();
AutomationBehaviour& focusBoss();
AutomationBehaviour& autoAttack();
AutomationBehaviour& ticker();
AutomationBehaviour& training();
AutomationBehaviour& pickUp();
AutomationBehaviour& gameSpeed();
AutomationBehaviour& overlay();
AutomationBehaviour& mapTravel();
AutomationBehaviour& automaticLogin();
AutomationBehaviour& music();
AutomationBehaviour& hubActions();
}  // namespace behaviours

}  // namespace game
