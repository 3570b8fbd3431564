#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/image/image.h"

namespace game {

class DrawContext;

// A map decoration, or a decoration template. So far what the tile map, the world screen and
// the background messages read of it; the decorations' blending and drawing land with them.
struct BgItem {
  int templateId = 0;
  int imageId = -1;
  int layer = 0;
  int x = 0;
  int y = 0;
  // Drawing offsets of the template.
  int dx = 0;
  int dy = 0;
  // 0, or 2 on every second placed item of an alternating template.
  int variant = 0;
  // The template's point pairs, element k of each array one pair.
  std::vector<int> pointXs;
  std::vector<int> pointYs;

  void paint(DrawContext& g) const;

  // Class-wide, per tab.
  struct State {
    // Pictures by the image id in decimal.
    std::unordered_map<std::string, ImagePtr> images;
    // For each image id, the stored picture's length modulo 127; none until the server sends
    // the table, and then a stored picture of another length is not used.
    std::optional<std::vector<int8_t>> imageChecks;
    // The image keys the current map uses, and those loaded since, without repeats.
    std::vector<std::string> usedImageIds;
    std::vector<std::string> newImageIds;
  };
  static State& state();
  // The placed items that use the image rebuild their blended layers (lands with the blending).
  static void makeBlendedLayers(int imageId, const ImagePtr& image);
  // The record of a stored picture: zoom + "bgItem" + image id.
  static std::string recordName(int imageId);
};

}  // namespace game
