#include "ui/widgets/soft_key_dialog.h"

#include <optional>

#include "core/draw_context.h"
#include "ui/canvas.h"
#include "ui/screen.h"

namespace game {

namespace {

// Key slots of the keys a dialog answers.
std::optional<KeySlot> slotOfKey(int keyCode) {
  switch (keyCode) {
    case 10:
    case -5:
      return KeySlot::kEnter;
    case -2:
    case -39:
      return KeySlot::kDown;
    case -1:
    case -38:
      return KeySlot::kUp;
    case -7:
    case -22:
      return KeySlot::kRightSoft;
    case -6:
    case -21:
      return KeySlot::kLeftSoft;
    case -26:
    case -28:
      return KeySlot::kTab;
    case -27:
      return KeySlot::kBack;
    default:
      return std::nullopt;
  }
}

}  // namespace

void SoftKeyDialog::keyPressed(int keyCode) {
  const std::optional<KeySlot> slot = slotOfKey(keyCode);
  if (!slot) return;
  InputState& input = Canvas::instance().input();
  input.keyPressed[*slot] = true;
  input.keyDown[*slot] = true;
}

// Escape answers as the player's way out would: the right command (the "no" or "close" of a
// question), else the dialog's one command (a message's OK), else the dialog just closes. A
// wait, which has no command, is not the player's to close.
void SoftKeyDialog::escape() {
  Canvas& c = Canvas::instance();
  c.input().keyPressed[KeySlot::kBack] = false;
  UiCommandPtr only;
  int count = 0;
  for (const UiCommandPtr& cmd : {leftCommand, centerCommand, rightCommand}) {
    if (!cmd) continue;
    ++count;
    only = cmd;
  }
  if (UiCommandPtr right = rightCommand) {
    right->performAction();
  } else if (count == 1) {
    only->performAction();
  } else if (count > 1 && c.currentDialog == this) {
    c.closeDialog();
  }
}

void SoftKeyDialog::update() {
  Canvas& c = Canvas::instance();
  if (c.input().keyPressed[KeySlot::kBack]) {
    escape();
    c.input().keyPressed.fill(false);
    c.input().keyDown.fill(false);
    return;
  }
  // Copies: a command may replace this dialog's commands (or the dialog) while it runs.
  const UiCommandPtr commands[3] = {centerCommand, leftCommand, rightCommand};
  const KeySlot slots[3] = {KeySlot::kEnter, KeySlot::kLeftSoft, KeySlot::kRightSoft};
  for (int i = 0; i < 3; ++i) {
    const UiCommandPtr& cmd = commands[i];
    if (!cmd) continue;
    if (!c.input().keyPressed[slots[i]] && !Screen::isCommandTouched(cmd.get())) continue;
    c.input().keyPressed[slots[i]] = false;
    c.input().pointerDown = false;
    c.input().pointerReleased = false;
    Screen::setPressedSoftKey(-1);
    cmd->performAction();
    Screen::setPressedSoftKey(-1);
  }
  c.input().keyPressed.fill(false);
  c.input().keyDown.fill(false);
}

void SoftKeyDialog::paint(DrawContext& g) {
  Canvas::instance().resetClip(g);
  Screen::paintSoftKeyBar(g, leftCommand.get(), centerCommand.get(), rightCommand.get());
}

}  // namespace game
