#pragma once

#include <cstdint>

namespace game {

// The resource download in progress, one a tab. The handlers write it; the canvas reads it when
// the game connection is lost, so it lives below both.
struct ResourceDownloadState {
  // From the first file until the end record: a lost game connection meanwhile asks for a
  // restart instead of going back to the login screens.
  bool downloadingResources = false;
  // Music files stored in this download.
  int32_t musicCount = 0;

  static ResourceDownloadState& state();
};

}  // namespace game
