/*
 * Paints frames, boxes, soft keys and check boxes straight onto a DrawContext at fixed pixel
 * offsets. Within a method later calls cover earlier ones, so the order of outline, fill and image
 * matters. Images and bar heights come from the current tab's State: loadOrnaments fills the slots
 * paintOrnateFrame draws, while paintCommands and paintRoundFrame read the Chrome that others set.
 * The painter object itself holds nothing but its palette.
 */
#include "core/frame_painter.h"

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "tab/tab.h"

namespace game {

namespace {
constexpr int kCaptionFont = 5;
constexpr int kMessageFont = 19;
constexpr int kHintFont = 6;
}  // namespace

FramePainter::State::State()
    : checkStrip(ImageLoader::loadImageX4("/mainImage/myTexture2dcheck.png")) {}

FramePainter::State& FramePainter::state() { return Tab::current().get<State>(); }

FramePainter::FramePainter()
    : palette_{0xF3B060, 0xCDAFE7, 0x225544, 0xF9DB83, 0xF2B76D, 0xC55035, 0x2F705A} {
  state();
}

void FramePainter::loadOrnaments() {
  State& s = state();
  for (int i = 1; i <= 6; ++i) {
    s.ornaments[static_cast<std::size_t>(i - 1)] =
        ImageLoader::loadImageX4("/mainImage/myTexture2dgoc" + std::to_string(i) + ".png");
  }
}

void FramePainter::paintCommands(DrawContext& g, const CommandView* left, const CommandView* centre,
                                 const CommandView* right) const {
  const Chrome& c = chrome();
  const TextFont& font = TextFont::font(kCaptionFont);
  const int w = g.canvasWidth();
  const int h = g.canvasHeight();
  const CommandView* commands[3] = {left, centre, right};
  // The offsets fit keys 70 wide: on a canvas 320 wide they start at 1, 125 and 249, with captions
  // centred on 35, 160 and 285.
  const int buttonX[3] = {1, w / 2 - 35, w - 71};
  const int captionX[3] = {35, w / 2, w - 35};
  for (int slot = 0; slot < 3; ++slot) {
    const CommandView* cmd = commands[slot];
    // A command whose caption has no width is passed over, even one with its own place and
    // paintSelf.
    if (!cmd || font.getWidth(cmd->caption) <= 0) continue;
    // Only the left key counts x = 0 as a place of its own.
    const bool ownPlace = (slot == 0 ? cmd->x >= 0 : cmd->x >= 1) && cmd->y >= 1;
    // Such a command never falls back to the bar: without paintSelf it is simply not drawn.
    if (ownPlace) {
      if (cmd->paintSelf) cmd->paintSelf(g);
      continue;
    }
    const ImagePtr& button =
        c.focusedSoftKey == slot || cmd->marked ? c.softKeyPressedImage : c.softKeyImage;
    g.drawImage(button, buttonX[slot], h - c.softKeyHeight - 1, 0);
    font.drawString(g, cmd->caption, captionX[slot], h - c.softKeyHeight + 6, TextFont::CENTER);
  }
}

void FramePainter::paintRoundFrame(int x, int y, int w, int h, DrawContext& g) const {
  // Two crossed outlines, one narrower and one lower, leave the corners open, and a second pair
  // one pixel further in doubles the line. The corner images close the gaps, so they have to come
  // last.
  g.setColor(0xCE5E0C);
  g.drawRect(x + 6, y, w - 12, h);
  g.drawRect(x, y + 6, w, h - 12);
  g.drawRect(x + 7, y + 1, w - 14, h - 2);
  g.drawRect(x + 1, y + 7, w - 2, h - 14);
  g.setColor(0xDAC9B4);
  g.fillRect(x + 8, y + 2, w - 16, h - 3);
  g.fillRect(x + 2, y + 8, w - 3, h - 14);
  const ImagePtr& corner = chrome().cornerImage;
  if (!corner) return;
  using D = DrawContext;
  g.drawImage(corner, x, y, D::TOP | D::LEFT);
  g.drawRegion(corner, 0, 0, 16, 16, D::TRANS_MIRROR, x + w + 1, y, D::TOP | D::RIGHT);
  g.drawRegion(corner, 0, 0, 16, 16, D::TRANS_MIRROR_ROT180, x, y + h + 1, D::BOTTOM | D::LEFT);
  g.drawRegion(corner, 0, 0, 16, 16, D::TRANS_ROT180, x + w + 1, y + h + 1, D::BOTTOM | D::RIGHT);
}

void FramePainter::paintTextFrame(DrawContext& g, int x, int y, int w, int h,
                                  const std::vector<std::string>& lines) const {
  paintRoundFrame(x, y, w, h, g);
  const TextFont& font = TextFont::font(kMessageFont);
  const int lineHeight = font.getHeight();
  // The second line starts 20 below the frame's top whatever the font's height. Lines are neither
  // wrapped nor checked against h, so the caller has to size the frame for them.
  int lineY = y + 20 - lineHeight;
  for (const auto& line : lines) {
    font.drawString(g, line, x + w / 2, lineY, TextFont::CENTER);
    lineY += lineHeight;
  }
}

void FramePainter::paintOrnateFrame(int x, int y, int w, int h, DrawContext& g) const {
  // For w = 200, s is 82: the left panel spans x + 18 to x + 68 and the right one x + 132 to x +
  // 192, leaving a gap centred on x + 100 for the middle ornaments.
  const int s = (w - 36) / 2;
  const int left = x + 18;
  const int right = x + s + 50;
  const int bottom = y + h;
  g.setColor(0x8E855B);
  g.drawRect(left, y, s - 32, h);
  g.drawRect(right, y, s - 22, h);
  g.drawRect(x, y + 8, w, h - 17);
  g.setColor(colorFrameFill);
  g.fillRect(left, y + 3, s - 32, h - 4);
  g.fillRect(x + s + 49, y + 3, (w - 38) / 2 - 22, h - 4);
  // This fill covers the inner lines of the three outlines so that they read as one shape; it must
  // follow them.
  g.fillRect(x + 1, y + 6, w - 1, h - 11);
  g.setColor(0xDFD08F);
  g.fillRect(left, y + 1, s - 32, 2);
  g.fillRect(right, y + 1, s - 12, 2);
  g.fillRect(left, bottom - 2, s - 31, 2);
  g.fillRect(right, bottom - 2, s - 31, 2);
  g.fillRect(x + 1, y + 11, 2, h - 18);
  g.fillRect(x + w - 2, y + 11, 2, h - 18);
  const auto& o = state().ornaments;
  using D = DrawContext;
  // The slots run left top, left bottom, right top, right bottom, then the two middles; they are
  // empty until loadOrnaments has run.
  g.drawImage(o[0], x - 3, y - 2, D::TOP | D::LEFT);
  g.drawImage(o[2], x + w + 3, y - 2, D::TOP | D::RIGHT);
  g.drawImage(o[1], x - 3, bottom + 3, D::BOTTOM | D::LEFT);
  g.drawImage(o[3], x + w + 4, bottom + 2, D::BOTTOM | D::RIGHT);
  g.drawImage(o[4], x + w / 2, y, D::TOP | D::HCENTER);
  g.drawImage(o[5], x + w / 2, bottom + 1, D::BOTTOM | D::HCENTER);
}

void FramePainter::paintSmallBox(int x, int y, int w, int h, DrawContext& g) const {
  g.setColor(0x664400);
  g.fillRect(x, y, w, h);
  g.setColor(0xDAC9B4);
  g.fillRect(x + 1, y + 1, w - 2, h - 2);
}

void FramePainter::paintScreenFrame(DrawContext& g) const {
  const int w = g.canvasWidth();
  const int h = g.canvasHeight();
  const int bar = commandBarHeight();
  g.setColor(0x880E0E);
  g.fillRect(0, 0, w, h);
  g.setColor(0xFFF6BB);
  g.drawRect(0, 0, w, 0);
  g.drawRect(0, h - bar - 2, w, 0);
  g.drawRect(0, 0, 0, h - bar);
  g.drawRect(w - 1, 0, 0, h - bar);
}

void FramePainter::paintOutlinedBox(DrawContext& g, int x, int y, int w, int h) const {
  g.setColor(0x805802);
  g.fillRect(x, y, w, h);
  g.setColor(0xCF9F38);
  g.drawRect(x, y, w, h);
}

void FramePainter::paintBottomPanel(DrawContext& g, int p) const {
  const int w = g.canvasWidth();
  const int h = g.canvasHeight();
  g.setColor(0xD9E1F1);
  // The foot stays put and the panel grows upwards: with h = 240 and p = 60 the inner box spans
  // 145 to 205 and its rim 143 to 207.
  g.fillRect(8, h - p - 37, w - 16, p + 4);
  g.setColor(0x4772D5);
  g.fillRect(10, h - p - 35, w - 20, p);
}

void FramePainter::paintRoundedButton(DrawContext& g, int x, int y, int w, int h,
                                      bool focused) const {
  g.setColor(focused ? 0xFE0000 : 0xFFF7B9);
  g.fillRect(x, y, w, h);
  // Without focus both colours are the same, so the rim of 3 shows only on a focused button.
  g.setColor(focused ? 0xFFE634 : 0xFFF7B9);
  g.fillRect(x + 3, y + 3, w - 6, h - 6);
}

void FramePainter::paintCheckBox(DrawContext& g, int x, int y, bool ticked, bool enabled) const {
  // The strip stacks four cells 18 high, the unticked pair first and the disabled one first in
  // each pair: ticked and enabled starts at 36 + 18 = 54.
  g.drawRegion(state().checkStrip, 0, (ticked ? 36 : 0) + (enabled ? 18 : 0), 20, 18, 0, x, y, 0);
}

void FramePainter::paintNoAccountHint(DrawContext& g, bool flag) const {
  const TextTable& texts = TextTable::instance();
  const TextFont& font = TextFont::font(kHintFont);
  const int cx = g.canvasWidth() / 2;
  int cy = g.canvasHeight() / 2;
  if (!flag && g.canvasHeight() < 241) cy -= 15;
  if (texts.noAccountHint.size() >= 2) {
    font.drawString(g, texts.noAccountHint[0], cx, cy + 60, TextFont::CENTER);
    font.drawString(g, texts.noAccountHint[1], cx, cy + 73, TextFont::CENTER);
  }
}

}  // namespace game
