#pragma once

#include <string>

namespace game {

class Char;

// The text bubble over a character. So far it keeps the text it was handed and has the
// per-frame step the character's update calls; its layout, step and drawing land with their
// own work.
class ChatBubble {
 public:
  void setText(const std::string& newText, int kind, const Char* character, int extra);
  void update() {}

  std::string text;
};

}  // namespace game
