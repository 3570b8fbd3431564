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
  // The command that Enter performs: the one the keys moved to, else the centre command with
  // a caption, else the left one whose action a captionless centre repeats (a question's
  // "yes"), else the right one (the way out).
  const UiCommand* focusedCommand() const;

  UiCommandPtr leftCommand;
  UiCommandPtr centerCommand;
  UiCommandPtr rightCommand;

 protected:
  // Left, Right and Tab walk the commands and Enter performs the one reached; a dialog whose
  // field takes those keys leaves this off.
  bool keysWalkCommands = false;

 private:
  // The captioned commands in their order on the bar: the stops of Left, Right and Tab.
  int stops(UiCommand* out[3]) const;
  // Moves the focus by the arrows and Tab; true when they were pressed.
  bool walkFocus();
  // Draws the focused command as the keys' choice, the others plain.
  void markFocus() const;

  const UiCommand* focused_ = nullptr;
};

}  // namespace game
