#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/widgets/soft_key_dialog.h"

namespace game {

// The tab's message box: centred wrapped text in a frame at the bottom of the screen, up to
// three commands, optionally the spinner above the text, and optionally a self-closing time.
// On a touch screen the commands sit in a row inside the frame, under the text.
class MessageDialog : public SoftKeyDialog {
 public:
  static constexpr int kTextFont = 5;
  static constexpr int kMeasureFont = 19;
  static constexpr int64_t kWaitCloseMs = 5000;
  // The frame's bottom edge stands this far above the screen's.
  static constexpr int kBottomGap = 38;
  // Space kept between the command row and the frame's bottom edge.
  static constexpr int kRowPadding = 5;
  // What the spinner above the text takes of the frame's height.
  static constexpr int kSpinnerRoom = 16;

  MessageDialog();

  void setContent(std::string_view text, UiCommandPtr left, UiCommandPtr centre,
                  UiCommandPtr right);
  void setText(std::string_view text);
  void show() override;
  // "Xin chờ" without commands, closing itself after five seconds.
  void showWait();
  void paint(DrawContext& g) override;
  void update() override;

  std::vector<std::string> lines;
  bool showIndicator = false;
  // The frame's height without commands; a command row (rowHeight) sits inside its bottom.
  int boxHeight = 80;
  int rowHeight = 0;
  int margin = 35;
  int64_t closeAt = -1;
};

}  // namespace game
