/*
 * Queues short messages and shows them one at a time, either in a plain box with a tail or in a
 * speech box with the speaker's head, name and a countdown bar. add builds an entry and may queue
 * it, step counts frames and moves on to the next, and paint draws the current one. paint relies
 * on figures stored by layout, so layout has to run whenever current changes. The tail image, the
 * badges and the chat command belong to the tab and are shared by its bubbles.
 */
#include "ui/gamescreen/chat_bubble.h"

#include <charconv>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/platform_services.h"
#include "core/scrolling_text.h"
#include "core/text_font.h"
#include "core/utf8.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/popup_box.h"
#include "ui/widgets/text_field.h"
#include "world/canvas_view.h"
#include "world/char.h"

namespace game {

namespace {

constexpr int kPlainFont = 10;
constexpr int kChatTextFont = 18;
constexpr int kChatHintFont = 6;

bool touchLayout() { return canvasView::touchScreen(); }

int screenWidth() { return canvasView::screenWidth(); }

// Reads leading digits, so "12x" gives 12. Text without a leading number, or a number too big for
// int, gives the fallback.
int parseInt(std::string_view s, int fallback) {
  int v = fallback;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() ? v : fallback;
}

// Empty fields are kept: "|5|hi" gives "", "5" and "hi". The parts point into the caller's text
// and must not outlive it.
std::vector<std::string_view> splitBars(std::string_view line) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    parts.push_back(line.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return parts;
}

}  // namespace

ChatBubbleEntry::ChatBubbleEntry(std::string text_) : text(std::move(text_)) {}

// Takes the duration as given; the kMinDuration floor is applied in add, not here.
ChatBubbleEntry::ChatBubbleEntry(std::string text_, int font_, int duration_)
    : text(std::move(text_)), font(font_), duration(duration_) {}

// Looks up the current tab on each call, so a reference kept across a tab switch would still point
// at the earlier tab's state.
ChatBubble::State& ChatBubble::state() { return Tab::current().get<State>(); }

int chatLineFont(int colorCode) {
  return colorCode == 8 ? kPlainFont : Panel::fontForCode(colorCode);
}

// Without a speaker the entry is always queued. With one it goes to the panel's messages, and
// joins the queue only while world chat is on.
void ChatBubble::add(const std::string& text, int kind, const std::shared_ptr<Char>& speaker,
                     bool speakerFlag) {
  // paint tests this latest kind rather than one stored per entry, so after a kPermanent add it
  // draws no box.
  lastKind = kind;
  if (queue.size() > kMaxQueued) queue.pop_front();
  auto entry = std::make_shared<ChatBubbleEntry>(text);
  // Counts characters, not bytes, so accented text doesn't stay up longer than plain text of the
  // same length.
  if (kind == kSaid) entry->duration = static_cast<int>(utf8::length(text));
  if (entry->duration < kMinDuration) entry->duration = kMinDuration;
  if (kind == kPlayerChat) {
    entry->duration = kChatDuration;
    entry->lastStepTime = PlatformServices::nowMillis();
    // A countdown other than zero makes step return early, so the entry can't expire by frames
    // until the countdown reaches zero.
    entry->countdown = entry->countdownMax = kChatCountdown;
  } else if (kind == kPermanent) {
    entry->duration = kPermanentDuration;
  }
  bool queued = true;
  const bool worldChat = speaker && Panel::worldChatOn();
  if (speaker) {
    entry->speaker = speaker;
    entry->speakerFlag = speakerFlag;
    Panel::main().addMessage(entry);
    if (touchLayout() && worldChat) {
      state().chatCommand = std::make_shared<UiCommand>("Chat", this, kOpenChat, entry);
    }
    queued = worldChat;
  }
  if (queued) queue.push_back(entry);
  if (queue.size() == 1) {
    current = queue.front();
    layout();
  }
  // Uses the width of the bubble on show. At 132 wide the test needs a screen over 337; on one of
  // 400 the command lands at x 218.
  if (touchLayout() && worldChat && boxWidth + 155 < screenWidth() - 50) {
    if (const auto& command = state().chatCommand) {
      command->x = screenWidth() - boxWidth - 50;
      command->y = 35;
    }
  }
}

// Measures current relative to the anchor point. Two plain rows at width 100 give x -51, y -47,
// width 102 and height 37, so the bottom sits at -10 whatever the row count.
void ChatBubble::layout() {
  bubbleWidth = screenWidth() == 128 ? 128 : 100;
  if (!current) {
    lines.clear();
    return;
  }
  const bool withSpeaker = !current->speaker.expired();
  std::size_t n = 0;
  if (!withSpeaker) {
    lines = TextFont::font(kPlainFont).splitLines(current->text, bubbleWidth - 10);
    n = lines.size();
  } else {
    lines = {current->text};
    // When zoomed, only the row count is taken here. paintChatMessage splits again at the same
    // 120, and the two widths must agree for the text to fit the height.
    n = DrawContext::zoom() != 1
            ? TextFont::font(kChatTextFont).splitLines(current->text, 120).size()
            : lines.size();
  }
  const int rows = static_cast<int>(n);
  lineTop = 7;
  boxX = -(bubbleWidth / 2) - 1;
  boxY = -12 * rows - 23;
  boxWidth = bubbleWidth + (withSpeaker ? 32 : 2);
  boxHeight = 12 * rows + (withSpeaker ? 18 : 13);
}

// An entry is dropped on the call that brings shownFrames up to its duration. After the last one,
// current stays set, and the empty queue is what stops painting.
void ChatBubble::step() {
  if (queue.empty() || !current || current->countdown != 0) return;
  if (++shownFrames < current->duration) return;
  shownFrames = 0;
  queue.pop_front();
  if (queue.empty()) return;
  current = queue.front();
  layout();
}

void ChatBubble::clear() {
  lines.clear();
  queue.clear();
}

void ChatBubble::perform(int action, const ActionParam&) {
  if (action == kOpenChat) ChatBox::instance().open(state().chatReceiver, kChatPlayerTitle);
}

// On a screen 320 wide, a box with x -51 and width 102 anchored at 20 starts at -31 and gets +31;
// anchored at 300 it ends at 351 and gets -31. A box as wide as the screen is aligned left.
int ChatBubble::insideShift(int screenX) const {
  const int w = screenWidth();
  const int left = screenX + boxX;
  const int right = left + boxWidth;
  if (boxWidth >= w || left < 0) return -left;
  if (right > w) return w - right;
  return 0;
}

void ChatBubble::paint(DrawContext& g, int originX, int originY, int facing) {
  if (queue.empty()) return;
  // A plain box near a side of the window slides in whole; the speech box places itself.
  if (!lines.empty() && lastKind != kPermanent && current && current->speaker.expired())
    originX += insideShift(g.getTranslateX() + originX);
  g.translate(originX, originY);
  bool translated = true;
  if (!lines.empty() && lastKind != kPermanent && current) {
    if (current->speaker.expired()) {
      PopupBox::paintBox(g, boxX, boxY, boxWidth, boxHeight, 0xFFFFFF, false);
      State& s = state();
      if (!s.tailLoaded) {
        s.tail = ImageLoader::loadImageX4(kTailPath);
        // Set whatever the load returned, so a missing image isn't requested again on each frame.
        s.tailLoaded = true;
      }
      if (facing == 1)
        g.drawRegion(s.tail, 0, 0, 9, 8, DrawContext::TRANS_NONE, -18, lineTop - 18,
                     DrawContext::HCENTER | DrawContext::TOP);
      else
        g.drawRegion(s.tail, 0, 0, 9, 8, DrawContext::TRANS_MIRROR, 17, lineTop - 18,
                     DrawContext::HCENTER | DrawContext::TOP);
      const int n = static_cast<int>(lines.size());
      // Declared outside the loop so that a colour code carries over to following rows that have
      // none.
      int code = -1;
      for (int j = 0; j < n; ++j) {
        std::string_view text = lines[static_cast<std::size_t>(j)];
        if (!text.empty() && text.front() == '|') {
          const std::vector<std::string_view> parts = splitBars(text);
          if (parts.size() >= 3) {
            code = parseInt(parts[1], -1);
            // "|5|hello" draws "hello" with code 5; with four fields, as in "|5|2|hello", the text
            // is the fourth.
            text = parts.size() >= 4 ? parts[3] : parts[2];
          }
        }
        TextFont::font(chatLineFont(code))
            .drawString(g, text, 0, 12 * (j - n) + lineTop - 24, TextFont::CENTER);
      }
    } else {
      paintChatMessage(g, *current, translated);
    }
  }
  if (translated) g.translate(-originX, -originY);
}

// Clears translated when paint must not shift the context back afterwards.
void ChatBubble::paintChatMessage(DrawContext& g, const ChatBubbleEntry& entry, bool& translated) {
  const int u = DrawContext::zoom() != 1 ? 1 : 0;
  // Without touch the backdrop and bar reach 14 pixels lower, making room for the key hint.
  const int t = touchLayout() ? 0 : 1;
  g.fillRectAlpha(boxX - 23, boxY - 5 * u, boxWidth + 25, boxHeight + 10 * u + 14 * t, 0x000000,
                  0.5f);
  const int bx = boxX - 23;
  const int by = boxY + boxHeight + 14 * t - 5 * (1 - u) + 5;
  const int bw = boxWidth + (PlatformServices::clientType() == 1 ? 28 : 25);
  g.setColor(0x442211);
  g.fillRect(bx, by, bw, 2);
  // The bar shrinks with the countdown: 50 of 100 on a width of 157 fills 78. The test avoids
  // dividing by zero.
  const int filled = entry.countdownMax > 0 ? bw * entry.countdown / entry.countdownMax : 0;
  if (filled >= 0) {
    g.setColor(0x00AAEE);
    g.fillRect(bx, by, filled, 2);
  }
  if (entry.countdown == 0) {
    // The message box that owns this bubble takes the translation back itself.
    translated = false;
    return;
  }
  // Locking keeps the speaker alive until drawing ends.
  const std::shared_ptr<Char> speaker = entry.speaker.lock();
  if (!speaker) return;
  if (Tab::current().isSecond())
    speaker->paintHeadCentred(g, boxX + 5, boxY + boxHeight / 2, false);
  else
    speaker->paintParts(g, boxX - 2, boxY + boxHeight + 2, 1, 0, true);
  const std::string name = (speaker->blueTick ? "     " : "") + speaker->name;
  const bool zoomOne = u == 0;
  TextFont::font(entry.speakerFlag ? 13 : 7)
      .drawString(g, name, boxX + 12, boxY + (zoomOne ? 3 : -3), TextFont::LEFT);
  const State& s = state();
  // The nullptr branch makes the result a temporary, which the const reference keeps alive.
  // redTick wins when both are set.
  const ImagePtr& badge = speaker->redTick ? s.redBadge : speaker->blueTick ? s.blueBadge : nullptr;
  if (badge) g.drawImage(badge, boxX + (zoomOne ? 8 : 9), boxY + (zoomOne ? 2 : -2), 0);
  if (!touchLayout()) {
    TextFont::font(kChatHintFont)
        .drawString(g, TextField::state().fullKeyboard ? "Nhấn Y để chat" : "Nhấn # để chat",
                    boxX + boxWidth / 2 + 10, boxY + boxHeight, TextFont::CENTER);
  }
  const TextFont& font = TextFont::font(kChatTextFont);
  if (zoomOne) {
    ScrollingText::drawScrolling(g, entry.text, boxX + 14, boxY + boxHeight / 2 + 2, boxWidth - 16,
                                 boxHeight, font);
    // Drawing the scrolling line leaves the context reset to the canvas.
    translated = false;
    return;
  }
  const std::vector<std::string> rows = font.splitLines(entry.text, 120);
  for (std::size_t k = 0; k < rows.size(); ++k)
    font.drawString(g, rows[k], boxX + 12, boxY + 9 + 12 * static_cast<int>(k), TextFont::LEFT);
  if (const Canvas* c = Canvas::instanceOrNull()) c->resetClip(g);
  translated = false;
}

}  // namespace game
