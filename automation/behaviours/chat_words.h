#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game::chatwords {

// The lines said by themselves: in the map every four seconds, in the world chat every thirty.
struct State {
  bool autoChat = false;
  bool autoWorldChat = false;
  // Absent while no record was read.
  std::optional<std::string> autoChatText;
  std::optional<std::string> autoWorldChatText;
  int64_t lastAutoChatTime = 0;
  int64_t lastWorldChatTime = 0;
};
State& state();

// The chat texts when the settings failed to read and no text of their own is stored.
inline constexpr const char* kCreditText = "Lời chào tự động từ game-client";
// Reads both chat records; a text that is not stored, or does not read, is the credit line.
void loadTextsAfterFailedSettings();

// A typed line becomes the text and is stored at once.
void setAutoChatText(std::string text);
void setAutoWorldChatText(std::string text);
// Says the text; without one, says that none is set.
void sendAutoChat();
void sendAutoWorldChat();

}  // namespace game::chatwords
