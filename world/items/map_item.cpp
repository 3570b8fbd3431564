/*
 * Moves and draws the items on the map, driven by one state number: 0 and below while popping up,
 * then lying, then flying to a picker. Each update brings the position closer to the target, and
 * an item that has flown home takes itself off the world's shared list. Items of the special type
 * also advance an aura counter and an index into a ring of points worked out beforehand. The paint
 * methods only read what update left behind.
 */
#include "world/items/map_item.h"

#include <algorithm>
#include <string>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/util.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/animated_effect.h"
#include "world/effects/short_effect.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace game {

namespace {

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kStanding = DrawContext::HCENTER | DrawContext::BOTTOM;

// One step towards the target, never past it.
int32_t stepTowards(int32_t pos, int32_t step, int32_t target) {
  // From 95 with step 10 towards 100, next is 105 and the target is returned. A step pointing away
  // from the target also lands on it at once.
  const int32_t next = pos + step;
  if (step > 0 && next > target) return target;
  if (step < 0 && next < target) return target;
  return next;
}

}  // namespace

MapItem::Images::Images()
    : flareImage(ImageLoader::loadImageX4("/mainImage/myTexture2dflare.png")),
      auraImage1(ImageLoader::loadImageX4("/mainImage/myTexture2ditemaura1.png")),
      auraImage2(ImageLoader::loadImageX4("/mainImage/myTexture2ditemaura2.png")),
      auraImage3(ImageLoader::loadImageX4("/mainImage/myTexture2ditemaura3.png")) {}

const MapItem::Images& MapItem::images() { return Tab::current().get<Images>(); }

MapItem::MapItem(Key, int16_t id, int16_t templateId)
    : mapItemId(id), itemTemplate(ItemTemplates::get(templateId)) {}

std::shared_ptr<MapItem> MapItem::dropped(int16_t mapItemId, int16_t templateId, int originX,
                                          int originY, int targetX, int targetY) {
  auto item = std::make_shared<MapItem>(Key{}, mapItemId, templateId);
  item->x = originX;
  item->y = originY;
  item->targetX = targetX;
  item->targetY = targetY;
  // A quarter of the gap per update, rounded down: 10 gives 2 and so five steps, while 3 gives 0,
  // which update treats as a jump to the target. Movement starts only after the pop-up ends.
  item->stepX = (targetX - originX) >> 2;
  item->stepY = 5;
  item->state = 0;
  item->logOwner();
  return item;
}

std::shared_ptr<MapItem> MapItem::lying(int32_t ownerId, int16_t mapItemId, int16_t templateId,
                                        int x, int y, int ringRadius) {
  if (DebugLog::enabled()) {
    Util::log("map item " + std::to_string(mapItemId) + " of template " +
              std::to_string(templateId) + " lies at " + std::to_string(x) + ", " +
              std::to_string(y));
  }
  auto item = std::make_shared<MapItem>(Key{}, mapItemId, templateId);
  item->ownerId = ownerId;
  item->logOwner();
  item->x = item->targetX = x;
  item->y = item->targetY = y;
  item->state = kLying;
  if (item->isSpecial()) {
    item->ringRadius = static_cast<int16_t>(ringRadius);
    // Must follow the position and radius above, since the ring is computed from them once and not
    // again when the item moves.
    item->setUpRing();
  }
  return item;
}

void MapItem::logOwner() const {
  if (!DebugLog::enabled()) return;
  Util::log("map item owner " + std::to_string(ownerId) + ", own id " +
            std::to_string(Char::player().charId));
}

void MapItem::setUpRing() {
  ringCentreX = x;
  ringCentreY = y;
  ringPoints = kRingPoints;
  ringAngle = 0;
  // Low graphics keeps the item without a ring for good.
  if (canvasView::lowGraphics()) return;
  // 120 points at 3 degrees make exactly one turn, from 0 to 357.
  ringAngleStep = 3;
  const auto n = static_cast<std::size_t>(kRingPoints);
  ringCos.assign(n, 0);
  ringSin.assign(n, 0);
  ringX.assign(n, 0);
  ringY.assign(n, 0);
  for (std::size_t j = 0; j < n; ++j) {
    const int32_t a = ringAngle;
    const int32_t s = Util::abs(ringRadius * Util::sinDeg(a) / 1024);
    const int32_t c = Util::abs(ringRadius * Util::cosDeg(a) / 1024);
    ringSin[j] = s;
    ringCos[j] = c;
    // Both offsets were made positive, so the quadrant supplies the signs. Screen y grows
    // downwards: at 120 degrees the point lies left of the centre and above it, hence minus for
    // both.
    if (a <= 89) {
      ringX[j] = ringCentreX + c;
      ringY[j] = ringCentreY - s;
    } else if (a <= 179) {
      ringX[j] = ringCentreX - c;
      ringY[j] = ringCentreY - s;
    } else if (a <= 269) {
      ringX[j] = ringCentreX - c;
      ringY[j] = ringCentreY + s;
    } else {
      ringX[j] = ringCentreX + c;
      ringY[j] = ringCentreY + s;
    }
    ringAngle += ringAngleStep;
  }
}

int MapItem::templateType() const { return itemTemplate ? itemTemplate->type : -1; }

// An expired focus locks to null, which never equals this item.
bool MapItem::isPlayerFocus() const { return Char::player().targetItem.lock().get() == this; }

void MapItem::flyTo(int px, int py) {
  targetX = px;
  targetY = py;
  state = kFlying;
  // A gap of 40 gives steps of 10, so the item arrives after four updates and is removed by the
  // fifth.
  stepX = (px - x) >> 2;
  stepY = (py - y) >> 2;
}

void MapItem::addToMap(std::shared_ptr<MapItem> item) {
  if (!item) return;
  auto& items = World::instance().mapItems;
  items.push_back(std::move(item));
  // Entries are appended, so the front holds the oldest: at 513 items the first one goes.
  if (items.size() > kMaxOnMap)
    items.erase(items.begin(), items.end() - static_cast<std::ptrdiff_t>(kMaxOnMap));
}

void MapItem::updateAll() {
  // Backwards by index: an arriving item takes only itself out, behind the walk.
  auto& items = World::instance().mapItems;
  for (std::size_t i = items.size(); i-- > 0;) {
    if (i >= items.size()) continue;
    // The local pointer keeps the item alive while update erases its list entry.
    if (const std::shared_ptr<MapItem> item = items[i]) item->update();
  }
}

void MapItem::update() {
  // Tested before any movement, so an item that reaches its target stays listed until the next
  // update.
  if (state == kFlying && x == targetX && y == targetY) {
    auto& list = World::instance().mapItems;
    const auto self = std::find_if(list.begin(), list.end(),
                                   [this](const auto& item) { return item.get() == this; });
    if (isPlayerFocus()) Char::player().targetItem.reset();
    // Last: the list may hold the only reference.
    if (self != list.end()) list.erase(self);
    return;
  }
  if (state <= 0) {
    // A drop runs through -4, -8 and -12; the fourth update reaches -16 and switches to lying.
    state = static_cast<int8_t>(state - 4);
    if (state <= -13) {
      state = kLying;
      // Keeps the picture in place across the switch: at state -12 it was drawn at y - 9, and
      // lying adds 3 to a y that is now 12 smaller.
      y -= 12;
    }
  } else {
    // A zero step would never close the gap, so the coordinate is set directly.
    if (stepX == 0) x = targetX;
    if (stepY == 0) y = targetY;
    if (x != targetX) x = stepTowards(x, stepX, targetX);
    if (y != targetY) y = stepTowards(y, stepY, targetY);
  }
  if (!isSpecial()) return;
  if (++auraTick >= 40) auraTick = 0;
  if (++ringIndex >= ringPoints) ringIndex = 0;
  // Every tenth ring point starts the effect, twelve times in a full round of 120.
  if (ringIndex % 10 == 0 && !canvasView::lowGraphics())
    PointAnimation::start(kRingEffect, x - 5, y - 30, 1);
}

void MapItem::paint(DrawContext& g) const {
  // The negative state doubles as the height of the pop-up, lifting the picture by 4 pixels more
  // with each update.
  const int dy = state <= 0 ? state + 3 : 3;
  const Images& im = images();
  if (isSpecial()) {
    g.drawImage(TileMap::state().shadowImage, x + 3, y, kCentred);
    g.drawImage(auraTick <= 9 ? im.auraImage1 : im.auraImage2, x, y + dy, kStanding);
    return;
  }
  // The flare shows on one frame in four, which makes it blink.
  if (canvasView::frameCounter() % 4 == 0) g.drawImage(im.flareImage, x, y + state + 13, kStanding);
  if (itemTemplate) ImageStore::drawImageById(g, itemTemplate->iconId, x, y + dy, 0, kStanding);
  if (state != kFlying && isPlayerFocus())
    g.drawRegion(Monster::arrowSheet(), 0, 24, 9, 6, DrawContext::TRANS_NONE, x, y - 17, kCentred);
}

void MapItem::paintRing(DrawContext& g) const {
  // Only lying() builds the ring table, so a special item made by dropped() has its aura but stops
  // here.
  if (canvasView::lowGraphics() || !isSpecial() || !hasRingTable()) return;
  if (ringIndex < 0 || static_cast<std::size_t>(ringIndex) >= ringX.size()) return;
  const auto i = static_cast<std::size_t>(ringIndex);
  // Of the 40 aura ticks, 0 to 20 show the aura picture at the ring point and 21 to 39 the item's
  // own icon.
  if (auraTick <= 20) {
    g.drawImage(images().auraImage3, ringX[i], ringY[i] + 3, kStanding);
  } else if (itemTemplate) {
    ImageStore::drawImageById(g, itemTemplate->iconId, ringX[i], ringY[i] + 3, 0, kStanding);
  }
}

}  // namespace game
