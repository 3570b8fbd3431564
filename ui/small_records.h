#pragma once

#include <array>
#include <cstdint>

#include "core/device_info.h"
#include "world/effects/streak_line.h"

namespace game {

class DrawContext;

// The values of a pending panel choice, carried by the "Có" command of its confirmation.
struct ConfirmArgs {
  int16_t value1 = 0;
  int8_t value2 = 0;
  int8_t value3 = 0;
};

// The painter of the screens' moving points that draw nothing.
class NullPainter {
 public:
  void update() {}
  void paint(DrawContext&, int, int) {}
  void keyPressed(int) {}
};

// Key indices k0..k20; on the desktop k12..k15 name other slots.
class KeyIndex {
 public:
  static constexpr int kCount = 21;
  struct State {
    std::array<int, kCount> k = [] {
      std::array<int, kCount> a{};
      for (int i = 0; i < kCount; ++i) a[static_cast<std::size_t>(i)] = i;
      return a;
    }();
  };
  static State& state();
  // The index i, or -1 for one out of range.
  static int k(int i);
  static void adjustForDesktop();
};

// Device generations the root reads; nothing assigns them.
struct DeviceModel {
  struct State {
    std::array<DeviceInfo::Generation, 5> values{};
  };
  static State& state();
};

}  // namespace game
