#pragma once

#include <memory>
#include <vector>

#include "engine/color.h"
#include "engine/renderer.h"

struct SDL_Window;

namespace engine {

// A renderer whose frame can be read back pixel by pixel: the SDL software renderer drawing
// into an RGBA surface, the same drawing code as on screen. Needs no window or display (it
// works under the dummy video driver).
class HeadlessRenderer : public Renderer {
 public:
  // The pixel at (x, y), rows counted from the top; transparent black outside the output.
  virtual Rgba pixel(int x, int y) const = 0;
  // All pixels, rows from the top, width × height entries.
  virtual std::vector<Rgba> pixels() const = 0;
};

// Draws into the window (accelerated when available, else software). Null, with an error
// logged, when SDL cannot make a renderer for it. The window must outlive the renderer.
std::unique_ptr<Renderer> makeWindowRenderer(SDL_Window* window, bool vsync = true);

// An off-screen frame of width × height device pixels (each at least 1). Null, with an error
// logged, when the size is out of range or SDL fails.
//
// The software renderer (headless, or a window without acceleration) scales, mirrors, turns
// and shears pictures through a temporary picture of the destination's size: such a
// picture larger than 16 times the output (or 16 million pixels, if more) is not drawn.
std::unique_ptr<HeadlessRenderer> makeHeadlessRenderer(int width, int height);

}  // namespace engine
