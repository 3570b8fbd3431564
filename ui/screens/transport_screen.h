#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "core/image/image.h"
#include "core/action_listener.h"
#include "ui/screen.h"

namespace game {

// The trip by ship (kind 0) or submarine (kind 1): the vehicle crosses the screen over moving
// stars as the trip's seconds pass, and once it is far enough the client asks the server, once,
// to move the player on. A ship trip can be sped up for one gem. One per tab, made on first use.
class TransportScreen : public Screen, public ActionListener {
 public:
  enum Action : int { kAskBoost = 1, kBoost = 2, kCloseQuestion = 3 };
  static constexpr int kPoints = 20;
  static constexpr const char* kShipPath = "/mainImage/myTexture2dfutherShip.png";
  static constexpr const char* kSubmarinePath = "/mainImage/taungam.png";
  static constexpr const char* kBoostQuestion =
      "Bạn có đến tương lai ngay bây giờ với giá 1 ngọc không ?";

  struct State {
    std::unique_ptr<TransportScreen> screen;
    ImagePtr shipImage;
    ImagePtr submarineImage;
    bool imagesLoaded = false;
  };
  static State& state();
  static TransportScreen& instance();

  TransportScreen();

  // The server starts a trip of the given length and kind.
  void startTrip(int tripLength, int vehicleKind);

  void switchTo() override;
  void update() override;
  void paint(DrawContext& g) override;
  void perform(int action, const ActionParam& param) override;

  int8_t kind = 0;
  int speed = 5;
  std::array<int, kPoints> starX{};
  std::array<int, kPoints> starY{};
  std::array<int, kPoints> streakX{};
  std::array<int, kPoints> streakY{};
  int vehicleBaseX = 0;
  int16_t elapsedSeconds = 0;
  int16_t tripSeconds = 0;
  int64_t lastSecondMark = 0;
  int64_t lastUpdateMark = 0;
  bool boosting = false;
  bool requestSent = false;
  int vehicleOffset = 0;
};

}  // namespace game
