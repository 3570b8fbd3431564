/*
 * Draws a text centred in its box when it fits, else scrolls it left one unit per draw after a
 * pause. Each draw paints first, then advance moves the tab's single State on; a new text or
 * measured width restarts it.
 */
#include "core/scrolling_text.h"

#include <algorithm>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "tab/tab.h"

namespace game {

namespace {
constexpr int kPauseFrames = 50;
constexpr int kReturnGap = 30;

void restart(ScrollingText::State& s) {
  s.scrollOffset = 0;
  s.waitFrames = 0;
  s.returning = false;
}

}  // namespace

ScrollingText::State& ScrollingText::state() { return Tab::current().get<State>(); }

void ScrollingText::resetScrolling() { restart(state()); }

void ScrollingText::advance(State& s, int w) {
  if (!s.returning) {
    s.waitFrames += 1;
    if (s.waitFrames > kPauseFrames) {
      s.scrollOffset += 1;
      if (s.scrollOffset >= s.textWidth) {
        s.scrollOffset = kReturnGap - w;
        s.waitFrames = 0;
        s.returning = true;
      }
    }
    return;
  }
  // Slides in from the right, faster each draw: with w = 100 the offset starts at 30 - 100 = -70,
  // then goes -55, -33, 0.
  if (s.scrollOffset < 0) {
    s.scrollOffset += (w + s.scrollOffset) >> 1;
    if (s.scrollOffset > 0) s.scrollOffset = 0;
    return;
  }
  if (s.waitFrames == kPauseFrames - 1) {
    s.waitFrames = 0;
    s.returning = false;
  } else {
    s.waitFrames += 1;
  }
}

void ScrollingText::drawScrolling(DrawContext& g, std::string_view text, int x, int y, int w, int h,
                                  const TextFont& font) {
  State& s = state();
  const int width = font.getWidth(text);
  if (s.textWidth != width || s.currentText != text) {
    s.currentText = std::string(text);
    s.textWidth = width;
    restart(s);
  }
  // The clip keeps the scrolling text between the box's sides; a label raised above its point
  // keeps its top.
  const int raised = std::min(0, TextFont::labelShift());
  // With raised = -3 the top moves up 3 and the height grows by 3, so the bottom edge stays.
  g.setClip(x, y + raised, w, h - raised);
  if (w < s.textWidth) {
    font.drawString(g, text, x - s.scrollOffset, y, TextFont::LEFT);
  } else {
    font.drawString(g, text, x + w / 2, y, TextFont::CENTER);
  }
  // Callers get back a zero translation and a full-canvas clip, not their own.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setClip(0, 0, g.canvasWidth(), g.canvasHeight());
  if (w >= s.textWidth) return;
  advance(s, w);
}

}  // namespace game
