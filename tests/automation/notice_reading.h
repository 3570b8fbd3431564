#pragma once

// What the automation has told the player: the game screen's notices, oldest first. A fixture
// takes these by deriving from NoticeReading.
#include <string>
#include <vector>

#include "ui/gamescreen/game_screen.h"

namespace hubtest {

struct NoticeReading {
  static std::vector<std::string> messages() {
    std::vector<std::string> texts;
    for (const auto& e : game::GameScreen::state().noticeBubble.bubble.queue)
      if (e) texts.push_back(e->text);
    return texts;
  }
  static std::string lastMessage() {
    const auto texts = messages();
    return texts.empty() ? std::string() : texts.back();
  }
  static void clearMessages() { game::GameScreen::state().noticeBubble.bubble.queue.clear(); }
};

}  // namespace hubtest
