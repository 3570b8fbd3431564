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
// A notice enters this far from the right edge and stops this far from the left one.
constexpr int kEdge = 60;

}  // namespace

NoticeTicker::NoticeTicker(const Viewport& viewport)
    : noticeX(viewport.screenWidth - kEdge), viewport_(viewport) {}

void NoticeTicker::startQueued() {
  if (noticeQueue.empty() || noticeText) return;
  start(std::move(noticeQueue.front()));
  noticeQueue.pop_front();
}

void NoticeTicker::start(std::string text) {
  noticeText = std::move(text);
  noticeSpeed = -1;
  noticeX = viewport_.screenWidth - kEdge;
}

void NoticeTicker::scroll(int badgeWidth) {
  if (!noticeText) return;
  noticeX += 2 * noticeSpeed;
  if (noticeX - badgeWidth > kEdge) return;
  noticeSpeed = 0;
  if (++noticeHold > kHoldFrames) {
    noticeHold = 0;
    noticeText.reset();
  }
}

void NoticeTicker::paint(DrawContext& g) const {
  if (!noticeText) return;
  const int w = viewport_.screenWidth;
  const int top = viewport_.screenHeight / 4;
  g.setClip(kEdge, top, w - 2 * kEdge, TextFont::font(kNoticeClipFont).getHeight() + 2);
  TextFont::font(kNoticeShadowFont).drawString(g, *noticeText, noticeX, top + 1, TextFont::LEFT);
  TextFont::font(kNoticeFont).drawString(g, *noticeText, noticeX, top, TextFont::LEFT);
  g.setClip(0, 0, w, viewport_.screenHeight);
}

}  // namespace game
