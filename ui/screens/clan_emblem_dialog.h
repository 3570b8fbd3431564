#pragma once

#include <string>

#include "core/action_listener.h"
#include "ui/ui_command.h"
#include "ui/widgets/scroll_controller.h"

namespace game {

class DrawContext;

// The choice of a clan's emblem, when founding a clan or changing its emblem: the offered
// emblems with their prices slide in from the left beside the player wearing the highlighted
// one, with "Chọn" and "Đóng". The panel opens it and, while it is visible, drives its slide,
// keys and drawing.
class ClanEmblemDialog : public ActionListener {
 public:
  enum Action : int { kChoose = 1, kClose = 2 };
  static constexpr int kRowHeight = 24;
  static constexpr int kListTop = 50;

  struct State {
    std::unique_ptr<ClanEmblemDialog> dialog;
    // Made anew at each opening.
    ScrollController scroller;
  };
  static State& state();
  static ClanEmblemDialog& instance();

  ClanEmblemDialog();

  void open();
  void updateSlide();
  void updateKeys();
  void paint(DrawContext& g);
  void perform(int action, const ActionParam& param) override;

  int boxX = 0;
  int boxY = 0;
  int boxWidth = 170;
  int boxHeight = 170;
  int rowHeight = kRowHeight;
  int listTop = kListTop;
  int itemCount = 0;
  UiCommandPtr chooseCommand;
  UiCommandPtr closeCommand;
  int slideTarget = 0;
  int slidePosition = 0;
  int slideStep = 0;
  int slideFraction = 0;
  bool visible = false;
  std::string clanName;
  int selectedIndex = 0;
  int highlightedIndex = 0;

 private:
  void slideOut() { slideTarget = boxX + boxWidth; }
};

}  // namespace game
