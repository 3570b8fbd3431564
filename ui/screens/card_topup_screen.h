#pragma once

namespace game {

// The prepaid-card top-up screen. Only its opening so far; the screen lands with its own work.
class CardTopupScreen {
 public:
  // Makes the tab's screen on first use and shows it.
  static void open();
};

}  // namespace game
