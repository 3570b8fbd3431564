#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/action_listener.h"
#include "core/image/image.h"

namespace game {

class Char;
class ChatListener;
class DrawContext;
class UiCommand;

// One queued text of a speech bubble; the panel's chat and player lists keep them too.
struct ChatBubbleEntry {
  static constexpr int kDefaultFont = 12;

  explicit ChatBubbleEntry(std::string text);
  ChatBubbleEntry(std::string text, int font, int duration);

  std::string text;
  int font = kDefaultFont;
  int duration = 20;
  // The speaker of a player's chat message; the bubble then shows a countdown bar.
  std::weak_ptr<Char> speaker;
  // A speaker that no list of the map keeps (the world chat's), kept with its line.
  std::shared_ptr<Char> heldSpeaker;
  bool speakerFlag = false;
  int statusFlag = 0;
  int countdown = 0;
  int countdownMax = 0;
  int64_t lastStepTime = 0;
  int64_t checkTime = 0;
};

// A queue of short texts shown one after the other in a bubble above a speaker: a character's
// own words, and the two message boxes next to the player (which time their queue themselves).
class ChatBubble : public ActionListener {
 public:
  // Kinds of add().
  static constexpr int kSaid = 0;
  static constexpr int kPermanent = 1;
  static constexpr int kPlayerChat = 3;
  static constexpr int kMaxQueued = 10;
  static constexpr int kMinDuration = 70;
  // The duration of a permanent text: it stays until something else ends it.
  static constexpr int kPermanentDuration = 10'000'000;
  static constexpr int kChatDuration = 300;
  static constexpr int kChatCountdown = 80;
  static constexpr int kOpenChat = 1000;
  static constexpr const char* kTailPath = "/mainImage/myTexture2dgocnhon.png";
  static constexpr const char* kChatPlayerTitle = "Chat player";

  // Per tab: the tail picture, the badges the automation gives the speakers of chat messages,
  // and the command the player's chat box shows for the last message.
  struct State {
    ImagePtr tail;
    bool tailLoaded = false;
    ImagePtr redBadge;
    ImagePtr blueBadge;
    std::shared_ptr<UiCommand> chatCommand;
    // Who takes the text typed in answer to a chat message (the game screen).
    ChatListener* chatReceiver = nullptr;
  };
  static State& state();

  void add(const std::string& text, int kind, const std::shared_ptr<Char>& speaker,
           bool speakerFlag);
  void layout();
  // A character's own timing: the shown entry leaves after its duration.
  void step();
  // The bubble with its tail at the speaker's head point (originX, originY).
  void paint(DrawContext& g, int originX, int originY, int facing);
  // How far a box whose origin stands at screenX must move to lie inside the window (to its
  // left edge when it is wider than the window).
  int insideShift(int screenX) const;
  void clear();
  // Action 1000 opens the chat box addressed to the player who wrote.
  void perform(int action, const ActionParam& param) override;

  bool empty() const { return queue.empty(); }

  std::deque<std::shared_ptr<ChatBubbleEntry>> queue;
  std::shared_ptr<ChatBubbleEntry> current;
  std::vector<std::string> lines;
  int bubbleWidth = 100;
  int shownFrames = 0;
  int lastKind = 0;
  int boxX = 0;
  int boxY = 0;
  int boxWidth = 0;
  int boxHeight = 0;
  int lineTop = 7;
  // The message boxes' own counter.
  int idleCountdown = 0;

 private:
  void paintChatMessage(DrawContext& g, const ChatBubbleEntry& entry, bool& translated);
};

// The font style of a line's colour code in a bubble ("|code|text"): the panel's colour fonts,
// except that the bubble has no orange (code 8 stays plain black).
int chatLineFont(int colorCode);

}  // namespace game
