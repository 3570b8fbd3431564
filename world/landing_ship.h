#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/image/image.h"

namespace game {

class Char;
class DrawContext;
struct Camera;

// The vehicle a character arrives in from the sky or leaves in upwards: it drops to the ground
// below its x, waits, and rises out of the screen. While it flies the character it carries is
// hidden and moved with it; on the ground the character steps out (arrival) or in (departure).
// Types 0 to 2 are small ships with the character's face in the window; 3 and above is the
// large ship that falls faster and faster, shakes the view on landing and leaves a crater.
class LandingShip {
 public:
  static constexpr int kLargeType = 3;
  static constexpr int kStartY = 5;
  static constexpr int kTopY = -80;

  // Per tab: the open ships in creation order and the pictures, loaded on first need.
  struct State {
    std::vector<std::shared_ptr<LandingShip>> ships;
    std::array<ImagePtr, 5> images;
    std::array<bool, 5> loaded{};
    ImagePtr crater;
    bool craterLoaded = false;
  };
  static State& state();

  LandingShip(int x, int y, int headPart, int facing, int arriving, bool carriesPlayer, int type);

  static void addShip(std::shared_ptr<LandingShip> ship);
  // Every ship one frame, in list order; a ship that leaves removes itself.
  static void updateAll();
  static void clearAll();

  void updateShip();
  void drawCrater(DrawContext& g) const;
  void drawShip(DrawContext& g) const;
  bool isLarge() const { return type >= kLargeType; }

  int x = 0;
  int y = kStartY;
  int headPart = 0;
  int arriving = 0;
  bool carriesPlayer = false;
  int groundY = 0;
  int characterId = 0;
  int facing = 1;
  int type = 0;
  bool rising = false;
  bool falling = true;
  bool moving = false;
  bool showFace = false;
  int counter = 0;
  int fallSpeed = 1;
  int offScreenFrames = 0;
  bool landed = false;
  bool landingDone = false;

 private:
  void removeSelf();
  // The steps of updateShip: the fall to the ground and the landing; the rise, false when the
  // ship left.
  void fallStep(int tick, Char& player, Char* carried, Camera& cam);
  bool riseStep(Char& player, Char* carried, Camera& cam);
};

}  // namespace game
