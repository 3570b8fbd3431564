/*
 * Slides a strip of square buttons up from the bottom edge, lets keys, taps, drags or another
 * thread pick one, and performs the choice, normally after the strip has slid down again. open
 * fills items and the parallel itemY list. handleInput then records what the user did in flags and
 * counters such as closing, cancelled and selectDelay, and update moves the buttons, counts the
 * delay down and ends in finishClose. Scroll values, button heights and the posted choice live in
 * the tab's State, the rest in the menu object. Keys and pointer are ignored while the strip
 * moves.
 */
#include "ui/widgets/menu.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/text_font.h"
#include "engine/log.h"
#include "tab/tab.h"
#include "tab/tab_link.h"
#include "ui/canvas.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/screen.h"
#include "ui/widgets/scroll_controller.h"
#include "world/char.h"
#include "world/effects/short_effect.h"
#include "world/game_sound.h"

namespace game {

namespace {

// The fonts a caption is painted in: selected, red, plain.
constexpr int kCaptionFonts[] = {6, 1, 5};
constexpr int kCaptionWidth = 50;
// Used both to centre the caption block and to step from line to line in paint, so the two stay in
// agreement.
constexpr int kLineStep = 14;
// The strip drags by the list scroller's rules.
constexpr int kTapSlop = ScrollController::kTapSlop;
constexpr int kHoldFrames = ScrollController::kHoldFrames;
constexpr int kFlick = ScrollController::kFlick;
constexpr int kFlingStart = ScrollController::kFlingStart;

bool dragonFlashing() { return TabLink<MenuWorld>::get().dragonFlashing(); }
bool dragonPresent() { return TabLink<MenuWorld>::get().dragonPresent(); }

// The world's shown pop-up boxes go when a menu opens.
void clearWorldPopups() { ShortEffect::clearPopups(); }

// The details box shown with the menu takes the pointer while it lies under it.
bool chatPopupTakesPointer() {
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->panel && c->panel->infoBoxTakesPointer();
}

// The details box goes with the menu, from the panel it was shown beside: once the strip is down
// also from the second panel (a bag beside a shop shows its item's box there), and a cancelled
// menu takes the characters' box too.
enum class PopupDrop { MainPanel, BothPanels, Everything };

// Each level adds to the one before: MainPanel stops after the main panel, BothPanels goes on to
// the second, and Everything also resets the characters' box.
void dropChatPopup(PopupDrop drop) {
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  if (c->panel) c->panel->dropInfoBox();
  if (drop == PopupDrop::MainPanel) return;
  if (drop == PopupDrop::Everything) Char::state().activeTalkBox.reset();
  if (c->secondPanel) c->secondPanel->dropInfoBox();
}

}  // namespace

Menu::State& Menu::state() { return Tab::current().get<State>(); }

void Menu::loadImages() {
  State& s = state();
  s.normalImage = Canvas::loadImageX4(kNormalImagePath);
  s.selectedImage = Canvas::loadImageX4(kSelectedImagePath);
}

Menu::Menu() {
  selectCommand = std::make_shared<UiCommand>("Chọn", this, 0);
  const Canvas& canvas = Canvas::instance();
  // The place is worked out once, from the screen size at construction, so a canvas must exist
  // before the menu does.
  closeCommand = std::make_shared<UiCommand>(
      "Đóng", this, 0, ActionParam{}, canvas.viewport().screenWidth - 71,
      canvas.viewport().screenHeight - Screen::softKeyHeight() + 1);
}

void Menu::clearNotice() const {
  if (Canvas* canvas = Canvas::instanceOrNull()) canvas->hideNoticeBox();
}

void Menu::open(std::vector<UiCommandPtr> commands, int /*tag*/) {
  if (showing) return;
  Canvas& canvas = Canvas::instance();
  State& s = state();
  // These flags decide what finishClose does, so values left by the previous menu must not carry
  // over.
  closing = performOnClose = cancelled = false;
  animFrames = 0;
  // A lone talk command is performed at once and no strip appears: showing stays false and
  // openCount does not move.
  if (commands.size() == 1 && commands[0] && commands[0]->caption == UiCommand::kTalkCaption) {
    selected = 0;
    commands[0]->performAction();
    if (canvas.noticeBox) canvas.noticeBox->showWaitNotice();
    return;
  }
  GameSound::instance().playMenuOpen();
  pinned = false;
  TalkBox::dropConversation();
  clearWorldPopups();
  clearNotice();
  // paint dereferences every item without a check, so null entries have to go before the list is
  // kept. A list left empty opens nothing, though the conversation and pop-ups are already gone by
  // then.
  std::erase(commands, nullptr);
  if (commands.empty()) return;

  items = std::move(commands);
  itemWidth = itemHeight = kItemSize;
  // The commands are shared objects, so the muted click and the wrapped caption stay with them
  // after the menu closes.
  for (const UiCommandPtr& c : items) {
    c->playClickSound = false;
    c->captionLines = captionLines(c->caption);
  }
  const int count = static_cast<int>(items.size());
  const int W = canvas.viewport().screenWidth;
  const int H = canvas.viewport().screenHeight;
  // Centred while it fits, otherwise pinned to the left edge. On a 320 wide screen three buttons
  // start at (320 - 180) / 2 = 70; six give -20, which becomes 1, and scrollMax is then 360 - 320
  // = 40.
  itemsX = (W - count * kItemSize) / 2;
  if (itemsX < 2) itemsX = 1;
  itemsY =
      H + (canvas.viewport().isTouch ? 0 : 3) - kItemSize - FramePainter::commandBarHeight() + 22;
  // One height per button, all starting at the bottom edge of the screen, from where update raises
  // them.
  s.itemY.assign(items.size(), H);
  showing = true;
  selected = 0;
  s.scrollTarget = s.scroll = 0;
  s.scrollMax = std::max(0, count * kItemSize - W);
  stripWidth = std::min(count * kItemSize - 1, W - 2);
  // On a touch device no button is highlighted before the first tap; -1 means no choice throughout
  // this class.
  if (canvas.viewport().isTouch && !DeviceInfo::state().isPC) selected = -1;
  // Raised only when a strip really opens, since the returns above leave it alone. A choice posted
  // for an earlier menu carries an older count and is refused.
  ++s.openCount;
  {
    std::lock_guard lock(s.postedMutex);
    s.posted.reset();
  }
}

void Menu::openPinned(std::vector<UiCommandPtr> commands, int tag) {
  // Only a menu this call opened is pinned: one already showing keeps its own ways to close.
  const int64_t before = state().openCount;
  // pinned is set after the call because open itself clears it.
  open(std::move(commands), tag);
  if (state().openCount != before) pinned = true;
}

void Menu::openAt(std::vector<UiCommandPtr> commands, int x, int y) {
  open(std::move(commands));
  // Moved left until the strip ends inside the window: the bag beside a shop asks for its item
  // menu at its own left edge, near the window's right one.
  const int W = Canvas::instance().viewport().screenWidth;
  // With two buttons the strip is 119 wide, so on a 320 wide screen the furthest start is 320 - 1
  // - 119 = 200: a wish for 250 becomes 200, one for 40 stays.
  itemsX = std::min(x, std::max(1, W - 1 - stripWidth));
  itemsY = y;
  const int H = Canvas::instance().viewport().screenHeight;
  while (itemsY + kItemSize > H) itemsY -= 2;
}

// The last button starts last in either direction, so its height alone tells whether the strip has
// settled: at itemsY after opening, at or past the bottom edge when closing.
bool Menu::isMoving() const {
  const State& s = state();
  if (s.itemY.empty()) return false;
  const int last = s.itemY.back();
  if (closing) return last < Canvas::instance().viewport().screenHeight;
  return last > itemsY;
}

// Only records the wish together with the current openCount; the command runs later in takePosted.
// A second call before the next update replaces the first.
void Menu::chooseFromAnyThread(int index) {
  State& s = state();
  std::lock_guard lock(s.postedMutex);
  s.posted = std::pair{s.openCount.load(), index};
}

void Menu::takePosted() {
  State& s = state();
  std::optional<std::pair<int64_t, int>> posted;
  {
    // The choice is swapped out under the lock but performed after its release, so a command that
    // posts again does not block on the same mutex.
    std::lock_guard lock(s.postedMutex);
    posted.swap(s.posted);
  }
  if (!posted || posted->first != s.openCount.load() || !showing) return;
  if (posted->second < 0 || posted->second >= static_cast<int>(items.size())) return;
  // A posted choice skips selectDelay and the downward slide: the command runs first and the menu
  // closes right after it.
  selected = posted->second;
  performSelected();
  finishClose();
}

int Menu::itemAtX(int x) const {
  // x must already include the scroll. With itemsX at 70, x = 135 gives 65 / 60 = 1, the second
  // button. The sign is tested before dividing because -10 / 60 is 0 in C++ and would name the
  // first button.
  const int offset = x - itemsX;
  if (offset < 0) return -1;
  const int index = offset / kItemSize;
  return index < static_cast<int>(items.size()) ? index : -1;
}

void Menu::update() {
  takePosted();
  if (!showing) return;
  State& s = state();
  const int H = Canvas::instance().viewport().screenHeight;
  // A finger on the strip owns the scroll, so neither the fling nor the easing touches it while
  // dragging.
  if (flingSpeed != 0 && !dragging)
    ScrollController::flingStep(s.scrollTarget, s.scroll, flingSpeed, s.scrollMax);
  if (s.scroll != s.scrollTarget && !dragging)
    ScrollController::ease(s.scroll, s.scrollTarget, scrollRemainder);
  ++animFrames;
  const int count = static_cast<int>(s.itemY.size());
  if (closing) {
    // Button k joins in once animFrames exceeds k, so the buttons leave one frame apart. Each step
    // covers half the remaining way plus 2, which guarantees arrival: 60 left becomes 28, 12, 4,
    // 0.
    for (int k = 0; k < count && k < animFrames; ++k) {
      int& y = s.itemY[static_cast<std::size_t>(k)];
      if (y < H) y += (H - y) / 2 + 2;
    }
    if (count == 0 || s.itemY.back() >= H) {
      animFrames = 0;
      finishClose();
      return;
    }
  } else {
    for (int k = 0; k < count && k < animFrames; ++k) {
      int& y = s.itemY[static_cast<std::size_t>(k)];
      // Halves the distance each frame and takes the last pixel singly, because 1 / 2 would be 0
      // and the button would hang one short: 25 left becomes 13, 7, 4, 2, 1, 0.
      if (y > itemsY) y -= y - itemsY > 1 ? (y - itemsY) / 2 : 1;
    }
    // Kept at 0 while the strip rests, so that the closing slide starts again with the first
    // button.
    if (count > 0 && s.itemY.back() <= itemsY) animFrames = 0;
  }
  if (isMoving()) return;
  // The delay runs only while the strip is at rest, leaving the chosen button highlighted for a
  // few frames before the slide down. If nothing is selected when it ends, the menu stays open.
  if (selectDelay >= 1 && --selectDelay == 0) {
    if (selected < 0) {
      clearNotice();
    } else {
      closing = true;
      performOnClose = true;
      dropChatPopup(PopupDrop::MainPanel);
    }
  }
}

void Menu::moveSelection(int step) {
  State& s = state();
  const int count = static_cast<int>(items.size());
  if (count == 0) return;
  // Wraps at both ends, and copes with -1: a step forward gives 0, a step back gives -2 and so the
  // last button.
  selected += step;
  if (selected < 0) selected = count - 1;
  if (selected >= count) selected = 0;
  const int W = Canvas::instance().viewport().screenWidth;
  // Aims to bring the button's right edge to about mid-screen. With eight buttons on a 320 wide
  // screen, index 4 gives 60 + 240 - 160 = 140, within the limit of 160. At either end of the list
  // the strip jumps there instead of easing, as a wrap would otherwise scroll through its whole
  // length.
  s.scrollTarget = std::max(0, std::min(s.scrollMax, kItemSize + kItemSize * selected - W / 2));
  if (selected == 0 || selected == count - 1) s.scroll = s.scrollTarget;
}

void Menu::handleInput() {
  State& s = state();
  if (dragonFlashing() || !showing || isMoving()) return;
  Canvas& canvas = Canvas::instance();
  const bool desktop = DeviceInfo::state().isPC;
  const KeyStates& pressed = canvas.input().keyPressed;
  const DirectionKeys& keys = directionKeys(desktop);
  // Tab and Shift-Tab step through the choices as on any desktop list.
  const bool backTab = pressed[KeySlot::kBackTab];
  const bool previous = pressed[keys.up] || pressed[keys.left] || backTab;
  const bool next =
      pressed[keys.down] || pressed[keys.right] || (pressed[KeySlot::kTab] && !backTab);
  const bool fire = pressed[keys.fire];
  const bool dragon = dragonPresent();
  if (previous) {
    moveSelection(-1);
  } else if (next) {
    moveSelection(1);
  } else if (fire) {
    selectDelay = 2;
  } else if (pressed[KeySlot::kLeftSoft] && !dragon) {
    selectDelay = 2;
  } else if (!dragon && !pinned &&
             (pressed[KeySlot::kRightSoft] || pressed[KeySlot::kBack] ||
              Screen::isCommandTouched(closeCommand.get()))) {
    cancelled = true;
    closing = true;
  }

  const bool popupTook = chatPopupTakesPointer();
  // A release outside the strip cancels the menu, unless it ends a drag that began on the strip,
  // falls to the details box, or the menu is pinned or the dragon present.
  if (!pinned && canvas.input().pointerReleased &&
      !canvas.isPointerIn(itemsX, itemsY, stripWidth, kItemSize) && !dragging && !dragon &&
      !popupTook) {
    dragFrames = 0;
    pressX = 0;
    dragging = false;
    canvas.clearPointer();
    engine::log::debug("menu choice " + std::to_string(selected));
    closing = true;
    cancelled = true;
    return;
  }
  const int px = canvas.input().pointerX;
  // A tap whose press and release came within one frame never showed the pointer down: its
  // press starts the drag here, so that the release below is the tap it was.
  const bool quickTap = !dragging && canvas.input().tappedWithinFrame();
  if (canvas.input().pointerDown || quickTap) {
    if (!dragging) {
      if (canvas.isPointerIn(itemsX, itemsY, stripWidth, kItemSize)) {
        // All three samples start at the press point, so a release soon afterwards measures no
        // movement left over from an earlier drag.
        pointerSamples.fill(px);
        dragging = true;
        wasFlinging = flingSpeed != 0;
        pressX = px;
        flingSpeed = 0;
      }
    } else {
      ++dragFrames;
      // Holding still highlights the button under the finger. kUsedPress lies far from real
      // coordinates, so this runs once per press and the release cannot also count as a tap.
      if (dragFrames > kHoldFrames && px == pressX && !wasFlinging) {
        selected = itemAtX(pressX + s.scrollTarget);
        pressX = kUsedPress;
      }
      const int p0 = pointerSamples[0];
      // Movement drops the highlight, which turns a hold into a scroll: the release then finds
      // selected below 0 and may fling.
      if (px != p0) selected = -1;
      pointerSamples[2] = pointerSamples[1];
      pointerSamples[1] = p0;
      pointerSamples[0] = px;
      const int d = px - p0;
      s.scrollTarget = std::clamp(s.scrollTarget - d, 0, s.scrollMax);
      // The strip follows the finger, but at half speed once past an end: a 10 pixel move shifts
      // it by 5. scrollTarget stays within the limits and so marks where it eases back to.
      s.scroll -= s.scroll < 0 || s.scroll > s.scrollMax ? d / 2 : d;
    }
  }
  if (canvas.input().pointerReleased && dragging) {
    const int p0 = pointerSamples[0];
    canvas.input().pointerReleased = false;
    // Both the last move and the whole way from the press must be small. A press that stopped a
    // running fling is not a tap, so catching the strip chooses nothing.
    if (std::abs(px - p0) <= kTapSlop && std::abs(px - pressX) <= kTapSlop && !wasFlinging) {
      flingSpeed = 0;
      s.scrollTarget = s.scroll;
      pressX = kUsedPress;
      selectDelay = kTapDelay;
      selected = itemAtX(s.scroll + px);
    } else if (selected < 0 && !wasFlinging) {
      if (s.scroll < 0) {
        s.scrollTarget = 0;
      } else if (s.scroll > s.scrollMax) {
        s.scrollTarget = s.scrollMax;
      } else {
        // Compares with the oldest sample, so the speed reflects the last few frames. Scroll runs
        // against the finger: a flick to the right gives a negative speed.
        const int d = px - pointerSamples[2];
        flingSpeed = d >= kFlick ? -kFlingStart : d <= -kFlick ? kFlingStart : 0;
      }
    } else if (dragFrames > kHoldFrames) {
      // The button was already highlighted during the hold, so the choice needs no further delay.
      selectDelay = 1;
    }
    dragging = false;
    dragFrames = 0;
  }
  // The frame's key states are used up here, so one press moves the selection by one step.
  canvas.clearKeyPressedStates();
  canvas.clearKeyDownStates();
}

void Menu::performSelected() {
  clearNotice();
  if (selected >= 0 && selected < static_cast<int>(items.size()) &&
      items[static_cast<std::size_t>(selected)])
    items[static_cast<std::size_t>(selected)]->performAction();
}

// showing is cleared before the command runs, since open returns at once while a menu is showing
// and the command could not open a follow-up menu. A cancelled menu performs nothing, even with a
// button selected.
void Menu::finishClose() {
  closing = false;
  showing = false;
  clearNotice();
  if (cancelled) {
    dropChatPopup(PopupDrop::Everything);
  } else if (performOnClose) {
    dropChatPopup(PopupDrop::BothPanels);
    if (selected >= 0 && selected < static_cast<int>(items.size()))
      items[static_cast<std::size_t>(selected)]->performAction();
  }
}

// Split so that it fits in whichever of its fonts is the widest: the caption changes font as
// the selection moves.
std::vector<std::string> Menu::captionLines(const std::string& caption) {
  const TextFont* widest = nullptr;
  // Starting below 0 lets a caption of zero width still pick a font, so widest is set before it is
  // used.
  int widestWidth = -1;
  for (int style : kCaptionFonts) {
    const TextFont& font = TextFont::font(style);
    if (const int w = font.getWidth(caption); w > widestWidth) {
      widest = &font;
      widestWidth = w;
    }
  }
  return widest->splitLines(caption, kCaptionWidth);
}

void Menu::paint(DrawContext& g) {
  State& s = state();
  if (dragonFlashing()) return;
  const Canvas& canvas = Canvas::instance();
  // Undoes whatever translation is in force, so the strip is placed in screen coordinates; the
  // same call at the end removes the scroll shift.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.setClip(0, 0, canvas.viewport().screenWidth, canvas.viewport().screenHeight);
  g.translate(-s.scroll, 0);
  for (std::size_t k = 0; k < items.size() && k < s.itemY.size(); ++k) {
    const UiCommand& c = *items[k];
    const bool isSelected = static_cast<int>(k) == selected;
    const int left = itemsX + kItemSize * static_cast<int>(k);
    const int y = s.itemY[k];
    g.drawImage(isSelected ? s.selectedImage : s.normalImage, left + 1, y, 0);
    const std::span<const std::string> lines =
        c.captionLines.empty() ? std::span(&c.caption, 1) : std::span(c.captionLines);
    // These must be the fonts listed in kCaptionFonts, or a caption could be wrapped for a
    // narrower font than it is drawn in.
    const int style = isSelected ? 6 : c.redCaption ? 1 : 5;
    const TextFont& font = TextFont::font(style);
    // Centres the block of lines in the button: two lines start (60 - 28) / 2 + 1 = 17 below its
    // top.
    int ly = y + (kItemSize - kLineStep * static_cast<int>(lines.size())) / 2 + 1;
    for (const std::string& line : lines) {
      font.drawString(g, line, left + kItemSize / 2, ly, TextFont::CENTER);
      ly += kLineStep;
    }
  }
  g.translate(-g.getTranslateX(), -g.getTranslateY());
}

}  // namespace game
