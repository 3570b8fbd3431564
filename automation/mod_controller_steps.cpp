#include <cstdlib>
#include <memory>
#include <string>

#include "automation/mod_controller.h"
#include "automation/xmap/map_travel.h"
#include "core/utf8.h"
#include "core/util.h"
#include "world/char.h"
#include "world/npc.h"
#include "world/world.h"

namespace game {

// A position report goes out only when the position differs from the last one sent: the
// middle point makes the third report go out even when the first was skipped, so the server
// always ends on (x, y).
void ModController::stepMoveTo(int x, int y) {
  Char& player = Char::player();
  player.x = x;
  player.y = y;
  player.sendCharMove();
  player.y = y + 1;
  player.sendCharMove();
  player.y = y;
  player.sendCharMove();
}

int32_t ModController::bagIndexOfTemplate(int templateId) {
  for (const std::shared_ptr<Item>& item : World::instance().playerLists().bag)
    if (item && item->itemTemplate && item->itemTemplate->id == templateId) return item->index;
  return -1;
}

// Several maps share a name: the last one wins, as the server's own look-up does.
int32_t ModController::findMapByName(const std::string& name) {
  const std::string wanted = utf8::toLower(Util::trim(name));
  const std::vector<std::string>& names = MapTravel::mapNames();
  int32_t found = -1;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (utf8::toLower(Util::trim(names[i])) == wanted) found = static_cast<int32_t>(i);
  return found;
}

// An npc close by is left alone: stepping onto it would only jitter the player.
void ModController::approachNpc(int npcTemplateId) {
  Char& player = Char::player();
  for (const std::shared_ptr<Npc>& npc : World::instance().npcsByTemplate(npcTemplateId)) {
    if (std::abs(npc->x - player.x) <= 49) continue;
    stepMoveTo(npc->x, npc->y - 1);
    player.setFocus(npc);
    return;
  }
}

}  // namespace game
