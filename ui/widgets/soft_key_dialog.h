#pragma once

#include "ui/ui_command.h"

namespace game {

class DrawContext;

// The base of the small modal dialogs over the current screen: up to three commands on the
// soft-key bar, answered by the soft keys, the fire key or a tap on their button.
class SoftKeyDialog {
 public:
  virtual ~SoftKeyDialog() = default;

  // Draws the soft-key bar with the three commands.
  virtual void paint(DrawContext& g);
  // Marks the key in the canvas's key tables.
  virtual void keyPressed(int keyCode);
  // Performs the chosen commands (centre, left, right), then clears every key mark. Escape
  // takes the way out instead (escape()).
  virtual void update();
  // Each dialog makes itself the canvas's current dialog.
  virtual void show() {}
  // The right command, else the one command, else the dialog closes.
  void escape();

  UiCommandPtr leftCommand;
  UiCommandPtr centerCommand;
  UiCommandPtr rightCommand;
};

}  // namespace game
