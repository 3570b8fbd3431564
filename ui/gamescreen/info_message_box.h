#pragma once

#include <string>
#include <vector>

namespace game {

// The box of short messages next to the player. So far it keeps the messages it is given
// (a message equal to the last one is dropped; above ten, the five oldest go); the bubble that
// shows them lands with the game screen.
class InfoMessageBox {
 public:
  struct Entry {
    std::string text;
    int kind = 0;
  };

  void addMessage(std::string text, int kind);

  std::vector<Entry> entries;
};

}  // namespace game
