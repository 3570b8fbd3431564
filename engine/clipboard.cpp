/*
 * Reads and writes the system clipboard through SDL; a call that SDL refuses leaves a debug line
 * and gives nullopt or false.
 */
#include "engine/clipboard.h"

#include <SDL.h>

#include <memory>

#include "engine/log.h"

namespace engine::clipboard {

std::optional<std::string> text() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
  if (SDL_HasClipboardText() == SDL_FALSE) return std::string();
  // SDL allocates this text, so it must go back through SDL_free, not delete.
  std::unique_ptr<char, decltype(&SDL_free)> raw(SDL_GetClipboardText(), &SDL_free);
  if (!raw) {
    log::debug(std::string("clipboard read failed: ") + SDL_GetError());
    return std::nullopt;
  }
  return std::string(raw.get());
}

bool setText(std::string_view text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const std::string copy(text);  // SDL wants it terminated
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    log::debug(std::string("clipboard write failed: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::clipboard
