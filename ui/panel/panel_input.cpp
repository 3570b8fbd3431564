// The panel's input: what the keys and the pointer do to the shown panels.
#include <algorithm>
#include <cstdlib>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/panel/pages/bag_page.h"
#include "ui/panel/pages/clan_page.h"
#include "ui/panel/panel_page.h"
#include "ui/screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/scroll_controller.h"
#include "world/game_sound.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace game {

namespace {

// A press that moved no more than this from where it began, and from where it was last
// update, is a tap.
constexpr int kTapSlop = 19;
// Updates a still press takes to become a long press.
constexpr int kLongPressFrames = 6;
// Marks the press as used so that a long press happens once.
constexpr int kUsedPress = -1000;
constexpr int kFling = 1000;
// The page row above the bag's first item row.
constexpr int kPageRowHeight = 21;

struct Keys {
  KeySlot up, down, left, right, fire;
};

Keys keys() {
  const DirectionKeys& d = directionKeys(DeviceInfo::state().isPC);
  return {d.up, d.down, d.left, d.right, d.fire};
}

void clearKeys(InputState& in) {
  in.clearKeyDownStates();
  in.keyPressed.fill(false);
}

// The pet panels' fourth tab is the player's bag and pages like it.
bool isBagTab(const Panel& p) {
  return (p.type == Panel::TYPE_MAIN && p.currentTab == 1) ||
         (p.type == Panel::TYPE_BAG && p.currentTab == 0) ||
         ((p.type == Panel::TYPE_PET || p.type == Panel::TYPE_PET2) && p.currentTab == 3);
}

// The select key: a row's own command, or the selected row's action two updates on.
void fireSelection(Panel& p) {
  if (!p.selectCommand || p.selectCommand->actionId < 1)
    p.fireDelay = 2;
  else
    p.perform(p.selectCommand->actionId, p.selectCommand->param);
}

int entryOf(const std::vector<int>& v, int index, int fallback) {
  return index >= 0 && index < static_cast<int>(v.size()) ? v[index] : fallback;
}

void setEntry(std::vector<int>& v, int index, int value) {
  if (index >= 0 && index < static_cast<int>(v.size())) v[index] = value;
}

}  // namespace

bool Panel::inputBoxOpen() const {
  const Canvas* c = Canvas::instanceOrNull();
  return inputDialog && c && c->currentDialog == inputDialog.get();
}

void Panel::updateInput() {
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  if (inputBoxOpen() || !main().inputEnabled) return;
  if (c->noticeBox && c->noticeBox->holdsInput()) return;
  if (popupShowing()) {
    updatePopupInput();
    return;
  }
  if (closing || !isShown) return;
  // Taken while the panel still slides, though only a settled panel draws the button: a player
  // who taps the close at once is not made to wait for the slide.
  if (closeCommand && closeCommand->isClicked()) {
    closeCommand->performAction();
    return;
  }
  InputState& in = c->input();
  const Keys k = keys();
  if (in.takePressed(KeySlot::kRightSoft, KeySlot::kBack)) {
    if (type != TYPE_MAP) {
      hide();
      return;
    }
    steppingBack = true;
    showMain();
    steppingBack = false;
    slideTarget = slideOffset = 0;
  }
  if (in.takePressed(KeySlot::kLeftSoft, k.fire)) fireSelection(*this);
  if (isMainPanel() && !second() && in.pointerReleased && !dragging &&
      !Util::insideRect(frameX, frameY, frameW, frameH, in.pointerX, in.pointerY)) {
    if (c->tapAutomationTopButton()) return;
    hide();
    return;
  }
  if (!subMenuOpen) updateTabs();
  // A type without a page (the unused ones) takes no input.
  if (const PanelPage* page = PanelPage::of(*this)) page->input(*this);
  // The task text and the map move for as long as a key is held: only the presses are used up.
  if ((type == TYPE_MAIN && currentTab == 0) || type == TYPE_MAP) {
    in.keyPressed.fill(false);
    return;
  }
  clearKeys(in);
}

void Panel::updateInputBox() {
  if (!inputBoxOpen()) return;
  Canvas* c = Canvas::instanceOrNull();
  InputState& in = c->input();
  // Held while a command runs: the command may drop the box.
  const std::shared_ptr<InputDialog> held = inputDialog;
  InputDialog& box = *held;
  const Keys k = keys();
  box.textField.update();
  box.takeDesktopKeys();
  // Escape is the way out of the box, as of every dialog.
  if (in.keyPressed[KeySlot::kBack]) {
    box.escape();
    clearKeys(in);
    in.pointerReleased = false;
    return;
  }
  // The box's commands sit in the soft-key bar, not at places of their own.
  const auto run = [](const UiCommandPtr& command, bool keyed) {
    if (!command || (!keyed && !Screen::isCommandTouched(command.get()))) return;
    const UiCommandPtr running = command;
    running->performAction();
    Screen::setPressedSoftKey(-1);
  };
  run(box.leftCommand, in.keyPressed[KeySlot::kLeftSoft]);
  if (inputBoxOpen()) run(box.rightCommand, in.keyPressed[KeySlot::kRightSoft]);
  if (inputBoxOpen()) run(box.centerCommand, in.keyPressed[k.fire]);
  if (inputBoxOpen() && in.lastCharKey != 0) {
    box.keyPressed(in.lastCharKey);
    in.lastCharKey = 0;
  }
  clearKeys(in);
  in.pointerReleased = false;
}

bool Panel::popupShowing() const { return iconChoiceShown(); }
void Panel::updatePopupInput() {
  if (iconChoice) updateIconChoice();
}

// Beside a second panel a tap between the two is no tap outside, nor is the end of a drag.
bool Panel::closesOnOutsideTouch() const { return isShown && !second() && !dragging; }

// The game screen's panel key acts as the open panel's select key on its selected row.
void Panel::itemAction() {
  Canvas* c = Canvas::instanceOrNull();
  Panel* p = c ? dynamic_cast<Panel*>(c->panel.get()) : nullptr;
  if (p && p->isShown) fireSelection(*p);
}

void Panel::updateTabs() {
  if ((taskScroller && taskScroller->dragging) || dragging) return;
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  InputState& in = c->input();
  const Keys k = keys();
  const int oldTab = currentTab;
  const int tabs = tabCount();
  const auto remember = [&] {
    selectedRow = entryOf(tabSelected, currentTab, clearedSelection());
    if (type >= 0 && type < kTypeCount) lastTab[type] = currentTab;
  };
  // The bag's page turn ends at its first and last page: there the arrow goes on to the next
  // tab, or the keys would never leave the bag.
  const bool bagPages = isBagTab(*this) && selectedRow >= 0;
  const bool onLastPage = bagPages && !second() && itemPage >= itemPageCount - 1;
  const bool onFirstPage = bagPages && c->activePanel != 1 && itemPage <= 0;
  const bool pageBar = pageBarFocused();
  if (tabs > 0) {
    if (in.keyPressed[k.right] && (!pageBar || onLastPage)) {
      in.keyPressed[k.right] = false;
      if (bagPages && !onLastPage) {
        // The page turn reads the key itself.
        in.keyPressed[k.right] = true;
        turnBagPage();
        in.keyPressed[k.right] = false;
      } else {
        if (++currentTab >= tabs) {
          if (second()) {
            currentTab = tabs - 1;
            c->activePanel = 1;
          } else {
            currentTab = 0;
          }
        }
        remember();
      }
    }
    if (in.keyPressed[k.left] && (!pageBar || onFirstPage)) {
      in.keyPressed[k.left] = false;
      if (--currentTab < 0) currentTab = tabs - 1;
      c->activePanel = 0;
      remember();
    }
  }
  hoverTab = -1;
  for (int j = 0; j < tabs; ++j) {
    if (!in.isPointerIn(tabsX + j * tabWidth, 52, tabWidth - 1, 25)) continue;
    hoverTab = j;
    if (!in.pointerReleased) continue;
    if (type == TYPE_MESSAGE) {
      AutomationHooks::get().openWorldChatInput();
      return;
    }
    currentTab = j;
    if (type >= 0 && type < kTypeCount) lastTab[type] = j;
    in.pointerReleased = false;
    selectedRow = entryOf(tabSelected, j, clearedSelection());
    if (j == oldTab && flingSpeed == 0) {
      scrollTarget = 0;
      selectedRow = clearedSelection();
    }
    break;
  }
  if (currentTab == oldTab) return;
  itemPageCount = 0;
  GameSound::instance().playPanelClick();
  if (const PanelPage* page = PanelPage::of(*this)) page->shown(*this);
  selectedRow = entryOf(tabSelected, currentTab, clearedSelection());
}

// A y just above the list still truncates to row 0; one further up is no row.
void Panel::selectRowAt(int y) {
  selectedRow = rowHeight > 0 ? y / rowHeight : -1;
  if (selectedRow < 0 || selectedRow >= rowCount) selectedRow = -1;
}

// The list's three inputs in turn: the up and down keys, a press held or dragged over the
// list, and its release (a tap, a fling or the end of a long press).
void Panel::updateList() {
  if (rowCount < 1) return;
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  InputState& in = c->input();
  if (!moveSelectionByKeys(in)) return;
  // A touchpad's tap brings its press and release within one frame, so no update saw the
  // pointer down: its press starts here, and the release below is the tap it was.
  if (in.pointerDown || (!dragging && in.tappedWithinFrame())) pressOnList(in, c->frameCount);
  if (in.pointerReleased && dragging) releaseOnList(in);
}

// False when the move asked the paged shop for another page: the list waits for it.
bool Panel::moveSelectionByKeys(InputState& in) {
  const Keys k = keys();
  const bool threeRows = type == TYPE_STATS || type == TYPE_NOTICE_TEXT;
  // The paged shop asks the server for the next page rather than wrapping.
  const auto pagedShop = [&] {
    return isMainPanel() && shopType == 2 && currentTab <= 3 &&
           World::instance().shopPages.count(currentTab) > 1;
  };
  const int before = selectedRow;
  const auto askShopPage = [&](bool next) {
    const ShopPages& pages = World::instance().shopPages;
    const int index = pages.index(currentTab);
    const int last = pages.count(currentTab) - 1;
    const int page = next ? (index >= last ? 0 : index + 1) : (index < 1 ? last : index - 1);
    // A row past the list's ends is no row; the new page sets its own.
    selectedRow = before;
    GameScreen::showWaitNotice();
    Requests::instance().consignmentAction(4, -1, 0, currentTab, page);
  };
  bool moved = false;
  if (in.keyPressed[k.up]) {
    in.keyPressed[k.up] = false;
    moved = true;
    selectedRow = threeRows ? std::max(selectedRow - 3, 0) : selectedRow - 1;
    if (selectedRow < 0) {
      if (pagedShop()) {
        askShopPage(false);
        return false;
      }
      selectedRow = subMenuOpen || itemPageCount > 0 ? -1 : rowCount - 1;
    }
  } else if (in.keyPressed[k.down]) {
    in.keyPressed[k.down] = false;
    moved = true;
    selectedRow = threeRows ? std::min(selectedRow + 3, rowCount - 1) : selectedRow + 1;
    if (selectedRow > rowCount - 1) {
      if (pagedShop()) {
        askShopPage(true);
        return false;
      }
      selectedRow = 0;
    }
  }
  if (moved) {
    setEntry(tabSelected, currentTab, selectedRow);
    selectedColumn = 0;
    ClanPage::updateRowChoices(*this);
    int t = selectedRow * rowHeight - listH() / 2;
    t = std::max(std::min(t, scrollLimit), 0);
    scrollTarget = scrollOffset = t;
  }
  return true;
}

void Panel::pressOnList(InputState& in, int frame) {
  pageRequestArmed = false;
  if (!dragging) {
    if (in.isPointerIn(listX(), listY(), listW(), listH())) {
      pressHistory.fill(in.pointerY);
      dragging = true;
      flingActive = flingSpeed != 0;
      pressY = in.pointerY;
      flingSpeed = 0;
      pressCountedFrame = frame;
    }
    return;
  }
  if (frame == pressCountedFrame) return;
  // One step per frame, however often the canvas runs the input in it: the history's three
  // positions are three updates apart.
  pressCountedFrame = frame;
  wheelSteps = -1;
  ++pressFrames;
  if (pressFrames >= kLongPressFrames && pressY == in.pointerY && !flingActive) {
    selectRowAt(pressY + scrollTarget - listY());
    pressY = kUsedPress;
    ClanPage::pickRowChoice(*this);
  }
  const int d = in.pointerY - pressHistory[0];
  if (d != 0 && selectedRow >= 0) selectedRow = selectedColumn = -1;
  pressHistory = {in.pointerY, pressHistory[0], pressHistory[1]};
  scrollTarget = std::min(scrollLimit, std::max(0, scrollTarget - d));
  scrollOffset -= scrollOffset > scrollLimit || scrollOffset < 0 ? d / 2 : d;
}

void Panel::releaseOnList(InputState& in) {
  pageRequestArmed = true;
  in.pointerReleased = false;
  if (std::abs(in.pointerY - pressHistory[0]) <= kTapSlop &&
      std::abs(in.pointerY - pressY) <= kTapSlop && !flingActive) {
    flingSpeed = 0;
    pressY = kUsedPress;
    scrollTarget = scrollOffset;
    selectRowAt(in.pointerY + scrollOffset - listY());
    ClanPage::pickRowChoice(*this);
    pressFrames = 0;
    fireDelay = 10;
    GameSound::instance().playPanelClick();
  } else if (selectedRow == -1 && !flingActive) {
    if (scrollOffset < 0) {
      scrollTarget = 0;
    } else if (scrollOffset > scrollLimit) {
      scrollTarget = scrollLimit;
    } else {
      const int d = in.pointerY - pressHistory[2];
      flingSpeed = d > 10 ? -kFling : d < -10 ? kFling : 0;
    }
  } else if (selectedRow >= 0 && pressFrames >= kLongPressFrames) {
    pressFrames = 0;
    fireDelay = 1;
  }
  if ((type == TYPE_TRADE || isBagTab(*this)) && in.pointerY < listY() + kPageRowHeight) {
    selectedRow = 0;
    turnBagPage();
  }
  dragging = false;
  pressFrames = 0;
  in.pointerReleased = false;
}

}  // namespace game
