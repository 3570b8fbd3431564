#pragma once

#include <vector>

#include "core/action_listener.h"
#include "ui/screen.h"
#include "ui/ui_command.h"

namespace game {

// A centred grid of buttons, one per server of a server group, that lets the player pick the
// server to play on. Picking one makes it the list's chosen server and returns to the server
// list screen. The canvas keeps the one instance in regionSelectScreen.
class ServerGridScreen : public Screen, public ActionListener {
 public:
  // The group buttons; a server button's action is kFirstServerAction plus the server's index
  // in the list.
  enum Action : int { kGlobalGroup = 97, kVietnamGroup = 98, kFirstServerAction = 100 };
  static constexpr int kEntryWidth = 76;
  static constexpr int kEntryGap = 5;

  ServerGridScreen();

  void switchTo() override;
  void update() override;
  void updateKeys() override;
  void paint(DrawContext& g) override;
  void relayout() override;
  void perform(int action, const ActionParam& param) override;

  const std::vector<UiCommandPtr>& entries() const { return entries_; }
  int focus() const { return focus_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  void paintHeading(DrawContext& g) const;
  void showGroup(bool vietnam);
  void layoutEntries();
  void moveFocus(int dx, int dy);

  std::vector<UiCommandPtr> entries_;
  int focus_ = 0;
  int columns_ = 2;
  int rows_ = 0;
};

}  // namespace game
