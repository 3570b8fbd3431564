#include "ui/widgets/soft_key_dialog.h"

#include "core/draw_context.h"
#include "ui/canvas.h"
#include "ui/screen.h"

namespace game {

namespace {

// Key slots of the keys a dialog answers; -1 for the others.
int slotOfKey(int keyCode) {
  switch (keyCode) {
    case 10:
    case -5:
      return Screen::kFireSlot;
    case -2:
    case -39:
      return Screen::kDownSlot;
    case -1:
    case -38:
      return Screen::kUpSlot;
    case -7:
    case -22:
      return Screen::kRightSoftSlot;
    case -6:
    case -21:
      return Screen::kLeftSoftSlot;
    default:
      return -1;
  }
}

}  // namespace

void SoftKeyDialog::keyPressed(int keyCode) {
  const int slot = slotOfKey(keyCode);
  if (slot < 0) return;
  Canvas& c = Canvas::instance();
  c.keyPressed[slot] = true;
  c.keyDown[slot] = true;
}

void SoftKeyDialog::update() {
  Canvas& c = Canvas::instance();
  // Copies: a command may replace this dialog's commands (or the dialog) while it runs.
  const UiCommandPtr commands[3] = {centerCommand, leftCommand, rightCommand};
  const int slots[3] = {Screen::kFireSlot, Screen::kLeftSoftSlot, Screen::kRightSoftSlot};
  for (int i = 0; i < 3; ++i) {
    const UiCommandPtr& cmd = commands[i];
    if (!cmd) continue;
    if (!c.keyPressed[slots[i]] && !Screen::isCommandTouched(cmd.get())) continue;
    c.keyPressed[slots[i]] = false;
    c.pointerDown = false;
    c.pointerReleased = false;
    Screen::setPressedSoftKey(-1);
    cmd->performAction();
    Screen::setPressedSoftKey(-1);
  }
  c.keyPressed.fill(false);
  c.keyDown.fill(false);
}

void SoftKeyDialog::paint(DrawContext& g) {
  Canvas::instance().resetClip(g);
  Screen::paintSoftKeyBar(g, leftCommand.get(), centerCommand.get(), rightCommand.get());
}

}  // namespace game
