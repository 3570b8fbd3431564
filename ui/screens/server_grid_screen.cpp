/*
 * Shows one group of servers as a grid of buttons and turns a pick into the chosen server.
 * showGroup filters the shared server list into entries_, layoutEntries gives the buttons their
 * places, and a key or tap runs a button's command, which comes back through perform. perform
 * writes the choice into ServerListState, has ServerListScreen::selectServer act on it and moves
 * to that screen. A button's action carries its server's place in the whole list, which can differ
 * from its place in the grid.
 */
#include "ui/screens/server_grid_screen.h"

#include <algorithm>

#include "core/device_info.h"
#include "core/sound_player.h"
#include "core/text_font.h"
#include "engine/log.h"
#include "net/session.h"
#include "tab/tab.h"
#include "ui/background.h"
#include "ui/canvas.h"
#include "ui/screens/pregame_form.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"

namespace game {

namespace {
// White on a grey edge reads on the sky, the ground and the line between them.
constexpr int kHintFont = 3;
constexpr int kHintOutline = 14;
// The grid shows at the first start, before the tab has loaded its texts.
constexpr const char* kChooseHint = "Chọn máy chủ";
}  // namespace

ServerGridScreen::ServerGridScreen() { Background::setUpNow(); }

void ServerGridScreen::switchTo() {
  // The sound player is shared: only tab 1 stops its music here.
  if (!Tab::current().isSecond()) SoundFunc::stopMusic();
  Screen::switchTo();
  // The grid opens on the first group.
  showGroup(true);
}

// Kind 0 forms one group and all other kinds the second. With kinds 0, 1, 0 in the list, the first
// group gets actions 100 and 102 and the second gets 101, so perform finds the server without
// knowing which group was shown.
void ServerGridScreen::showGroup(bool vietnam) {
  const ServerListState& list = ServerListState::instance();
  entries_.clear();
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    if ((list.entries[i].kind == 0) != vietnam) continue;
    entries_.push_back(std::make_shared<UiCommand>(list.entries[i].name, this,
                                                   kFirstServerAction + static_cast<int>(i)));
  }
  layoutEntries();
}

void ServerGridScreen::layoutEntries() {
  const Canvas& canvas = Canvas::instance();
  focus_ = ServerListState::instance().selectedServer;
  const int count = static_cast<int>(entries_.size());
  const int entryHeight = Screen::softKeyHeight();
  // Three columns take 243 pixels, three steps of 76 + 5, and are used from three entries up. The
  // row count rounds up: 7 entries in 3 columns give (7 + 2) / 3 = 3 rows.
  columns_ = canvas.viewport().screenWidth > 243 && count > 2 ? 3 : 2;
  rows_ = (count + columns_ - 1) / columns_;
  const int stepX = kEntryGap + kEntryWidth;
  const int stepY = kEntryGap + entryHeight;
  // Rows fill from left to right and the whole grid is centred: with halfWidth 160 and three
  // columns the buttons start at x 39, 120 and 201.
  for (int j = 0; j < count; ++j) {
    UiCommand& c = *entries_[j];
    c.width = kEntryWidth;
    c.height = entryHeight;
    c.x = canvas.viewport().halfWidth + stepX * (j % columns_) - columns_ * stepX / 2;
    c.y = canvas.viewport().halfHeight + stepY * (j / columns_) - rows_ * stepY / 2;
  }
}

// layoutEntries sets focus_ from the selected server, so the player's own position is saved and
// put back around it; otherwise a resize would move the focus.
void ServerGridScreen::relayout() {
  const int focus = focus_;
  layoutEntries();
  focus_ = focus;
}

void ServerGridScreen::update() {
  Canvas& canvas = Canvas::instance();
  Background::slideNow();
  const bool desktop = DeviceInfo::state().isPC;
  if (canvas.viewport().isTouch) {
    for (const UiCommandPtr& c : entries_) {
      if (!c->isClicked()) continue;
      // Held while it runs: choosing one leaves the screen.
      const UiCommandPtr held = c;
      held->performAction();
      return;
    }
    // A desktop's keys walk the grid in the touch layout too, its focus drawn steadily.
    if (!desktop) return;
  }
  // On a desktop the mark is steady; elsewhere it blinks, on for 4 frames in every 10. A focus_
  // outside the entries marks none of them.
  for (std::size_t j = 0; j < entries_.size(); ++j)
    entries_[j]->isMarked =
        static_cast<int>(j) == focus_ && (desktop || canvas.frameCount % 10 < 4);
  if (canvas.viewport().isTouch) return;  // no soft-key bar there: Enter picks (updateKeys)
  if (focus_ >= 0 && focus_ < static_cast<int>(entries_.size())) {
    const int action = entries_[focus_]->actionId;
    // A new command is made only when the focused action differs, so the same soft key object
    // stays in place from frame to frame.
    if (!centre || centre->actionId != action)
      centre = std::make_shared<UiCommand>("Chọn", this, action);
  } else {
    centre.reset();
  }
}

// Stops at the edges instead of wrapping. The last clamp covers a short last row: with 7 entries
// in 3 columns, down from 4 aims at 7 and lands on 6. The early return for an empty grid also
// keeps std::clamp from getting an upper bound below its lower one.
void ServerGridScreen::moveFocus(int dx, int dy) {
  const int count = static_cast<int>(entries_.size());
  if (count == 0) return;
  focus_ = std::clamp(focus_, 0, count - 1);
  const int column = focus_ % columns_;
  const int row = focus_ / columns_;
  const int newColumn = column + dx;
  const int newRow = row + dy;
  if (newColumn < 0 || newColumn >= columns_ || newRow < 0 || newRow >= rows_) return;
  focus_ = std::min(newRow * columns_ + newColumn, count - 1);
}

void ServerGridScreen::updateKeys() {
  Canvas& canvas = Canvas::instance();
  InputState& input = canvas.input();
  // In the touch layout update sets no centre command, so a desktop's Enter is handled here,
  // before the base class sees the key. The shared pointer keeps the command alive while its
  // action runs.
  if (canvas.viewport().isTouch && DeviceInfo::state().isPC && !entries_.empty() &&
      input.takePressed(kKeypadKeys.fire, kArrowKeys.fire)) {
    const UiCommandPtr held = entries_[static_cast<std::size_t>(
        std::clamp(focus_, 0, static_cast<int>(entries_.size()) - 1))];
    held->performAction();
    canvas.clearKeyPressedStates();
    return;
  }
  Screen::updateKeys();
  // The base call may have run a command that changed the screen. The keys are then neither read
  // nor cleared here.
  if (canvas.currentScreen != this) return;
  if (input.takePressed(kKeypadKeys.left, kArrowKeys.left)) moveFocus(-1, 0);
  if (input.takePressed(kKeypadKeys.right, kArrowKeys.right)) moveFocus(1, 0);
  if (input.takePressed(kKeypadKeys.up, kArrowKeys.up)) moveFocus(0, -1);
  if (input.takePressed(kKeypadKeys.down, kArrowKeys.down)) moveFocus(0, 1);
  const int count = static_cast<int>(entries_.size());
  // Brings the focus into range before it is used as an index below.
  if (count > 0) focus_ = std::clamp(focus_, 0, count - 1);
  if (input.keyPressed[kKeypadKeys.fire] && count > 0) {
    input.keyPressed[kKeypadKeys.fire] = false;
    entries_[focus_]->performAction();
  }
  canvas.clearKeyPressedStates();
}

void ServerGridScreen::paint(DrawContext& g) {
  Background::paintBackground(g);
  paintHeading(g);
  for (const UiCommandPtr& c : entries_) c->paint(g);
  Screen::paint(g);
}

// The game's logo as the title and what to do as the hint, above the grid: a lone button
// says nothing by itself.
void ServerGridScreen::paintHeading(DrawContext& g) const {
  const Viewport& view = Canvas::instance().viewport();
  const TextFont& font = TextFont::font(kHintFont);
  const int top = entries_.empty() ? view.halfHeight : entries_.front()->y;
  // The heading stacks upwards from the first row: with that row at y 95 and a font 12 high, the
  // hint stands at 77 and the logo is centred on 38 and ends by 75.
  const int hintY = top - font.getHeight() - 6;
  PregameForm::drawPlatedLabel(g, font, kChooseHint, view.halfWidth, hintY, TextFont::CENTER,
                               TextFont::font(kHintOutline));
  ServerListScreen::paintLogo(g, hintY / 2, hintY - 2);
}

void ServerGridScreen::perform(int action, const ActionParam& /*param*/) {
  if (action == kVietnamGroup || action == kGlobalGroup) {
    showGroup(action == kVietnamGroup);
    return;
  }
  if (action < kFirstServerAction) return;
  ServerListState& list = ServerListState::instance();
  // The index is tested against the list as it is now, because the list may have been replaced
  // since the buttons were made.
  const int index = action - kFirstServerAction;
  if (!list.hasEntry(index)) {
    engine::log::warning("server button outside the list, ignored");
    return;
  }
  net::Session::instance().clearSendQueue();
  // selectServer reads selectedServer, so the choice must be stored before that call. Host and
  // port are kept beside it because an index loses its meaning when the list is reordered.
  list.selectedServer = index;
  list.playerChoice = {list.entries[index].host, list.entries[index].port};
  ServerListScreen& screen = ServerListScreen::ensure();
  screen.selectServer();
  screen.switchTo();
}

}  // namespace game
