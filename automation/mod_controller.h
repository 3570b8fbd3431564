#pragma once

#include <optional>

namespace game {

class DrawContext;

// The tab's automation hub. So far only what the message handling sets and calls; the hub
// itself (its settings, menus and per-frame driver) lands with the automation.
class ModController {
 public:
  // The automatic login's progress while it is switched on.
  struct AutoLoginState {
    bool done = false;
  };

  struct State {
    // The automatic stat raising: the stat (-1 off), its target value and whose stat.
    int raiseStatIndex = -1;
    int raiseStatTarget = 0;
    int raiseStatOwner = 16;
    std::optional<AutoLoginState> autoLoginState;
    // The map's contents are all read: the automation may act in the map.
    bool mapReady = false;
    // The player picked a character from the automation's list: the automatic focus search
    // leaves a focused character alone until the next keepFocusOnly.
    bool focusLocked = false;
    // The automatic lucky draw; the lucky-draw screen switches it off when the player leaves.
    bool autoWheel = false;
  };
  static State& state();

  // Writes the hub's settings to "ModSettings".
  static void saveSettings();

  // The hub's drawing over the game screen, and its quick buttons beside the focus button;
  // the automation's own work draws them.
  static void paintOverlay(DrawContext& g);
  static void paintQuickButtons(DrawContext& g, int x, int y);
};

}  // namespace game
