#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/image/image.h"
#include "world/targetable.h"

namespace game {

class DrawContext;
struct ItemTemplate;

// An item lying on the current map, one entry of the game screen's map item list. It pops up
// after a drop, lies, and flies to the character that picks it up; items of type 22 carry an
// aura and a ring of points circling them.
class MapItem : public Targetable, public std::enable_shared_from_this<MapItem> {
 public:
  static constexpr int kSpecialType = 22;
  static constexpr int kRingPoints = 120;
  static constexpr int kRingEffect = 114;

  enum : int8_t { kLying = 1, kFlying = 2 };

  // The four pictures of a tab, loaded when the class is first used; a missing one is null.
  struct Images {
    ImagePtr flareImage;
    ImagePtr auraImage1;
    ImagePtr auraImage2;
    ImagePtr auraImage3;
    Images();
  };
  static const Images& images();

  // An item that drops from (originX, originY) and falls towards its target; the caller sets
  // ownerId where the message carries it.
  static std::shared_ptr<MapItem> dropped(int16_t mapItemId, int16_t templateId, int originX,
                                          int originY, int targetX, int targetY);
  // An item already lying at (x, y); a special item's ring gets the radius.
  static std::shared_ptr<MapItem> lying(int32_t ownerId, int16_t mapItemId, int16_t templateId,
                                        int x, int y, int ringRadius);

  // Every entry of the game screen's list once; an item that arrives leaves the list without
  // another item missing its update.
  static void updateAll();
  // A map's item list holds at most 127; past four times that the oldest item makes room.
  static constexpr std::size_t kMaxOnMap = 512;
  // Lays the item on the map.
  static void addToMap(std::shared_ptr<MapItem> item);

  // The pick-up: the item flies to (px, py), the picker's position a little above its feet.
  void flyTo(int px, int py);
  void update();
  void paint(DrawContext& g) const;
  // The ring point of this frame, drawn under the tiles.
  void paintRing(DrawContext& g) const;

  int templateType() const;
  bool isSpecial() const { return templateType() == kSpecialType; }
  bool hasRingTable() const { return !ringX.empty(); }

  // Targetable.
  int getX() const override { return x; }
  int getY() const override { return y; }
  int getWidth() const override { return 20; }
  int getHeight() const override { return 20; }
  void onTargeted() override {}
  bool isDead() const override { return false; }

  int32_t x = 0;
  int32_t y = 0;
  int32_t targetX = 0;
  int32_t targetY = 0;
  int32_t stepX = 0;
  int32_t stepY = 0;
  // The character the item belongs to.
  int32_t ownerId = 0;
  int32_t mapItemId = 0;
  // Pick-up requests the automatic training has sent for this item.
  int32_t pickAttempts = 0;
  std::shared_ptr<const ItemTemplate> itemTemplate;
  // 0 and below: popping up after a drop; kLying; kFlying.
  int8_t state = 0;
  int32_t ringRadius = 0;
  int32_t ringCentreX = 0;
  int32_t ringCentreY = 0;
  int32_t ringAngle = 0;
  int32_t ringAngleStep = 0;
  int32_t ringPoints = kRingPoints;
  // Absolute offsets of the ring points and their map positions; empty without a ring table.
  std::vector<int32_t> ringCos;
  std::vector<int32_t> ringSin;
  std::vector<int32_t> ringX;
  std::vector<int32_t> ringY;
  int32_t ringIndex = 0;
  int32_t auraTick = 0;

 private:
  // Only the two makers above build items.
  struct Key {
    explicit Key() = default;
  };

 public:
  MapItem(Key, int16_t mapItemId, int16_t templateId);

 private:
  void setUpRing();
  bool isPlayerFocus() const;
  void logOwner() const;
};

}  // namespace game
