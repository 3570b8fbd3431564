/*
 * Runs the tab's lists of small self-updating objects and implements the footstep puff. The list
 * updates start with updateMainList, which empties the removal queue before the main list is
 * walked. A puff enters its list through spawn, is drawn clipped to the ground around it, and
 * removes itself in update once its time has passed.
 */
#include "world/effects/short_effect.h"

#include <algorithm>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"

namespace game {

// --- ShortEffectList ---------------------------------------------------------------------

void ShortEffectList::updateAll() {
  pass([](ShortEffect& e) { e.update(); });
}

void ShortEffectList::paintAll(DrawContext& g) {
  pass([&g](ShortEffect& e) { e.paint(g); });
}

// --- ShortEffect ---------------------------------------------------------------------------

ShortEffect::State& ShortEffect::state() { return Tab::current().get<State>(); }

void ShortEffect::updateMainList() {
  State& s = state();
  const auto& queued = s.pendingRemoval.items();
  // Removing before the walk keeps queued objects from getting one more update. The queue still
  // holds them during this loop, so the raw pointers stay valid until it is cleared.
  for (auto it = queued.rbegin(); it != queued.rend(); ++it) s.generalEffects.remove(it->get());
  s.pendingRemoval.clear();
  s.generalEffects.updateAll();
}

void ShortEffect::updateLists() {
  State& s = state();
  updateMainList();
  s.footstepPuffs.updateAll();
  s.pointAnimations.updateAll();
  for (auto& list : s.popupEffects) list.updateAll();
  s.lowDetailEffects.updateAll();
  s.timedEffects.updateAll();
}

void ShortEffect::clearWorld() {
  State& s = state();
  s.generalEffects.clear();
  s.footstepPuffs.clear();
  s.pointAnimations.clear();
  clearPopups();
  s.lowDetailEffects.clear();
  s.timedEffects.clear();
}

void ShortEffect::clearPopups() {
  for (auto& list : state().popupEffects) list.clear();
}

// --- FootstepPuff --------------------------------------------------------------------------

FootstepPuff::Images::Images()
    : puffImage1(ImageLoader::loadImageX4("/mainImage/myTexture2dmove-1.png")),
      puffImage3(ImageLoader::loadImageX4("/mainImage/myTexture2dmove-3.png")) {}

FootstepPuff::Images& FootstepPuff::images() { return Tab::current().get<Images>(); }

void FootstepPuff::spawn(int x, int y, int transform, int lifetimeMs, bool useFirstImage) {
  auto puff = std::make_shared<FootstepPuff>();
  puff->x = x;
  puff->y = y;
  puff->transform = transform;
  // The end is stored as a point in time, not a countdown, so the puff's life does not depend on
  // how often it is updated.
  puff->endTime = PlatformServices::nowMillis() + lifetimeMs;
  puff->useFirstImage = useFirstImage;
  state().footstepPuffs.add(std::move(puff));
}

void FootstepPuff::update() {
  // The test is strict, so the puff is still kept at the exact end time. Removal must stay the
  // last action, as the list may have held the last reference to this object.
  if (PlatformServices::nowMillis() - endTime > 0) state().footstepPuffs.remove(this);
}

void FootstepPuff::paint(DrawContext& g) {
  constexpr int T = TileMap::kTileSize;
  // Dividing and multiplying back drops the remainder, which moves x to the left edge of its tile;
  // top does the same for a point 30 above the puff's base.
  const int col = x / T * T;
  const int top = (y - 30) / T * T;
  // The first matching case wins, and without a match the clip stays as it was. Where the tile 12
  // to the left is empty, the clip starts at the column's edge and cuts the puff there; where the
  // right one is empty, it is one tile wide and cuts the other side.
  if (TileMap::hasFlags(x + 12, y + 1, TileMap::TILE_WALL_LEFT_FACE)) {
    // hasFlags is given pixels, whereas flagsAt below is given tile numbers, hence the divisions
    // there.
    g.setClip(col, top, T, 100);
  } else if (TileMap::flagsAt((x - 12) / T, (y + 1) / T) == 0) {
    g.setClip(col, top, 100, 100);
  } else if (TileMap::flagsAt((x + 12) / T, (y + 1) / T) == 0) {
    g.setClip(col, top, T, 100);
  } else if (TileMap::hasFlags(x - 12, y + 1, TileMap::TILE_WALL_RIGHT_FACE)) {
    g.setClip(col, top, T, 100);
  }
  const Images& im = images();
  g.drawRegion(useFirstImage ? im.puffImage1 : im.puffImage3, 0, 0,
               DrawContext::imageWidth(im.puffImage1), DrawContext::imageHeight(im.puffImage1),
               transform, x, y, DrawContext::HCENTER | DrawContext::BOTTOM);
  const Camera& cam = Camera::instance();
  const int lift = canvasView::groundOffset();
  // The narrowed clip would otherwise carry over to whatever is drawn next. The view is widened by
  // the lift at both ends: lift 10 and height 200 give 220 rows, starting 10 above the camera.
  g.setClip(cam.cameraX, cam.cameraY - lift, cam.viewWidth, cam.viewHeight + 2 * lift);
}

}  // namespace game
