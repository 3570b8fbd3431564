#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/image/image.h"
#include "core/image/small.h"

namespace game {

class DrawContext;

// The numbered game images of a tab: cut from the five sheet images by the table of the
// stored block "QZ_image", or small images of their own (packaged, stored, or asked of the
// server with a placeholder standing in). Every id, sheet index and table entry is
// bounds-checked: anything outside draws nothing. It reads the screen through the tab's
// PictureScreen and asks for missing small images through its PictureRequests. Main thread
// only.
class ImageStore {
 public:
  static constexpr int kSheetCount = 5;
  static constexpr int kMaxSheetCoordinate = 255;
  static constexpr int kTrimEveryFrames = 1000;
  static constexpr int kTrimAbove = 200;
  // Image ids are 16-bit: the highest one the cache holds before the server announces a size.
  static constexpr int kMaxSmallImageId = 32767;

  struct State {
    std::optional<std::vector<std::array<int, 5>>> imageTable;  // {sheet, x, y, w, h}
    std::optional<std::array<ImagePtr, kSheetCount>> bigImages;
    std::vector<std::shared_ptr<Small>> smallImages;
    ImagePtr placeholderImage;
    std::optional<std::vector<std::int8_t>> smallImageChecks;
    std::int16_t smallImageCount = 0;
  };
  static State& state();

  // Making a store re-reads the table.
  ImageStore();

  static void drawImageById(DrawContext& g, int id, int x, int y, int transform, int anchor);
  static void drawFrameById(DrawContext& g, int id, int frame, int x, int y, int w, int h,
                            int transform, int anchor);
  static void loadSmallImage(int id);
  static void loadBigImages();
  static void createPlaceholder();
  static void reloadImageTable();
  static void readImageTable();
  static void trimSmallImages();

  // The check bytes announced by the server: they size a fresh, empty cache.
  static void setSmallImageChecks(std::vector<std::int8_t> checks, std::int16_t count);
  // A small image sent by the server: stored as received under zoom + "Small" + id and given to
  // the cache record. False, with nothing stored and the element emptied (so it is asked for
  // again at its next draw), when the picture does not decode or the id is out of range.
  static bool receiveSmallImage(int id, const std::vector<std::uint8_t>& bytes);
  // The size of an id's picture in the image table; 0 for an id the table does not hold.
  static int tableWidth(int id);
  static int tableHeight(int id);
  // The small image of an id, or null when there is none (loaded or not).
  static std::shared_ptr<Small> smallImage(int id);
  // Record names of the stored copies.
  static std::string smallRecordName(int id);

 private:
  static const std::array<int, 5>* sheetEntry(const State& s, int id);
};

}  // namespace game
