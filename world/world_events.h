#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class BeanTree;
class Char;
class MapWaypoint;
class UiCommand;

// The styles of the flying texts (the display draws each code in its font and outline), named
// by what the world shows in them.
struct FlyingTextStyle {
  // HP lost to a monster's blow, and the player's own losses; the rubies he picks up share
  // its red.
  static constexpr int kLoss = 0;
  static constexpr int kGold = 1;
  // HP, gems and power won.
  static constexpr int kGain = 2;
  static constexpr int kCritical = 3;
  // A blow that missed a monster or another character.
  static constexpr int kMiss = 4;
  // A blow on a monster or another character.
  static constexpr int kHit = 5;
  // A blow that missed the player; the tutorial's hints share it.
  static constexpr int kPlayerMiss = 7;
  static constexpr int kKiGain = 10;
};

// What the model asks the display to show: the world knows nothing of the screens, the game
// screen implements this and tests record it. Coordinates are the world's.
class WorldEvents {
 public:
  virtual ~WorldEvents() = default;

  // The flying texts' colour codes of the recovery skill's gains.
  static constexpr int kHpGainColor = FlyingTextStyle::kGain;
  static constexpr int kKiGainColor = FlyingTextStyle::kKiGain;

  // ---- The map.
  // The player left the map: what the display keeps of it (its pop-ups) goes.
  virtual void mapLeft() = 0;
  // The player stands in the new map: its name and zone are announced and the tutorial's
  // hand finds its targets there.
  virtual void mapEntered(const std::string& mapName, int zoneId) = 0;

  // ---- Over the world.
  // A rising (dySign < 0) or sinking text; colour by FlyingTextStyle.
  virtual void flyingText(const std::string& text, int x, int y, int dx, int dySign, int color) = 0;
  // A hit spark where a blow landed; false when every spark slot is busy.
  virtual bool hitSpark(int x, int y, int direction) = 0;
  // The view shakes for the frames.
  virtual void shake(int frames) = 0;
  // A ring spreading from a world point; nothing while one runs.
  virtual void powerWave(int x, int y) = 0;

  // ---- Near the player and on the heads-up display.
  // A line of the notice bubble near the player.
  virtual void infoLine(std::string_view text) = 0;
  // The player was placed in a new map at this screen point: a notice still showing moves there.
  virtual void playerPlacedAt(int screenX, int screenY) = 0;
  // The notice "Xin chờ" while the server answers, and its end.
  virtual void showWaitNotice() = 0;
  virtual void hideWaitNotice() = 0;
  // The portrait's trailing bars hold where they are for a while.
  virtual void holdHpMpBars() = 0;
  virtual void holdKiBar() = 0;
  // The player begins to die: the panels' item boxes go.
  virtual void playerDying() = 0;
  // The player's dying glide has ended.
  virtual void playerDown() = 0;

  // ---- The bean tree's box above it, which asks for the harvest when tapped.
  // A new tree's box; the display keeps it with the map's other boxes.
  virtual void beanTreeBoxOpened(BeanTree& tree) = 0;
  virtual void beanTreeBoxShown(const BeanTree& tree, bool shown) = 0;
  // New lines, the box anchored at (x, y).
  virtual void beanTreeBoxLines(const BeanTree& tree, std::vector<std::string> lines, int x,
                                int y) = 0;
  // The last line of a box that has lines; nothing for an empty box.
  virtual void beanTreeBoxLastLine(const BeanTree& tree, const std::string& line) = 0;

  // ---- What characters say.
  // The character's words in the speech bubble over it.
  virtual void characterSaid(Char& speaker, const std::string& text) = 0;
  // One frame of the character's speech bubble.
  virtual void stepSpeech(Char& speaker) = 0;
  // The speaker's words in the conversation box once no other box is open.
  virtual void sayWhenFree(const std::string& text, const std::shared_ptr<Char>& speaker) = 0;
  // A conversation of several pages is open.
  virtual bool pagedTalkOpen() const = 0;

  // ---- The player's own state, the controls and the world's commands.
  // The player came back to life: the view follows him again and the controls answer.
  virtual void playerRevived() = 0;
  // The talk menu over the character the player faces: shown at a view point, or taken away
  // (none). It lives on the player (Char::menuCommand).
  virtual void talkMenuAt(Char& player, std::optional<std::pair<int, int>> at) = 0;
  // A pop-up of the world screen waits.
  virtual bool popupPending() const = 0;
  // The label of the map's waypoint at the index is shown (true when the labels do not cover
  // all the map's waypoints).
  virtual bool waypointLabelShown(std::size_t index, std::size_t waypoints) const = 0;
  // The command the player's arrival at a place waited for (Char::arrivalCommand) runs.
  virtual void runCommand(const std::shared_ptr<UiCommand>& command) = 0;
  // The player's task went to the step and sub-step: the controls, the tutorial and the
  // panels offer what it allows.
  virtual void taskStepEntered(int step, int subStep) = 0;
  // The server set the player's decoration: the settings list is built again.
  virtual void settingsListStale() = 0;

  // ---- The map's waypoints.
  // The waypoint's label at (x, y), shown later with the map's other pop-ups; a tap performs
  // the action on the waypoint. The display hands it to the waypoint (MapWaypoint::label).
  virtual void waypointLabelOpened(const std::shared_ptr<MapWaypoint>& waypoint,
                                   const std::string& name, int x, int y, int action) = 0;
  // The player performs the action on the waypoint when he arrives (Char::arrivalCommand).
  virtual void waypointOnArrival(const std::shared_ptr<MapWaypoint>& waypoint, int action) = 0;

  // ---- The map's arrival.
  // The player entered the map and zone of the last summoned dragon: a dragon the display
  // keeps summoned shows again.
  virtual void dragonMapEntered() = 0;

  // ---- The display's input, panels and marks that the world's moves end.
  // The keys held, pressed or released, and the pointer, are dropped: a flight, a jump or a
  // map change takes the controls over.
  virtual void clearKeysHeld() = 0;
  virtual void clearKeysPressed() = 0;
  virtual void clearKeysReleased() = 0;
  virtual void clearPointer() = 0;
  // The character's banner ends.
  virtual void dropBanner(const std::string& charKey) = 0;
  // A dust puff at a character's feet, in the slot of its direction; none in low graphics.
  virtual void startDust(int dir, int x, int y) = 0;
  virtual void closePanel() = 0;
  // The panel and the second panel close.
  virtual void closePanels() = 0;
  // The map cannot be played: back to the server list.
  virtual void returnToServerList() = 0;
};

}  // namespace game
