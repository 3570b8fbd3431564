#include "ui/widgets/soft_key_dialog.h"

#include <optional>

#include "core/device_info.h"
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
    case -3:
      return KeySlot::kLeft;
    case -4:
      return KeySlot::kRight;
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

int SoftKeyDialog::stops(UiCommand* out[3]) const {
  int n = 0;
  for (const UiCommandPtr& cmd : {leftCommand, centerCommand, rightCommand})
    if (cmd && !cmd->caption.empty()) out[n++] = cmd.get();
  return n;
}

const UiCommand* SoftKeyDialog::focusedCommand() const {
  UiCommand* list[3] = {};
  const int n = stops(list);
  for (int i = 0; i < n; ++i)
    if (list[i] == focused_) return focused_;
  if (centerCommand && !centerCommand->caption.empty()) return centerCommand.get();
  if (centerCommand && leftCommand && leftCommand->actionId == centerCommand->actionId)
    return leftCommand.get();
  // Without a centre Enter meant nothing: it starts on the way out, as Escape.
  if (rightCommand && !rightCommand->caption.empty()) return rightCommand.get();
  return n > 0 ? list[0] : nullptr;
}

bool SoftKeyDialog::walkFocus() {
  KeyStates& pressed = Canvas::instance().input().keyPressed;
  const bool back = pressed[KeySlot::kLeft] || pressed[KeySlot::kUp];
  const bool on = pressed[KeySlot::kRight] || pressed[KeySlot::kDown] || pressed[KeySlot::kTab];
  if (!back && !on) return false;
  UiCommand* list[3] = {};
  const int n = stops(list);
  const UiCommand* at = focusedCommand();
  int i = 0;
  while (i < n && list[i] != at) ++i;
  if (n > 0) focused_ = list[(i + (back ? n - 1 : 1)) % n];
  return true;
}

void SoftKeyDialog::markFocus() const {
  const UiCommand* at = focusedCommand();
  for (const UiCommandPtr& cmd : {leftCommand, centerCommand, rightCommand})
    if (cmd) cmd->isMarked = cmd.get() == at;
}

void SoftKeyDialog::update() {
  Canvas& c = Canvas::instance();
  if (c.input().keyPressed[KeySlot::kBack]) {
    escape();
    c.input().keyPressed.fill(false);
    c.input().keyDown.fill(false);
    return;
  }
  if (keysWalkCommands && walkFocus()) {
    c.input().keyPressed.fill(false);
    c.input().keyDown.fill(false);
    return;
  }
  // Enter performs the focused command: a question's "no" once the keys moved to it.
  if (keysWalkCommands && c.input().keyPressed[KeySlot::kEnter]) {
    if (const UiCommand* at = focusedCommand(); at && at != centerCommand.get()) {
      c.input().keyPressed[KeySlot::kEnter] = false;
      for (const UiCommandPtr& cmd : {leftCommand, rightCommand}) {
        if (cmd.get() != at) continue;
        const UiCommandPtr keep = cmd;
        c.input().keyPressed.fill(false);
        c.input().keyDown.fill(false);
        keep->performAction();
        return;
      }
    }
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
  // A phone's buttons answer a finger: only the desktop's keys show their choice.
  if (keysWalkCommands && DeviceInfo::state().isPC) markFocus();
  Screen::paintSoftKeyBar(g, leftCommand.get(), centerCommand.get(), rightCommand.get());
}

}  // namespace game
