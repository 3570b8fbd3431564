#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "core/random_source.h"

namespace game {

class DrawContext;

// One spark of a burst with a trail of its two previous positions. Positions are mirrored
// screen coordinates: (px, py) is drawn at (screenW - px, screenH - py), so a larger y lies
// further up.
class FireworkParticle {
 public:
  static constexpr int64_t kStepMillis = 150;

  FireworkParticle(int x, int y, int speed, int angle, int32_t colour);

  // A step when at least stepMillis have passed since the last one.
  void step();
  void paint(DrawContext& g);

  int screenW = 0;
  int screenH = 0;
  int speed = 0;
  int startX = 0;
  int startY = 0;
  int posX = 0;
  int posY = 0;
  int angle = 0;
  int steps = 0;
  int32_t colour = 0xFF0000;
  float gravity = 1.0f;
  int64_t lastStepTime = 0;
  int64_t stepMillis = kStepMillis;
  bool moving = true;
  std::array<int, 2> trailX{};
  std::array<int, 2> trailY{};
};

// One burst: sparks at equal angles, each with a random speed and colour.
class FireworkBurst {
 public:
  static constexpr std::array<int32_t, 8> colours{0xFF0000, 0xFFFF00, 0x00FF00, 0xFFFFFF,
                                                  0x0000FF, 0x00FFFF, 0xF0F0F0, 0xC0C0C0};

  FireworkBurst(int x, int y, int angleStep = 1, int count = 360);
  // Draws and steps every spark; one that has fallen below -200 goes.
  void paint(DrawContext& g);

  int x = 0;
  int y = 0;
  int angleStep = 1;
  int count = 360;
  std::vector<FireworkParticle> particles;
};

// The fireworks behind the map while a server notice starting with "!" scrolls: a launch of
// 33 steps of at least 150 ms, then a burst of 72 sparks near the top of the screen, which
// stays until the next one. Nothing advances while the show is not painted. Per tab.
class Fireworks {
 public:
  static constexpr int kLaunchSteps = 32;
  static constexpr int kSparks = 72;

  struct State {
    // Seeded by the game's random source, so a fixed seed fixes the show too.
    std::mt19937 random{static_cast<std::uint32_t>(RandomSource().nextInt())};
    std::vector<FireworkBurst> bursts;
    bool launched = false;
    int launchSteps = 0;
    int64_t lastStepTime = 0;
    int64_t stepMillis = 150;
  };
  static State& state();

  // One frame of the show, in screen coordinates.
  static void paint(DrawContext& g);
  // Kinds -5, -6 and -7 start a launch when none is under way.
  static void launch(int kind);
};

}  // namespace game
