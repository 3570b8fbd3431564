#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/action_listener.h"
#include "ui/panel/panel.h"

namespace game {

class DrawContext;

// The fixed title a page shows in place of the tab bar, and whether it stands at the list's
// centre (else over the first tab).
struct PanelTitle {
  std::string text;
  bool atListCentre = false;
};

// One page of the panel: what the panel shows under its header for one type and tab (or for
// every tab of a type). The panel keeps the frame, the tabs, the header's drawing, scrolling,
// the slide, opening and closing; it asks the page at its type and tab for the rest. Pages are
// stateless: what they show lives on the panel they are given (the main or the second one).
// A page is registered by (type, tab) in the table of page_table.cpp.
class PanelPage {
 public:
  virtual ~PanelPage() = default;

  // The fixed title over the list; none shows the tab bar.
  virtual std::optional<PanelTitle> title(const Panel&) const { return std::nullopt; }
  // The header's picture and line set.
  virtual Panel::HeaderChoice header(const Panel&) const { return {}; }
  // Draws the list under the tabs.
  virtual void paint(Panel&, DrawContext&) const {}
  // The page came up on a tab change: its rows are laid out again.
  virtual void shown(Panel&) const {}
  // One update of the keys and the pointer over the page (the tabs have had theirs).
  virtual void input(Panel& p) const { p.updateList(); }
  // The player chose the selected row (or cell).
  virtual void select(Panel&) const {}
  // The panel closes from this page: what the page leaves behind.
  virtual void closed(Panel&) const {}
  // Where a close goes: another page the page was opened from, or out (the default).
  virtual void stepBack(Panel& p) const { p.closing = true; }
  // The panel slid out after a choice that acts on close (Panel::actOnClose).
  virtual void chosenOnClose(Panel&) const {}
  // The panel's commands (its menus, dialogs and confirmations): false for an action the page
  // does not know. Every page is asked, the open one or not: a dialog may answer later.
  virtual bool perform(Panel&, int /*action*/, const ActionParam&) const { return false; }
  // A text from the panel's text-entry box, told by the box's title: false when the title is
  // not one of this page's questions.
  // The text is what the box sent; pagekit::typedText reads the box's own.
  virtual bool textEntered(Panel&, const std::string& /*title*/, const std::string& /*text*/) const {
    return false;
  }

  // The page at the panel's type and tab; null for a type that shows none.
  static const PanelPage* of(const Panel& panel);
  // Every registered page, once each, in the table's order.
  static const std::vector<const PanelPage*>& all();
};

}  // namespace game
