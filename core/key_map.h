#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/clipboard.h"
#include "engine/event.h"

namespace game {

// Translates the engine's keys into the game's keypad codes: printable keys are their
// lower-case character codes, navigation and command keys small negative numbers (-1..-4 the
// arrows, -5 fire, -8 clear, -21 and -22 the soft keys, -27 back). Keys without an entry give 0.
class KeyMap {
 public:
  static constexpr int32_t kNoKey = 0;
  // Escape: what a desktop player presses to close the open box or step back.
  static constexpr int32_t kBack = -27;
  // Shift-Tab: Tab that steps backwards.
  static constexpr int32_t kBackTab = -28;
  static constexpr std::size_t kMaxPasteLength = 200;

  static int32_t map(engine::Key key);

  // What the tab's root does with one key event, through these seams.
  struct Handlers {
    std::function<void(int32_t)> keyPressed;
    std::function<void(int32_t)> keyReleased;
    // The clipboard's text, or nothing when it cannot be read.
    std::function<std::optional<std::string>()> readClipboard = engine::clipboard::text;
    // Control-V's cleaned text for the automation settings.
    std::function<void(std::string)> pasted;
  };
  // Key down: shift turns minus into '_', 2 into '@' and Tab into the back tab; with control or alt
  // held a printable key is not reported, except control-V, which pastes (V is still reported,
  // unless the clipboard was read empty). Key up: the plain code. A code of 0 is never reported.
  static void handleKeyEvent(const engine::Event& event, const Handlers& handlers);

  // Line breaks and tabs become blanks, then each pair of blanks one blank (one pass), cut to
  // the first 200 characters.
  static std::string cleanPaste(std::string_view text);
};

}  // namespace game
