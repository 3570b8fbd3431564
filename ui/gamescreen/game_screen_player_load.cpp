// What the game screen keeps of the player's full load.
#include "core/platform_services.h"
#include "core/record_store.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/player_load.h"
#include "world/world.h"

namespace game {

// Takes over values part by part and stops at the first part not read whole; what was stored
// before that stays.
void GameScreen::playerLoaded(const PlayerLoad& load) {
  using Step = PlayerLoad::Step;
  State& s = state();
  const Char& player = Char::player();
  if (!load.readWhole(Step::Class)) return;
  Char::player().shownKi = player.currentKi;

  if (!load.readWhole(Step::Box)) return;
  s.storedViewChoice = RecordStore::loadByte(player.name + "vci") >= 1;

  if (!load.readWhole(Step::Marks)) return;
  // The local time at which the server's count was zero. Widening comes before the multiplication,
  // as 32 bits overflow beyond 2147483 seconds.
  World::instance().serverTimeBase =
      PlatformServices::nowMillis() - int64_t{load.serverSeconds} * 1000;
  s.playerLoadMode = load.mode;
}

}  // namespace game
