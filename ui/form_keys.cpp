/*
 * Moves a form's focus number by the pressed keys and then marks the field or button it points at.
 */
#include "ui/form_keys.h"

#include "ui/ui_command.h"
#include "ui/widgets/text_field.h"

namespace game {

bool FormKeys::walk(int& focus, const KeyStates& pressed, const DirectionKeys& keys) const {
  // Three fields with a button stop and one further button give 3 + 1 = 4; without the stop, 2.
  const int last = buttonStop_ ? buttonIndex() + moreButtons_ : buttonIndex() - 1;
  if (last < 0) return false;
  if (pressed[keys.up]) {
    // A focus outside the stops, such as -1, enters at the last stop.
    focus = focus <= 0 || focus > last ? last : focus - 1;
    return true;
  }
  if (pressed[keys.down] || pressed[KeySlot::kTab]) {
    focus = focus < 0 || focus >= last ? 0 : focus + 1;
    return true;
  }
  if (buttonStop_ && pressed[KeySlot::kEnter] && focus >= 0 && focus < buttonIndex() - 1) {
    ++focus;
    return true;
  }
  return false;
}

void FormKeys::show(int focus, UiCommand* button) const {
  for (int i = 0; i < buttonIndex(); ++i)
    fields_[static_cast<std::size_t>(i)]->focused = i == focus;
  if (button) button->isMarked = buttonStop_ && focus == buttonIndex();
}

}  // namespace game
