#include "ui/panel/pages/character_menu_page.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "ui/ui_command.h"
#include "world/char.h"

namespace game {
namespace {

// The list's rows cannot outnumber what a server count could ever fill on screen; a huge
// rowCount from a bad message must not spin the paint.
constexpr int kMaxRows = 1 << 16;

int rowsOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, kMaxRows)); }

std::optional<int16_t> parseShort(const std::string& text) {
  int16_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<PanelTitle> CharacterMenuPage::title(const Panel&) const {
  return PanelTitle{"Bạn muốn làm gì", false};
}

// Another character's header: nothing at all while there is none.
Panel::HeaderChoice CharacterMenuPage::header(const Panel& p) const {
  if (!p.targetCharacter) return {};
  Panel::HeaderChoice h;
  h.avatar = p.targetCharacter->headAvatar();
  h.lines = Panel::HeaderLines::kCharacterSummary;
  h.character = p.targetCharacter;
  return h;
}

void CharacterMenuPage::paint(Panel& p, DrawContext& g) const {
  p.beginList(g);
  const int rows = rowsOf(static_cast<std::size_t>(p.commandList.count()));
  const TextFont& font = TextFont::font(5);
  const int cx = p.listX() + p.listW() / 2;
  for (int j = 0; j < rows; ++j) {
    const std::shared_ptr<UiCommand> command = p.commandList.get(j);
    const int top = p.rowTop(j);
    if (!command || !p.rowTopShown(top)) continue;
    p.paintPlainRowBack(g, j, p.listW() - 1);
    if (command->subCaption.empty()) {
      font.drawString(g, command->caption, cx, top + 6, TextFont::CENTER);
    } else {
      font.drawString(g, command->caption, cx, top + 1, TextFont::CENTER);
      font.drawString(g, command->subCaption, cx, top + 11, TextFont::CENTER);
    }
  }
  p.paintScrollArrows(g);
}

void CharacterMenuPage::select(Panel& p) const {
  if (p.selectedRow == -1) return;
  p.runCommandOnClose = true;
  p.hide();
}

void CharacterMenuPage::layoutRows(Panel& p) {
  p.setRows(p.commandList.count(), p.rowHeight, Panel::ScrollRule::kClamp);
  p.selectedRow = Panel::clearedSelection();
}

void CharacterMenuPage::runChosen(Panel& p) {
  const int selectedRow = p.selectedRow;
  // The values belong to the last rows of the list: the rows before them carry none.
  const int valueIndex = selectedRow - (p.commandList.count() - p.commandValues.count());
  bool valueRead = true;
  if (const std::shared_ptr<Char> target = Char::player().targetChar.lock()) {
    if (valueIndex < 0) {
      target->menuValue = selectedRow;
    } else if (const std::optional<int16_t> v = parseShort(p.commandValues.get(valueIndex))) {
      target->menuValue = *v;
    } else {
      // Acting on the value of an earlier menu would ask the server for the wrong action.
      valueRead = false;
    }
  }
  if (valueRead) {
    if (const std::shared_ptr<UiCommand> command = p.commandList.get(selectedRow))
      command->performAction();
  }
}

void Panel::showCharacterMenu(const std::shared_ptr<Char>& c) {
  type = TYPE_CHARACTER_MENU;
  setType(0);
  CharacterMenuPage::layoutRows(*this);
  targetCharacter = c;
}

}  // namespace game
