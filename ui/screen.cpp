/*
 * Runs a screen's three soft keys: where they lie, whether a finger or mouse is on them, how they
 * are drawn and which command a press runs. updateKeys asks isCommandTouched about the current
 * screen's commands, consumes the press, then performs the command of its own slot or the chat
 * box's. The bar's height and highlighted key are kept in the frame painter's chrome, the chat
 * box's commands in the current tab's state. The canvas holds the current screen, which is null
 * after retire until another screen is switched to.
 */
#include "ui/screen.h"

#include <optional>

#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/widgets/soft_key_dialog.h"
#include "world/char.h"

namespace game {

namespace {

using Area = Screen::KeyArea;

// The three soft-key areas, with a 10-pixel margin in height.
Area softKeyArea(const Canvas& c, int key) {
  const int kw = Screen::kSoftKeyWidth;
  const int kh = Screen::softKeyHeight();
  const int x = key == 0   ? 0
                : key == 1 ? (c.viewport().screenWidth - kw) / 2
                           : c.viewport().screenWidth - kw;
  // With a height of 160 and a 17-pixel bar the area runs from 138 to 165: five pixels above the
  // bar and five past the screen's edge.
  return {x, c.viewport().screenHeight - kh - 5, kw, kh + 10};
}

bool pointerInArea(const Canvas& c, int key) {
  const Area a = softKeyArea(c, key);
  return c.isPointerIn(a.x, a.y, a.w, a.h);
}

// A release counts only while the press flag is set too. updateKeys clears the release flag when
// it consumes a tap, so one tap cannot pass this test for a second key.
bool isTap(const Canvas& c) { return c.input().pointerReleased && c.input().pointerPressed; }

// The key of that slot as the bar paints it: a captioned command without a place of its own
// (only the left key counts x = 0 as one).
const UiCommand* barKey(const Canvas& c, int key) {
  const Screen* s = c.currentScreen;
  if (!s) return nullptr;
  const UiCommand* command = key == 0 ? s->left.get() : key == 1 ? s->centre.get() : s->right.get();
  if (!command || command->caption.empty()) return nullptr;
  // A command at (0, 200) has its own place as the left key, but belongs to the bar as the centre
  // or right one.
  const bool ownPlace = (key == 0 ? command->x >= 0 : command->x >= 1) && command->y >= 1;
  return ownPlace ? nullptr : command;
}

}  // namespace

Screen::KeyArea Screen::softKeyArea(int key) {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? game::softKeyArea(*c, key) : KeyArea{0, 0, 0, 0};
}

bool Screen::isKeyInBar(int key) {
  const Canvas* c = Canvas::instanceOrNull();
  return c && barKey(*c, key);
}

bool Screen::isPointerOnBarKey(int key) {
  const Canvas* c = Canvas::instanceOrNull();
  return c && barKey(*c, key) && pointerInArea(*c, key);
}

bool Screen::isHoverOnBarKey(int key) {
  const Canvas* c = Canvas::instanceOrNull();
  if (!c || !barKey(*c, key)) return false;
  const Area a = game::softKeyArea(*c, key);
  return c->isHoverIn(a.x, a.y, a.w, a.h);
}

Screen::State& Screen::state() { return Tab::current().get<State>(); }

int Screen::softKeyHeight() { return FramePainter::chrome().softKeyHeight; }
void Screen::setSoftKeyHeight(int h) { FramePainter::chrome().softKeyHeight = h; }
int Screen::pressedSoftKey() { return FramePainter::chrome().focusedSoftKey; }
void Screen::setPressedSoftKey(int key) { FramePainter::chrome().focusedSoftKey = key; }

// Key states are cleared first, so that the press which caused the switch is not read again by the
// new screen. The old screen's onLeave runs while it is still the current one, and it also runs
// when a screen switches to itself.
void Screen::switchTo() {
  Canvas& c = Canvas::instance();
  c.clearKeyPressedStates();
  c.clearKeyReleasedStates();
  c.clearKeyDownStates();
  if (c.currentScreen) c.currentScreen->onLeave();
  c.currentScreen = this;
}

// Takes ownership. Without a canvas the screen is destroyed on return; otherwise the canvas's
// pointer to it is cleared before the hand-over, so that it cannot dangle. onLeave is not called
// here.
void Screen::retire(std::unique_ptr<Screen> screen) {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas) return;
  std::shared_ptr<Screen> retired(std::move(screen));
  if (canvas->currentScreen == retired.get()) canvas->currentScreen = nullptr;
  canvas->retireScreen(std::move(retired));
}

void Screen::paint(DrawContext& g) {
  Canvas& c = Canvas::instance();
  // Undoes any translation left by earlier drawing, so that the clip and the bar are in screen
  // coordinates.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setClip(0, 0, c.viewport().screenWidth, c.viewport().screenHeight + 1);
  if (state().chatBoxOpen) return;  // the desktop draws no bar under the chat box
  if (c.currentDialog || (c.menu && c.menu->isShowing())) return;
  paintSoftKeyBar(g, left.get(), centre.get(), right.get());
}

// The views keep raw command pointers for their paint callbacks, so the caller must keep the
// commands alive until paintCommands returns. A null command leaves its slot null.
void Screen::paintSoftKeyBar(DrawContext& g, const UiCommand* left, const UiCommand* centre,
                             const UiCommand* right) {
  const Canvas& c = Canvas::instance();
  if (!c.uiPaint) return;
  const UiCommand* commands[3] = {left, centre, right};
  std::optional<FramePainter::CommandView> views[3];
  for (int i = 0; i < 3; ++i) {
    if (const UiCommand* command = commands[i])
      views[i] = FramePainter::CommandView{command->caption, command->x, command->y,
                                           [command](DrawContext& dc) { command->paint(dc); },
                                           command->isMarked};
  }
  const auto viewAt = [&views](int i) { return views[i] ? &*views[i] : nullptr; };
  c.uiPaint->paintCommands(g, viewAt(0), viewAt(1), viewAt(2));
}

void Screen::updateKeys() {
  Canvas& c = Canvas::instance();
  State& s = state();
  Screen* current = c.currentScreen;
  // Runs before the action, so that neither the action nor the checks after it see the same key
  // press or release again.
  auto consume = [&](KeySlot slot) {
    c.input().keyPressed[slot] = false;
    setPressedSoftKey(-1);
    c.input().pointerReleased = false;
  };
  // Keep the commands alive while they run: performing one may rebuild this screen's. The
  // desktop's fire is the enter slot.
  if (c.input().keyPressed[KeySlot::kEnter] ||
      isCommandTouched(current ? current->centre.get() : nullptr)) {
    consume(KeySlot::kEnter);
    if (UiCommandPtr cmd = centre) cmd->performAction();
  }
  if (c.input().keyPressed[KeySlot::kLeftSoft] ||
      isCommandTouched(current ? current->left.get() : nullptr)) {
    consume(KeySlot::kLeftSoft);
    // An open chat box takes over the key: its own command runs instead of the screen's, and if it
    // has none the press is still used up.
    if (!s.chatBoxOpen) {
      if (UiCommandPtr cmd = left) cmd->performAction();
    } else if (UiCommandPtr cmd = s.chatBoxLeft) {
      cmd->performAction();
    }
  }
  if (c.input().keyPressed[KeySlot::kRightSoft] ||
      isCommandTouched(current ? current->right.get() : nullptr)) {
    consume(KeySlot::kRightSoft);
    if (s.chatBoxOpen) {
      if (UiCommandPtr cmd = s.chatBoxRight) cmd->performAction();
    } else if (UiCommandPtr cmd = right) {
      cmd->performAction();
    }
  }
}

// Besides answering, this highlights the soft key under the pointer, even when the result is false
// because the finger is still down. A placed command is decided by its own isClicked; an open
// dialog then shuts out the screen's commands.
bool Screen::isCommandTouched(const UiCommand* command) {
  if (!command) return false;
  Canvas* cp = Canvas::instanceOrNull();
  if (!cp) return false;
  Canvas& c = *cp;
  // Where the soft-key bar paints it: only the left key counts x = 0 as a place of its own.
  const Screen* current = c.currentScreen;
  const bool barKey = current && command->x == 0 &&
                      (command == current->right.get() || command == current->centre.get());
  if (command->hasOwnPlace() && !barKey) return const_cast<UiCommand*>(command)->isClicked();
  if (const SoftKeyDialog* d = c.currentDialog) {
    if (d->centerCommand && pointerInArea(c, 1)) {
      setPressedSoftKey(1);
      if (command == d->centerCommand.get() && isTap(c)) return true;
    }
    if (d->leftCommand && pointerInArea(c, 0)) {
      setPressedSoftKey(0);
      if (command == d->leftCommand.get() && isTap(c)) return true;
    }
    // The right area is the dialog's last chance: besides the dialog's own right command, the chat
    // box's right command may answer here.
    if (!d->rightCommand || !pointerInArea(c, 2)) return false;
    setPressedSoftKey(2);
    const UiCommand* chatRight = state().chatBoxRight.get();
    if (command != d->rightCommand.get() && command != chatRight) return false;
    return isTap(c);
  }
  const Screen* s = current;
  if (s && command == s->left.get() && pointerInArea(c, 0)) {
    setPressedSoftKey(0);
    if (isTap(c)) return true;
  }
  if (s && command == s->right.get() && pointerInArea(c, 2)) {
    setPressedSoftKey(2);
    if (isTap(c)) return true;
  }
  // An open talk box lets the centre area answer its own commands too.
  const bool popupOpen = !Char::state().activeTalkBox.expired();
  // The talk box is held weakly, so this exception ends by itself once the box is destroyed.
  if ((!s || command != s->centre.get()) && !popupOpen) return false;
  if (!pointerInArea(c, 1)) return false;
  setPressedSoftKey(1);
  return isTap(c);
}

}  // namespace game
