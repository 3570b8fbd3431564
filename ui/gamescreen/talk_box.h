#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/action_listener.h"
#include "world/overlay.h"

namespace game {

class Char;
class DrawContext;
class Npc;
class ScrollController;
class UiCommand;

// The white box in which a non-player character, the server or the player speaks, and in
// which the panels and the collection cards lay out their information texts. Three kinds are
// in use: the paged conversation (pagedBox), the scrolling notice (scrollBox) and plain boxes
// that their owners lay out themselves. Texts from the server are drawn as text; only the line
// codes below mean anything ("--" separator, "|colour|align|text", "<N>text" countdown).
class TalkBox : public Overlay, public ActionListener {
 public:
  // The box's own action ids.
  enum Action { kOpenLink = 1000, kClose = 1001, kNextPage = 8000 };
  static constexpr int kConversationDelay = 100000;
  static constexpr int kStarLimit = 7;

  struct State {
    std::shared_ptr<TalkBox> pagedBox;
    std::shared_ptr<TalkBox> scrollBox;
    std::shared_ptr<ScrollController> scroller;
    // A text that waits for the current conversation to end, with its speaker.
    std::string pendingText;
    std::shared_ptr<Char> pendingSpeaker;
    // The current box belongs to the player's own words.
    bool selfTalk = false;
    // Frames during which the page command is ignored after a box opens.
    int nextGuard = 0;
    // Scroll offset of a self-scrolling box.
    int scrollY = 0;
    // The shared clock of the countdown lines.
    int64_t lastStepTime = 0;
  };
  static State& state();

  // A new box with the text broken to its width; it becomes the active box and joins the
  // overlay list.
  static std::shared_ptr<TalkBox> open(const std::string& text, int delay,
                                       const std::shared_ptr<Char>& speaker);
  static std::shared_ptr<TalkBox> openWithIcon(const std::string& text, int delay,
                                               const std::shared_ptr<Char>& speaker, int iconId);
  // The text's pages (split at "\n") one at a time; the player's controls lock until the last.
  static void sayPaged(const std::string& text, int delay, const std::shared_ptr<Char>& speaker);
  // The text as a paged conversation of the speaker once no other conversation is open; only
  // the latest waiting text is kept.
  static void sayWhenFree(const std::string& text, const std::shared_ptr<Char>& speaker);
  // One text in a scrollable area; the caller adds its commands to the box returned.
  static std::shared_ptr<TalkBox> sayScroll(const std::string& text, int delay,
                                            const std::shared_ptr<Char>& speaker);
  // A menu takes the paged conversation's place. Emptying the slot alone would leave the page
  // drawn with a button nothing drives and the controls locked, as nothing could page it to
  // its end any more: the conversation ends here as at its last page (a waiting text stays).
  static void dropConversation();
  // The session's end: the conversation, the scrolling notice and the active box all go.
  static void endAll();
  // The box as the active one: a box with a speaker lives only while it is.
  static std::shared_ptr<TalkBox> active();

  void update() override;
  void paint(DrawContext& g) override;
  // The lines alone, for a list screen's details of its selected entry.
  void paintText(DrawContext& g, int offset);
  void paintCommands(DrawContext& g);
  void scrollLines(int n);
  void handleInput();
  void perform(int action, const ActionParam& param) override;

  // Inner width; the box rectangle is (x, y, width + 2, height).
  int32_t width = 100;
  int32_t x = 0;
  int32_t y = 0;
  int32_t height = 0;
  // Frames until the box closes itself.
  int32_t delay = 0;
  // Extra downward offset of the lines, running down to 1.
  int32_t textTop = 0;
  std::vector<std::string> lines;
  // The text lines are drawn this many pixels higher.
  int32_t textShift = 0;
  // Whose face is shown.
  std::shared_ptr<Char> speaker;
  std::vector<std::string> pages;
  int32_t pageIndex = 0;
  std::shared_ptr<UiCommand> centreCommand;
  std::shared_ptr<UiCommand> leftCommand;
  std::shared_ptr<UiCommand> rightCommand;
  // The star rows of an item's options.
  int8_t starSlots = 0;
  int8_t filledStars = 0;
  // A small image near the bottom edge, 0 none.
  int32_t iconId = 0;
  // A box taller than its area scrolls its own lines.
  bool selfScroll = false;
  // How far a box taller than its area scrolls its lines.
  int32_t maxScroll = 0;
  int32_t dragY = 0;
  // The running value of a countdown line.
  int32_t countdownValue = 0;

 private:
  void paintLines(DrawContext& g, int firstLineY, bool light);
  void paintStars(DrawContext& g);
  static void nextPage(TalkBox& box);
  static void close();
};

}  // namespace game
