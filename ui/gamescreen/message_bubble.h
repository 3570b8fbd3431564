#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/gamescreen/chat_bubble.h"

namespace game {

class Char;
class DrawContext;

// The speech bubble that floats next to the player with the guide's blinking icon beside it:
// short notices (server texts, warnings, automation reports) on the game screen's noticeBubble,
// other characters' chat lines on its secondNoticeBubble. It glides after the player, times its
// queue itself and flies up out of the screen when the last message has run out.
class MessageBubble {
 public:
  static constexpr int kMaxQueued = 10;
  static constexpr int kDropped = 5;
  static constexpr int kIdleFrames = 200;
  static constexpr int kOutY = -40;
  static constexpr const char* kBagFullText = "hành trang đã đầy";
  static constexpr const char* kWheelOffText = "Hành trang đầy, đã tắt Auto VQMM (1)";
  // Frames from a press on an answerable line to the panel's message page.
  static constexpr int kPressFrames = 10;

  // The class singleton the application root makes; only its icons are reset.
  static MessageBubble& instance();

  // Row = the player's race, entries 0 and 1 alternate.
  void resetIcons();
  // A text without a speaker; kind as the speech bubble's (0 timed by length, 1 until
  // replaced, 3 a speaker line). The same text twice in a row shows once.
  void showMessage(const std::string& text, int kind);
  // Another character's chat line, with its countdown bar.
  void showSpeech(const std::string& text, const std::shared_ptr<Char>& speaker, bool flag);
  void clear();
  // Nothing shown or queued, no message page on its way: the state of a fresh session.
  void reset();
  void update();
  void paint(DrawContext& g);

  // The shown text has run for its duration (or there is none).
  bool expired() const;

  // Whether this is the game screen's second bubble (it gives way to the pending dialog).
  bool isSecond() const;

  // The shown message is a character's chat line, which the player can answer.
  bool answerable() const;
  // A press at a screen point on the box of an answerable line: the panel opens on its
  // message page kPressFrames updates later. False when nothing answerable is under the point.
  bool pressAt(int screenX, int screenY);
  // The panel on its message page, shown.
  static void openMessagePage();

  std::array<std::array<int32_t, 3>, 3> iconTable{};
  ChatBubble bubble;
  int side = 0;
  int blinkFrame = 0;
  int blinkCounter = 0;
  int targetY = 0;
  int y = 0;
  int yFraction = 0;
  int targetX = 0;
  int x = 0;
  int xFraction = 0;
  bool finished = false;
  bool enabled = true;
  int panelCountdown = 0;
  int32_t speakerId = 0;

 private:
  // Beside the player, by its facing.
  int besidePlayerX() const;
  void followPlayer();
  void advance();
  void leave();
};

}  // namespace game
