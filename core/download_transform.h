#pragma once

#include <cstdint>
#include <span>

namespace game {

// The transform the server can ask the client to apply to downloaded data bytes: while it is on,
// every byte from index n / 6 to the end has its lowest bit inverted. One switch for both tabs,
// set by a server message; off at start.
class DownloadTransform {
 public:
  static bool enabled();
  static void setEnabled(bool on);

  // In place, while the switch is on.
  static void transformDownload(std::span<uint8_t> bytes);
  static void transformDownload(std::span<int8_t> bytes);
  // In place, whatever the switch says.
  static void apply(std::span<uint8_t> bytes);
};

}  // namespace game
