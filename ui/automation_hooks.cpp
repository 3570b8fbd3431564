/*
 * Both accessors forward to the tab's link, so the hooks belong to one tab.
 */
#include "ui/automation_hooks.h"

#include "tab/tab_link.h"

namespace game {

AutomationHooks& AutomationHooks::get() { return TabLink<AutomationHooks>::get(); }

void AutomationHooks::set(std::unique_ptr<AutomationHooks> hooks) {
  TabLink<AutomationHooks>::set(std::move(hooks));
}

}  // namespace game
