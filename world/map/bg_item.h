#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/image/image.h"

namespace game {

class DrawContext;

// A decoration template (image, layer and offset, received once from the server) or a
// decoration placed in the current map at a tile position, copied from its template. Layers 1
// and 3 are drawn from a variant tinted towards the tile set's colour on most tile sets;
// layer 4 and a few far pictures shift with parallax; on mirrored maps most pictures from 138
// up appear a second time, mirrored about the map's centre line.
struct BgItem {
  static constexpr int kNeverDrawn = 96;
  static constexpr int kWaterStripImage = 11;

  int templateId = 0;
  // 0, or 2 (mirrored left to right).
  int transform = 0;
  int imageId = -1;
  // The top-left of the placement cell in map pixels.
  int x = 0;
  int y = 0;
  // Of the picture from the placement, from the template.
  int offsetX = 0;
  int offsetY = 0;
  int layer = 0;
  // Received with a template and kept with it; the client does not use them.
  std::vector<int> extraListA;
  std::vector<int> extraListB;
  // Worked out at each paint; a decoration that matches no rule keeps its last values.
  int parallaxX = 0;
  int parallaxY = 0;

  // Drawn from the plain picture: at zoom 1, on maps 45, 46 and 48, or for the untinted ids.
  bool skipsBlend() const;
  bool isFarImage() const;
  // The key of the picture this decoration draws.
  std::string imageKey() const;
  // Puts the tinted variant into the table when the decoration needs one.
  void prepareBlend() const;
  // Draws a placed decoration; g holds minus the camera.
  void paint(DrawContext& g);

  struct State {
    // Every decoration picture: the plain key is the image id in decimal, a tinted variant's
    // the id + "blend" + its layer.
    std::unordered_map<std::string, ImagePtr> imageTable;
    // Plain keys the current map uses, and those loaded for it or an earlier map.
    std::vector<std::string> usedKeys;
    std::vector<std::string> loadedKeys;
    // For each image id, the stored picture's length modulo 127; none until the server sends
    // the table, and then a stored picture of another length is not used.
    std::optional<std::vector<int8_t>> lengthChecks;
  };
  static State& state();
  static bool isKeyUsed(const std::string& key);
  static std::string plainKey(int imageId) { return std::to_string(imageId); }
  static std::string blendKey(int imageId, int layer);
  // The record of a picture from the server: zoom + "bgItem" + image id.
  static std::string recordName(int imageId);
  // The record of a tinted variant: "x" + zoom + "blend" + image id + "layer" + layer.
  static std::string blendRecordName(int imageId, int layer);

  // Placing a map's decorations: begin, one call per placement in message order, finish.
  static void beginPlacing();
  // A decoration of the template at the tile, its picture loaded (or a 1 x 1 stand-in shown
  // while the server is asked for it), its key marked used and its tint prepared; none when no
  // template has the id. Not placed in the map.
  static std::shared_ptr<BgItem> fromTemplate(int templateId, int col, int row);
  // The decoration of the template at the tile, placed in the current map; none when no
  // template has the id.
  static std::shared_ptr<BgItem> place(int templateId, int col, int row, int position);
  // Drops the pictures (and their variants) that the new map no longer uses.
  static void finishPlacing();
};

// Makes and stores the tinted variants of decoration pictures.
class BgItemBlender {
 public:
  // The variant of the picture for the current tile set (unchanged where the table has no
  // level), also written to the store.
  static ImagePtr blendFor(const ImagePtr& image, int layer, int imageId);
  static std::optional<std::vector<std::uint8_t>> encodePng(const ImagePtr& image);
  // A picture arrived from the server: the placed decorations that use it get their missing
  // variants.
  static void refreshBlends(int imageId, const ImagePtr& image);
  // The tint of a tile set and layer: its level (0 none) and colour.
  struct Tint {
    float level;
    int32_t colour;
  };
  static Tint tintOf(int tileSetId, int layer);
};

}  // namespace game
