#pragma once

#include <algorithm>
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/action_listener.h"
#include "core/object_list.h"

namespace game {

class DrawContext;
class InputDialog;
class Panel;
class TextFont;
class UiCommand;
struct Item;

// The small pieces the panel's pages share: the canvas's dialogs, the panel's text box, the
// row menus' commands and safe look-ups into lists.
namespace pagekit {

using CommandList = std::vector<std::shared_ptr<UiCommand>>;

// The text box's input modes.
constexpr int kFreeText = 0;
constexpr int kDigits = 1;

constexpr const char* kBadCount = "Nhập sai số lượng, vui lòng nhập lại";
constexpr const char* kBadMoney = "Nhập sai số tiền, vui lòng nhập lại";

// A list's length where an int counts it: no real list has a million rows.
inline int sizeOf(std::size_t n) { return static_cast<int>(std::min<std::size_t>(n, 1u << 20)); }

template <typename T>
std::shared_ptr<T> paramAs(const ActionParam& p) {
  if (const auto* v = std::any_cast<std::shared_ptr<T>>(&p)) return *v;
  return nullptr;
}

template <typename T>
std::shared_ptr<T> at(const std::vector<std::shared_ptr<T>>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)];
}
std::shared_ptr<Item> at(const ObjectList<std::shared_ptr<Item>>& list, int index);

// A row menu's entry acting on an item.
std::shared_ptr<UiCommand> command(const char* caption, ActionListener* listener, int action,
                                   const std::shared_ptr<Item>& item);

void showMessage(const std::string& text);
void showWaiting();
void endDialog();
std::optional<int32_t> wholeNumber(const std::string& text);

// The panel's own text box, made on first use, placed above the soft keys.
InputDialog& ensureTextBox(Panel& panel);
// What the player typed: the box's own text, or the sent one where the box is gone.
std::string typedText(const Panel& panel, const std::string& sent);
// Hides only the panel's own dialog: a message or a confirmation shown over it stays.
void hideTextBox(const Panel& panel);
// The box is shared: a number question's mode and length limit must not stay for the next.
void resetToFreeText(Panel& panel);

// --- The bag, the box and the flags.
// Using one of these items takes the player elsewhere: the panel closes behind it.
bool usedHides(const Item& item);

// --- The shop, the consignment and the combine.
// The size of one list of several (0 for an index past them), held where an int counts it.
template <typename T>
int sizeAt(const std::vector<std::vector<T>>& lists, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= lists.size()) return 0;
  return static_cast<int>(
      std::min<std::size_t>(lists[static_cast<std::size_t>(index)].size(), 1u << 20));
}
// The refusal replaces the dialog on the canvas; its "OK" gives the dialog back, text kept, so
// the player can correct it.
void refuseKeepingBox(Panel& panel, const std::string& text);

// --- Added for the main panel's task, skills, functions and clan tabs.
// Runs a row's choice; what it throws is logged, never let out of the panel's update.
void guarded(const std::function<void()>& choice);

// --- Places, settings and the disciples.
// Lines split for one font and width, joined again and split for another.
std::vector<std::string> rewrapped(const std::vector<std::string>& lines, const TextFont& font,
                                   int width);
// A setting's row: its on or off prefix (SettingsLists::kOn, kOff) and the text after it.
struct CheckedRow {
  bool ticked;
  std::string_view label;
};
std::optional<CheckedRow> checkedRow(std::string_view entry);
// The check box such a row shows in place of its prefix, in logical pixels.
inline constexpr int kCheckBoxWidth = 20;
inline constexpr int kCheckBoxTop = 3;
// A page of one-line option rows, at the list's left or centred on it; a setting's row (left
// only) shows its check box.
void paintOptionRows(Panel& p, DrawContext& g, const std::vector<std::string>& entries,
                     bool centred);
// The account name typed on the login screen; empty without one.
std::string loginUserName();

// A zone or destination row is acted on once the panel has slid out (chosenOnClose).
void chooseOnClose(Panel& p);
// The close of such a page: out after a choice, else back to the main panel.
void backUnlessChosen(Panel& p);

// A page of text lines 16 high, wrapped to the list less its margins; the scroll is kept.
void layoutTextLines(Panel& p, const std::string& text);

}  // namespace pagekit
}  // namespace game
