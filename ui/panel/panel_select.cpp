// The panel's per-update step and the selection it performs.
#include "ui/panel/panel.h"

#include "core/draw_context.h"
#include "ui/ui_command.h"

namespace game {

// The slide and the list's glide; the selection, dialogs and timers come with the input.
void Panel::updatePanel() { updateScroll(); }

}  // namespace game
