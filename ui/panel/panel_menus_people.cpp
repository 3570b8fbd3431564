// The people pages' menus: their commands are perform's own cases.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/format.h"
#include "core/int32.h"
#include "core/record_store.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/world.h"

namespace game {

// Every command these menus open is one of perform's own cases.
bool Panel::performPeopleMenu(int, const ActionParam&) { return false; }

}  // namespace game
