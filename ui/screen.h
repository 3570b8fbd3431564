#pragma once

#include <memory>

#include "ui/ui_command.h"

namespace game {

class DrawContext;
class Canvas;

// The base of every full screen of a tab: three soft keys (left, centre, right) answered by
// their keys or by a tap on their area at the bottom, and the switch between screens.
class Screen {
 public:
  static constexpr int kSoftKeyWidth = 68;

  // Settings shared by the screens of one tab.
  struct State {
    int inputLineHeight = 0;
    // The game screen's button under the finger and under the mouse this frame (-1 none):
    // 1 menu, 5 fire, 10 bean, 13 focus, 15 chat, 20 the character's "Menu" button. The touch
    // pass writes them, the painters draw the pressed looks from them.
    int pressedWorldButton = -1;
    int hoveredWorldButton = -1;
    // The chat input box: open, and its left and right commands.
    bool chatBoxOpen = false;
    UiCommandPtr chatBoxLeft;
    UiCommandPtr chatBoxRight;
    // The character input pop-up holds the digits (the canvas's key gates).
    bool modalPopupOpen = false;
  };
  static State& state();
  // The soft-key bar's height (17 on screens at most 160 high) and its highlighted key
  // (-1 none, 0 left, 1 centre, 2 right); the bar painter reads the same values.
  static int softKeyHeight();
  static void setSoftKeyHeight(int h);
  static int pressedSoftKey();
  static void setPressedSoftKey(int key);

  virtual ~Screen() = default;

  virtual void switchTo();
  virtual void onLeave() {}
  virtual void keyTyped(int /*code*/) {}
  virtual void update() {}
  virtual void updateKeys();
  virtual void paint(DrawContext& g);
  // The canvas changed size: what the screen placed from the old size moves to the new one.
  virtual void relayout() {}

  // The soft-key bar with these commands, any of them null.
  static void paintSoftKeyBar(DrawContext& g, const UiCommand* left, const UiCommand* centre,
                              const UiCommand* right);

  // Whether this frame's pointer release completes a tap on the command: its own rectangle
  // for a placed command, else its soft-key area (a dialog's commands while one is open).
  static bool isCommandTouched(const UiCommand* command);

  // Whether the current screen's key of a slot (0 left, 1 centre, 2 right) is drawn in the
  // soft-key bar rather than at a place of its own, and whether the pointer (held or just released)
  // or the mouse is on its area there: what is drawn over the screen's own controls.
  static bool isKeyInBar(int key);
  static bool isPointerOnBarKey(int key);
  static bool isHoverOnBarKey(int key);
  // The slot's area in the bar: x, y, width and height, the 10-pixel margin included.
  struct KeyArea {
    int x, y, w, h;
  };
  static KeyArea softKeyArea(int key);

  // Forgets a screen that its class keeps for the tab. The screen may be the one whose update
  // or command is running: the canvas drops it at the next frame.
  template <class S>
  static void release(std::unique_ptr<S>& owned) {
    if (owned) retire(std::unique_ptr<Screen>(owned.release()));
  }
  static void retire(std::unique_ptr<Screen> screen);

  UiCommandPtr left;
  UiCommandPtr centre;
  UiCommandPtr right;
};

}  // namespace game
