#pragma once

#include <string>
#include <vector>

namespace game {

// The box of short messages next to the player. So far it keeps the messages it is given
// (a message equal to the last one is dropped; above ten, the five oldest go); the bubble that
// shows them lands with the game screen.
class InfoMessageBox {
 public:
  // Frames a message shows: at least 70; kUntilRemoved keeps it until something else ends it.
  static constexpr int kUntilRemoved = 10000000;
  static constexpr int kDefaultDisplayTime = 70;

  struct Entry {
    std::string text;
    int kind = 0;
    int displayTime = kDefaultDisplayTime;
  };

  void addMessage(std::string text, int kind);
  // The current message has shown for its display time (or there is none).
  bool expired() const;

  std::vector<Entry> entries;
  // The line shows; a conversation box hides it while it scrolls.
  bool visible = true;
  // Frames the current message has shown.
  int elapsed = 0;
};

}  // namespace game
