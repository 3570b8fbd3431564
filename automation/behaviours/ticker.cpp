// The overlay's ticker of server notices, moved on every frame.
#include "automation/behaviours/ticker.h"

#include "automation/behaviour.h"
#include "automation/behaviours/behaviours.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "world/tick_badge.h"

namespace game::ticker {
namespace {

constexpr int kTextFont = 13;
constexpr int kOutlineFont = 14;

// Gives 0 while there is no canvas, so callers can compute positions without a check of their own.
int screenWidth() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenWidth : 0;
}

class Ticker final : public AutomationBehaviour {
 public:
  // Due on every call, since ticker::step() keeps its own 10 ms pace.
  bool due(int64_t) const override { return true; }
  std::optional<ModController::DriverStep> driverStep() const override {
    return ModController::DriverStep::Ticker;
  }
  void step(int64_t) override { ticker::step(); }
};

}  // namespace

State& state() { return Tab::current().get<State>(); }

void show(const std::string& text) {
  State& s = state();
  // Queued before the running check, so a notice that arrives during another one waits behind it.
  s.tickerTexts.push_back(text);
  if (s.tickerRunning) return;
  const int w = screenWidth();
  s.tickerRunning = true;
  // A screen 400 wide gives 100 + 200 = 300, to the right of the middle.
  s.tickerX = w / 4 + w / 2;
  s.tickerStepTime = PlatformServices::nowMillis();
}

void step() {
  State& s = state();
  const int64_t now = PlatformServices::nowMillis();
  if (!s.tickerRunning || now - s.tickerStepTime < 10) return;
  if (s.tickerTexts.empty()) {
    s.tickerRunning = false;
    return;
  }
  // One pixel per call however long the pause was; a slow frame is not caught up, so the text then
  // moves more slowly.
  --s.tickerX;
  s.tickerStepTime = now;
  const int w = screenWidth();
  // The text gives way once its right edge is more than 100 pixels left of the middle. At width
  // 400 with a text of 150 that is x below 200 - 150 - 100 = -50, and the next text starts at 300.
  if (s.tickerX < w / 2 - TextFont::font(kTextFont).getWidth(s.tickerTexts.front()) - 100) {
    s.tickerX = w / 2 + 100;
    s.tickerTexts.erase(s.tickerTexts.begin());
    if (s.tickerTexts.empty()) s.tickerRunning = false;
  }
}

void paint(DrawContext& g) {
  const State& s = state();
  if (s.tickerTexts.empty()) return;
  const int w = screenWidth();
  const int x0 = w / 2 - w / 6;
  const int bandWidth = 2 * (w / 6);
  // The clip keeps the moving text inside the band. At width 400 the band starts at 200 - 66 = 134
  // and is 132 wide.
  g.setClip(x0, 50, bandWidth, 12);
  g.fillRectAlpha(x0, 50, bandWidth, 12, 0x000000, 0.5F);
  TextFont::font(kTextFont).drawStringOutlined(g, s.tickerTexts.front(), s.tickerX, 50,
                                               TextFont::LEFT, TextFont::font(kOutlineFont));
  // The blue frames.
  TickBadge::draw(g, false, s.tickerX - 12, 51);
}

}  // namespace game::ticker

namespace game::behaviours {

AutomationBehaviour& ticker() {
  static ticker::Ticker behaviour;
  return behaviour;
}

}  // namespace game::behaviours
