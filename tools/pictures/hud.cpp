/*
 * Draws the heads-up pictures, each function building one Painter from flat shapes and returning
 * it by value. Sizes are written in logical pixels and multiplied by kScale, since the pictures
 * are stored at four times that size. Most of the look comes from two helpers, framed for boxes
 * and ring for discs. Later shapes lie over earlier ones, so the order of the calls decides what
 * stays visible.
 */
#include "tools/pictures/hud.h"

#include "tools/pictures/palette.h"

namespace pictures::hud {

namespace p = palette;

namespace {

constexpr int kScale = 4;
// In stored pixels, unlike the logical sizes below: 2 * 4 = 8, so it is not multiplied by kScale
// again.
constexpr double kBorder = 2 * kScale;

constexpr Rgba kPanelBorder = rgb(0x2B1A0C);
constexpr Rgba kPanelGround = rgb(0x5C3A1E, 230);
constexpr Rgba kPanelLight = rgb(0x8C6239, 230);
constexpr Rgba kTrackGround = rgb(0x1E1208);
// Under the portrait's target line, whose dark green must read on it.
constexpr Rgba kNameGround = rgb(0xF3DDB3);

// The ground is laid over a full box of the border colour, not beside it, so a ground with alpha
// below 255 is tinted by the border. Taking kBorder off the radius keeps the two corner curves
// concentric; a radius that falls below zero is drawn as a square corner.
void framed(Painter& out, double x, double y, double w, double h, double radius, Rgba border,
            Rgba ground) {
  out.roundRect(x, y, w, h, radius, border);
  out.roundRect(x + kBorder, y + kBorder, w - 2 * kBorder, h - 2 * kBorder, radius - kBorder,
                ground);
}

// The outer disc stops one stored pixel short of the edge, which leaves room for its smoothed rim.
// A mark with alpha 0, such as {}, means no mark.
Painter ring(int size, Rgba border, Rgba ground, Rgba mark) {
  Painter out(size * kScale, size * kScale);
  const double c = out.width() / 2.0;
  out.circle(c, c, c - 1, border);
  out.circle(c, c, c - 1 - kBorder, ground);
  if (mark.a != 0) out.circle(c, c, c / 3, mark);
  return out;
}

}  // namespace

Painter portrait() {
  Painter out(152 * kScale, 34 * kScale);
  framed(out, 0, 0, out.width(), out.height(), 6 * kScale, kPanelBorder, kPanelGround);
  // The bars' tracks, under where the fills lie.
  out.rect(81 * kScale, 3 * kScale, 70 * kScale, 14 * kScale, kTrackGround);
  // Both tracks are 4 logical pixels wider and higher than the fills bar() draws, 63 x 10 for a
  // fill of 59 x 6, which leaves room for a rim of 2 all round.
  out.rect(81 * kScale, 18 * kScale, 63 * kScale, 10 * kScale, kTrackGround);
  out.roundRect(4 * kScale, 4 * kScale, 74 * kScale, 26 * kScale, 4 * kScale, kPanelLight);
  out.roundRect(5 * kScale, 5 * kScale, 72 * kScale, 24 * kScale, 3 * kScale, kNameGround);
  return out;
}

Painter bar(int which) {
  struct Look {
    int w, h;
    Rgba fill, light;
  };
  static constexpr Look kLooks[] = {
      {66, 10, rgb(0xD42A1E), rgb(0xF26B5E)},  // HP
      {66, 10, rgb(0xF2C94C), rgb(0xF8E08E)},  // what was just lost
      {59, 6, rgb(0x2F6FE0), rgb(0x79A6F2)},   // KI
      {59, 6, rgb(0x9CC4F5), rgb(0xCFE1FA)},  {61, 10, rgb(0xE8A317), rgb(0xF5CE6B)},  // special
  };
  // An unknown number falls back to the first look instead of reading past the table.
  const Look& look = kLooks[which < 0 || which > 4 ? 0 : which];
  Painter out(look.w * kScale, look.h * kScale);
  out.rect(0, 0, out.width(), out.height(), look.fill);
  // The light strip is the top third in whole rows: 40 / 3 = 13 for the bars 10 high, 24 / 3 = 8
  // for those 6 high.
  out.rect(0, 0, out.width(), out.height() / 3, look.light);
  return out;
}

Painter specialFrame() {
  Painter out(92 * kScale, 14 * kScale);
  framed(out, 0, 0, out.width(), out.height(), 4 * kScale, kPanelBorder, kTrackGround);
  return out;
}

Painter skillSlot(bool selected) {
  Painter out(28 * kScale, 28 * kScale);
  framed(out, 0, 0, out.width(), out.height(), 5 * kScale, selected ? p::kOrange : kPanelBorder,
         rgb(0x3A2612, 200));
  return out;
}

Painter bean(int variant) {
  // Only odd or even matters here, so 0 and 2 give the same picture, as do 1 and 3.
  const bool pressed = variant % 2 == 1;
  Painter out(40 * kScale, 40 * kScale);
  const double c = out.width() / 2.0;
  // A ring around the fill box the code paints under it, and the bean on top.
  const double cy = c + 2 * kScale;
  out.fill(
      [&](double x, double y) {
        // Squared distances spare a square root. The band runs from 13 * 4 = 52 to 16 * 4 = 64
        // stored pixels, and everything inside it stays transparent apart from the bean.
        const double d2 = (x - c) * (x - c) + (y - cy) * (y - cy);
        return d2 >= 13.0 * 13 * kScale * kScale && d2 <= 16.0 * 16 * kScale * kScale;
      },
      pressed ? p::kOrange : kPanelBorder);
  out.circle(c - 3 * kScale, c + 4 * kScale, 5 * kScale, rgb(0x3FA34D));
  out.circle(c + 3 * kScale, c + 2 * kScale, 5 * kScale, rgb(0x52C060));
  return out;
}

Painter roundButton(int kind, bool pressed) {
  const int size = kind == 2 ? 34 : 40;
  static constexpr Rgba kMarks[] = {rgb(0xE03C28), rgb(0x3C8CE0), rgb(0xF0F0F0)};
  return ring(size, pressed ? p::kOrange : kPanelBorder, pressed ? kPanelLight : kPanelGround,
              kMarks[kind < 0 || kind > 2 ? 0 : kind]);
}

Painter stickBase() { return ring(60, rgb(0x2B1A0C, 160), rgb(0x5C3A1E, 90), {}); }

Painter stickKnob() { return ring(28, kPanelBorder, kPanelLight, {}); }

Painter bubbleTail() {
  Painter out(9 * kScale, 8 * kScale);
  const double w = out.width();
  const double h = out.height();
  out.polygon({{0, 0}, {w, 0}, {w / 2, h}}, p::kBlack);
  // The white starts at the same top edge as the black, so the outline runs down the two slanted
  // sides only and the top stays open.
  out.polygon({{kScale, 0}, {w - kScale, 0}, {w / 2, h - 1.5 * kScale}}, p::kWhite);
  return out;
}

Painter acceptButton(bool focused) {
  Painter out(30 * kScale, 26 * kScale);
  framed(out, 0, 0, out.width(), out.height(), 8 * kScale,
         focused ? p::kPressedBorder : p::kFrameOrange, focused ? p::kPressedFill : p::kButtonFill);
  return out;
}

Painter flare() {
  Painter out(18 * kScale, 18 * kScale);
  const double c = out.width() / 2.0;
  // A glowing ring: what it marks (a head on the world map, an item) shows through its middle.
  out.arc(c, c, c * 0.55, c - 1, 0, 360, rgb(0xFFF2A0, 150));
  // Lies within the wider glow of the arc before it, so it must come second. With c = 36 it covers
  // radii 22.3 to 28.8 of the glow's 19.8 to 35.
  out.arc(c, c, c * 0.62, c * 0.8, 0, 360, rgb(0xFFFFFF, 230));
  return out;
}

}  // namespace pictures::hud
