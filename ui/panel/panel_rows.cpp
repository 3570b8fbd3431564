// The clan tab's row choices, the message rows and the trade lists.
#include "ui/panel/panel.h"

#include "core/draw_context.h"
#include "ui/ui_command.h"

namespace game {

// The clan tab's and the message page's rows come with their own row layouts.
void Panel::refreshClanRows() {}
void Panel::refreshMessageRows() {}

}  // namespace game
