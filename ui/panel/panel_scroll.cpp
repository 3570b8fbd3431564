// The panel's scrolling, sliding and closing.
#include "ui/automation_hooks.h"
#include "ui/panel/panel.h"
#include "ui/panel/panel_page.h"
#include "ui/panel/pages/character_menu_page.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "core/device_info.h"
#include "core/platform_services.h"
#include "protocol/requests.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/tutorial_pointer.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace game {
namespace {

// A pull this far past either end of a paged list asks for the next page.
constexpr int kPagePull = 50;
// Both slide values this close to the list width count as slid out.
constexpr int kSlideOutMargin = 10;
constexpr int kSlideSnap = 9;
constexpr const char* kExhaustedCaption = "Kiệt sức";

// The game screen offers the revival menu to a player who waits for it while down.
void offerRevival() {
  Char& p = Char::player();
  if (!p.awaitingRevival) return;
  if (p.hp > 0 && p.status != Char::kDead && p.status != Char::kDying) return;
  GameScreen::State& s = GameScreen::state();
  GameScreen& screen = GameScreen::instance();
  screen.exhaustedCommand =
      std::make_shared<UiCommand>(kExhaustedCaption, &s.actions, GameScreen::kExhausted);
  screen.centre = screen.exhaustedCommand;
  p.hp = 0;
}

// The canvas drops its second panel; the panel lives on to the next close.
void dropSecondPanel(Canvas& c) {
  if (!c.secondPanel) return;
  Panel::state().droppedSecond = std::exchange(c.secondPanel, nullptr);
}

}  // namespace

void Panel::updateScroll() {
  if (openGuard > 0) --openGuard;

  // The server's pages of a paged shop, asked by pulling past an end.
  const ShopPages& shopPages = World::instance().shopPages;
  if (pageRequestArmed && isMainPanel() && shopType == 2 && shopPages.count(currentTab) > 1) {
    const int pages = shopPages.count(currentTab);
    const int page = shopPages.index(currentTab);
    std::optional<int> wanted;
    if (scrollOffset < -kPagePull) {
      wanted = page < 1 ? pages - 1 : page - 1;
    } else if (scrollOffset > scrollLimit + kPagePull) {
      wanted = page >= pages - 1 ? 0 : page + 1;
    }
    if (wanted) {
      pageRequestArmed = false;
      GameScreen::showWaitNotice();
      Requests::instance().consignmentAction(4, -1, 0, currentTab, *wanted);
    }
  }

  if (slideOffset != slideTarget && !dragging) {
    const int d = slideTarget - slideOffset;
    slideSpeed = 4 * d;
    slideCarry += 4 * d;
    slideOffset += slideCarry >> 3;
    slideCarry &= 15;
  }
  if (std::abs(slideTarget - slideOffset) <= kSlideSnap) slideOffset = slideTarget;

  if (closing) {
    closing = false;
    slideTarget = listW();
  }
  if (slideTarget >= listW() - kSlideOutMargin && slideOffset >= listW() - kSlideOutMargin &&
      position == 0) {
    finishSlideOut();
  }

  if (flingSpeed != 0 && !dragging) {
    scrollTarget += flingSpeed / 100;
    if (scrollTarget < 0) {
      scrollTarget = 0;
    } else if (scrollTarget > scrollLimit) {
      scrollTarget = scrollLimit;
    } else {
      scrollOffset = scrollTarget;
    }
    flingSpeed = std::abs(9 * flingSpeed) >= 1000 ? 9 * flingSpeed / 10 : 0;
  }

  if (scrollTarget != scrollOffset && !dragging) {
    const int d = scrollTarget - scrollOffset;
    const int a = scrollCarry + 4 * d;
    scrollOffset += a >> 4;
    scrollCarry = a & 15;
    scrollSpeed = 4 * d;
  }

  if (currentTab >= 0 && currentTab < static_cast<int>(tabScroll.size()))
    tabScroll[static_cast<std::size_t>(currentTab)] = scrollOffset;
}

// The panel is hidden; what waited for the slide-out runs now, once.
void Panel::finishSlideOut() {
  isShown = false;
  clearCombineList();
  // A page opened afresh later has no page to step back to.
  scrollsByType = {};
  selectionsByType = {};

  if (actOnClose) {
    actOnClose = false;
    const Char& p = Char::player();
    // A row of -1 is no zone or destination: nothing is asked for it.
    if (p.hp > 0 && p.status != Char::kDead && selectedRow >= 0) {
      GameScreen::showWaitNotice();
      if (const PanelPage* page = PanelPage::of(*this)) page->chosenOnClose(*this);
    }
  }

  if (runCommandOnClose) {
    runCommandOnClose = false;
    CharacterMenuPage::runChosen(*this);
  }

  commandList.clear();
  commandValues.clear();
  targetCharacter.reset();
}

void Panel::clearCombineList() {
  for (const std::shared_ptr<Item>& item : combineList)
    if (item) item->inCombine = false;
  combineList.clear();
}

void Panel::scrollByWheel(int steps) {
  const Canvas* c = Canvas::instanceOrNull();
  if (!c || listW() < c->input().hoverX) return;
  if (wheelSteps == -1) wheelSteps = selectedRow;
  const int w = wheelSteps - steps;
  if (steps != 0 || w < 0) wheelSteps = std::max(w, 0);
  if (steps != 0) scrollTarget = std::max(0, std::min(scrollLimit, 12 * std::max(w, 0)));
}

void Panel::turnBagPage() {
  if (selectedRow < 0) return;
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  const bool desktop = DeviceInfo::state().isPC;
  const KeyStates& pressed = c->input().keyPressed;
  if (pressed[desktop ? KeySlot::kLeft : KeySlot::kDigit4]) {
    if (--itemPage < 0) {
      itemPage = 0;
      if (c->activePanel == 1) {
        c->activePanel = 0;
        main().selectedRow = 0;
      }
    }
  } else if (pressed[desktop ? KeySlot::kRight : KeySlot::kDigit6]) {
    if (++itemPage >= itemPageCount) {
      itemPage = itemPageCount - 1;
      if (Panel* other = second()) {
        c->activePanel = 1;
        other->selectedRow = 0;
      }
    }
  }
}

bool Panel::pageBarFocused() const {
  if (itemPageCount < 1) return false;
  return tabCount() > 1 ? selectedRow == 0 : selectedRow >= 0;
}

// What a close leaves behind of a shop, a trade, the ranking and the region map.
void Panel::cleanUpForClose() {
  if (const PanelPage* page = PanelPage::of(*this)) page->closed(*this);
  GameScreen::state().sceneActive = true;
  // The next region map loads its picture again.
  TileMap::state().loadedRegionId = -1;
  state().images.map.reset();
  state().mapImageRegion = -1;
  // The region picture and the page's pictures may have been the last users of their textures.
  PlatformServices::freeMemory();
}

void Panel::hide() {
  if (openGuard >= 1) {
    closing = false;
    return;
  }
  cleanUpForClose();
  subMenuOpen = false;
  // The pages opened from another page go back to it; the others slide out.
  if (const PanelPage* page = PanelPage::of(*this)) {
    steppingBack = true;
    page->stepBack(*this);
    steppingBack = false;
  } else
    closing = true;

  TutorialPointer::pointAtTaskNpc();
  if (Canvas* c = Canvas::instanceOrNull()) {
    dropSecondPanel(*c);
    c->clearPointer();
    c->clearKeyPressedStates();
    c->activePanel = 0;
  }
  pressFrames = 0;
  pressY = 0;
  dragging = false;
  offerRevival();
}

void Panel::closeNow() {
  if (openGuard >= 1) {
    closing = false;
    return;
  }
  cleanUpForClose();
  closing = true;
  clearCombineList();
  TutorialPointer::pointAtTaskNpc();
  if (Canvas* c = Canvas::instanceOrNull()) {
    dropSecondPanel(*c);
    c->clearPointer();
    c->clearKeyPressedStates();
  }
  dragging = false;
  pressFrames = 0;
  pressY = 0;
  isShown = false;
  scrollsByType = {};
  selectionsByType = {};
  offerRevival();
}

}  // namespace game
