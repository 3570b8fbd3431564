#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/canvas.h"

namespace game {

// The small box at the top centre of the screen: one or two lines of a short notice (the map
// and zone just entered), or the wait notice "Xin chờ" with its spinner while a request waits
// for the server's answer (the game screen takes no input meanwhile). One per tab; the canvas
// ticks it every update and paints it after the panel.
class TopNotice : public CanvasNoticeBox {
 public:
  static constexpr int kFirstTabWaitFrames = 100;
  static constexpr int kSecondTabWaitFrames = 1000;
  // A wait notice with more frames than this left is not drawn yet.
  static constexpr int kHiddenAbove = 4990;

  static TopNotice& instance();
  static std::shared_ptr<TopNotice> shared();

  // Nothing without a text; a notice that is up is replaced. waitMode stays as it is.
  void showNotice(const std::optional<std::string>& text, std::optional<std::string> second,
                  int frames);
  // "Xin chờ" for the tab's wait length.
  void showWaitNotice() override;
  void tick();
  void clearTopNotice();
  // What paint would draw now.
  bool isVisible() const;

  // CanvasLayer.
  bool isShowing() const override { return shown; }
  void update() override { tick(); }
  void paint(DrawContext& g) override;
  void hide() override { clearTopNotice(); }
  bool holdsInput() const override { return shown && waitMode; }

  bool shown = false;
  std::string line1;
  std::optional<std::string> line2;
  int framesLeft = 0;
  bool waitMode = false;
};

}  // namespace game
