// The fighting flags' pictures of the characters of the map.
#include "protocol/requests.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/world.h"

namespace game {

void GameScreen::applyFlag(int32_t charId, int flagId) {
  const std::shared_ptr<Char> c = World::instance().characterOrPlayer(charId);
  if (!c) return;
  for (const FlagImage& f : state().flagImages) {
    if (f.cflag == flagId) {
      c->teamFlagImage = f.IDimageFlag;
      return;
    }
  }
  Requests::instance().requestFlagImage(2, flagId);
}

}  // namespace game
