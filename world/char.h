#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace game {

class Effect;
class MapWaypoint;
class UiCommand;

// One point a character walks to.
struct MoveStep {
  int x = 0;
  int y = 0;
};

// A character on the map. So far only what the map and the effects read and write of it; the
// character's own behaviour lands with it.
class Char : public std::enable_shared_from_this<Char> {
 public:
  // Class-wide, per tab.
  struct State {
    std::shared_ptr<Char> player;
    // From the start of a map information message until its content has been read: the map's
    // layers draw nothing meanwhile.
    bool mapLoading = false;
    // A map change was asked for: no position goes out until the new map arrives. The second
    // flag marks the change through an entrance.
    bool mapChangePending = false;
    bool mapChangeEntered = false;
  };
  static State& state();
  // The player's own character, made on first use.
  static Char& player();
  static std::shared_ptr<Char> playerPtr();

  // Kind -1 clears the character's effects; any other kind removes the first effect with the id.
  void removeEffect(int kind, int id);
  // The entrance of the map the character stands in, with the alternative flag or without it;
  // none while the first task's first steps keep the player on the map, or once a waypoint's
  // label is not shown.
  std::shared_ptr<MapWaypoint> enterWaypointHere() const;
  std::shared_ptr<MapWaypoint> mapChangeWaypointHere() const;

  // The player's current main task.
  struct Task {
    int id = -1;
    int step = 0;
  };

  int charId = 0;
  // 0, 1 or 2.
  int race = 0;
  // Map position of the feet, world pixels.
  int x = 24;
  int y = 24;
  // 1 right, -1 left.
  int direction = 1;
  // The action state: 1 standing, 2 running, 6 waiting, ...
  int status = 6;
  // The form byte: 0 the normal form.
  std::int8_t transform = 0;
  // The character's own effects, drawn and updated by the character.
  std::vector<std::shared_ptr<Effect>> effects;
  std::optional<Task> task;
  // Where the character walks, and what it performs on arriving there.
  std::optional<MoveStep> moveTarget;
  std::shared_ptr<UiCommand> arrivalCommand;

 private:
  std::shared_ptr<MapWaypoint> entranceHere(bool alt) const;
};

}  // namespace game
