#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/image/image.h"

namespace game {

// A picture the server sends by name, in memory.
struct CachedImage {
  ImagePtr image;             // none while it is awaited
  std::int64_t lastUse = -1;  // seconds of the canvas clock at the last lookup; 0 after a put
  std::int32_t retryCountdown = 0;
  std::int8_t frameCount = 1;  // frames stacked vertically in the picture
  std::int64_t createdAt = 0;  // milliseconds of the canvas clock
};

// A named picture cut into frames stacked vertically.
struct FrameStrip {
  ImagePtr image;
  int width = 0;        // logical
  int frameHeight = 1;  // logical height / frame count, at least 1
};

// Pictures by name: kept in memory, stored in the tab's record store (under the store's safe
// name for zoom + "ImgByName_" + name) so that they survive a restart, asked of the server
// while missing (at once, then every 200th lookup, through the tab's PictureRequests) and
// dropped from memory when unused (by the clock of the tab's PictureScreen). Main thread only.
class ImageCache {
 public:
  using Table = std::unordered_map<std::string, std::shared_ptr<CachedImage>>;
  using Bytes = std::vector<std::uint8_t>;

  static constexpr int kRetryEvery = 200;

  struct State {
    Table images;
  };
  static State& state();
  static Table& images() { return state().images; }

  static void put(const std::string& name, ImagePtr image, std::int8_t frameCount);
  // The entry for the name in the table, made (from the record store when stored) if missing.
  static std::shared_ptr<CachedImage> get(const std::string& name, Table& table);
  static std::shared_ptr<CachedImage> get(const std::string& name) { return get(name, images()); }
  static std::shared_ptr<CachedImage> loadStored(const std::string& name);
  static bool store(const std::string& name, std::int8_t frameCount, const Bytes& bytes);
  // Drops the entries unused for more than `minute` minutes, or all of them.
  static void checkDelHash(Table& table, int minute, bool clearAll);

  // A picture received from the server: decoded from a filtered copy, put in memory and stored
  // as received. Bytes that do not decode (or that the filter blanks) are put without a picture
  // and still stored (false), so the lookup asks for them again and a later start decodes them
  // anew; a block of one byte or none is put without a picture and not stored.
  static bool receive(const std::string& name, std::int8_t frameCount, const Bytes& bytes);

  static std::string recordName(std::string_view name);

  // The frames of a named picture (looked up as get does); none while the picture is missing.
  static std::optional<FrameStrip> frameStrip(const std::string& name);

 private:
  static std::int64_t nowMillis();
};

}  // namespace game
