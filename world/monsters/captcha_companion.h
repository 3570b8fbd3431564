#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/image/image.h"

namespace game {

class DrawContext;
class Monster;

// The small creature that floats behind the player's character while a captcha is open,
// carrying the captcha's picture and the letters typed so far. Class-wide state only.
class CaptchaCompanion {
 public:
  static constexpr const char* kSpritePath = "/mainImage/myTexture2dmobCapcha.png";
  static constexpr int kFrameSize = 40;

  struct State {
    ImagePtr sprite;
    // Screen coordinates.
    int curX = 0;
    int curY = 0;
    int targetX = 0;
    int targetY = 0;
    int fracX = 0;
    int fracY = 0;
    int facing = 1;
    int frameTicks = 0;
    int frameRow = 0;
    bool coming = false;
    int comeTicks = 0;
    bool leaving = false;
    // The captcha's picture from the server; the marker of an open captcha (a bare monster)
    // and the letters typed so far.
    ImagePtr challengeImage;
    std::shared_ptr<Monster> letterChallenge;
    std::string typedLetters;
    // The keys the captcha offers and a mark per key.
    std::string challengeKeys;
    std::vector<int> challengePressed;
  };
  static State& state();

  static void loadSprite();
  // One drawn frame, easing after the player's character at (playerX, playerY) in map pixels.
  static void paint(DrawContext& g, int playerX, int playerY);
};

}  // namespace game
