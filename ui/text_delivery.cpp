/*
 * Remembers the command a text was meant for, then hands the text over.
 */
#include "ui/text_delivery.h"

#include "tab/tab.h"
#include "ui/ui_command.h"

namespace game {

TextDelivery::State& TextDelivery::state() { return Tab::current().get<State>(); }

void TextDelivery::deliverText(const std::optional<std::string>& text,
                               const std::shared_ptr<UiCommand>& command) {
  // Set even when there is no text; a null command empties the weak pointer.
  state().lastServed = command;
  if (command && text) command->invokeChat(*text);
}

}  // namespace game
