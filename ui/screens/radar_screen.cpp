#include "ui/screens/radar_screen.h"

#include "core/draw_context.h"
#include "tab/tab.h"
#include "world/canvas_view.h"

namespace game {

RadarScreen::State& RadarScreen::state() { return Tab::current().get<State>(); }

int RadarScreen::detailLeft() { return canvasView::screenWidth() / 2 - 1; }
int RadarScreen::detailTop() { return canvasView::screenHeight() / 2 - 80; }

int RadarScreen::sparkleFrames() {
  return DrawContext::imageHeight(state().sparkleImage) / kSparkleSize;
}

}  // namespace game
