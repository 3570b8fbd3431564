/*
 * Places a map's decorations, finds or makes their pictures, and paints them with parallax, moving
 * water and mirrored copies. Each placement copies a template, makes sure its plain picture is in
 * the shared image table (from the store, the packaged images or a placeholder plus a server
 * request), and then has its tinted variant prepared from that picture. Placing has a fixed order:
 * beginPlacing empties the list and the used keys, place fills both, and finishPlacing drops the
 * pictures whose plain key went unused. Painting loads nothing: it looks the picture up by key and
 * skips the decoration when the entry is absent.
 */
#include "world/map/bg_item.h"

#include <algorithm>
#include <array>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/record_store.h"
#include "engine/texture.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"

namespace game {

namespace {

// Both ends of a range count, so {95, 95} matches the single id 95.
bool inRanges(int id, std::initializer_list<std::pair<int, int>> ranges) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [id](const auto& r) { return id >= r.first && id <= r.second; });
}

bool isNoBlendId(int id) {
  return inRanges(id, {{79, 92},
                       {95, 95},
                       {99, 115},
                       {117, 127},
                       {132, 134},
                       {139, 147},
                       {171, 171},
                       {218, 218},
                       {229, 229}});
}

// These ids all lie inside the ranges of isNoBlendId too, so a far picture is always looked up
// under its plain key.
bool isFarId(int id) { return inRanges(id, {{79, 81}, {85, 86}, {90, 92}, {99, 108}}); }

// Tinted only on layers 1 and 3.
bool blendsLayer(int layer) { return layer != 2 && layer != 4; }

// A stored tinted variant, or none.
ImagePtr storedVariant(int imageId, int layer) {
  const auto bytes = RecordStore::loadData(BgItem::blendRecordName(imageId, layer));
  return bytes ? Image::fromBytes(*bytes) : nullptr;
}

// The stored picture from the server, unless the server's length table says it is another.
ImagePtr storedPicture(int imageId) {
  const auto bytes = RecordStore::loadData(BgItem::recordName(imageId));
  if (!bytes || bytes->empty()) return nullptr;
  const auto& checks = BgItem::state().lengthChecks;
  // The remainder lies in 0..126 and so fits a signed byte. A stored picture of 1000 bytes gives
  // 1000 % 127 = 111 and is used only when the table holds 111 for its id; an id past the end of
  // the table is not checked.
  if (checks && imageId >= 0 && static_cast<std::size_t>(imageId) < checks->size() &&
      (*checks)[static_cast<std::size_t>(imageId)] != static_cast<int8_t>(bytes->size() % 127)) {
    return nullptr;
  }
  return ImageLoader::decodeFiltered(*bytes);
}

}  // namespace

BgItem::State& BgItem::state() { return Tab::current().get<State>(); }

// The zoom leads the name, so a picture stored at one zoom is not picked up at another: image 11
// at zoom 2 is 2bgItem11.
std::string BgItem::recordName(int imageId) {
  return std::to_string(DrawContext::zoom()) + "bgItem" + std::to_string(imageId);
}

std::string BgItem::blendKey(int imageId, int layer) {
  return std::to_string(imageId) + "blend" + std::to_string(layer);
}

// Image 140 on layer 1 at zoom 2 would be x2blend140layer1.
std::string BgItem::blendRecordName(int imageId, int layer) {
  return "x" + std::to_string(DrawContext::zoom()) + "blend" + std::to_string(imageId) + "layer" +
         std::to_string(layer);
}

bool BgItem::isKeyUsed(const std::string& key) {
  const auto& used = state().usedKeys;
  return std::find(used.begin(), used.end(), key) != used.end();
}

// The answer depends on the current map and zoom as well as the id. imageKey and prepareBlend both
// ask here, which keeps the key that is looked up the same as the key that is filled.
bool BgItem::skipsBlend() const {
  return DrawContext::zoom() == 1 || TileMap::isLowCutMap(TileMap::state().mapId) ||
         isNoBlendId(imageId);
}

bool BgItem::isFarImage() const { return isFarId(imageId); }

// Image 30 gives 30blend1 on layer 1 where tinting applies, and 30 on layer 2. The plain picture
// does not stand in for a tinted one that has no entry yet; paint skips the decoration until the
// variant is there.
std::string BgItem::imageKey() const {
  if (!blendsLayer(layer) || skipsBlend()) return plainKey(imageId);
  return blendKey(imageId, layer);
}

// Needs the plain picture in the table, which is why fromTemplate calls it last. An entry already
// under the tinted key is kept, so placements that share picture and layer share one variant.
void BgItem::prepareBlend() const {
  if (skipsBlend() || !blendsLayer(layer)) return;
  auto& table = state().imageTable;
  const std::string key = blendKey(imageId, layer);
  if (table.count(key) != 0) return;
  const auto base = table.find(plainKey(imageId));
  // The 1 x 1 placeholder of a picture still on its way is never tinted.
  if (base == table.end() || !base->second || base->second->width() <= 4) return;
  // A stored variant saves both the blend and the PNG encoding; blendFor writes the record that
  // later lookups find here.
  ImagePtr variant = storedVariant(imageId, layer);
  if (!variant) variant = BgItemBlender::blendFor(base->second, layer, imageId);
  table[key] = std::move(variant);
}

// Works in map pixels. The normal and the mirrored copy are tested against the view separately,
// since either can be in view without the other.
void BgItem::paint(DrawContext& g) {
  if (Char::state().mapLoading || imageId == kNeverDrawn) return;
  const auto& table = state().imageTable;
  const auto found = table.find(imageKey());
  if (found == table.end() || !found->second) return;
  const ImagePtr& image = found->second;
  const Camera& cam = Camera::instance();
  // The context is already moved by minus the camera, so taking off another half makes layer 4
  // slide at one and a half times the map's speed and seem nearer than the ground. At cameraX 300
  // the shift is -150 + 100 = -50.
  if (layer == 4) {
    parallaxX = -cam.cameraX / 2 + 100;
  } else if (layer == 3 && (imageId == 28 || (imageId >= 67 && imageId <= 70))) {
    parallaxX = -cam.cameraX / 3 + 200;
  }
  // Far pictures run a sixteenth faster than the map across and a thirty-second slower down. With
  // the camera at (320, 320) the shift is 50 - 20 = 30 and 10 - 15 = -5.
  if (isFarImage() && layer <= 3) {
    parallaxX = 50 - (cam.cameraX >> 4);
    parallaxY = (cam.cameraY >> 5) - 15;
  }
  const int w = image->logicalWidth();
  const int h = image->logicalHeight();
  const int sw = canvasView::screenWidth();
  const int sh = canvasView::screenHeight();
  const int px = x + offsetX + parallaxX;
  const int py = y + offsetY + parallaxY;
  // Shared by both copies, because mirroring changes only x.
  const bool rowsInView = py + h >= cam.cameraY && py <= cam.cameraY + sh;
  if (px + w >= cam.cameraX && px <= cam.cameraX + sw && rowsInView) {
    g.drawRegion(image, 0, 0, w, h, transform, px, py, 0);
    const TileMap::State& map = TileMap::state();
    if (imageId == kWaterStripImage && !TileMap::hasStillWaterStrip(map.mapId)) {
      // The frame holds for four counts: 0 to 3 give frame 0 and 4 to 7 give frame 1, whose cell
      // starts 24 pixels down the water picture.
      const int frame = (canvasView::frameCounter() % 8) >> 2;
      // Cuts the two water cells, 24 pixels wide each, to a band 48 wide and 14 high that starts
      // 24 below the picture's top.
      g.setClip(px, py + 24, 48, 14);
      g.drawRegion(map.waterSurfaceImage, 0, frame * 24, 24, 24, 0, px, py + 24, 0);
      g.drawRegion(map.waterSurfaceImage, 0, frame * 24, 24, 24, 0, px + 24, py + 24, 0);
      // Puts the clip back to the whole view; otherwise whatever is drawn next would stay cut to
      // the small band.
      g.setClip(cam.cameraX, cam.cameraY, cam.viewWidth, cam.viewHeight);
    }
  }
  const bool mirrors =
      TileMap::isMirroredMap() && imageId >= 138 &&
      !inRanges(imageId, {{156, 157}, {159, 159}, {165, 165}, {167, 170}, {238, 238}, {241, 265}});
  if (!mirrors) return;
  // This is the right edge of the mirrored copy, which is anchored there and covers mx - w to mx.
  // On a map 1000 pixels wide, a picture 60 wide at x 100 covers 100 to 160 and its copy 840 to
  // 900.
  const int mx = TileMap::state().pixelWidth - x - offsetX - parallaxX;
  if (mx >= cam.cameraX && mx - w <= cam.cameraX + sw && rowsInView) {
    g.drawRegion(image, 0, 0, w, h, DrawContext::TRANS_MIRROR, mx, py, DrawContext::RIGHT);
  }
}

// ---- Placing a map's decorations.

void BgItem::beginPlacing() {
  // The image table is left alone, so pictures that the next map shares with this one are not
  // loaded again.
  TileMap::state().placedItems.clear();
  state().usedKeys.clear();
}

// The item is a new object, so its position, transform and parallax never touch the template or
// other placements of it. Column 5, row 3 becomes pixel (120, 72).
std::shared_ptr<BgItem> BgItem::fromTemplate(int templateId, int col, int row) {
  const std::shared_ptr<BgItem> t = TileMap::findTemplate(templateId);
  if (!t) return nullptr;
  auto item = std::make_shared<BgItem>();
  item->templateId = t->templateId;
  item->imageId = t->imageId;
  item->offsetX = t->offsetX;
  item->offsetY = t->offsetY;
  item->layer = t->layer;
  item->x = col * TileMap::kTileSize;
  item->y = row * TileMap::kTileSize;
  State& s = state();
  const std::string key = plainKey(item->imageId);
  // An entry that exists is kept, even a placeholder, so further placements of the same picture do
  // not ask the server again.
  if (s.imageTable.count(key) == 0) {
    // The server's stored picture is preferred to the packaged one; the server is asked only when
    // both are absent.
    ImagePtr image = storedPicture(item->imageId);
    if (!image) image = ImageLoader::loadImageZoomed("/mapBackGround/" + key + ".png");
    if (!image) {
      image = Image::fromPixels(std::array<int32_t, 1>{0}, 1, 1);
      Requests::instance().requestBackgroundImage(item->imageId);
    }
    s.imageTable[key] = std::move(image);
    if (std::find(s.loadedKeys.begin(), s.loadedKeys.end(), key) == s.loadedKeys.end()) {
      s.loadedKeys.push_back(key);
    }
  }
  // Marked even when the picture was already in the table, or finishPlacing would drop a picture
  // carried over from the previous map.
  if (!isKeyUsed(key)) s.usedKeys.push_back(key);
  item->prepareBlend();
  return item;
}

std::shared_ptr<BgItem> BgItem::place(int templateId, int col, int row, int position) {
  std::shared_ptr<BgItem> item = fromTemplate(templateId, col, row);
  if (!item) return nullptr;
  // Asked before the item joins the list, because the answer counts the placements on it; asking
  // after push_back would start the alternation one placement sooner.
  if (TileMap::alternatesMirror(templateId)) {
    item->transform = position % 2 != 0 && !TileMap::isUnmirroredDecorMap(TileMap::state().mapId)
                          ? DrawContext::TRANS_MIRROR
                          : 0;
  }
  TileMap::state().placedItems.push_back(item);
  return item;
}

// Must follow the last placement of the map: until then, a picture that is still to be placed
// looks unused. The key and its table entries go together, so loadedKeys stays in step with the
// table.
void BgItem::finishPlacing() {
  State& s = state();
  std::erase_if(s.loadedKeys, [&s](const std::string& key) {
    if (isKeyUsed(key)) return false;
    s.imageTable.erase(key);
    // These two spell out the form of blendKey for the tinted layers, so a change to that form has
    // to be made here as well.
    s.imageTable.erase(key + "blend1");
    s.imageTable.erase(key + "blend3");
    return true;
  });
}

// ---- Tinting.

BgItemBlender::Tint BgItemBlender::tintOf(int tileSetId, int layer) {
  // Sets 1 to 12 take the row of their number less one: set 4 on layer 3 gives level 0.1 and
  // colour 0xE8F0C8. Other sets get 0.3 and 0.15 towards black, and layers other than 1 and 3 get
  // level 0.
  struct Row {
    float layer1, layer3;
    int32_t colour;
  };
  static constexpr std::array<Row, 12> rows{{
      {0.3f, 0.0f, 0x0C5414},
      {0.35f, 0.0f, 0x0B480B},
      {0.1f, 0.0f, 0x3CB2F7},
      {0.2f, 0.1f, 0xE8F0C8},
      {0.3f, 0.1f, 0x144C02},
      {0.35f, 0.15f, 0x31E8F7},
      {0.3f, 0.15f, 0x066A1E},
      {0.0f, 0.0f, 0},
      {0.3f, 0.15f, 0x6C4100},
      {0.3f, 0.15f, 0xB8D6DB},
      {0.2f, 0.0f, 0xE3F0C8},
      {0.3f, 0.15f, 0x000000},
  }};
  const Row row = tileSetId >= 1 && tileSetId <= 12 ? rows[static_cast<std::size_t>(tileSetId - 1)]
                                                    : Row{0.3f, 0.15f, 0x000000};
  if (layer == 1) return {row.layer1, row.colour};
  if (layer == 3) return {row.layer3, row.colour};
  return {0.0f, 0};
}

// An image without a texture and an encoder that returns no bytes both give none, so blendFor
// never stores an empty record.
std::optional<std::vector<std::uint8_t>> BgItemBlender::encodePng(const ImagePtr& image) {
  if (!image || !image->texture()) return std::nullopt;
  std::vector<std::uint8_t> bytes = image->texture()->encodePng();
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

// When the level is 0 or the blend yields no image, the result is the given picture itself. It is
// still stored under the variant's name, so the next lookup ends at the record.
ImagePtr BgItemBlender::blendFor(const ImagePtr& image, int layer, int imageId) {
  const Tint tint = tintOf(TileMap::state().tileSetId, layer);
  ImagePtr result = image;
  if (tint.level > 0.0f) {
    if (ImagePtr blended = DrawContext::blend(image, tint.level, tint.colour)) {
      result = std::move(blended);
    }
  }
  if (const auto bytes = encodePng(result)) {
    RecordStore::saveData(BgItem::blendRecordName(imageId, layer), *bytes);
  }
  return result;
}

// Catches up on what prepareBlend left out while the picture was only a placeholder. Several
// placements can need the same variant; the key test makes it once per layer.
void BgItemBlender::refreshBlends(int imageId, const ImagePtr& image) {
  if (!image || image->width() <= 4) return;
  auto& table = BgItem::state().imageTable;
  for (const auto& item : TileMap::state().placedItems) {
    if (!item || item->imageId != imageId || item->skipsBlend() || !blendsLayer(item->layer)) {
      continue;
    }
    const std::string key = BgItem::blendKey(imageId, item->layer);
    if (table.count(key) != 0) continue;
    ImagePtr variant = storedVariant(imageId, item->layer);
    if (!variant) variant = blendFor(image, item->layer, imageId);
    table[key] = std::move(variant);
  }
}

}  // namespace game
