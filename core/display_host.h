#pragma once

namespace game {

// Chooses a tab's drawing scale and logical screen size from the device's pixel size. Made
// first thing when the tab's application object starts; the canvas takes the logical size.
class DisplayHost {
 public:
  enum class Device { Other, WindowsPhone, IPhone, IPod };

  // Picks the zoom and stores it as the tab's drawing zoom.
  DisplayHost(int pixelWidth, int pixelHeight, Device device = Device::Other);

  // The zoom for a screen, without storing it; 1 is the start value that iPhones below
  // 153 601 pixels keep.
  static int chooseZoom(int pixelWidth, int pixelHeight, Device device);

  // A resized window: the logical size follows the new pixel size at the zoom chosen at start,
  // whose pictures and fonts the tab has loaded.
  void resize(int pixelWidth, int pixelHeight);

  int zoom() const { return zoom_; }
  // Pixel size / zoom plus the remainder of that division.
  int logicalWidth() const { return logicalWidth_; }
  int logicalHeight() const { return logicalHeight_; }

 private:
  int zoom_;
  int logicalWidth_;
  int logicalHeight_;
};

}  // namespace game
