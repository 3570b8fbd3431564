#pragma once

namespace game {

// The tab's canvas as the world sees it (WorldView); every answer is the canvas's starting
// value while the tab has no canvas (before it is made, after it went).
namespace canvasWorldView {

// Makes the tab's world read the tab's canvas.
void install();

}  // namespace canvasWorldView
}  // namespace game
