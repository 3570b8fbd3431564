#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class Effect;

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
  };
  static State& state();
  // The player's own character, made on first use.
  static Char& player();
  static std::shared_ptr<Char> playerPtr();

  // Kind -1 clears the character's effects; any other kind removes the first effect with the id.
  void removeEffect(int kind, int id);

  int charId = 0;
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
};

}  // namespace game
