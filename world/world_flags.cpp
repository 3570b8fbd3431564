// The fighting flags' pictures of the characters of the map.
#include <string>

#include "core/debug_log.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/world.h"

namespace game {

// Keeps a list of flag pictures and dresses characters from it. applyFlag sets a known picture at
// once and requests an unknown one; flagImageArrived stores the picture and gives it to everyone
// whose teamFlag matches, the player included.
void World::applyFlag(int32_t charId, int flagId) {
  const std::shared_ptr<Char> c = characterOrPlayer(charId);
  if (!c) return;
  for (const FlagImage& f : flagImages) {
    if (f.cflag == flagId) {
      c->teamFlagImage = f.IDimageFlag;
      return;
    }
  }
  Requests::instance().requestFlagImage(2, flagId);
}

void World::flagImageArrived(int8_t flag, int16_t imageId) {
  flagImages.push_back(FlagImage{flag, imageId});
  if (DebugLog::enabled()) {
    for (std::size_t i = 0; i < flagImages.size(); ++i)
      DebugLog::logInfo("i: " + std::to_string(i) +
                        "  cflag: " + std::to_string(flagImages[i].cflag) +
                        "   IDimageFlag: " + std::to_string(flagImages[i].IDimageFlag));
  }
  // Compared as unsigned bytes, so a teamFlag of 200 matches an arriving -56.
  const auto sameFlag = [flag](const Char& c) {
    return static_cast<uint8_t>(c.teamFlag) == static_cast<uint8_t>(flag);
  };
  for (const std::shared_ptr<Char>& c : characters)
    if (c && sameFlag(*c)) c->teamFlagImage = imageId;
  Char& player = Char::player();
  if (sameFlag(player)) player.teamFlagImage = imageId;
}

}  // namespace game
