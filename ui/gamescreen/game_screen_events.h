#pragma once

#include "world/world_events.h"

namespace game {

// The game screen's side of the world's events: each one lands in the screen's state, so the
// world may report before the screen object is made (a wait notice at login, a text while the
// map loads).
class GameScreenEvents : public WorldEvents {
 public:
  // Makes the tab's world report to the tab's game screen.
  static void install();

  void flyingText(const std::string& text, int x, int y, int dx, int dySign, int color) override;
  bool hitSpark(int x, int y, int direction) override;
  void shake(int frames) override;
  void powerWave(int x, int y) override;
  void infoLine(std::string_view text) override;
  void showWaitNotice() override;
  void hideWaitNotice() override;
  void holdHpMpBars() override;
  void holdKiBar() override;
  void playerDown() override;

  // ---- The player's own state, the controls and the world's commands.
  void playerRevived() override;
  void talkMenuAt(Char& player, std::optional<std::pair<int, int>> at) override;
  bool popupPending() const override;
  bool waypointLabelShown(std::size_t index, std::size_t waypoints) const override;
  void runCommand(const std::shared_ptr<UiCommand>& command) override;
  void taskStepEntered(int step, int subStep) override;
};

}  // namespace game
