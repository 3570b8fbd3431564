// The combine scene's character with its lights and effects.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/text_font.h"
#include "core/util.h"
#include "ui/canvas.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/short_effect.h"
#include "world/game_data.h"
#include "world/items/map_item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/npc.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kBottomCentre = DrawContext::BOTTOM | DrawContext::HCENTER;

}  // namespace

void Panel::paintCombineNpc(DrawContext& g) {
  // The combining character stands where the world shows it, whatever the panel's place.
  const Camera& camera = Camera::instance();
  // Translations add up, so subracting the current one returns to the screen's origin; the camera
  // shift then maps world positions: with cameraX 300, a character at x 350 appears at 50.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.translate(-camera.cameraX, -camera.cameraY);
  // Other kinds skip the character but still get the lights and effects below.
  if (combineKind >= 0 && combineKind <= 2) {
    const Canvas* c = Canvas::instanceOrNull();
    const int lift = c ? c->groundOffset : 0;
    for (const std::shared_ptr<Npc>& npc : World::instance().npcsByTemplate(combineNpcId)) {
      npc->paint(g);
      if (npc->chatBubble) {
        // The bubble's point is above the head: y 400, height 40 and lift 10 give 350.
        npc->chatBubble->paint(g, npc->x, npc->y - npc->bodyHeight - lift, npc->direction);
      }
    }
  }
  // The combine centre is used without the camera shift. The caller's translation is not put back,
  // so later drawing starts from the origin.
  g.translate(-g.getTranslateX(), -g.getTranslateY());

  const int cx = combineCentreX;
  const int cy = combineCentreY;
  // True on one frame in four (0, 4, 8), which makes the lights flicker.
  if ((canvasView::frameCounter() & 3) == 0) {
    const ImagePtr& flare = MapItem::images().flareImage;
    g.drawImage(flare, cx - 5, cy + 15, kBottomCentre);
    g.drawImage(flare, cx + 5, cy + 15, kBottomCentre);
    g.drawImage(flare, cx, cy + 15, kBottomCentre);
  }
  ShortEffect::state().pointAnimations.paintAll(g);
}

}  // namespace game
