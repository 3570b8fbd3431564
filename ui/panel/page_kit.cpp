/*
 * Carries out small jobs that the panel's pages have in common: checked look-ups, dialogs on the
 * canvas, reading the panel's text box, and laying out or painting simple rows. The dialog helpers
 * do nothing while there is no canvas. A page opens the shared text box, reads it with typedText,
 * then either refuses the answer with refuseKeepingBox or hides the box and resets it for the next
 * question. chooseOnClose and backUnlessChosen work as a pair through the panel's actOnClose flag.
 */
#include "ui/panel/page_kit.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <string>

#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "core/util.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "ui/screens/login_screen.h"
#include "ui/settings_lists.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/message_dialog.h"
#include "ui/widgets/text_field.h"
#include "world/items/item.h"

namespace game::pagekit {

std::shared_ptr<Item> at(const ObjectList<std::shared_ptr<Item>>& list, int index) {
  if (index < 0 || index >= list.count()) return nullptr;
  return list.get(index);
}

std::shared_ptr<UiCommand> command(const char* caption, ActionListener* listener, int action,
                                   const std::shared_ptr<Item>& item) {
  // The parameter holds a shared_ptr<Item>, and paramAs finds it again only under that exact type.
  // The command shares ownership, so the item stays alive even if its list drops it meanwhile.
  return std::make_shared<UiCommand>(caption, listener, action, ActionParam{item});
}

void showMessage(const std::string& text) {
  if (Canvas* c = Canvas::instanceOrNull()) c->showMessage(text);
}

void showWaiting() {
  if (Canvas* c = Canvas::instanceOrNull()) c->showWaiting();
}

void endDialog() {
  if (Canvas* c = Canvas::instanceOrNull()) c->closeDialog();
}

std::optional<int32_t> wholeNumber(const std::string& text) {
  return PlatformServices::parseInteger(text);
}

InputDialog& ensureTextBox(Panel& panel) { return panel.textBox(); }

std::string typedText(const Panel& panel, const std::string& sent) {
  return panel.inputDialog ? panel.inputDialog->textField.text() : sent;
}

void hideTextBox(const Panel& panel) {
  Canvas* c = Canvas::instanceOrNull();
  if (panel.inputDialog && c && c->currentDialog == panel.inputDialog.get()) c->closeDialog();
}

void resetToFreeText(Panel& panel) {
  if (!panel.inputDialog) return;
  panel.inputDialog->textField.setInputType(TextField::TEXT);
  panel.inputDialog->textField.maxLength = TextField::kDefaultMaxLength;
}

// --- The bag, the box and the flags.

bool usedHides(const Item& item) {
  const int id = item.templateId();
  return id == 193 || id == 194;
}

// --- The shop, the consignment and the combine.
void refuseKeepingBox(Panel& panel, const std::string& text) {
  Canvas* c = Canvas::instanceOrNull();
  if (!c) return;
  c->hideKeyboard();
  c->messageDialog->setContent(
      text, nullptr, std::make_shared<UiCommand>("OK", &panel, Panel::kRefusalSeen), nullptr);
  // Only the canvas's pointer to the shown dialog changes. The panel's input dialog is left as it
  // is, which is what lets the typed text come back.
  c->currentDialog = c->messageDialog.get();
}

// --- Added for the main panel's task, skills, functions and clan tabs.

void guarded(const std::function<void()>& choice) {
  try {
    // A standard exception is logged with its text, anything else by the last handler; either way
    // the caller carries on after the choice.
    choice();
  } catch (const std::exception& e) {
    Util::log(std::string("Throw ex ") + e.what());
  } catch (...) {
    Util::log("Throw ex unknown");
  }
}

// --- Places, settings and the disciples.

std::vector<std::string> rewrapped(const std::vector<std::string>& lines, const TextFont& font,
                                   int width) {
  std::string text;
  for (const std::string& line : lines) {
    // Empty lines are dropped so that no double space arises: "ab", "" and "cd" join as "ab cd".
    // Blank lines between paragraphs are lost with them.
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return font.splitLines(text, width);
}

std::optional<CheckedRow> checkedRow(std::string_view entry) {
  for (const bool ticked : {true, false}) {
    const std::string_view prefix = ticked ? SettingsLists::kOn : SettingsLists::kOff;
    // The label is a view into the entry, not a copy, so it must not outlive the entry's text.
    if (entry.starts_with(prefix)) return CheckedRow{ticked, entry.substr(prefix.size())};
  }
  return std::nullopt;
}

void paintOptionRows(Panel& p, DrawContext& g, const std::vector<std::string>& entries,
                     bool centred) {
  p.beginList(g);
  // The rows cannot outnumber what a server count could ever fill on screen.
  const int rows = static_cast<int>(std::min<std::size_t>(entries.size(), 1u << 16));
  const int x = centred ? p.listX() + p.listW() / 2 : p.listX() + 10;
  const int align = centred ? TextFont::CENTER : TextFont::LEFT;
  // Without a canvas there is no painter for the box, and a setting's row is then drawn as plain
  // text with its prefix.
  const FramePainter* kit = Canvas::instanceOrNull() ? Canvas::instance().uiPaint.get() : nullptr;
  for (int j = 0; j < rows; ++j) {
    const int top = p.rowTop(j);
    if (!p.rowTopShown(top)) continue;
    p.paintPlainRowBack(g, j, p.listW() - 1);
    const std::string& entry = entries[static_cast<std::size_t>(j)];
    // A setting's row carries its state as a text prefix; it shows as a check box before it.
    const std::optional<CheckedRow> check = kit && !centred ? checkedRow(entry) : std::nullopt;
    if (check) {
      kit->paintCheckBox(g, x, top + kCheckBoxTop, check->ticked, true);
      TextFont::font(5).drawString(g, check->label, x + kCheckBoxWidth + 6, top + 6, align);
    } else {
      TextFont::font(5).drawString(g, entry, x, top + 6, align);
    }
  }
  p.paintScrollArrows(g);
}

std::string loginUserName() {
  const Canvas* c = Canvas::instanceOrNull();
  // The cast gives null for a missing screen as well as for one of another type, so both end in an
  // empty name.
  const auto* login = c ? dynamic_cast<const LoginScreen*>(c->loginScreen.get()) : nullptr;
  return login ? login->accountField.text() : std::string();
}

void chooseOnClose(Panel& p) {
  if (p.selectedRow == -1) return;
  Util::log("FIRE ZONE");
  // Set before the hide, since backUnlessChosen reads the flag to tell a choice from a plain
  // close.
  p.actOnClose = true;
  Panel::main().hide();
}

void backUnlessChosen(Panel& p) {
  if (p.actOnClose) {
    p.closing = true;
  } else {
    p.showMain();
    p.slideTarget = p.slideOffset = 0;
  }
}

void layoutTextLines(Panel& p, const std::string& text) {
  std::vector<std::string>& lines = Panel::state().noticeLines;
  lines = TextFont::font(14).splitLines(text, p.listW() - 40);
  // The cap keeps the height below within an int: 1,048,576 rows of 16 make 16,777,216.
  p.rowCount = static_cast<int>(std::min<std::size_t>(lines.size(), 1u << 20));
  p.rowHeight = 16;
  p.selectedRow = Panel::clearedSelection();
  // With 20 lines the text is 320 high; a list 200 high can scroll by 120, and a kept offset of
  // 150 is pulled back to 120. Offset and target move together, so no scroll movement is left
  // over.
  p.scrollLimit = std::max(0, p.rowCount * p.rowHeight - p.listH());
  if (p.scrollOffset < 0) {
    p.scrollOffset = p.scrollTarget = 0;
  } else if (p.scrollOffset > p.scrollLimit) {
    p.scrollOffset = p.scrollTarget = p.scrollLimit;
  }
}

}  // namespace game::pagekit
