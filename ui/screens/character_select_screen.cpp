#include "ui/screens/character_select_screen.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/text_font.h"
#include "core/util.h"
#include "engine/log.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/background.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/game_data.h"

namespace game {

namespace {
constexpr int kSelectedFont = 4;
constexpr int kOtherFont = 5;
// The chosen row's plate: dark, so that its orange name and power read, and so that the row
// chosen (by touch or by keys) stands apart; an orange ring marks it too.
constexpr int kChosenPlate = 0x5A2E0E;
constexpr int kChosenRing = 0xE84F00;
constexpr int kPlate = 0xFFFFFF;
}  // namespace

CharSelectScreen::State& CharSelectScreen::state() { return Tab::current().get<State>(); }

CharSelectScreen::CharSelectScreen() {
  const Canvas& c = Canvas::instance();
  boxX = c.viewport().screenWidth / 2 - 150;
  boxY = c.viewport().screenHeight / 2 - 100;
  rowX.assign(2, c.viewport().screenWidth / 2 - 100);
  rowY.assign(2, 0);
  commands = {std::make_shared<UiCommand>("Trờ ra", this, kBack),
              std::make_shared<UiCommand>("Vào game", this, kEnter)};
}

void CharSelectScreen::showList(std::vector<CharEntry> characters) {
  state().characters = std::move(characters);
  switchTo();
  setList(static_cast<int>(state().characters.size()));
}

void CharSelectScreen::setList(int n) {
  if (n < 0) n = 0;
  rowX.assign(n, boxX + 20);
  rowY.resize(n);
  for (int j = 0; j < n; ++j) rowY[j] = boxY + 50 + 70 * j;
  const int y = boxY + kBoxHeight - 30;
  commands = {
      std::make_shared<UiCommand>("Trờ ra", this, kBack, ActionParam{}, boxX + kBoxWidth - 80, y),
      std::make_shared<UiCommand>("Vào game", this, kEnter, ActionParam{}, boxX + kBoxWidth - 160,
                                  y)};
}

void CharSelectScreen::relayout() {
  const Canvas& c = Canvas::instance();
  const int dx = c.viewport().screenWidth / 2 - 150 - boxX;
  const int dy = c.viewport().screenHeight / 2 - 100 - boxY;
  boxX += dx;
  boxY += dy;
  for (int& x : rowX) x += dx;
  for (int& y : rowY) y += dy;
  for (const UiCommandPtr& command : commands) {
    command->x += dx;
    command->y += dy;
  }
}

// The waits that the login started end here (the canvas draws its waiting screen while any
// is set), and the part table the figures are drawn from is read from the stored game data.
void CharSelectScreen::switchTo() {
  Canvas& c = Canvas::instance();
  c.login.waitingForServer = false;
  c.waiting = false;
  GameData::loadPartTable();
  Screen::switchTo();
}

void CharSelectScreen::update() {
  Canvas& c = Canvas::instance();
  animFrame = c.frameCount % 10 > 2 ? 1 : 0;
  // Held while one runs: performing a command may lay the screen out again.
  const std::vector<UiCommandPtr> current = commands;
  for (const UiCommandPtr& command : current)
    if (command->isClicked()) command->performAction();
  // A touchpad's tap brings its press and release within one frame: no update saw the pointer
  // down, yet the row was pressed.
  if (!c.input().pointerDown && !c.input().tappedWithinFrame()) return;
  const int rows = static_cast<int>(std::min(rowX.size(), rowY.size()));
  for (int j = 0; j < rows; ++j) {
    if (c.isPointerIn(rowX[j] + kRowOffset, rowY[j] + kRowOffset, kBoxWidth, kRowHeight)) {
      selected = j;
      break;
    }
  }
}

// The keys choose as a finger does: up and down walk the rows, fire enters the game, and the
// right soft key or Escape steps back to the server list.
void CharSelectScreen::updateKeys() {
  InputState& input = Canvas::instance().input();
  const int rows = static_cast<int>(std::min(state().characters.size(), rowY.size()));
  if (rows > 0) {
    const int at = std::clamp(selected, 0, rows - 1);
    if (input.takePressed(kKeypadKeys.up, kArrowKeys.up)) selected = (at + rows - 1) % rows;
    if (input.takePressed(kKeypadKeys.down, kArrowKeys.down) ||
        input.takePressed(KeySlot::kTab, KeySlot::kTab))
      selected = (at + 1) % rows;
  }
  if (input.takePressed(kKeypadKeys.fire, kArrowKeys.fire)) {
    perform(kEnter, {});
  } else if (input.takePressed(KeySlot::kRightSoft, KeySlot::kBack)) {
    perform(kBack, {});
    return;
  }
  Screen::updateKeys();
}

void CharSelectScreen::perform(int action, const ActionParam& /*param*/) {
  Canvas& c = Canvas::instance();
  if (action == kBack) {
    c.doResetToLoginScr(c.ensureServerSelectScreen());
  } else if (action == kEnter) {
    // The row may lie beyond a list the server has since shortened: nothing to enter with.
    const auto& list = state().characters;
    if (selected < 0 || selected >= static_cast<int>(list.size())) return;
    // The waiting screen stands until the game screen shows the map (or a server text ends it).
    c.showWaiting();
    Requests::instance().selectCharacter(list[selected].id);
  }
}

void CharSelectScreen::paint(DrawContext& g) {
  Canvas& c = Canvas::instance();
  Background::paintBackground(g);
  try {
    if (c.uiPaint) c.uiPaint->paintRoundFrame(boxX - 10, boxY, kBoxWidth + 20, kBoxHeight, g);
    for (const UiCommandPtr& command : commands) command->paint(g);
    const State& s = state();
    const int rows = static_cast<int>(std::min({s.characters.size(), rowX.size(), rowY.size()}));
    for (int j = 0; j < rows; ++j) {
      const CharEntry& entry = s.characters[j];
      const bool chosen = j == selected;
      const int plateX = rowX[j] - 20;
      const int plateY = rowY[j] - 35;
      if (chosen) {
        g.setColor(kChosenRing);
        g.fillRoundRect(plateX - 2, plateY - 2, kBoxWidth + 4, kRowHeight + 4, 14, 14);
      }
      g.setColor(chosen ? kChosenPlate : kPlate);
      g.fillRoundRect(plateX, plateY, kBoxWidth, kRowHeight, 10, 10);
      Char::paintFigure(g, entry.head, entry.body, entry.leg, rowX[j], rowY[j] + kFigureDrop,
                        animFrame);
      const TextFont& font = TextFont::font(chosen ? kSelectedFont : kOtherFont);
      const int x = rowX[j] + kBoxWidth - 25;
      const std::string power = "Điểm sức mạnh " + Util::shortNumber2(entry.power);
      const int y = rowY[j] - 35;
      font.drawString(g, entry.name, x, y, TextFont::RIGHT);
      font.drawString(g, power, x, y + font.getHeight(), TextFont::RIGHT);
    }
  } catch (const std::exception&) {
    // A part outside the table ends this frame's box; the next frame tries again.
  }
  Screen::paint(g);
}

}  // namespace game
