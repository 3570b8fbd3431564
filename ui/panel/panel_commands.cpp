// The panel's command handler.
#include "ui/panel/panel.h"

#include "core/draw_context.h"
#include "ui/ui_command.h"

namespace game {

void Panel::perform(int action, const ActionParam&) {
  switch (action) {
    case kClose:
      hide();
      break;
    default:
      break;
  }
}

void Panel::onTextEntered(const std::string&, const std::string&) {}
void Panel::onTextCancelled() {}

}  // namespace game
