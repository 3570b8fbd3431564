#pragma once

#include <memory>
#include <unordered_map>

#include "world/world_events.h"

namespace game {

class PopupBox;

// The game screen's side of the world's events: each one lands in the screen's state, so the
// world may report before the screen object is made (a wait notice at login, a text while the
// map loads).
class GameScreenEvents : public WorldEvents {
 public:
  // Makes the tab's world report to the tab's game screen.
  static void install();

  void mapLeft() override;
  void mapEntered(const std::string& mapName, int zoneId) override;
  void flyingText(const std::string& text, int x, int y, int dx, int dySign, int color) override;
  bool hitSpark(int x, int y, int direction) override;
  void shake(int frames) override;
  void powerWave(int x, int y) override;
  void infoLine(std::string_view text) override;
  void playerPlacedAt(int screenX, int screenY) override;
  void showWaitNotice() override;
  void hideWaitNotice() override;
  void holdHpMpBars() override;
  void holdKiBar() override;
  void playerDying() override;
  void playerDown() override;

  void beanTreeBoxOpened(BeanTree& tree) override;
  void beanTreeBoxShown(const BeanTree& tree, bool shown) override;
  void beanTreeBoxLines(const BeanTree& tree, std::vector<std::string> lines, int x,
                        int y) override;
  void beanTreeBoxLastLine(const BeanTree& tree, const std::string& line) override;
  // The box of the tree; none before the tree opened one.
  std::shared_ptr<PopupBox> beanTreeBox(const BeanTree& tree) const;

  void characterSaid(Char& speaker, const std::string& text) override;
  void stepSpeech(Char& speaker) override;
  void sayWhenFree(const std::string& text, const std::shared_ptr<Char>& speaker) override;
  bool pagedTalkOpen() const override;

  // ---- The player's own state, the controls and the world's commands.
  void playerRevived() override;
  void talkMenuAt(Char& player, std::optional<std::pair<int, int>> at) override;
  bool popupPending() const override;
  bool waypointLabelShown(std::size_t index, std::size_t waypoints) const override;
  void runCommand(const std::shared_ptr<UiCommand>& command) override;
  void taskStepEntered(int step, int subStep) override;
  void settingsListStale() override;

  // ---- The map's waypoints.
  void waypointLabelOpened(const std::shared_ptr<MapWaypoint>& waypoint, const std::string& name,
                           int x, int y, int action) override;
  void waypointOnArrival(const std::shared_ptr<MapWaypoint>& waypoint, int action) override;

  // ---- The map's arrival.
  void dragonMapEntered() override;

  // ---- The display's input, panels and marks: nothing while the tab has no canvas, but
  // the dust, which is the tab's own.
  void clearKeysHeld() override;
  void clearKeysPressed() override;
  void clearKeysReleased() override;
  void clearPointer() override;
  void dropBanner(const std::string& charKey) override;
  void startDust(int dir, int x, int y) override;
  void closePanel() override;
  void closePanels() override;
  void returnToServerList() override;

 private:
  // A tree made later at the same address opens its own box over the old entry.
  std::unordered_map<const BeanTree*, std::shared_ptr<PopupBox>> beanTreeBoxes_;
};

}  // namespace game
