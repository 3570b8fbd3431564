// The combine animation: its set-up and its step.
#include <string>

#include "core/draw_context.h"
#include "ui/panel/panel.h"

namespace game {

void Panel::updateCombineEffect() {}

}  // namespace game
