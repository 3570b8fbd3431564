#pragma once

#include <optional>
#include <string>
#include <string_view>

// The system clipboard (text only, UTF-8). Main thread; needs the engine's video running.
namespace engine::clipboard {

// The clipboard's text; empty when the clipboard holds no text, nullopt when it cannot be
// read (no video, or the platform refused).
std::optional<std::string> text();
// False when the platform refused.
bool setText(std::string_view text);

}  // namespace engine::clipboard
