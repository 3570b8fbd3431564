/*
 * Keeps one notice box per tab and draws it in an ornate frame at the top centre. Showing a notice
 * fills its lines and a frame count, updates run that count down, and its end empties the box
 * again. Painting picks the spinner, one-line or two-line layout from the same fields.
 */
#include "ui/gamescreen/top_notice.h"

#include <utility>

#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"
#include "world/map/map_waypoint.h"

namespace game {

namespace {

constexpr int kLineStyle = 19;
constexpr int kSecondLineStyle = 12;

struct Holder {
  std::shared_ptr<TopNotice> notice = std::make_shared<TopNotice>();
};

}  // namespace

std::shared_ptr<TopNotice> TopNotice::shared() { return Tab::current().get<Holder>().notice; }

TopNotice& TopNotice::instance() { return *shared(); }

void TopNotice::showNotice(const std::optional<std::string>& text,
                           std::optional<std::string> second, int frames) {
  if (!text) return;
  shown = true;
  line1 = *text;
  line2 = std::move(second);
  framesLeft = frames;
}

void TopNotice::showWaitNotice() {
  showNotice(std::string(MapWaypoint::kWaitText), std::nullopt,
             Tab::current().isSecond() ? kSecondTabWaitFrames : kFirstTabWaitFrames);
  // Set after showNotice, which leaves waitMode untouched; without it the box would neither show
  // the spinner nor hold the input.
  waitMode = true;
}

void TopNotice::tick() {
  if (framesLeft < 1) return;
  // A count of 3 lasts three ticks: 3 to 2, 2 to 1, then the old value 1 clears the box.
  if (framesLeft-- == 1) clearTopNotice();
}

void TopNotice::clearTopNotice() {
  line1.clear();
  line2.reset();
  waitMode = false;
  framesLeft = 0;
  shown = false;
}

bool TopNotice::isVisible() const {
  if (!shown || (waitMode && framesLeft > kHiddenAbove)) return false;
  // An open prompt stops only the drawing: the countdown goes on and a wait notice still holds the
  // input.
  return !GameScreen::state().promptOpen;
}

void TopNotice::paint(DrawContext& g) {
  if (!isVisible()) return;
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas) return;
  const int cx = canvas->viewport().halfWidth;
  if (canvas->uiPaint) canvas->uiPaint->paintOrnateFrame(cx - 75, 10, 150, 55, g);
  const TextFont& font = TextFont::font(kLineStyle);
  if (waitMode) {
    canvas->paintSpinner(cx - font.getWidth(line1) / 2 - 10, 38, g);
    font.drawString(g, line1, cx + 5, 31, TextFont::CENTER);
  } else if (!line2) {
    font.drawString(g, line1, cx, 31, TextFont::CENTER);
  } else {
    font.drawString(g, line1, cx, 23, TextFont::CENTER);
    TextFont::font(kSecondLineStyle).drawString(g, *line2, cx, 40, TextFont::CENTER);
  }
}

}  // namespace game
