#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {
class DrawContext;
}

namespace game::ticker {

// The overlay's ticker of server notices.
struct State {
  // Waiting to be shown, the shown one first.
  std::vector<std::string> tickerTexts;
  bool tickerRunning = false;
  int32_t tickerX = 0;
  int64_t tickerStepTime = 0;
};
State& state();

// A server notice joins the queue; an idle ticker starts with it.
void show(const std::string& text);
// A pixel to the left every 10 ms; a text that has left the band gives way to the next.
void step();
// The band at the top of the overlay.
void paint(DrawContext& g);

}  // namespace game::ticker
