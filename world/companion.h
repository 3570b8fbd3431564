#pragma once

#include <cstdint>
#include <vector>

namespace net {
class DataReader;
}

namespace game {

class Char;
class DrawContext;

// The small animated picture that floats beside a character and glides after it. The owner's
// update sets the point it glides to and steps it; the owner's paint draws it behind the
// character.
class Companion {
 public:
  // The picture the player's hit point and KI gains are sent from.
  static constexpr int kHpPicture = 5003;
  static constexpr int kKiPicture = 5001;

  Companion();

  // The server's frame list and size; nothing for a count below 1.
  void setFrames(int count, std::vector<int> serverFrames, int w, int h);
  // Glides a quarter of the way with the fraction carried, then animates.
  void update();
  void paint(DrawContext& g) const;
  // Leaves with a puff.
  void vanish() const;

  // The server's switch of the owner's companion: byte 1 gives it a new one with the picture
  // and frames that follow; any other byte makes it vanish.
  static void applySwitch(Char& owner, net::DataReader& r);

  int16_t imageId = 0;
  std::vector<int> frames{0, 1, 2, 1};
  int frameIndex = 0;
  int frame = 0;
  int frameCount = -1;
  int frameW = 0;
  int frameH = 0;
  int facing = 0;
  int x = 0;
  int y = 0;
  int xTo = 0;
  int yTo = 0;
  int xFrac = 0;
  int yFrac = 0;
};

}  // namespace game
