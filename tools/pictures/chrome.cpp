#include "tools/pictures/chrome.h"

#include <cstdint>

#include "tools/pictures/palette.h"

namespace pictures::chrome {

namespace p = palette;

namespace {

// Stored pixels per logical pixel.
constexpr int kScale = 4;
// Borders are two logical pixels wide.
constexpr double kBorder = 2 * kScale;

// A box with a border: the border colour over the whole rounded rectangle, the ground inside.
void framedBox(Painter& out, double x, double y, double w, double h, double radius, Rgba border,
               Rgba ground, double borderWidth = kBorder) {
  out.roundRect(x, y, w, h, radius, border);
  out.roundRect(x + borderWidth, y + borderWidth, w - 2 * borderWidth, h - 2 * borderWidth,
                radius - borderWidth, ground);
}

// A band of `shade` across the inside of a framed box, from y0 to y1.
void shadeBand(Painter& out, double x, double y, double w, double h, double radius, double y0,
               double y1, Rgba shade) {
  const auto inside = Painter::roundRectShape(x + kBorder, y + kBorder, w - 2 * kBorder,
                                              h - 2 * kBorder, radius - kBorder);
  out.fillWithin([&](double px, double py) { return py >= y0 && py < y1 && inside(px, py); }, shade,
                 x, y0, x + w, y1);
}

// A button or menu entry: shaded along its bottom at rest, along its top (one logical pixel
// less) while pressed. `band` is the resting shade's height in logical pixels.
Painter pressable(int w, int h, double radius, int band, bool pressed) {
  Painter out(w, h);
  framedBox(out, 0, 0, w, h, radius, pressed ? p::kPressedBorder : p::kFrameOrange,
            pressed ? p::kPressedFill : p::kButtonFill);
  if (pressed)
    shadeBand(out, 0, 0, w, h, radius, kBorder, kBorder + (band - 1) * kScale, p::kPressedShade);
  else
    shadeBand(out, 0, 0, w, h, radius, h - kBorder - band * kScale, h - kBorder, p::kButtonShade);
  return out;
}

// A whole button three pieces wide, cut into its pieces by the caller.
Painter button(bool pressed) {
  return pressable(3 * 10 * kScale, 24 * kScale, 6 * kScale, 3, pressed);
}

Painter piece(const Painter& whole, int index, int pieceWidth) {
  return whole.region(index * pieceWidth, 0, pieceWidth, whole.height());
}

Painter menuButton(bool selected) {
  return pressable(58 * kScale, 58 * kScale, 7 * kScale, 4, selected);
}

// Cells of 10 x 10 cut from a box three cells square, in the order the pop-up reads them.
Painter boxCells(Rgba border, Rgba ground) {
  const int cell = 10 * kScale;
  Painter box(3 * cell, 3 * cell);
  framedBox(box, 0, 0, 3 * cell, 3 * cell, 6 * kScale, border, ground);
  static constexpr int kOrder[8][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1},
                                       {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  Painter out(cell, 8 * cell);
  for (int i = 0; i < 8; ++i)
    box.region(kOrder[i][0] * cell, kOrder[i][1] * cell, cell, cell).copyTo(out, 0, i * cell);
  return out;
}

Painter bar(Rgba ground, Rgba inner, Rgba light) {
  const int w = 10 * kScale;
  const int h = 6 * kScale;
  Painter out(w, h);
  out.roundRect(0, 0, w, h, h / 2.0, ground);
  out.roundRect(kScale, kScale, w - 2 * kScale, h - 2 * kScale, h / 2.0 - kScale, inner);
  if (light.a != 0) {
    const auto inside =
        Painter::roundRectShape(kScale, kScale, w - 2 * kScale, h - 2 * kScale, h / 2.0 - kScale);
    out.fillWithin([&](double x, double y) { return y < 2.5 * kScale && inside(x, y); }, light, 0,
                   0, w, h);
  }
  return out;
}

// The bar's pieces: ends 4 wide, a middle 2 wide taken where the bar runs straight.
Painter barPiece(const Painter& whole, int index) {
  const int h = whole.height();
  switch (index) {
    case 0:
      return whole.region(0, 0, 4 * kScale, h);
    case 1:
      return whole.region(4 * kScale, 0, 2 * kScale, h);
    default:
      return whole.region(6 * kScale, 0, 4 * kScale, h);
  }
}

// A small deterministic sequence for scattering stars.
struct Scatter {
  std::uint32_t state;
  int next(int below) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
  }
};

}  // namespace

Painter spinner() {
  const int side = 16 * kScale;
  Painter out(side, 9 * side);
  for (int frame = 0; frame < 9; ++frame) {
    const double cx = side / 2.0;
    const double cy = side / 2.0 + frame * side;
    for (int dot = 0; dot < 9; ++dot) {
      const Point at = heading(-90 + 40 * dot);
      const int behind = (frame - dot + 9) % 9;  // 0: the leading dot
      const Rgba color = behind == 0   ? p::kOrange
                         : behind == 1 ? rgb(0xF07A36)
                         : behind == 2 ? rgb(0xEFA77A)
                                       : p::kOrnateBorder;
      const double radius = behind == 0 ? 6.5 : behind == 1 ? 6 : 5;
      out.circle(cx + 22 * at.x, cy + 22 * at.y, radius, color);
    }
  }
  return out;
}

Painter clearIcon() {
  const int side = 14 * kScale;
  Painter out(side, side);
  out.circle(side / 2.0, side / 2.0, side / 2.0 - 2, rgb(0x8E5A32));
  const double a = 19;
  const double b = side - a;
  out.line({a, a}, {b, b}, 6, p::kWhite);
  out.line({b, a}, {a, b}, 6, p::kWhite);
  return out;
}

Painter frameCorner() {
  // The round frame's border runs two logical pixels wide along the top and the left from
  // logical 7 on; the corner rounds it off and fills the inside up to where the code's
  // rectangles begin.
  const int side = 16 * kScale;
  Painter out(side, side);
  framedBox(out, 0, 0, 4 * side, 4 * side, 7 * kScale, p::kFrameOrange, p::kFrameBeige);
  return out;
}

Painter popupCorner() {
  Painter out(7 * kScale, 6 * kScale);
  // One logical pixel of black around a white inside, as the plain pop-up draws its edges.
  framedBox(out, 0, 0, 60, 60, 6 * kScale, p::kBlack, p::kWhite, kScale);
  return out;
}

Painter buttonLeft() { return piece(button(false), 0, 10 * kScale); }
Painter buttonMiddle() { return piece(button(false), 1, 10 * kScale); }
Painter buttonRight() { return piece(button(false), 2, 10 * kScale); }
Painter pressedLeft() { return piece(button(true), 0, 10 * kScale); }
Painter pressedMiddle() { return piece(button(true), 1, 10 * kScale); }
Painter pressedRight() { return piece(button(true), 2, 10 * kScale); }

Painter fieldTiles() {
  const int tileW = 29 * kScale;
  const int tileH = 27 * kScale;
  Painter out(tileW, 12 * tileH);
  // Resting, focused, resting with its hint, focused with its hint: three tiles each.
  const Rgba grounds[4] = {p::kFieldGround, p::kFocusGround, p::kHintGround, p::kFocusHintGround};
  for (int set = 0; set < 4; ++set) {
    const bool focused = set % 2 == 1;
    Painter field(3 * tileW, tileH);
    // A logical pixel clear above and below, so that stacked fields keep apart.
    framedBox(field, 0, kScale, 3 * tileW, tileH - 2 * kScale, 5 * kScale,
              focused ? p::kFocusBorder : p::kFieldBorder, grounds[set]);
    for (int t = 0; t < 3; ++t)
      field.region(t * tileW, 0, tileW, tileH).copyTo(out, 0, (3 * set + t) * tileH);
  }
  return out;
}

Painter menuEntry() { return menuButton(false); }
Painter menuEntrySelected() { return menuButton(true); }

Painter popupTiles() { return boxCells(p::kFrameOrange, p::kPopupFill); }
Painter popupTilesLit() { return boxCells(rgb(0x4C9A45), p::kPopupFillLit); }

Painter ornament(int n) {
  if (n == 5 || n == 6) {
    // A plaque over the gap in the middle of the frame's top (or bottom) edge.
    Painter out(40 * kScale, 12 * kScale);
    framedBox(out, 0, 0, out.width(), out.height(), 6 * kScale, p::kOrnateBorder, p::kOrnateLight);
    for (int i = -1; i <= 1; ++i) {
      const double cx = out.width() / 2.0 + i * 10 * kScale;
      const double cy = out.height() / 2.0;
      const double r = (i == 0 ? 3.5 : 2.5) * kScale;
      out.polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, p::kOrnateFill);
    }
    return n == 6 ? out.flipped() : out;
  }
  // A diamond over the frame's corner, which lies at logical (3, 10) of the picture.
  Painter corner(24 * kScale, 24 * kScale);
  const double cx = 9 * kScale;
  const double cy = 11 * kScale;
  const double r = 8.5 * kScale;
  corner.polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, p::kOrnateBorder);
  const double ri = r - 2 * kScale;
  corner.polygon({{cx, cy - ri}, {cx + ri, cy}, {cx, cy + ri}, {cx - ri, cy}}, p::kOrnateLight);
  const double rc = 2.5 * kScale;
  corner.polygon({{cx, cy - rc}, {cx + rc, cy}, {cx, cy + rc}, {cx - rc, cy}}, p::kOrnateFill);
  // 1 top-left, 2 bottom-left, 3 top-right, 4 bottom-right.
  switch (n) {
    case 2:
      return corner.flipped();
    case 3:
      return corner.mirrored();
    case 4:
      return corner.mirrored().flipped();
    default:
      return corner;
  }
}

Painter checkBox() {
  const int cellW = 20 * kScale;
  const int cellH = 18 * kScale;
  Painter out(cellW, 4 * cellH);
  for (int cell = 0; cell < 4; ++cell) {
    const bool ticked = cell >= 2;
    const bool enabled = cell % 2 == 1;
    const double top = cell * cellH;
    const double x = 3 * kScale;
    const double y = top + 2 * kScale;
    const double side = 14 * kScale;
    framedBox(out, x, y, side, side, 3 * kScale, enabled ? p::kFieldBorder : p::kDisabledBorder,
              enabled ? p::kBoxGround : p::kDisabledGround);
    if (ticked) {
      const Rgba mark = enabled ? p::kOrange : p::kDisabledBorder;
      const Point a{x + 3.5 * kScale, y + 7 * kScale};
      const Point b{x + 6 * kScale, y + 10.5 * kScale};
      const Point c{x + 11 * kScale, y + 3.5 * kScale};
      out.line(a, b, 2.4 * kScale, mark);
      out.line(b, c, 2.4 * kScale, mark);
    }
  }
  return out;
}

Painter barTrack(int n) { return barPiece(bar(p::kTrack, p::kTrackInset, {}), n); }
Painter barFill(int n) { return barPiece(bar(p::kBarFill, p::kBarFill, p::kBarLight), n); }

Painter arrow() {
  Painter out(13 * kScale, 16 * kScale);
  const double w = out.width();
  const double h = out.height();
  out.polygon({{2, 2}, {w - 2, h / 2}, {2, h - 2}}, p::kDarkBrown);
  out.polygon({{2 + kBorder, 2 + 2.2 * kBorder},
               {w - 2 - 2.2 * kBorder, h / 2},
               {2 + kBorder, h - 2 - 2.2 * kBorder}},
              p::kOrange);
  return out;
}

Painter night() {
  const int w = 640;
  const int h = 360;
  Painter out(w, h);
  out.rect(0, 0, w, h, p::kNight);
  Scatter scatter{16};
  for (int i = 0; i < 70; ++i) {
    const int x = scatter.next(w);
    const int y = scatter.next(h / 2);
    const double r = 0.8 + scatter.next(3) * 0.45;
    out.circle(x + 0.5, y + 0.5, r, rgb(0xF4E9C8, static_cast<std::uint8_t>(120 + 40 * (i % 3))));
  }
  // Two rows of hills, their outlines summed from a few slow waves.
  const auto hills = [&](double base, double a1, double f1, double a2, double f2, Rgba color) {
    std::vector<Point> outline{{0, static_cast<double>(h)}};
    for (int x = 0; x <= w; x += 8) {
      const double y = base + a1 * heading(x * f1).y + a2 * heading(x * f2 + 40).y;
      outline.push_back({static_cast<double>(x), y});
    }
    outline.push_back({static_cast<double>(w), static_cast<double>(h)});
    out.polygon(outline, color);
  };
  hills(238, 26, 0.9, 12, 2.3, p::kFarHills);
  hills(282, 18, 1.4, 9, 3.1, p::kNearHills);
  out.rect(0, 318, w, h - 318, p::kGround);
  return out;
}

Painter emblem() {
  // A sun over two hills in a framed sky: the client's own mark, without a word in it.
  const int w = 480;
  const int h = 240;
  Painter out(w, h);
  const double border = 12;
  framedBox(out, 8, 8, w - 16, h - 16, 56, p::kFrameOrange, p::kSky, border);
  const auto inside = Painter::roundRectShape(8 + border, 8 + border, w - 16 - 2 * border,
                                              h - 16 - 2 * border, 56 - border);
  const auto within = [&](const Painter::Shape& shape, Rgba color) {
    out.fill([&](double x, double y) { return inside(x, y) && shape(x, y); }, color);
  };
  within(Painter::circleShape(w * 0.62, h * 0.46, 54), p::kOrange);
  within(Painter::circleShape(w * 0.62, h * 0.46, 38), rgb(0xF6A23C));
  within(Painter::circleShape(w * 0.30, h * 1.18, 150), rgb(0x4C9A45));
  within(Painter::circleShape(w * 0.80, h * 1.32, 170), rgb(0x3E7F3A));
  within([&](double, double y) { return y > h - 64; }, p::kFrameBeige);
  return out;
}

Painter dust(int set, int frame) {
  const int side = 12 * kScale;
  Painter out(side, side);
  // Three clouds rising from the ground, drifting to the puff's side as they fade.
  const double drift = (set == 0 ? -0.5 : 0.5) * frame * kScale;
  const auto alpha = static_cast<std::uint8_t>(210 - 38 * frame);
  const double r = (1.6 + 0.45 * frame) * kScale;
  const Rgba colour = rgb(0xD8CBB4, alpha);
  out.circle(side / 2.0 + drift, side - r - kScale, r, colour);
  out.circle(side / 2.0 + drift - 1.8 * kScale, side - r, r * 0.75, colour);
  out.circle(side / 2.0 + drift + 1.8 * kScale, side - r, r * 0.75, colour);
  return out;
}

Painter splash(int frame) {
  const int w = 12 * kScale;
  const int h = 10 * kScale;
  Painter out(w, h);
  const Rgba drop = rgb(0xA8DCFF, static_cast<std::uint8_t>(230 - 60 * frame));
  const double rise = (2 + 2 * frame) * kScale;
  for (int k = -2; k <= 2; ++k) {
    const double x = w / 2.0 + k * (1.0 + 0.6 * frame) * kScale;
    const double y = h - kScale - rise * (1.0 - 0.15 * k * k);
    out.circle(x, y, 0.9 * kScale, drop);
  }
  out.rect(w / 2 - (2 + frame) * kScale, h - kScale, 2 * (2 + frame) * kScale, kScale, drop);
  return out;
}

}  // namespace pictures::chrome
