/*
 * Stores the bubble's text and ignores the other three arguments.
 */
#include "world/chat_bubble.h"

namespace game {

void ChatBubble::setText(const std::string& newText, int, const Char*, int) { text = newText; }

}  // namespace game
