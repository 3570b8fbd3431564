#pragma once

// The screen the panel's tests lay the panel out on: a 640 by 360 touch canvas without a second
// panel, and the panel width the test names.
#include "ui/canvas.h"
#include "ui/panel/panel.h"

namespace paneltest {

inline void useTouchScreen(game::Canvas& canvas, int panelWidth) {
  canvas.viewport().screenWidth = 640;
  canvas.viewport().screenHeight = 360;
  canvas.viewport().isTouch = true;
  game::Panel::state().panelWidth = panelWidth;
  canvas.secondPanel.reset();
}

}  // namespace paneltest
