// The panel's input: what the keys and the pointer do to the shown panels.
#include "ui/panel/panel.h"

#include "core/draw_context.h"
#include "ui/ui_command.h"

namespace game {

// The close button and the back key; the lists' own input comes with the panel's input.
void Panel::updateInput() {
  if (!isShown) return;
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  if (closeCommand && slideOffset == slideTarget && closeCommand->isClicked()) {
    closeCommand->performAction();
    return;
  }
  InputState& in = c->input();
  if (in.takePressed(KeySlot::kRightSoft, KeySlot::kBack)) {
    if (type != TYPE_MAP) {
      hide();
      return;
    }
    showMain();
    slideTarget = slideOffset = 0;
  }
}

bool Panel::popupShowing() const { return false; }
void Panel::updatePopupInput() {}
void Panel::paintPopup(DrawContext&) {}

// Beside a second panel a tap between the two is no tap outside.
bool Panel::closesOnOutsideTouch() const { return isShown && !second(); }

// The panel key's item action belongs to the panel's input.
void Panel::itemAction() {}

}  // namespace game
