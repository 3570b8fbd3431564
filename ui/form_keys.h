#pragma once

#include <span>

#include "ui/input_state.h"

namespace game {

class TextField;
class UiCommand;

// The keys' walk through a form: its fields in order, then, on a desktop, the form's
// confirming button as one stop more, and after it any further buttons the form names. Up
// goes back, Down and Tab go on, both wrapping; Enter in a field before the last goes on to
// the next one. Enter in the last field or on a button is left to the form, which confirms
// with it (or performs the button).
class FormKeys {
 public:
  FormKeys(std::span<TextField* const> fields, bool buttonStop, int moreButtons = 0)
      : fields_(fields), buttonStop_(buttonStop), moreButtons_(buttonStop ? moreButtons : 0) {}

  // The stop after the fields, when the form has one.
  int buttonIndex() const { return static_cast<int>(fields_.size()); }
  // Moves focus by the pressed keys; true when it moved (the keys are then the walk's).
  bool walk(int& focus, const KeyStates& pressed, const DirectionKeys& keys) const;
  // Only the field at focus takes the keys; the button is drawn as focused while it has them.
  void show(int focus, UiCommand* button) const;

 private:
  std::span<TextField* const> fields_;
  bool buttonStop_;
  int moreButtons_;
};

}  // namespace game
