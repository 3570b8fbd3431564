#pragma once

// Engine-internal: pictures that SDL hands over. Only engine sources include this.
#include <SDL.h>

#include <vector>

#include "engine/color.h"

namespace engine::sdl {

// The pixels of an RGBA32 surface, rows from the top, without the surface's row padding.
std::vector<Rgba> surfacePixels(SDL_Surface* surface);

}  // namespace engine::sdl
