#pragma once

#include "core/text_table.h"

namespace engine {
class Scenes;
}

namespace game {

// The title of the client's window.
inline constexpr const char* kWindowTitle = TextTable::kGameTitle;

// The desktop window's size at start, in device pixels. A larger window shows the game
// laid out for this size's height and stretched over it.
inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 600;

// Registers the two tabs' scenes, each made of its root: "Main" (build index 0, where the
// client starts) and "Main2" (1, tab 2, loaded on request). Also ties the sound player's tab
// gate to the tabs' sound settings.
void addTabScenes(engine::Scenes& scenes);

}  // namespace game
