/*
 * Keeps TabLink out of the header by forwarding get() here.
 */
#include "incoming/automation_link.h"

#include "tab/tab_link.h"

namespace game {

AutomationLink& AutomationLink::get() { return TabLink<AutomationLink>::get(); }

}  // namespace game
