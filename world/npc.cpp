#include "world/npc.h"

#include "ui/gamescreen/game_screen.h"

namespace game {

Npc::Npc(int, int npcStatus, int px, int py, int npcTemplateId, int npcAvatarId)
    : templateId(npcTemplateId) {
  hasShadow = true;
  avatarId = npcAvatarId;
  x = groundX = px;
  y = groundY = py;
  status = npcStatus;
}

void Npc::clearPointers() {
  for (const std::shared_ptr<Npc>& npc : GameScreen::state().npcs) {
    if (!npc) continue;
    npc->pointerAnim = 0;
    npc->pointerFrame = -1;
  }
}

}  // namespace game
