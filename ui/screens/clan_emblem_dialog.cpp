/*
 * Lets the player pick a clan emblem from the tab's catalogue and sends the choice to the server.
 * open lays out the box and starts the slide; after that updateSlide, updateKeys and paint are to
 * be called while visible is set. Choosing or closing only sets a new slide target, and
 * updateSlide clears visible once the box has left. The rows are drawn from the live catalogue,
 * while key movement uses the count taken at opening.
 */
#include "ui/screens/clan_emblem_dialog.h"

#include <cstdlib>

#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/screen.h"
#include "world/char.h"
#include "world/clan.h"

namespace game {

namespace {

const std::vector<std::shared_ptr<ClanEmblem>>& emblems() { return ClanEmblem::state().catalogue; }

// The emblem of a row, or null past the list.
const ClanEmblem* emblemAt(int index) {
  // Guards the highlighted index, which open does not reset: it may point past a catalogue that is
  // now shorter or empty.
  const auto& list = emblems();
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

ClanEmblemDialog::State& ClanEmblemDialog::state() { return Tab::current().get<State>(); }

// Made on first use and kept by the tab, so the highlighted row and clanName survive from one
// opening to the next.
ClanEmblemDialog& ClanEmblemDialog::instance() {
  State& s = state();
  if (!s.dialog) s.dialog = std::make_unique<ClanEmblemDialog>();
  return *s.dialog;
}

ClanEmblemDialog::ClanEmblemDialog()
    : chooseCommand(std::make_shared<UiCommand>("Chọn", this, kChoose)),
      closeCommand(std::make_shared<UiCommand>("", this, kClose)) {}

void ClanEmblemDialog::open() {
  visible = true;
  closeCommand->caption = TextTable::instance().closeLabel;
  const Viewport& view = Canvas::instance().viewport();
  const int w = view.screenWidth;
  const int h = view.screenHeight;
  boxWidth = 170;
  boxHeight = 170;
  boxX = w / 2 - 85;
  // Low canvases lift the box by ten pixels: at height 220 it spans 15 to 185, which leaves 35
  // pixels below it.
  boxY = h <= 239 ? h / 2 - 95 : h / 2 - 85;
  slideTarget = 0;
  // paint shifts everything left by slidePosition, so starting at boxX puts the box at the left
  // edge, and it reaches its place at 0.
  slidePosition = boxX;
  itemCount = static_cast<int>(emblems().size());
  if (view.isTouch) {
    chooseCommand->x = boxX;
    chooseCommand->y = closeCommand->y = boxY + boxHeight + 5;
    closeCommand->x = boxX + boxWidth - 68;
  }
  ScrollController& scroller = state().scroller;
  // A fresh controller drops the scroll position of the last opening before the new rows are set
  // up.
  scroller = ScrollController{};
  scroller.setUp(itemCount, rowHeight, boxX, boxY + listTop, boxWidth, boxHeight - listTop, true,
                 1);
}

void ClanEmblemDialog::updateSlide() {
  state().scroller.advance();
  // Each call covers about half the remaining gap. From 75 towards 0 the position goes 37, 19, 9,
  // and the check below then snaps 9 to 0, since steps this small would otherwise trail on.
  if (slidePosition != slideTarget) {
    const int gap = slideTarget - slidePosition;
    const int a = slideFraction + gap * 4;
    slideStep = gap * 4;
    slidePosition += a >> 3;
    slideFraction = a & 15;
  }
  if (std::abs(slideTarget - slidePosition) < 10) slidePosition = slideTarget;
  const int out = boxX + boxWidth - 10;
  // The target is tested as well as the position, so that only a box on its way out is hidden.
  if (slidePosition >= out && slideTarget >= out) visible = false;
}

void ClanEmblemDialog::updateKeys() {
  Canvas& canvas = Canvas::instance();
  KeyStates& pressed = canvas.input().keyPressed;
  if (pressed[KeySlot::kLeftSoft] || Screen::isCommandTouched(chooseCommand.get())) {
    pressed[KeySlot::kLeftSoft] = false;
    chooseCommand->performAction();
  }
  if (pressed[KeySlot::kRightSoft] || Screen::isCommandTouched(closeCommand.get())) {
    pressed[KeySlot::kRightSoft] = false;
    closeCommand->performAction();
  }
  ScrollController& scroller = state().scroller;
  // The controller's answer replaces the selection on every call on touch canvases; -1 means no
  // row, and the highlight below then stays where it was.
  if (canvas.viewport().isTouch) selectedIndex = scroller.updatePointer().selectedIndex;
  const bool up = pressed[kArrowKeys.up] || pressed[kKeypadKeys.up];
  const bool down = !up && (pressed[kArrowKeys.down] || pressed[kKeypadKeys.down]);
  // Both directions wrap: with five rows, down from 4 goes to 0 and up from 0 goes to 4. An empty
  // list is skipped, as it has no row to wrap to.
  if (itemCount > 0 && (up || down)) {
    pressed[kArrowKeys.up] = pressed[kKeypadKeys.up] = false;
    pressed[kArrowKeys.down] = pressed[kKeypadKeys.down] = false;
    if (up)
      selectedIndex = selectedIndex - 1 < 0 ? itemCount - 1 : selectedIndex - 1;
    else
      selectedIndex = selectedIndex + 1 > itemCount - 1 ? 0 : selectedIndex + 1;
    scroller.scrollTo(selectedIndex * scroller.itemSize);
  }
  if (selectedIndex != -1) highlightedIndex = selectedIndex;
  // Clears what is left of this frame's keys, so that code running later does not act on them too.
  canvas.clearKeyReleasedStates();
  canvas.clearKeyPressedStates();
}

void ClanEmblemDialog::paint(DrawContext& g) {
  Canvas& canvas = Canvas::instance();
  const int w = canvas.viewport().screenWidth;
  g.translate(-slidePosition, 0);
  if (canvas.uiPaint) {
    canvas.uiPaint->paintRoundFrame(boxX, boxY - 17, boxWidth, boxHeight + 17, g);
    if (!Tab::current().isSecond())
      canvas.uiPaint->paintRoundFrame(boxX + boxWidth + 10, boxY, boxWidth - 20, boxHeight, g);
  }
  const TextFont& title = TextFont::font(5);
  title.drawString(g, "Chọn biểu tượng bang", boxX + boxWidth / 2, boxY - 7, TextFont::CENTER);
  if (!Tab::current().isSecond())
    title.drawString(g, "Chỉ số tăng thêm", boxX + boxWidth + 10 + (boxWidth - 20) / 2, boxY + 10,
                     TextFont::CENTER);
  // The player is shown wearing the highlighted emblem before it is chosen; the bag is drawn
  // first, so the body parts come over it.
  if (const ClanEmblem* shown = emblemAt(highlightedIndex); shown && shown->frames) {
    Char& player = Char::player();
    player.paintBag(g, *shown->frames, w / 2, boxY + 45, player.direction, true);
    player.paintParts(g, w / 2, boxY + 45, player.direction, 0, false);
  }

  const ScrollController& scroller = state().scroller;
  const int offset = scroller.scrollY;
  g.setClip(boxX, boxY + listTop, boxWidth, boxHeight - listTop - 10);
  g.translate(0, -offset);
  const auto& list = emblems();
  for (int j = 0; j < static_cast<int>(list.size()); ++j) {
    const ClanEmblem& e = *list[static_cast<std::size_t>(j)];
    const int y = boxY + listTop + j * rowHeight;
    // Skips rows wholly outside the view. With rows of 24 and an offset of 72, row 1 ends 24
    // pixels above the list's top and is skipped, while row 2 just touches it and is drawn under
    // the clip.
    if (y + rowHeight - offset < boxY + listTop || y - offset > boxY + listTop + boxHeight)
      continue;
    const TextFont& font = TextFont::font(j == highlightedIndex ? 16 : 14);
    font.drawString(g, e.name.value_or(""), boxX + 30, y, TextFont::LEFT);
    const std::string price = e.priceText();
    if (!price.empty()) font.drawString(g, price, boxX + boxWidth - 10, y, TextFont::RIGHT);
    if (e.frames && !e.frames->empty())
      ImageStore::drawImageById(g, e.frames->front(), boxX + 10, y, 0, 0);
  }
  g.translate(0, offset);
  // Only the scroll shift has been undone, so the clip is given in shifted coordinates to cover
  // the whole canvas again. The soft keys are still drawn with the slide.
  g.setClip(-g.getTranslateX(), -g.getTranslateY(), w, canvas.viewport().screenHeight);
  Screen::paintSoftKeyBar(g, chooseCommand.get(), nullptr, closeCommand.get());
}

void ClanEmblemDialog::perform(int action, const ActionParam& /*param*/) {
  if (action == kClose) {
    slideOut();
    return;
  }
  if (action != kChoose) return;
  const ClanEmblem* chosen = emblemAt(highlightedIndex);
  // Without a highlighted emblem nothing is sent and the dialog stays open.
  if (!chosen) return;
  slideOut();
  // clanName is sent only for a player without a clan. Nothing in this class fills it, so it must
  // be set from outside before the choice.
  if (Char::player().clan)
    Requests::instance().clanIconAction(4, chosen->id, "");
  else
    Requests::instance().clanIconAction(2, chosen->id, clanName);
}

}  // namespace game
