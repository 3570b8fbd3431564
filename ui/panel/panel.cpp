#include "ui/panel/panel.h"

#include "tab/tab.h"

namespace game {

Panel::State& Panel::state() { return Tab::current().get<State>(); }

}  // namespace game
