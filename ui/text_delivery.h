#pragma once

#include <memory>
#include <optional>
#include <string>

namespace game {

class UiCommand;

// Hands a text to a command's text callback and remembers the command as the last one served.
struct TextDelivery {
  struct State {
    // Only remembered: no screen asks which command a text went to last.
    std::weak_ptr<UiCommand> lastServed;
  };
  static State& state();
  static void deliverText(const std::optional<std::string>& text,
                          const std::shared_ptr<UiCommand>& command);
};

}  // namespace game
