// The paint of one character in the world: which layers are drawn around the figure, in which
// order and where.
#include <cstdlib>
#include <exception>
#include <string>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/companion.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect.h"
#include "world/effects/effect_hit.h"
#include "world/game_data.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/big_boss.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/skill_orb.h"

namespace game {

namespace {

constexpr int kBindingColour = 0xF6F900;
constexpr int kInvisibleMark = 1195;
constexpr int kInvisibleMarkBlink = 1196;
constexpr int kAnchorCentre = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kBigBossMarkRaise = 60;

}  // namespace

bool Char::skillAnimationRunning() const {
  const std::vector<SkillFrame>* frames = currentSkillFrames();
  // paintSkillBody moves skillFrame past the last frame when the animation is over; this then
  // turns false and paint draws the normal body again.
  return frames && skillFrame >= 0 && static_cast<std::size_t>(skillFrame) < frames->size();
}

bool Char::isOnScreen() const {
  const Camera& cam = Camera::instance();
  // The position is that of the feet, so 30 pixels are added below the view to keep a figure whose
  // upper part still shows. A pending move or a fusion also counts as off screen.
  return y >= cam.cameraY && y <= cam.cameraY + cam.viewHeight + 30 && x >= cam.cameraX &&
         x <= cam.cameraX + cam.viewWidth && !pendingMove && !fusing;
}

void Char::paint(DrawContext& g) {
  // Nobody is drawn while the map change waits for the new map.
  if (hiddenByEffect || state().mapLoading) return;
  // A posed figure is drawn without its other layers and before the screen test, since paintBody
  // then uses the pose's coordinates instead of x and y.
  if (skillPosed) {
    paintBody(g);
    return;
  }
  if (captured) {
    // A captured character is not drawn, but the player's paint still has to keep the camera
    // target on it.
    if (isPlayer && cameraFollows) {
      Camera& cam = Camera::instance();
      cam.cameraTargetX = x - cam.viewCenterX;
      cam.cameraTargetY = y - cam.playerAnchorY;
      if (!canvasView::wideScreen()) cam.cameraTargetX += direction * cam.lookAhead;
    }
    return;
  }
  if (!isOnScreen()) return;
  if (companion) companion->paint(g);
  paintMountBack(g);
  const TileMap::State& map = TileMap::state();
  if ((TileMap::isLowCutMap(map.mapId) && y >= map.pixelHeight - 48) || inTransit) return;
  // The line between the two middles flickers, drawn on even counts. The targets are weak
  // references, so one that no longer exists gets no line.
  if (holdingTarget && canvasView::frameCounter() % 2 == 0) {
    const std::shared_ptr<Char> held = heldChar.lock();
    const std::shared_ptr<Monster> monster = heldMonster.lock();
    g.setColor(kBindingColour);
    if (held) g.drawLine(x, y - bodyHeight / 2, held->x, held->y - held->bodyHeight / 2);
    if (monster) {
      g.drawLine(x, y - bodyHeight / 2, monster->getX(),
                 monster->getY() - monster->getHeight() / 2);
    }
  }
  // Painter's order: what is drawn from here to the body lies behind the figure, and the front
  // layers follow after it.
  paintPowerGlowBack(g);
  paintAuraBack(g);
  paintEffectsBack(g);
  paintSetEffectBack(g);
  paintEffectsHigh(g);
  if (afterImageFrames > 0) {
    // Even counts show the previous position in frame 25. Odd counts show frame 7 only while
    // afterImageFrames is above 5, so the image starts to flicker near the end.
    if (canvasView::frameCounter() % 2 == 0) {
      paintParts(g, prevX, prevY, direction, 25, true);
    } else if (afterImageFrames > 5) {
      paintParts(g, prevX, prevY, direction, 7, true);
    }
  }
  // Stops after the back layers and the after-image, so those remain visible while the figure, its
  // name and the front layers are left out.
  if (status == kHidden || (pendingTeleport && (*pendingTeleport)[0] > 0)) return;
  paintNameLine(g);
  // A playing skill animation is drawn over every character by the world screen.
  if (!skillAnimationRunning()) paintBody(g);
  if (arrow) arrow->paint(g);
  if (pendingSkill) pendingSkill->paint(g);
  paintHitMarks(g);
  paintMountFront(g);
  paintSetEffectFront(g);
  paintPowerGlowFront(g);
  paintAuraFront(g);
  paintEffectsFront(g);
  paintPointer(g);
}

void Char::paintBody(DrawContext& g) {
  try {
    if (skillPosed) {
      paintParts(g, skillPoseX, skillPoseY, direction, frame, false);
    } else if (!invisible) {
      // bobOffset from flyStep is applied only here, as a shift of the picture; a posed figure
      // ignores it.
      paintParts(g, x, y + bobOffset, direction, frame, true);
    } else if (isPlayer) {
      // The player still sees where it stands.
      const int mark = canvasView::frameCounter() % 50 == 48 ? kInvisibleMarkBlink : kInvisibleMark;
      ImageStore::drawImageById(g, mark, x, y - 18, 0, kAnchorCentre);
    }
  } catch (const std::exception& e) {
    // Catching here limits a failure to this body: paint still goes on to the front layers and the
    // other characters.
    DebugLog::logError(std::string("Loi paint char without skill: ") + e.what());
  }
}

void Char::paintSkillBody(DrawContext& g) {
  stillTicks = 0;
  const std::vector<SkillFrame>* frames = currentSkillFrames();
  if (!frames || skillFrame < 0 || static_cast<std::size_t>(skillFrame) >= frames->size()) return;
  const SkillFrame& f = (*frames)[static_cast<std::size_t>(skillFrame)];
  // The skill's frame replaces the one chosen by the movement step before the body is painted.
  frame = f.bodyFrame;
  paintBody(g);
  struct LayerRef {
    int32_t& id;
    int32_t& counter;
    int32_t& ox;
    int32_t& oy;
  };
  // The entries refer to the character's own fields, so the loop's changes last until the next
  // paint. Entry i goes with layers[i] of the skill frame.
  const LayerRef layers[] = {{skillLayer1, skillLayer1Frame, skillLayer1X, skillLayer1Y},
                             {skillLayer2, skillLayer2Frame, skillLayer2X, skillLayer2Y},
                             {skillLayer3, skillLayer3Frame, skillLayer3X, skillLayer3Y}};
  const auto& table = GameData::state().effectTemplates;
  for (std::size_t i = 0; i < 3; ++i) {
    const LayerRef& l = layers[i];
    if (l.id == 0) continue;
    // Ids count from 1 because 0 marks an unused layer, so id 1 is the table's first entry.
    const bool known = l.id >= 1 && static_cast<std::size_t>(l.id) <= table.size();
    const SmallAnimation* anim = known ? &table[static_cast<std::size_t>(l.id - 1)] : nullptr;
    // An offset of 0 means not set yet. The first nonzero value taken from a skill frame stays for
    // the layer's whole run, even as later skill frames bring other offsets.
    if (l.ox == 0) l.ox = f.layers[i].dx;
    if (l.oy == 0) l.oy = f.layers[i].dy;
    if (const SmallAnimationFrame* sf = anim ? anim->frameAt(l.counter) : nullptr) {
      // Both offsets change sign when facing left: with x 100 and offsets 10 and 4 the picture is
      // at 114 or, mirrored, at 86.
      if (direction == 1) {
        ImageStore::drawImageById(g, sf->imageId, x + l.ox + sf->dx, y + l.oy + sf->dy, 0,
                                  kAnchorCentre);
      } else {
        ImageStore::drawImageById(g, sf->imageId, x - l.ox - sf->dx, y + l.oy + sf->dy,
                                  DrawContext::TRANS_MIRROR, kAnchorCentre);
      }
    }
    // An id outside the table ends its layer at once.
    if (!anim || ++l.counter >= static_cast<int32_t>(anim->frames.size())) {
      l.id = 0;
      l.counter = 0;
      l.ox = 0;
      l.oy = 0;
    }
  }
  // The body animation advances once per counter value, even if this is painted more than once in
  // the same frame.
  if (skillFrameStep != canvasView::frameCounter()) {
    skillFrameStep = canvasView::frameCounter();
    ++skillFrame;
  }
}

void Char::paintEffectsBack(DrawContext& g) {
  const bool still = status == kStand || status == kWait;
  for (const auto& e : effects) {
    // Effects not marked alwaysShown disappear while the character moves and return when it stands
    // or waits; their list entry is untouched.
    if (e && e->layer == 0 && (e->alwaysShown || still)) e->paint(g);
  }
}

void Char::paintEffectsFront(DrawContext& g) {
  const bool still = status == kStand || status == kWait;
  for (const auto& e : effects) {
    if (e && e->layer == 1 && (e->alwaysShown || still)) e->paint(g);
  }
}

void Char::paintEffectsHigh(DrawContext& g) {
  for (const auto& e : effects) {
    // Ids above 200 are chosen regardless of layer or movement.
    if (e && e->id > 200) e->paint(g);
  }
}

void Char::paintHitMarks(DrawContext& g) {
  for (const auto& hit : skillTargets) {
    if (!hit) continue;
    const int image = hit->currentImageId();
    // A living monster reference takes precedence over a character. If neither can be locked, the
    // hit has no place left and draws nothing.
    if (const auto m = hit->monster.lock()) {
      // The two bosses that walk to stand points are hit at their own height (getY: 40 and 50
      // above the feet); the big boss's mark stays 60 above them in its second form too.
      const int markY =
          dynamic_cast<const BigBoss*>(m.get()) ? m->y - kBigBossMarkRaise : m->getY();
      ImageStore::drawImageById(g, image, m->getX(), markY, 0,
                                DrawContext::HCENTER | DrawContext::BOTTOM);
    } else if (const auto c = hit->character.lock()) {
      ImageStore::drawImageById(g, image, c->x, c->y, 0,
                                DrawContext::HCENTER | DrawContext::BOTTOM);
    }
  }
  const auto& table = GameData::state().effectTemplates;
  // pointerAnim also counts from 1, so the range is checked before 1 is taken off for the index.
  if (pointerFrame < 0 || pointerAnim < 1 || static_cast<std::size_t>(pointerAnim) > table.size()) {
    return;
  }
  if (const SmallAnimationFrame* f =
          table[static_cast<std::size_t>(pointerAnim - 1)].frameAt(pointerFrame)) {
    ImageStore::drawImageById(g, f->imageId, x + f->dx, y + f->dy, 0, kAnchorCentre);
  }
}

void Char::paintShadow(DrawContext& g) {
  if (captured || head == 377 || leg == 471 || inTransit || belowMapBottom) return;
  constexpr int T = TileMap::kTileSize;
  constexpr int h = T / 2;
  const auto snap = [](int v) { return TileMap::snapToTile(v); };
  const int row = (groundY + 1) / T;
  if (!TileMap::isUnclippedShadowMap(TileMap::state().mapId) &&
      !TileMap::hasFlags(groundX + h, groundY + 1, TileMap::TILE_WALL_LEFT_FACE)) {
    // Standing at a ledge, the shadow stops at the edge of the ground.
    if (TileMap::flagsAt((groundX - h) / T, row) == 0) {
      g.setClip(snap(groundX), snap(groundY - 30), 100, 100);
    } else if (TileMap::flagsAt((groundX + h) / T, row) == 0) {
      g.setClip(snap(groundX), snap(groundY - 30), T, 100);
    } else if (TileMap::hasFlags(groundX - h, groundY + 1, TileMap::TILE_WALL_RIGHT_FACE)) {
      g.setClip(T * (groundX / T), snap(groundY - 30), T, 100);
    }
  }
  g.drawImage(TileMap::state().shadowImage, groundX, groundY, kAnchorCentre);
  const Camera& cam = Camera::instance();
  const int lift = canvasView::groundOffset();
  // Restores the clip to the whole view, extended by lift at top and bottom; otherwise later
  // drawing would stay cut to the shadow's tile.
  g.setClip(cam.cameraX, cam.cameraY - lift, cam.viewWidth, cam.viewHeight + 2 * lift);
}

void Char::paintPointer(DrawContext& g) {
  // A coordinate of 0 means no target is set.
  if (castActive || pointerX == 0 || pointerY == 0 || status == kDead) return;
  int ax = x;
  int ay = y - 15;
  int turn = 0;
  // A large height difference wins over the sideways direction: with y 400 and a target at 200 the
  // arrow points up from 325.
  if (std::abs(y - pointerY) > 150) {
    ay = pointerY < y ? y - 75 : y + 45;
    turn = pointerY < y ? DrawContext::TRANS_MIRROR_ROT90 : DrawContext::TRANS_ROT90;
  } else if (pointerX < x) {
    ax = x - 30;
    turn = DrawContext::TRANS_MIRROR;
  } else {
    ax = x + 30;
  }
  // Five frames on, five off.
  if (canvasView::frameCounter() % 10 < 5) return;
  const Images& im = images();
  // Within 100 pixels sideways, whatever the height, the hand is drawn at the target itself.
  // Farther away the arrow beside the character shows the direction.
  if (std::abs(x - pointerX) < 101) {
    g.drawImage(im.pointerHand, pointerX - 30, pointerY - 55, 0);
  } else {
    g.drawRegion(im.pointerArrow, 0, 0, 13, 16, turn, ax, ay, kAnchorCentre);
  }
}

}  // namespace game
