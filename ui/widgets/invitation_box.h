#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/image/image.h"
#include "ui/canvas.h"
#include "ui/ui_command.h"

namespace game {

class DrawContext;

// The small box at the top right of the game screen with a question or an invitation, an
// accept button and a countdown of seconds; when the time runs out it closes by itself and
// nothing is answered. The game screen keeps it and counts it down; the canvas paints it over
// the dialogs.
class InvitationBox : public CanvasLayer, public std::enable_shared_from_this<InvitationBox> {
 public:
  static constexpr int kWidth = 120;
  static constexpr int kHeight = 29;
  static constexpr int kShortSeconds = 15;
  // Texts of this many characters or more stay length / 3 seconds.
  static constexpr int kLongText = 45;
  static constexpr int kTextFont = 10;

  // The button pictures of a tab, loaded on first use.
  struct Images {
    ImagePtr button;
    ImagePtr buttonFocused;
    Images();
  };
  static const Images& images();

  // The accept command loses its caption: the box draws "Có" on the button itself. The
  // decline command only waits with it.
  void setInvitation(const std::string& text, UiCommandPtr accept, UiCommandPtr decline);
  // Once per frame: the place by the screen's width and the countdown, one second per second
  // of the clock however late the frame.
  void updateNotice();
  void paintNotice(DrawContext& g);

  // CanvasLayer: shown while it is the game screen's box.
  bool isShowing() const override;
  void update() override { updateNotice(); }
  void paint(DrawContext& g) override { paintNotice(g); }

  UiCommandPtr acceptCommand;
  UiCommandPtr declineCommand;
  std::vector<std::string> lines;
  int x = 0;
  int y = 0;
  int width = kWidth;
  int height = kHeight;
  int secondsLeft = 0;
  int64_t lastTick = 0;
};

}  // namespace game
