/*
 * Runs notices in two separate ways over the same queue, text and position. In one, startQueued
 * fills an empty line, scroll moves, holds and then removes the notice, and paint draws it
 * clipped. In the other, add starts or queues a notice, and runOut both moves it and brings in the
 * next.
 */
#include "ui/notice_ticker.h"

#include "core/draw_context.h"
#include "core/text_font.h"
#include "ui/viewport.h"

namespace game {

namespace {

constexpr int kNoticeFont = 13;
constexpr int kNoticeShadowFont = 14;
constexpr int kNoticeClipFont = 18;
constexpr int kHoldFrames = 150;
// The canvas's notice stops this far from the left edge, and is clipped this far from both.
constexpr int kEdge = 60;

}  // namespace

void NoticeTicker::startQueued(int screenWidth) {
  if (noticeQueue.empty() || noticeText) return;
  start(std::move(noticeQueue.front()), screenWidth);
  noticeQueue.pop_front();
}

void NoticeTicker::start(std::string text, int screenWidth) {
  noticeText = std::move(text);
  noticeSpeed = -1;
  noticeX = screenWidth - enterInset_;
}

void NoticeTicker::scroll(int badgeWidth) {
  if (!noticeText) return;
  noticeX += 2 * noticeSpeed;
  // With a badge 20 pixels wide the notice stops once noticeX is 80 or less. The position then
  // stays put, so this test keeps letting the hold below count.
  if (noticeX - badgeWidth > kEdge) return;
  noticeSpeed = 0;
  // The stopping frame counts as 1, and the notice is removed when the count reaches 151.
  if (++noticeHold > kHoldFrames) {
    noticeHold = 0;
    noticeText.reset();
  }
}

void NoticeTicker::paint(DrawContext& g, const Viewport& viewport) const {
  if (!noticeText) return;
  const int w = viewport.screenWidth;
  const int top = viewport.screenHeight / 4;
  g.setClip(kEdge, top, w - 2 * kEdge, TextFont::font(kNoticeClipFont).getHeight() + 2);
  TextFont::font(kNoticeShadowFont).drawString(g, *noticeText, noticeX, top + 1, TextFont::LEFT);
  TextFont::font(kNoticeFont).drawString(g, *noticeText, noticeX, top, TextFont::LEFT);
  // Opens the clip to the whole screen again, or later drawing would be cut to the notice's strip.
  g.setClip(0, 0, w, viewport.screenHeight);
}

void NoticeTicker::add(std::string text, int screenWidth, const TextFont& font) {
  const bool first = !noticeText;
  // The first notice's width is taken as it came, its "!" included.
  if (first) textWidth = font.getWidth(text);
  if (!text.empty() && text.front() == '!') {
    text.erase(0, 1);
    highlight = true;
  }
  if (first)
    start(std::move(text), screenWidth);
  else
    noticeQueue.push_back(std::move(text));
  while (noticeQueue.size() > kMaxQueued) noticeQueue.pop_front();
}

void NoticeTicker::runOut(int screenWidth, const TextFont& font) {
  if (!noticeText) return;
  noticeX -= 2;
  // A notice 100 pixels wide stays until noticeX is below -100, when its last pixel has left the
  // screen.
  if (noticeX >= -textWidth) return;
  noticeX = screenWidth - enterInset_;
  if (noticeQueue.empty()) {
    noticeText.reset();
    highlight = false;
    return;
  }
  noticeText = std::move(noticeQueue.front());
  noticeQueue.pop_front();
  // Queued notices are measured only now, because textWidth always describes the one shown.
  textWidth = font.getWidth(*noticeText);
}

void NoticeTicker::clear() {
  noticeQueue.clear();
  noticeText.reset();
  noticeX = 0;
  noticeSpeed = -1;
  noticeHold = 0;
  textWidth = 0;
  highlight = false;
}

}  // namespace game
