#pragma once

#include <string>

namespace game {

// How the tab's pictures ask the server for what is neither packaged nor stored. Set per tab
// by the composition root (TabLink<PictureRequests>).
class PictureRequests {
 public:
  virtual ~PictureRequests() = default;
  virtual void requestSmallImage(int id) = 0;
  virtual void requestImageByName(const std::string& name) = 0;
};

}  // namespace game
