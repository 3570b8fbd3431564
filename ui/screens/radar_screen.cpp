/*
 * Shows a page of cards as five slots over the world, which keeps updating and painting
 * underneath. The slots hold card ids, not cards: refreshPage fills them from the shown list, and
 * update and paint look the cards up again by id. Keys and taps change the page, the slot or the
 * list; update then derives the selected card and the bar sizes that paint uses. The lists, slot
 * ids and description scroll live in the tab's State, while page and selection belong to the
 * screen object. Using a card only sends a request.
 */
#include "ui/screens/radar_screen.h"

#include <algorithm>
#include <exception>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "world/canvas_view.h"
#include "world/game_sound.h"
#include "ui/screens/collection_card.h"

namespace game {

namespace {

// Rounds up: 11 cards give (11 + 4) / 5 = 3 pages and 5 cards give 1. An empty list gives 0 pages,
// so no next page can be reached.
int pageCountOf(const RadarScreen::CardList& list) {
  return (static_cast<int>(list.size()) + RadarScreen::kSlots - 1) / RadarScreen::kSlots;
}

// A tap needs both flags in the same update; a pointer that is merely held does not count.
bool isTap(const InputState& in) { return in.pointerPressed && in.pointerReleased; }

Screen* worldScreen() { return Canvas::instance().world.gameScreen; }

}  // namespace

RadarScreen::State& RadarScreen::state() { return Tab::current().get<State>(); }

RadarScreen& RadarScreen::instance() {
  State& s = state();
  // The screen pointer is still null while the constructor runs, so the constructor has to reach
  // its images through state(); calling instance() from there would start building another screen.
  if (!s.screen) s.screen = std::make_unique<RadarScreen>();
  return *s.screen;
}

int RadarScreen::detailLeft() { return canvasView::screenWidth() / 2 - 1; }
int RadarScreen::detailTop() { return canvasView::screenHeight() / 2 - 80; }

int RadarScreen::sparkleFrames() {
  // The cells are stacked vertically, so a picture 44 high holds 44 / 11 = 4 of them.
  return DrawContext::imageHeight(state().sparkleImage) / kSparkleSize;
}

RadarScreen::RadarScreen() {
  x0 = canvasView::screenWidth() / 2 - 120;
  y0 = canvasView::screenHeight() / 2 - 109;
  State& s = state();
  Images& im = s.images;
  const auto load = [](int n) {
    return Canvas::loadImageX4("/radar/" + std::to_string(n) + ".png");
  };
  im.panel = load(0);
  im.previous = load(1);
  im.next = load(2);
  im.emptySlot = load(3);
  im.marker = load(4);
  im.notOwned = load(5);
  im.buttons = {load(16), load(6), load(15)};
  im.listIcon = load(14);
  im.cardFrames = load(17);
  im.description = load(18);
  im.progressFill = load(19);
  im.titleBar = load(20);
  im.countFill = load(21);
  im.progressFrame = load(22);
  s.sparkleImage = load(23);
  for (int r = 0; r < kRarities; ++r) im.rarity[static_cast<std::size_t>(r)] = load(7 + r);
}

const RadarScreen::CardList& RadarScreen::shownList() {
  const State& s = state();
  return s.showAll ? s.allCards : s.usedCards;
}

int RadarScreen::slotX(int slot) const {
  static constexpr std::array<int, kSlots> dx{25, 57, kWidth / 2 - 14, kWidth - 85, kWidth - 53};
  return x0 + dx[static_cast<std::size_t>(slot)];
}

int RadarScreen::arrowX(int arrow) const { return arrow == 0 ? x0 + 34 : x0 + kWidth - 41; }
int RadarScreen::arrowY() const { return y0 + kHeight - 42; }

int RadarScreen::buttonX(int button) const { return x0 + kWidth / 2 - 88 + 80 * button; }
int RadarScreen::buttonY() const { return y0 + kHeight - 22; }

int RadarScreen::slotY(int slot) const {
  // Distances up from the window's bottom edge: the middle slot sits highest at 102, its
  // neighbours lowest at 62. Taps use the same coordinates as painting, so a change here moves
  // both.
  static constexpr std::array<int, kSlots> dy{82, 62, 102, 62, 82};
  return y0 + kHeight - dy[static_cast<std::size_t>(slot)];
}

void RadarScreen::setCards(CardList cards, int owned, int total) {
  State& s = state();
  s.allCards = std::move(cards);
  setCounts(owned, total);
  page = 1;
  selectedSlot = 2;
  refreshPage();
  s.showAll = true;
  rebuildUsedList();
  pageCount = pageCountOf(s.allCards);
}

void RadarScreen::setCounts(int owned, int total) {
  state().ownedCount = owned;
  state().totalCount = total;
}

// The used list shares its card objects with allCards, so a change inside a card shows in both.
// Membership is not live: after a card's inUse changes or allCards is replaced, this has to run
// again.
void RadarScreen::rebuildUsedList() {
  State& s = state();
  s.usedCards.clear();
  for (const auto& card : s.allCards)
    if (card && card->inUse == 1) s.usedCards.push_back(card);
}

void RadarScreen::clearCards() {
  state().allCards.clear();
  rebuildUsedList();
}

void RadarScreen::openFromPanel() {
  // The request is sent only while the list is empty; the screen opens right after it either way.
  if (state().allCards.empty()) Requests::instance().requestCardCollection(0, -1);
  instance().switchTo();
}

void RadarScreen::switchTo() {
  GameScreen::state().otherScreenActive = true;
  Screen::switchTo();
}

void RadarScreen::refreshPage() {
  State& s = state();
  const CardList& list = shownList();
  for (int k = 0; k < kSlots; ++k) {
    // Pages count from 1, so slot 0 of page 2 is index 5 * 1 + 0 = 5. Slots past the end of the
    // list, or with a null entry, get id -1.
    const std::size_t i = static_cast<std::size_t>(kSlots * (page - 1) + k);
    s.slotCardIds[static_cast<std::size_t>(k)] = i < list.size() && list[i] ? list[i]->cardId : -1;
  }
  // With scroll and height back at 0, the description starts at its top and unfolds again through
  // update.
  s.detailScroll = 0;
  s.detailHeight = 0;
  GameSound::instance().playRadarItem();
}

// Stepping past an edge slot turns the page: right from slot 4 of page 1 lands on slot 0 of page
// 2, and left from there returns to slot 4. On the first or last page the slot is clamped instead,
// and nothing is reset.
void RadarScreen::moveSelection(int step) {
  int slot = selectedSlot + step;
  bool pageChanged = false;
  if (slot < 0) {
    slot = 0;
    if (page > 1) {
      slot = kSlots - 1;
      --page;
      pageChanged = true;
    }
  } else if (slot >= kSlots) {
    if (page < pageCount) {
      slot = 0;
      ++page;
      pageChanged = true;
    } else {
      slot = kSlots - 1;
    }
  }
  if (slot != selectedSlot || pageChanged) {
    selectedSlot = slot;
    state().detailScroll = 0;
    state().detailHeight = 0;
  }
  if (pageChanged) refreshPage();
}

void RadarScreen::changePage(bool next) {
  // The count is taken again here because the shown list may have changed length since it was last
  // computed. The selected slot keeps its position on the new page.
  pageCount = pageCountOf(shownList());
  const int before = page;
  if (next && page < pageCount) ++page;
  if (!next && page > 1) --page;
  if (page != before) refreshPage();
}

int RadarScreen::largestScroll() const {
  // Without a selected card the limit is 0, which also gives the clamps in scrollDetail and
  // updatePointer a valid range.
  return selectedCard ? std::max(0, selectedCard->infoBox.maxScroll) : 0;
}

void RadarScreen::scrollDetail(int step) {
  int& scroll = state().detailScroll;
  scroll = std::clamp(scroll + step * 12, 0, largestScroll());
}

void RadarScreen::buttonAction(int button) {
  State& s = state();
  switch (button) {
    case kSwitchList:
      // The flag is flipped first because both pageCountOf and refreshPage read the list it
      // selects.
      s.showAll = !s.showAll;
      page = 1;
      selectedSlot = 0;
      pageCount = pageCountOf(shownList());
      refreshPage();
      break;
    case kUse:
      // Nothing changes locally here: the card's inUse and the used list stay as they are when the
      // request goes out.
      if (selectedCard) Requests::instance().requestCardCollection(1, selectedCard->cardId);
      break;
    case kClose:
      if (Screen* world = worldScreen()) world->switchTo();
      break;
    default:
      break;
  }
  GameSound::instance().playRadarClick();
}

void RadarScreen::update() {
  State& s = state();
  // Opens the description by 4 pixels per update, from 0 to 80 in 20 updates, then holds it there.
  s.detailHeight = std::min(kDetailHeight, s.detailHeight + (s.detailHeight <= 79 ? 4 : 0));
  try {
    // Looked up on every update, so the selection follows a changed slot, page or list without
    // those methods touching selectedCard. The shared pointer keeps the card alive if its list is
    // replaced in between.
    selectedCard = CollectionCard::findCard(&shownList(),
                                            s.slotCardIds[static_cast<std::size_t>(selectedSlot)]);
    if (Screen* world = worldScreen(); world && world != this) world->update();
    const int frame = Canvas::instance().frameCount;
    // Over ten frames the offset drops by 1 on frames 0, 2 and 4, reaching -3, then rests at 0
    // from frame 6 to 9. Negative values move the selected slot up.
    if (frame % 10 > 5)
      bounce = 0;
    else if (frame % 2 == 0)
      bounce -= 1;
    if (selectedCard) {
      const int goal = selectedCard->progressGoal;
      // The goal is checked against 0 before dividing. Multiplying by 100 first keeps the integer
      // division useful: 3 of 4 gives 75 percent, and a fill picture 40 high then shows 30 pixels.
      const int percent = goal == 0 ? 0 : selectedCard->progress * 100 / goal;
      progressHeight = DrawContext::imageHeight(s.images.progressFill) * percent / 100;
      const int cards = static_cast<int>(s.allCards.size());
      const int owned = cards == 0 ? 0 : s.ownedCount * 100 / cards;
      countBarWidth = DrawContext::imageWidth(s.images.countFill) * owned / 100;
    }
  } catch (const std::exception& e) {
    DebugLog::logError(std::string("radar update: ") + e.what());
  }
}

void RadarScreen::updatePointer() {
  Canvas& canvas = Canvas::instance();
  const InputState& in = canvas.input();
  State& s = state();
  if (in.pointerPressed) {
    for (int j = 0; j < kSlots; ++j) {
      // Tapping the slot already selected does nothing, so its description does not fold up and
      // open again.
      if (j != selectedSlot && isTap(in) && canvas.isPointerIn(slotX(j), slotY(j), 30, 30)) {
        selectedSlot = j;
        refreshPage();
      }
    }
    for (int j = 0; j < 2; ++j) {
      if (!canvas.isPointerIn(arrowX(j) - 5, arrowY() - 5, 20, 20)) continue;
      // The value is a pixel offset that paint adds to the picture's y, so a held arrow or button
      // is drawn 1 pixel lower until the tap completes or the pointer is no longer pressed.
      if (in.pointerDown) arrowPressed[static_cast<std::size_t>(j)] = 1;
      if (isTap(in)) {
        changePage(j == 1);
        arrowPressed[static_cast<std::size_t>(j)] = 0;
      }
    }
    for (int j = 0; j < 3; ++j) {
      if (!canvas.isPointerIn(buttonX(j) - 5, buttonY() - 5, 20, 20)) continue;
      if (in.pointerDown) buttonPressed[static_cast<std::size_t>(j)] = 1;
      if (isTap(in)) {
        buttonPressed[static_cast<std::size_t>(j)] = 0;
        buttonAction(j);
      }
    }
  } else {
    arrowPressed.fill(0);
    buttonPressed.fill(0);
  }
  if (!canvas.isPointerIn(detailLeft(), 0, kDetailWidth, detailTop() + s.detailHeight)) return;
  if (!in.pointerDragging) {
    // 0 marks that no drag is under way. The first dragging update therefore only records the
    // position, and later ones scroll by the difference: moving from 120 up to 110 adds 10.
    dragLastY = 0;
    return;
  }
  if (dragLastY != 0) s.detailScroll += dragLastY - in.pointerY;
  dragLastY = in.pointerY;
  s.detailScroll = std::clamp(s.detailScroll, 0, largestScroll());
}

void RadarScreen::updateKeys() {
  Canvas& canvas = Canvas::instance();
  // While the notice box holds the input, neither pointer nor keys are handled here, and the
  // pressed keys are left uncleared.
  if (canvas.noticeBox && canvas.noticeBox->holdsInput()) return;
  if (canvas.viewport().isTouch && !Screen::state().chatBoxOpen &&
      !(canvas.menu && canvas.menu->isShowing()))
    updatePointer();
  KeyStates& pressed = canvas.input().keyPressed;
  // Reads a phone key and its desktop twin as one command and clears both, so one press is not
  // handled twice. The soft keys have no twin and pass the same slot for both.
  const auto take = [&pressed](KeySlot phone, KeySlot desktop) {
    if (!pressed[phone] && !pressed[desktop]) return false;
    pressed[phone] = pressed[desktop] = false;
    return true;
  };
  if (take(KeySlot::kDigit8, KeySlot::kDown)) scrollDetail(1);
  if (take(KeySlot::kDigit2, KeySlot::kUp)) scrollDetail(-1);
  if (take(KeySlot::kDigit4, KeySlot::kLeft)) moveSelection(-1);
  if (take(KeySlot::kDigit6, KeySlot::kRight)) moveSelection(1);
  if (take(KeySlot::kDigit5, KeySlot::kEnter)) buttonAction(kUse);
  if (take(KeySlot::kRightSoft, KeySlot::kRightSoft)) buttonAction(kClose);
  if (take(KeySlot::kLeftSoft, KeySlot::kLeftSoft)) buttonAction(kSwitchList);
  canvas.clearKeyPressedStates();
}

void RadarScreen::paint(DrawContext& g) {
  Canvas& canvas = Canvas::instance();
  if (Screen* world = worldScreen(); world && world != this) world->paint(g);
  // Removes whatever clip the world's painting left, which would otherwise cut off the window.
  canvas.resetClip(g);
  try {
    const State& s = state();
    const Images& im = s.images;
    const int dx = detailLeft();
    const int d = detailTop();
    g.drawImage(im.panel, x0, y0, 0);
    const int barX = x0 + kWidth / 2 - DrawContext::imageWidth(im.titleBar) / 2;
    const int barY = y0 - DrawContext::imageHeight(im.titleBar) / 2 - 2;
    g.drawImage(im.titleBar, barX, barY, 0);
    // The clip, not the picture, sets the bar's length: the fill is drawn whole and only
    // countBarWidth pixels of it show.
    g.setClip(barX + 13, barY + 5, countBarWidth, DrawContext::imageHeight(im.titleBar));
    g.drawImage(im.countFill, barX + 13, barY + 5, 0);
    canvas.resetClip(g);

    for (std::size_t j = 0; j < 3; ++j)
      g.drawImage(im.buttons[j], buttonX(static_cast<int>(j)), buttonY() + buttonPressed[j], 0);
    g.drawRegion(im.listIcon, 0, 0, 17, 17, s.showAll ? 0 : 1, buttonX(1),
                 buttonY() + buttonPressed[1], 0);

    if (selectedCard) {
      g.setClip(x0 + 30, y0 + 13, kWidth - 60, kHeight / 2);
      selectedCard->paintFigure(g, x0 + 73, y0 + kHeight / 2 + 5);
      canvas.resetClip(g);
      const std::string title =
          selectedCard->level < 1
              ? " " + selectedCard->name
              : "Lv." + std::to_string(selectedCard->level) + " " + selectedCard->name;
      TextFont::font(4).drawString(g, title, x0 + kWidth / 2, y0 + 15, TextFont::CENTER);
      TextFont::font(18).drawString(g, "no." + std::to_string(selectedCard->number), x0 + 30, d - 2,
                                    TextFont::LEFT);
      g.drawImage(im.progressFrame, x0 + 36, d + 10, 0);
      // The clip's lower edge stays at d + 80 while its top rises with the progress, so the bar
      // fills upward: a height of 30 shows d + 50 to d + 80.
      g.setClip(x0 + 36, d + 80 - progressHeight, 7, progressHeight);
      g.drawImage(im.progressFill, x0 + 36, d + 10, 0);
      canvas.resetClip(g);
      const int rarity = selectedCard->frameStyle;
      // frameStyle comes from the card and indexes a fixed array of seven pictures, so values
      // outside it draw no rarity.
      if (rarity >= 0 && rarity < kRarities)
        g.drawImage(im.rarity[static_cast<std::size_t>(rarity)], x0 + 48, d + 12, 0);
    }

    g.setClip(dx, d, kDetailWidth + 5, s.detailHeight + 8);
    if (selectedCard) g.drawImage(im.description, dx, d, 0);
    g.setClip(dx, d + 1, kDetailWidth, s.detailHeight + 5);
    if (selectedCard) selectedCard->infoBox.paintText(g, s.detailScroll);
    canvas.resetClip(g);

    // A used list of five cards or fewer fits on one page, so it gets no arrows.
    if (s.showAll || s.usedCards.size() > static_cast<std::size_t>(kSlots)) {
      if (page > 1) g.drawImage(im.previous, arrowX(0), arrowY() + arrowPressed[0], 0);
      if (page < pageCount) g.drawImage(im.next, arrowX(1), arrowY() + arrowPressed[1], 0);
    }

    const CardList& list = shownList();
    for (int k = 0; k < kSlots; ++k) {
      const bool selected = k == selectedSlot;
      // The selected slot is raised 10 pixels plus the bounce, so it moves between 10 and 13 above
      // its place.
      const int o = selected ? bounce - 10 : 0;
      const int sx = slotX(k);
      const int sy = slotY(k);
      if (selected) g.drawImage(im.marker, sx + 10, sy + bounce + 19, 0);
      const auto card = CollectionCard::findCard(&list, s.slotCardIds[static_cast<std::size_t>(k)]);
      if (!card) {
        g.drawRegion(im.emptySlot, 0, selected ? 30 : 0, 30, 30, 0, sx - 1, sy + o - 1, 0);
        continue;
      }
      // Frames are stacked in cells 28 high, so style 2 starts at row 56. Cells 7 and 8 are
      // overlays for the selected card and a card in use, drawn last so they lie over the icon.
      g.drawRegion(im.cardFrames, 0, 28 * card->frameStyle, 28, 28, 0, sx, sy + o, 0);
      ImageStore::drawImageById(g, card->iconId, sx + 14, sy + o + 14, 0, 3);
      card->paintSparkles(g, sx, sy + o);
      if (card->level == 0) g.drawImage(im.notOwned, sx, sy + o, 0);
      if (selected) g.drawRegion(im.cardFrames, 0, 28 * 7, 28, 28, 0, sx, sy + o, 0);
      if (card->inUse == 1) g.drawRegion(im.cardFrames, 0, 28 * 8, 28, 28, 0, sx, sy + o, 0);
    }
  } catch (const std::exception& e) {
    DebugLog::logError(std::string("radar paint: ") + e.what());
  }
}

}  // namespace game
