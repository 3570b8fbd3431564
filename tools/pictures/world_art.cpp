/*
 * Draws the pictures laid over and around the game world, from shadows, vehicles and weather to
 * bars, keys and marks. Each function builds its own Sketch, paints it back to front in logical
 * pixels and moves the finished Painter out with take(), so nothing is shared between calls and
 * they may run in any order. Sketch's default scale makes a picture of w by h logical pixels 4w by
 * 4h stored ones. Pictures with several frames or looks stack them downwards in one strip, each at
 * its index times the frame height. A selector that indexes a table is first brought back to 0
 * when it lies outside it.
 */
#include "tools/pictures/world_art.h"

#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/pictures/palette.h"
#include "tools/pictures/sketch.h"

namespace pictures::world {

namespace p = palette;

namespace {

// Must equal Sketch's default scale. It is needed where code goes past Sketch to its painter,
// which counts in stored pixels, as tick() and ticket() do.
constexpr double kS = 4;  // stored pixels per logical pixel

// The heads-up pictures' browns, so that these sit beside them.
constexpr Rgba kPanelBorder = rgb(0x2B1A0C);
constexpr Rgba kPanelGround = rgb(0x5C3A1E, 230);
constexpr Rgba kPanelLight = rgb(0x8C6239, 230);
constexpr Rgba kTrackGround = rgb(0x1E1208);
constexpr Rgba kRed = rgb(0xD42A1E);
constexpr Rgba kRedLight = rgb(0xF26B5E);
constexpr Rgba kBlue = rgb(0x2F6FE0);
constexpr Rgba kBlueLight = rgb(0x79A6F2);
constexpr Rgba kGold = rgb(0xE8A317);
constexpr Rgba kGoldLight = rgb(0xF5CE6B);
constexpr Rgba kGoldDark = rgb(0x9A6A0C);

// Rings of fading alpha from the outside in: a soft shadow or glow.
void softEllipse(Sketch& s, double cx, double cy, double rx, double ry, Rgba c, int rings) {
  // Each pass paints a smaller ellipse over the last, so the middle is covered `rings` times and
  // the rim once. With 4 rings the sizes are 1, 0.75, 0.5 and 0.25 of the radii. The cast matters:
  // a whole-number division would give 0 for each i and paint every ring at full size. With no
  // rings nothing is drawn.
  for (int i = 0; i < rings; ++i) {
    const double f = 1.0 - static_cast<double>(i) / rings;
    s.ellipse(cx, cy, rx * f, ry * f, c);
  }
}

// A four-pointed star.
void star(Sketch& s, double cx, double cy, double r, double waist, Rgba c) {
  // The corners run clockwise from the top, tips and waist points in turn. The waist is measured
  // along both axes, so it has to stay below r / 2 for the sides to curve inwards; at r / 2 the
  // outline is a plain diamond.
  s.polygon({{cx, cy - r},
             {cx + waist, cy - waist},
             {cx + r, cy},
             {cx + waist, cy + waist},
             {cx, cy + r},
             {cx - waist, cy + waist},
             {cx - r, cy},
             {cx - waist, cy - waist}},
            c);
}

}  // namespace

Painter shadow() {
  Sketch s(24, 8);
  // The outer ring spans x 1 to 23 and y 0.4 to 7.6, so the soft edge is not cut by the 24 x 8
  // picture.
  softEllipse(s, 12, 4, 11, 3.6, rgb(0x000000, 40), 4);
  return s.take();
}

Painter bigShadow() {
  Sketch s(60, 16);
  softEllipse(s, 30, 8, 29, 7.5, rgb(0x000000, 36), 5);
  return s.take();
}

Painter crater() {
  Sketch s(64, 16);
  // A raised rim of thrown earth around a dark hollow, with clods on either side.
  s.ellipse(32, 9, 31, 6.5, rgb(0x7A5230));
  s.ellipse(32, 8.5, 27, 5, rgb(0x4A2F1A));
  // The hollow sits lower than the ellipse around it: it covers y 6 to 13 of 3.5 to 13.5. That
  // leaves 2.5 pixels of wall at the far side and 0.5 at the near one, which gives the depth.
  s.ellipse(32, 9.5, 21, 3.5, rgb(0x24160B));
  for (const auto& [x, y, r] : {std::tuple{4.0, 12.0, 1.6},
                                {9.0, 14.0, 1.2},
                                {56.0, 13.0, 1.8},
                                {61.0, 11.0, 1.1},
                                {20.0, 3.5, 1.0},
                                {45.0, 3.0, 1.3}})
    s.circle(x, y, r, rgb(0x8A6440));
  return s.take();
}

Painter hpArrows() {
  // Mark k (from the top) shows 100 - 10 k percent: green at the top through yellow to red.
  static constexpr Rgba kShades[] = {rgb(0x3FC24E), rgb(0x5DC845), rgb(0x82CE3C), rgb(0xA8D233),
                                     rgb(0xCDD02B), rgb(0xE8C025), rgb(0xEE9E22), rgb(0xEE7A20),
                                     rgb(0xE8531E), rgb(0xD42A1E)};
  // Ten marks of 6 rows fill the 60 rows exactly, and kShades needs one entry for each. Mark 3,
  // for example, starts at y 18 and stands for 70 percent.
  Sketch s(9, 60);
  for (int k = 0; k < 10; ++k) {
    const double y = 6.0 * k;
    s.polygon({{0, y}, {9, y}, {4.5, y + 6}}, kPanelBorder);
    s.polygon({{1.4, y + 0.8}, {7.6, y + 0.8}, {4.5, y + 4.6}}, kShades[k]);
  }
  return s.take();
}

Painter smallBar(int which) {
  static constexpr Rgba kFill[] = {rgb(0x3A3A3A), rgb(0x3FC24E), rgb(0xE8C025), kRed};
  static constexpr Rgba kLight[] = {rgb(0x555555), rgb(0x8BE08F), rgb(0xF5DE7A), kRedLight};
  const int k = which < 0 || which > 3 ? 0 : which;
  Sketch s(30, 4);
  s.rect(0, 0, 30, 4, kFill[k]);
  s.rect(0, 0, 30, 1, kLight[k]);
  // The grey bar alone gets a dark bottom row, which makes it look hollow beside the filled ones.
  if (k == 0) s.rect(0, 3, 30, 1, rgb(0x1A1A1A));
  return s.take();
}

Painter sparkle(bool bright) {
  const int side = bright ? 8 : 6;
  Sketch s(side, side);
  // The centre is also the star's radius, so its tips touch the edges of the picture at either
  // size.
  const double c = side / 2.0;
  star(s, c, c, c, c * 0.22, rgb(0xFFFFFF, bright ? 240 : 180));
  s.circle(c, c, c * 0.3, rgb(0xFFFFFF, bright ? 255 : 200));
  return s.take();
}

Painter footPuff(bool first) {
  Sketch s(12, 8);
  // The second puff has fewer, fainter circles. Both keep to the bottom rows, ending at 8 and 7.8,
  // so the dust stays on the ground as it thins.
  const Rgba dust = rgb(0xD8CBB4, first ? 200 : 150);
  if (first) {
    s.circle(6, 5, 2.8, dust);
    s.circle(3, 6, 2, dust);
    s.circle(9, 6, 2, dust);
  } else {
    s.circle(4, 6, 1.8, dust);
    s.circle(8, 5.5, 2.2, dust);
  }
  return s.take();
}

Painter itemAura(int which) {
  // Look 2 is a single mote of 4 x 4 pixels, while the others are glows of 20 x 8, so the size of
  // the result depends on `which`. Anything but 0 and 2 is drawn as look 1.
  if (which == 2) {
    Sketch s(4, 4);
    s.circle(2, 2, 2, rgb(0xFFE27A, 150));
    s.circle(2, 2, 1, rgb(0xFFFFFF, 230));
    return s.take();
  }
  Sketch s(20, 8);
  const Rgba glow = which == 0 ? rgb(0xFFD54A, 60) : rgb(0xFFF0A0, 75);
  softEllipse(s, 10, 5, which == 0 ? 9.5 : 8.5, which == 0 ? 3 : 2.6, glow, 3);
  return s.take();
}

Painter eyesClosed(bool velani) {
  // Two shut lids; the second race's are set wider and darker.
  Sketch s(8, 3);
  const Rgba lid = velani ? rgb(0x1E3A2A) : p::kDarkBrown;
  s.line({0.8, 1.0}, {2.8, 1.8}, 1.1, lid);
  // Only the inner end of the right lid moves: from 4.8 to 5.2, which widens the gap between the
  // lids from 2.0 to 2.4.
  s.line({velani ? 5.2 : 4.8, 1.8}, {7.2, 1.0}, 1.1, lid);
  return s.take();
}

Painter pointingHand() {
  // A white glove whose forefinger points down-left to the spot.
  Sketch s(14, 16);
  const Rgba edge = kPanelBorder;
  const Rgba glove = rgb(0xFFF8EC);
  s.round(4, 1, 9, 9, 3, edge);
  s.round(5, 2, 7, 7, 2.2, glove);
  // The finger comes after the palm so that its brown edge crosses the white and sets it off from
  // the fist. The widths 3.4 and 1.8 leave an edge of 0.8 on each side.
  s.line({6, 8}, {2, 14}, 3.4, edge);
  s.line({6, 8}, {2, 14}, 1.8, glove);
  s.line({7, 3.5}, {11, 3.5}, 0.6, rgb(0xC9BFA8));
  s.line({7, 5.5}, {11, 5.5}, 0.6, rgb(0xC9BFA8));
  return s.take();
}

Painter bean() {
  Sketch s(10, 10);
  s.ellipse(5, 5.5, 4.5, 3.8, rgb(0x2E7D32));
  // Centred 0.2 higher than the dark ellipse, so the rim is 0.7 thick above and 1.1 below, like a
  // shaded underside.
  s.ellipse(5, 5.3, 3.6, 2.9, rgb(0x52C060));
  s.circle(3.6, 4.2, 1, rgb(0xB8E6A6));
  s.line({5, 1.8}, {6.5, 0.5}, 0.9, rgb(0x6B4423));
  return s.take();
}

Painter captchaCreature() {
  // A round little ghost bobbing over three frames.
  Sketch s(40, 120);
  for (int f = 0; f < 3; ++f) {
    // The tops lie 3, 2 and 4 rows into their frames. The hem reaches 33.7 below the top, so even
    // the lowest frame ends at 37.7 of its 40 rows and does not run into the next.
    const double top = 40.0 * f + (f == 1 ? 2 : f == 2 ? 4 : 3);
    const double cx = 20;
    s.round(8, top + 4, 24, 28, 11, rgb(0x6A4FB0));
    s.round(9.5, top + 5.5, 21, 25, 9.5, rgb(0xB9A6F0));
    // The hem's three circles swap their two shades from frame to frame, as k + f changes parity,
    // which makes it ripple.
    for (int k = 0; k < 3; ++k)
      s.circle(12.5 + 7.5 * k, top + 30.5, 3.2, (k + f) % 2 ? rgb(0xB9A6F0) : rgb(0x9D86E0));
    // Shifts the eyes and mouth by -1.5, 0 and 1.5, so the creature looks left, ahead and right in
    // turn.
    const double look = (f - 1) * 1.5;
    s.circle(cx - 4.5 + look, top + 15, 2.6, p::kWhite);
    s.circle(cx + 4.5 + look, top + 15, 2.6, p::kWhite);
    s.circle(cx - 4 + look, top + 15.5, 1.2, p::kDarkBrown);
    s.circle(cx + 5 + look, top + 15.5, 1.2, p::kDarkBrown);
    s.ellipse(cx + look, top + 22, 2.5, f == 1 ? 1.6 : 1, rgb(0x5A2C6E));
  }
  return s.take();
}

Painter landingPod(int race) {
  // One pod per race: a round hull, a dome and landing feet, each race its own colours.
  static constexpr Rgba kHull[] = {rgb(0xE8E1D0), rgb(0x8FD0A8), rgb(0xE0B060)};
  static constexpr Rgba kBand[] = {rgb(0xD42A1E), rgb(0x2F7FD1), rgb(0x7A4FB0)};
  static constexpr Rgba kDome[] = {rgb(0x8ADCF7, 220), rgb(0xF5CE6B, 220), rgb(0xB8E6A6, 220)};
  const int k = race < 0 || race > 2 ? 0 : race;
  Sketch s(40, 44);
  s.line({10, 32}, {4, 43}, 2.4, kPanelBorder);
  s.line({30, 32}, {36, 43}, 2.4, kPanelBorder);
  s.rect(1, 42, 7, 2, kPanelBorder);
  s.rect(32, 42, 7, 2, kPanelBorder);
  // The hull is painted after the legs to hide their upper ends.
  s.ellipse(20, 24, 17, 13, kPanelBorder);
  s.ellipse(20, 24, 15.5, 11.5, kHull[k]);
  // As wide as the hull at its middle. At y 28 the hull has narrowed to about 14.5 on each side,
  // but the brown rim still reaches about 16, so the band's square corners land on the rim and not
  // outside the pod.
  s.rect(4.5, 24, 31, 4, kBand[k]);
  s.ellipse(20, 15, 9, 8, kPanelBorder);
  s.ellipse(20, 15, 7.5, 6.5, kDome[k]);
  s.ellipse(17.5, 12.5, 2.5, 1.8, rgb(0xFFFFFF, 200));
  for (int i = 0; i < 3; ++i) s.circle(11 + 9 * i, 32, 1.4, kBand[k]);
  return s.take();
}

Painter largeShip(bool flying) {
  // The flame's tip needs 8 rows more than the feet. The hull and dome keep the same coordinates
  // in both pictures, so the ship stays in place if they are swapped with their tops aligned.
  const int h = flying ? 104 : 96;
  Sketch s(96, h);
  const Rgba hull = rgb(0xC9CED6);
  const Rgba shade = rgb(0x8D96A0);
  if (flying) {
    // The flame under it, in two tongues.
    s.polygon({{34, 80}, {62, 80}, {48, 104}}, rgb(0xF08A24, 220));
    s.polygon({{40, 80}, {56, 80}, {48, 96}}, rgb(0xFFE27A, 240));
  } else {
    // Three feet standing on the ground.
    for (const double x : {14.0, 48.0, 82.0}) {
      // The legs spread outwards: each starts a quarter of the way from its foot to the middle.
      // The feet at 14, 48 and 82 give leg tops at 22.5, 48 and 73.5, which the hull painted later
      // covers.
      s.line({x + (48 - x) * 0.25, 74}, {x, 92}, 4, kPanelBorder);
      s.rect(x - 6, 92, 12, 4, kPanelBorder);
    }
  }
  s.ellipse(48, 58, 46, 22, kPanelBorder);
  s.ellipse(48, 58, 44, 20, hull);
  s.rect(6, 60, 84, 6, shade);
  s.ellipse(48, 32, 24, 22, kPanelBorder);
  s.ellipse(48, 32, 22, 20, rgb(0x8ADCF7, 230));
  s.ellipse(40, 24, 7, 5, rgb(0xFFFFFF, 180));
  for (int i = 0; i < 5; ++i) s.circle(16 + 16 * i, 63, 2.2, rgb(0xFFE27A));
  return s.take();
}

Painter mount(int which) {
  // Values outside 0 to 9 draw the first cloud. Looks 8 and 9 have frames of 60 x 60 and the rest
  // 50 x 40, so a caller has to cut the strip by look.
  const int k = which < 0 || which > 9 ? 0 : which;
  if (k >= 8) {
    // The dragon: a green body with its head to the left, and the wings drawn above it.
    Sketch s(60, 180);
    for (int f = 0; f < 3; ++f) {
      const double top = 60.0 * f;
      if (k == 8) {
        // The body sits 0, 1 and 1 rows down in the three frames; everything drawn with it adds
        // the same bob, so the parts stay joined.
        const double bob = f == 2 ? 1 : f;
        s.ellipse(32, top + 40 + bob, 20, 9, rgb(0x1E5A2A));
        s.ellipse(32, top + 40 + bob, 18.5, 7.5, rgb(0x3FA34D));
        s.ellipse(32, top + 43 + bob, 13, 3.5, rgb(0xB8E6A6));
        s.line({14, top + 38 + bob}, {8, top + 30 + bob}, 6, rgb(0x1E5A2A));
        s.line({14, top + 38 + bob}, {8, top + 30 + bob}, 4, rgb(0x3FA34D));
        s.ellipse(6, top + 28 + bob, 5.5, 4, rgb(0x1E5A2A));
        s.ellipse(6, top + 28 + bob, 4.3, 2.9, rgb(0x3FA34D));
        s.circle(4.5, top + 27 + bob, 1, rgb(0xFFE27A));
        s.polygon({{50, top + 38 + bob}, {60, top + 33 + bob}, {55, top + 44 + bob}},
                  rgb(0x1E5A2A));
        for (int i = 0; i < 4; ++i)
          s.polygon({{22.0 + 6 * i, top + 32 + bob},
                     {25.0 + 6 * i, top + 27 + bob},
                     {28.0 + 6 * i, top + 32 + bob}},
                    rgb(0xE8A317));
      } else {
        // A larger lift lowers the wings: the tips lie 14, 20 and 26 rows below the frame's top,
        // and the rear corners follow at 0.4 of that, at 30, 32.4 and 34.8. The root at (30, 34)
        // stays fixed.
        const double lift = f == 0 ? 0 : f == 1 ? 6 : 12;
        for (const double dir : {-1.0, 1.0}) {
          s.polygon({{30, top + 34},
                     {30 + dir * 28, top + 14 + lift},
                     {30 + dir * 20, top + 30 + lift * 0.4}},
                    rgb(0x1E5A2A, 230));
          s.polygon({{30, top + 34},
                     {30 + dir * 25, top + 17 + lift},
                     {30 + dir * 18, top + 29 + lift * 0.4}},
                    rgb(0x7FCB8A, 220));
        }
      }
    }
    return s.take();
  }
  // Races and looks: 0 and 4 a cloud in front; 1/2 and 5/6 a disc's back and front; 3 and 7 a
  // glider behind.
  const bool alt = k >= 4;
  // Looks 4 to 7 repeat the shapes of 0 to 3 in other colours: 6, for example, is base 2 with
  // `alt` set.
  const int base = alt ? k - 4 : k;
  Sketch s(50, 120);
  for (int f = 0; f < 3; ++f) {
    // The middle line lies at 30, 71 and 111 in the strip, so the second and third frames ride one
    // row lower than the first.
    const double y = 40.0 * f + 30 + (f == 2 ? 1 : f);
    switch (base) {
      case 0: {
        const Rgba cloud = alt ? rgb(0xF7B7D2) : rgb(0xFFE27A);
        const Rgba edge = alt ? rgb(0xC9709A) : rgb(0xC99A2E);
        for (const auto& [x, r] : {std::pair{12.0, 6.0}, {22.0, 7.5}, {33.0, 7.0}, {41.0, 5.0}})
          s.circle(x, y, r + 1, edge);
        // The edges of all the circles come before any of the fills. Painting circle by circle
        // would leave brownish or dark pink arcs inside the cloud where neighbours overlap.
        for (const auto& [x, r] : {std::pair{12.0, 6.0}, {22.0, 7.5}, {33.0, 7.0}, {41.0, 5.0}})
          s.circle(x, y, r, cloud);
        s.circle(20, y - 3, 2.5, rgb(0xFFFFFF, 170));
        break;
      }
      case 1:  // the disc's far rim, behind the rider's feet
        s.ellipse(25, y, 22, 6, alt ? rgb(0x5E3A8A) : rgb(0x2F4F7A));
        s.ellipse(25, y - 1, 19, 4, alt ? rgb(0xB48AE0) : rgb(0x79A6F2));
        break;
      case 2:  // its near rim and the glow under it
        // The glow swells from 3 to 4 rows over the frames. In the last it ends at 111 + 5 + 4 =
        // 120, the very bottom of the strip, so a larger value would be cut off.
        s.ellipse(25, y + 5, 14, 3 + f * 0.5, rgb(0x8ADCF7, 120));
        // Uses the centre and radii of the far rim's outer ellipse, so that the near half lines up
        // with it when the rider is drawn between the two.
        s.fillHalf(25, y, 22, 6, alt ? rgb(0x5E3A8A) : rgb(0x2F4F7A));
        s.fillHalf(25, y, 19, 4, alt ? rgb(0x9D86E0) : rgb(0x4C86D8));
        break;
      default:  // a glider's wing behind
        s.polygon({{4, y - 6}, {46, y - 2}, {40, y + 4}, {10, y + 2}},
                  alt ? rgb(0x6B4423) : rgb(0x8E5AC8));
        s.polygon({{8, y - 4}, {42, y - 1}, {37, y + 2}, {12, y + 1}},
                  alt ? rgb(0xC08A4E) : rgb(0xB48AE0));
        break;
    }
  }
  return s.take();
}

Painter eventBarCells() {
  // 0 the bar's right end, 1 an empty cell; 2 and 3 the end and a cell filled in the first
  // side's red, 4 and 5 the same in blue.
  Sketch s(6, 90);
  // The box starts at x -4, so its left corners fall outside the picture and only the right end is
  // seen rounded. The fill stops at 4.5, which leaves 1.5 of border at the right.
  const auto end = [&](int frame, Rgba fill, Rgba light) {
    const double y = 15.0 * frame;
    s.round(-4, y + 1, 10, 13, 5, kPanelBorder);
    s.round(-4, y + 2.5, 8.5, 10, 4, fill);
    s.rect(0, y + 3, 3.5, 2, light);
  };
  // A cell has no border at its sides, so that cells join into one bar; the faint dark column at
  // its right edge marks where the next begins.
  const auto cell = [&](int frame, Rgba fill, Rgba light) {
    const double y = 15.0 * frame;
    s.rect(0, y + 1, 6, 13, kPanelBorder);
    s.rect(0, y + 2.5, 6, 10, fill);
    s.rect(0, y + 3, 6, 2, light);
    s.rect(5, y + 2.5, 1, 10, rgb(0x000000, 60));
  };
  end(0, kTrackGround, rgb(0x3A2612));
  cell(1, kTrackGround, rgb(0x3A2612));
  end(2, kRed, kRedLight);
  cell(3, kRed, kRedLight);
  end(4, kBlue, kBlueLight);
  cell(5, kBlue, kBlueLight);
  return s.take();
}

Painter eventBarCentre() {
  // The plate between the two halves, where the remaining time is written.
  Sketch s(38, 21);
  s.framed(0, 0, 38, 21, 5, kPanelBorder, kPanelGround, 2);
  s.round(3, 3, 32, 6, 3, kPanelLight);
  return s.take();
}

Painter versus() {
  Sketch s(24, 14);
  const Rgba edge = kPanelBorder;
  // A V and an S, each a band drawn wide in the border's brown, then narrow in gold.
  for (const auto& [width, colour] : {std::pair{3.6, edge}, {1.8, kGold}}) {
    // All strokes of one width are drawn before the next width begins. Otherwise the brown of one
    // stroke would cut across the gold of its neighbour at the joints. The two widths leave 0.9 of
    // brown on each side.
    s.line({2, 2}, {6, 12}, width, colour);
    s.line({6, 12}, {10, 2}, width, colour);
    s.line({21, 3}, {15, 3}, width, colour);
    s.line({15, 3}, {14, 6}, width, colour);
    s.line({14, 6}, {15.5, 7.5}, width, colour);
    s.line({15.5, 7.5}, {20, 7.5}, width, colour);
    s.line({20, 7.5}, {21, 10}, width, colour);
    s.line({21, 10}, {20, 11.5}, width, colour);
    s.line({20, 11.5}, {13.5, 11.5}, width, colour);
  }
  return s.take();
}

Painter lifeMarks() {
  Sketch s(10, 20);
  // Two circles and a triangle make the heart, first in brown and then smaller in the fill. It
  // ends 9.6 below `top`, so hearts 10 rows apart do not touch.
  const auto heart = [&](double top, Rgba fill) {
    s.circle(3, top + 3.6, 2.9, kPanelBorder);
    s.circle(7, top + 3.6, 2.9, kPanelBorder);
    s.polygon({{0.3, top + 4.4}, {9.7, top + 4.4}, {5, top + 9.6}}, kPanelBorder);
    s.circle(3, top + 3.7, 2.0, fill);
    s.circle(7, top + 3.7, 2.0, fill);
    s.polygon({{1.2, top + 4.4}, {8.8, top + 4.4}, {5, top + 8.3}}, fill);
  };
  heart(0, kRed);
  heart(10, rgb(0x6E6E6E));
  return s.take();
}

Painter lifeBars() {
  Sketch s(60, 10);
  s.rect(0, 0, 60, 5, kBlue);
  s.rect(0, 0, 60, 2, kBlueLight);
  s.rect(0, 5, 60, 5, kRed);
  s.rect(0, 5, 60, 2, kRedLight);
  return s.take();
}

Painter lifeFrame() {
  // The hit points' bar lies at (3, 19) and the ki's at (3, 25), five rows each; the name goes
  // above them.
  Sketch s(68, 32);
  s.framed(0, 0, 68, 32, 5, kPanelBorder, kPanelGround, 2);
  s.rect(2, 18, 64, 13, kTrackGround);
  // Row 24 is the gap between the two bars, which take up rows 19 to 23 and 25 to 29.
  s.rect(3, 24, 62, 1, kPanelLight);
  return s.take();
}

Painter softKey(bool focused) {
  Sketch s(64, 22);
  s.framed(0, 0, 64, 22, 6, focused ? p::kPressedBorder : p::kFrameOrange,
           focused ? p::kPressedFill : p::kButtonFill, 2);
  // The box, radius and border repeat those of framed(), so the shade follows the same rounded
  // inside; change them together. The shade lies along the bottom, y 16 to 20, and moves to the
  // top, 2 to 6, when focused, so the key looks pushed in.
  s.band(0, 0, 64, 22, 6, 2, focused ? 2 : 16, focused ? 6 : 20,
         focused ? p::kPressedShade : p::kButtonShade);
  return s.take();
}

Painter answerKey(bool focused) {
  Sketch s(34, 16);
  s.framed(0, 0, 34, 16, 5, focused ? p::kPressedBorder : p::kFrameOrange,
           focused ? p::kPressedFill : p::kButtonFill, 1.5);
  // The same turn of the shade as in softKey(), for a thinner border: y 11 to 14.5 at rest and 1.5
  // to 4.5 when focused.
  s.band(0, 0, 34, 16, 5, 1.5, focused ? 1.5 : 11, focused ? 4.5 : 14.5,
         focused ? p::kPressedShade : p::kButtonShade);
  return s.take();
}

Painter menuMark() {
  Sketch s(24, 24);
  s.framed(0, 0, 24, 24, 5, kPanelBorder, kPanelGround, 2);
  // The radius is half the bar's height, which makes the ends fully round. The bars start at y 6,
  // 11 and 16.
  for (int k = 0; k < 3; ++k) s.round(5, 6 + 5 * k, 14, 2.6, 1.3, rgb(0xF0E6C3));
  return s.take();
}

Painter touchArrow(bool pressed) {
  Sketch s(30, 30);
  s.circle(15, 15, 14.5, pressed ? p::kOrange : rgb(0x2B1A0C, 160));
  s.circle(15, 15, 12.5, pressed ? kPanelLight : rgb(0x5C3A1E, 110));
  // The arrow points left. Its tip at 7 and the end of its shaft at 23 keep it centred on the
  // circle's middle at 15.
  s.polygon({{7, 15}, {18, 7}, {18, 23}}, rgb(0xF0E6C3, pressed ? 255 : 210));
  s.rect(17, 12, 6, 6, rgb(0xF0E6C3, pressed ? 255 : 210));
  return s.take();
}

Painter automationMark() {
  // A cog.
  Sketch s(20, 20);
  const Rgba metal = rgb(0xDAC9B4);
  for (int k = 0; k < 8; ++k) {
    const Point d = heading(45.0 * k);
    // The teeth start inside the wheel, and the discs painted afterwards hide their roots. The
    // brown disc of radius 7 covers the metal of the teeth up to there, so a dark ring stays
    // between them and the inner disc.
    s.line({10 + 6 * d.x, 10 + 6 * d.y}, {10 + 8.5 * d.x, 10 + 8.5 * d.y}, 3.6, kPanelBorder);
    s.line({10 + 6 * d.x, 10 + 6 * d.y}, {10 + 8 * d.x, 10 + 8 * d.y}, 2, metal);
  }
  s.circle(10, 10, 7, kPanelBorder);
  s.circle(10, 10, 5.8, metal);
  s.circle(10, 10, 2.4, kPanelBorder);
  return s.take();
}

Painter statMark() {
  // An arrow up over a plus: points to spend.
  Sketch s(16, 16);
  s.circle(8, 8, 7.8, kPanelBorder);
  s.circle(8, 8, 6.4, rgb(0x3FA34D));
  s.polygon({{8, 2.5}, {12.5, 7.5}, {9.6, 7.5}, {9.6, 12.5}, {6.4, 12.5}, {6.4, 7.5}, {3.5, 7.5}},
            rgb(0xFFF8EC));
  return s.take();
}

Painter hitSpark(int which) {
  static constexpr int kSide[] = {16, 24, 20};
  const int k = which < 0 || which > 2 ? 0 : which;
  const double side = kSide[k];
  Sketch s(kSide[k], kSide[k]);
  const double c = side / 2;
  const Rgba hot = rgb(0xFFF6C8);
  const Rgba flame = rgb(0xFFB52E, 230);
  const Rgba ember = rgb(0xF0641E, 200);
  if (k == 2) {
    // Embers thrown on ahead of the blow, dimming.
    for (const auto& [x, y, r] : {std::tuple{14.5, 6.0, 1.6},
                                  {16.5, 11.0, 1.3},
                                  {12.0, 14.5, 1.1},
                                  {8.5, 8.0, 1.0},
                                  {5.5, 12.5, 0.8}}) {
      s.circle(x, y, r + 0.7, ember);
      s.circle(x, y, r * 0.55, rgb(0xFFE27A, 220));
    }
    return s.take();
  }
  // Rays leaning forward (to the right), long ones ahead and short behind.
  const double reach = k == 0 ? 7.5 : 11.5;
  for (int a = 0; a < 8; ++a) {
    const double deg = -90 + 45.0 * a;
    const Point d = heading(deg);
    // The limit of 0.3 tells upright rays, whose d.x is about 0, from slanted ones at about 0.7.
    // With a reach of 11.5 the rays ahead are 11.5 long, the upright ones 8.6 and those behind
    // 5.75.
    const double len = reach * (d.x > 0.3 ? 1.0 : d.x < -0.3 ? 0.5 : 0.75);
    s.line({c, c}, {c + len * d.x, c + len * d.y}, k == 0 ? 1.8 : 2.4, flame);
    // The hot core stops at 80 percent of the ray, which leaves a tip of flame colour.
    s.line({c, c}, {c + len * 0.8 * d.x, c + len * 0.8 * d.y}, 0.9, hot);
  }
  star(s, c, c, c * 0.7, c * 0.16, flame);
  s.circle(c, c, k == 0 ? 3 : 4.2, flame);
  s.circle(c, c, k == 0 ? 1.8 : 2.6, hot);
  return s.take();
}

Painter redEyes() {
  // Two slanted glowing eyes; the second frame burns brighter.
  Sketch s(14, 20);
  for (int f = 0; f < 2; ++f) {
    const double y = 10.0 * f + 5;
    const Rgba glow = rgb(0xFF2A1A, f == 0 ? 90 : 150);
    const Rgba eye = f == 0 ? rgb(0xC8140E) : rgb(0xFF3B22);
    for (const double x : {3.8, 10.2}) {
      // The glow goes under the eye. The two glows are wide enough to meet, overlapping between x
      // 6.6 and 7.4.
      s.ellipse(x, y, 3.6, 2.6, glow);
      s.ellipse(x, y, 2.0, 1.2, eye);
      s.circle(x, y - 0.2, 0.6, rgb(0xFFE0D0, f == 0 ? 180 : 255));
    }
  }
  return s.take();
}

Painter tick(bool red, int frame) {
  // A round badge with a white tick; a light band crosses it in the first eight frames.
  Sketch s(10, 10);
  s.circle(5, 5, 5, red ? rgb(0x8C160E) : rgb(0x163F8C));
  s.circle(5, 5, 4.1, red ? kRed : kBlue);
  // Wraps any frame number into 0 to 19, negative ones too: -1 gives 19, where a single % would
  // leave -1. The last twelve frames of the round have no light band.
  const int f = ((frame % 20) + 20) % 20;
  if (f < 8) {
    const double x = -1 + 1.5 * f;
    // Keeps the band within the inner disc, so the dark rim is never lit. Radius and centre are
    // scaled by hand because the painter's fill takes stored pixels.
    auto inside = Painter::circleShape(5 * kS, 5 * kS, 4.1 * kS);
    s.painter().fill(
        [=](double px, double py) {
          // Adding half of y slants the band: two rows down it lies one pixel further left. The
          // disc covers u from about 2.9 to 12.1, so at f = 2 the band, 2.0 to 4.2, reaches its
          // left edge, and at f = 7 it lies at 9.5 to 11.7 and is about to leave.
          const double u = px / kS + py / kS * 0.5;
          return u >= x && u < x + 2.2 && inside(px, py);
        },
        rgb(0xFFFFFF, 90));
  }
  // The tick is drawn after the band so that it stays pure white while the light passes.
  s.line({2.8, 5.2}, {4.4, 6.9}, 1.3, p::kWhite);
  s.line({4.4, 6.9}, {7.4, 3.3}, 1.3, p::kWhite);
  return s.take();
}

Painter dimmer() {
  Sketch s(8, 8);
  s.rect(0, 0, 8, 8, rgb(0x000000, 128));
  return s.take();
}

Painter drawAgain() {
  // Three quarters of a ring with an arrow head: draw again.
  Sketch s(20, 20);
  const Rgba light = rgb(0xF0E6C3);
  s.arc(10, 10, 4.4, 8.2, -60, 210, kPanelBorder);
  s.arc(10, 10, 5.4, 7.2, -60, 210, light);
  // The head at the ring's open end, pointing on round against the clock.
  const Point e = heading(-60);
  // At right angles to e, so the head points along the ring and not outwards.
  const Point t{e.y, -e.x};
  // The base runs from r0 to r1 along e. Both calls keep it centred on 6.3, the middle of the
  // ring's 4.4 to 8.2, and the tip is measured from that same point, so the border stays even
  // around the light head.
  const auto head = [&](double r0, double r1, double len, Rgba c) {
    s.polygon({{10 + r0 * e.x, 10 + r0 * e.y},
               {10 + r1 * e.x, 10 + r1 * e.y},
               {10 + 6.3 * e.x + len * t.x, 10 + 6.3 * e.y + len * t.y}},
              c);
  };
  head(2.4, 10.2, 5.2, kPanelBorder);
  head(3.6, 9.0, 3.6, light);
  return s.take();
}

Painter drawExit() {
  Sketch s(20, 20);
  s.line({4.5, 4.5}, {15.5, 15.5}, 4.6, kPanelBorder);
  s.line({15.5, 4.5}, {4.5, 15.5}, 4.6, kPanelBorder);
  // Both brown strokes are already down, so neither cuts through the red where they cross.
  s.line({4.5, 4.5}, {15.5, 15.5}, 2.6, kRedLight);
  s.line({15.5, 4.5}, {4.5, 15.5}, 2.6, kRedLight);
  return s.take();
}

Painter rainSplash() {
  const Rgba water = rgb(0xC8E4F8, 200);
  Sketch s(13, 20);
  // The drop breaks into a crown...
  s.ellipse(6.5, 9, 4, 1, water);
  s.line({6.5, 8.5}, {4.5, 5}, 0.8, water);
  s.line({6.5, 8.5}, {8.5, 5}, 0.8, water);
  s.circle(3.8, 4.2, 0.8, water);
  s.circle(9.2, 4.2, 0.8, water);
  // ...then spreads into a ring with two flung drops.
  s.ellipse(6.5, 18.5, 6, 1.4, rgb(0xC8E4F8, 110));
  // The second frame takes rows 10 to 20; the first ends at 10, where its pool touches the bottom.
  s.ellipse(6.5, 18.5, 3.6, 0.8, water);
  s.circle(1.5, 14.5, 0.7, water);
  s.circle(11.5, 14.5, 0.7, water);
  return s.take();
}

Painter rainDrop(bool near) {
  const double side = near ? 8 : 5;
  Sketch s(static_cast<int>(side), static_cast<int>(side));
  // Falls from the top right to the bottom left. The inset of 0.8 keeps the stroke's ends inside
  // the picture.
  s.line({side - 0.8, 0.8}, {0.8, side - 0.8}, near ? 1.1 : 0.8,
         near ? rgb(0xDCEEFA, 210) : rgb(0xB4D2EA, 140));
  return s.take();
}

Painter leaves(int which) {
  static constexpr int kSide[] = {10, 18, 14, 14, 12};
  static constexpr Rgba kLeaf[] = {rgb(0x5FA83A), rgb(0xE0862A), rgb(0xC8402A), rgb(0xE8C030),
                                   rgb(0x9A6A3A)};
  static constexpr Rgba kVein[] = {rgb(0x2E6A1E), rgb(0x8A4A12), rgb(0x7A1E12), rgb(0x9A7A12),
                                   rgb(0x5A3A1A)};
  const int k = which < 0 || which > 4 ? 0 : which;
  const int side = kSide[k];
  Sketch s(side, 4 * side);
  const double r = side / 2.0;
  // A pointed leaf turning over: the frames show it at four angles, edge on in the third.
  for (int f = 0; f < 4; ++f) {
    const double cy = f * side + r;
    const Point d = heading(30 + 90.0 * f);
    // Half the leaf's width as a share of r. The turn goes from 0.42 through 0.3 to 0.18 and back
    // to 0.3, so the four frames loop smoothly.
    const double width = f == 2 ? 0.18 : f == 0 ? 0.42 : 0.3;
    const Point n{-d.y, d.x};
    // The tips a and b lie 0.9 r from the centre, m1 and m2 to either side of it. For look 0, r is
    // 5, so the first frame is 9 long and 4.2 wide.
    const Point a{r - 0.9 * r * d.x, cy - 0.9 * r * d.y};
    const Point b{r + 0.9 * r * d.x, cy + 0.9 * r * d.y};
    const Point m1{r + width * r * n.x, cy + width * r * n.y};
    const Point m2{r - width * r * n.x, cy - width * r * n.y};
    // The corners between a tip and the middle are pushed out by a quarter of the half width.
    // Halfway along, the leaf thus has 0.75 of its full width and not 0.5, and looks rounded
    // instead of like a diamond.
    s.polygon(
        {a,
         {(a.x + m1.x) / 2 + 0.25 * width * r * n.x, (a.y + m1.y) / 2 + 0.25 * width * r * n.y},
         m1,
         {(b.x + m1.x) / 2 + 0.25 * width * r * n.x, (b.y + m1.y) / 2 + 0.25 * width * r * n.y},
         b,
         {(b.x + m2.x) / 2 - 0.25 * width * r * n.x, (b.y + m2.y) / 2 - 0.25 * width * r * n.y},
         m2,
         {(a.x + m2.x) / 2 - 0.25 * width * r * n.x, (a.y + m2.y) / 2 - 0.25 * width * r * n.y}},
        kLeaf[k]);
    // The vein grows with the leaf: 1 pixel wide at a side of 14, about 0.7 at 10.
    s.line(a, b, side / 14.0, kVein[k]);
  }
  return s.take();
}

Painter snow() {
  Sketch s(16, 32);
  const Rgba flake = rgb(0xFFFFFF, 230);
  // A six-armed flake, then a round soft one.
  for (int a = 0; a < 3; ++a) {
    // Each line runs through the centre and makes two arms, so three directions 60 degrees apart
    // are enough.
    const Point d = heading(90 + 60.0 * a);
    s.line({8 - 5 * d.x, 8 - 5 * d.y}, {8 + 5 * d.x, 8 + 5 * d.y}, 1.1, flake);
  }
  s.circle(8, 8, 1.4, flake);
  s.circle(8, 24, 3.6, rgb(0xFFFFFF, 90));
  s.circle(8, 24, 2.2, flake);
  return s.take();
}

Painter twinkle() {
  Sketch s(16, 48);
  for (int f = 0; f < 3; ++f) {
    const double cy = 16.0 * f + 8;
    // The radii 3.5, 5.7 and 7.9 just fit the half frame of 8. The alphas end at 240 and 250; a
    // fourth step would reach 300, which the cast would wrap round to 44.
    const double r = 3.5 + 2.2 * f;
    star(s, 8, cy, r, r * 0.2, rgb(0xFFF6C8, static_cast<std::uint8_t>(120 + 60 * f)));
    s.circle(8, cy, 1 + 0.5 * f, rgb(0xFFFFFF, static_cast<std::uint8_t>(150 + 50 * f)));
  }
  return s.take();
}

Painter fog() {
  // Soft white puffs along a band; a puff that runs over an end comes in again at the other, so
  // copies laid side by side show no seam.
  constexpr int kWidth = 287;
  Sketch s(kWidth, 120);
  // Very faint, because six rings of a puff lie over one another at its middle and neighbouring
  // puffs add to that.
  const Rgba mist = rgb(0xF2F4F8, 10);
  // Thickening downwards, row by row, so the band has no hard top.
  for (int y = 50; y < 120; y += 2)
    s.rect(0, y, kWidth, 2, rgb(0xF2F4F8, static_cast<std::uint8_t>((y - 50) * 50 / 70)));
  // Each puff is tried at its place and one width to either side. The first spans -26 to 66, so
  // its copy at 307 spans 261 to 353 and fills in the right end with the part lost at the left.
  // The copy at -267 lies wholly outside and is skipped.
  for (const auto& [x, y, rx, ry] : {std::tuple{20.0, 62.0, 46.0, 26.0},
                                     {95.0, 56.0, 52.0, 30.0},
                                     {170.0, 64.0, 44.0, 24.0},
                                     {240.0, 58.0, 56.0, 30.0},
                                     {60.0, 84.0, 60.0, 28.0},
                                     {200.0, 86.0, 64.0, 30.0}})
    for (const double shift : {-1.0 * kWidth, 0.0, 1.0 * kWidth})
      if (x + shift + rx > 0 && x + shift - rx < kWidth)
        softEllipse(s, x + shift, y, rx, ry, mist, 6);
  return s.take();
}

Painter coin() {
  Sketch s(14, 14);
  s.circle(7, 7, 6.8, kGoldDark);
  s.circle(7, 7, 5.6, kGold);
  s.circle(7, 7, 3.8, kGoldLight);
  s.rect(6, 4.5, 2, 5, kGoldDark);
  return s.take();
}

Painter gem(bool locked) {
  Sketch s(14, 14);
  s.polygon({{7, 1}, {13, 5.5}, {7, 13}, {1, 5.5}}, rgb(0x1D4F8A));
  s.polygon({{7, 2.4}, {11.6, 5.8}, {7, 11.4}, {2.4, 5.8}}, rgb(0x2F7FD1));
  s.polygon({{7, 2.4}, {10, 5.5}, {7, 6.4}, {4, 5.5}}, rgb(0x9CCBF5));
  if (locked) {
    // A padlock over its lower right.
    s.arc(10, 9, 1.4, 2.4, 180, 360, rgb(0x6E6E6E));
    // The body's top is level with the centre of the shackle's arc, so the two meet without a gap.
    // It ends at 13.6, just inside the picture.
    s.round(7.4, 9, 5.2, 4.6, 1, kPanelBorder);
    s.round(8.2, 9.8, 3.6, 3, 0.6, kGold);
    s.rect(9.6, 10.6, 0.8, 1.4, kPanelBorder);
  }
  return s.take();
}

Painter ticket() {
  Sketch s(20, 14);
  s.round(0, 1, 20, 12, 2, kGoldDark);
  s.round(1, 2, 18, 10, 1.5, kGoldLight);
  // Notches at the ends and a torn line.
  s.painter().put(0, static_cast<int>(5.5 * kS), static_cast<int>(1.5 * kS),
                  static_cast<int>(3 * kS), {0, 0, 0, 0});
  // Writes clear pixels straight into the picture, in stored units: 18.5 becomes 74, and 6 more
  // reach the right edge at 80. The notches have to come after both boxes, which would fill them
  // again.
  s.painter().put(static_cast<int>(18.5 * kS), static_cast<int>(5.5 * kS),
                  static_cast<int>(1.5 * kS), static_cast<int>(3 * kS), {0, 0, 0, 0});
  for (int k = 0; k < 4; ++k) s.rect(14, 3 + 2.2 * k, 0.8, 1.2, kGoldDark);
  star(s, 7.5, 7, 3.4, 1, kRed);
  return s.take();
}

Painter rocket() {
  Sketch s(72, 95);
  const Rgba hull = rgb(0xE8E1D0);
  // Fins, body, window, nose and flame, the nose at the top.
  s.polygon({{18, 58}, {4, 80}, {22, 76}}, kRed);
  s.polygon({{54, 58}, {68, 80}, {50, 76}}, kRed);
  s.polygon({{30, 78}, {42, 78}, {36, 95}}, rgb(0xF08A24, 230));
  s.polygon({{32, 78}, {40, 78}, {36, 89}}, rgb(0xFFE27A));
  // The fins and flame are already down, so the body covers their inner ends and they seem to grow
  // from behind it.
  s.round(18, 18, 36, 62, 14, kPanelBorder);
  s.round(20, 20, 32, 58, 12, hull);
  // The nose is painted over the body's rounded top and hides the join.
  s.polygon({{36, 1}, {52, 26}, {20, 26}}, kPanelBorder);
  s.polygon({{36, 4}, {49.5, 25}, {22.5, 25}}, kRed);
  s.circle(36, 42, 8, kPanelBorder);
  s.circle(36, 42, 6.4, rgb(0x8ADCF7));
  s.circle(34, 40, 2, rgb(0xFFFFFF, 200));
  s.rect(20, 62, 32, 4, rgb(0xC9BFA8));
  return s.take();
}

Painter submarine() {
  Sketch s(144, 79);
  const Rgba hull = rgb(0xE0B060);
  const Rgba dark = rgb(0x9A6A0C);
  // Tail fins, hull, tower, periscope and round windows, the nose to the right.
  s.polygon({{4, 20}, {22, 38}, {4, 62}}, kPanelBorder);
  s.polygon({{7, 26}, {19, 38}, {7, 56}}, dark);
  s.rect(66, 6, 4, 14, kPanelBorder);
  s.rect(66, 6, 14, 4, kPanelBorder);
  // The tower hides the foot of the periscope, and the hull painted next hides the foot of the
  // tower, so this order has to stay.
  s.round(50, 14, 40, 24, 8, kPanelBorder);
  s.round(52, 16, 36, 22, 7, hull);
  s.ellipse(76, 48, 64, 25, kPanelBorder);
  s.ellipse(76, 48, 62, 23, hull);
  s.rect(16, 58, 120, 4, dark);
  for (int k = 0; k < 4; ++k) {
    s.circle(52 + 22 * k, 45, 6, kPanelBorder);
    s.circle(52 + 22 * k, 45, 4.6, rgb(0x8ADCF7));
  }
  return s.take();
}
}  // namespace pictures::world
