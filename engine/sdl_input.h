#pragma once

// Engine-internal: turning SDL's events into ours. Only engine sources include this.
#include <SDL.h>

#include <optional>

#include "engine/event.h"
#include "engine/view_scale.h"

namespace engine::sdl {

Key keyFromSdl(SDL_Keycode code);
uint32_t modifiersFromSdl(uint16_t mod);

// Keys, buttons, motion and the wheel; other SDL events give nothing. Touch-made mouse
// events are kept (marked touch), so a finger acts as the left button.
std::optional<Event> translate(const SDL_Event& event, int screenHeight);

// The pointer's window pixels of a mouse event moved onto the view the game sees.
void toView(SDL_Event& event, const ViewScale& view);

}  // namespace engine::sdl
