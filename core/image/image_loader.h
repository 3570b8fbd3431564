#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/image/image.h"

namespace game {

// The three ways the client loads a packaged picture by its game path ("/mainImage/x.png").
// Each gives null, never an error, when the picture is missing; a missing picture draws
// nothing.
class ImageLoader {
 public:
  using Bytes = std::vector<std::uint8_t>;
  // Turns stored picture bytes into the bytes to draw (the automation's image filter). It works
  // on a copy: stored bytes stay as they were received.
  using ByteFilter = std::function<Bytes(const Bytes&)>;

  // The tab's filter; without one the server's download transform applies (core's
  // DownloadTransform, which passes bytes through while it is off).
  static void setImageFilter(ByteFilter filter);
  // The picture of stored or received bytes, decoded from their filtered copy; null when that
  // does not decode.
  static ImagePtr decodeFiltered(const Bytes& bytes);

  // "/x4" + path: packaged at four times the logical size, shrunk to the zoom.
  static ImagePtr loadImageX4(std::string_view path);
  // The path as it is.
  static ImagePtr loadImagePlain(std::string_view path);
  // "/x" + zoom + path; else the stored record "x" + zoom + the file name without ".png".
  static ImagePtr loadImageZoomed(std::string_view path);

  // The path without a trailing ".png".
  static std::string stripPng(std::string_view path);
};

}  // namespace game
