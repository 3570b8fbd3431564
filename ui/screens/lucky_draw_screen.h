#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/image/image.h"
#include "ui/screen.h"
#include "world/effects/frame_image.h"

namespace game {

// One ball of a lucky draw: it circles, falls to the player when picked, flies off when not,
// and shows the item won.
struct DrawBall {
  int x = 0;
  int y = 0;
  int targetX = 0;
  // -999 while the ball is not picked.
  int targetY = -999;
  int pathIndex = 0;
  int speedY = 0;
  int speedX = 0;
  int direction = 0;
  int icon = 0;
  bool visible = true;
  bool landed = false;
  bool revealed = false;
};

// The lucky draw over the world: balls circle above the player, the player picks some (each
// paid with a ticket or with money), spins, and the server's prizes appear in the picked balls,
// fly to the player and are listed in a box. It can also draw on its own, seven balls at a
// time, until stopped. One per tab, made on first use.
class LuckyDrawScreen : public Screen {
 public:
  enum DrawState : int8_t {
    kCircling = 0,
    kPicking = 1,
    kSpinning = 2,
    kRevealing = 3,
    kResult = 4,
    kResultShown = 5,
  };
  enum Button : int { kSpin = 0, kExit = 1, kAuto = 2 };
  static constexpr int kPathLength = 175;
  static constexpr int kAutoBalls = 7;
  static constexpr const char* kAutoOffText = "Đã tắt Auto VQMM (0)";

  struct State {
    std::unique_ptr<LuckyDrawScreen> screen;
    int buttonY = 0;
    std::array<int, 3> buttonX{};
    FrameImage smallSparkle;
    FrameImage bigSparkle;
    ImagePtr againIcon;
    ImagePtr exitIcon;
    ImagePtr moneyImage;
    ImagePtr diamondImage;
    ImagePtr lockedDiamondImage;
    ImagePtr ticketImage;
    bool autoDraw = false;
    bool autoStop = false;
  };
  static State& state();
  static LuckyDrawScreen& instance();

  LuckyDrawScreen();

  // Starts a draw; nothing without balls.
  void open(const std::vector<int16_t>& icons, int8_t kind, int32_t price, int16_t ticketItem);
  void showResult(std::vector<int16_t> icons);

  void switchTo() override;
  void update() override;
  void updateKeys() override;
  void paint(DrawContext& g) override;

  void pickBall(int index);
  void pressButton(int button);
  // The spin without the button's highlight; the automatic drawing uses it.
  void spin();
  int landedBalls() const;
  // Balls paid with tickets, and with money.
  int ticketBalls() const;
  int paidBalls() const;

  std::vector<DrawBall> balls;
  int8_t drawState = kCircling;
  int8_t kind = 0;
  int radius = 50;
  int centreX = 360;
  int centreY = 0;
  int angle = 0;
  int angleStep = 2;
  int pathLength = kPathLength;
  int dropY = 0;
  int focusButton = -1;
  int tickets = 0;
  int boxX = 0;
  int boxY = -40;
  int boxW = 230;
  int boxH = 40;
  int32_t price = 0;
  int64_t totalPrice = 0;
  int poseIndex = 0;
  int sparkleIndex = 0;
  int sparkleFrame = 0;
  int boxSpeed = 0;
  std::array<int, kPathLength> pathCos{};
  std::array<int, kPathLength> pathSin{};
  std::array<int, kPathLength> pathX{};
  std::array<int, kPathLength> pathY{};
  std::vector<int16_t> results;
  int64_t circleUntil = 0;
  int64_t requestAfter = 0;
  bool sparkle = false;
  bool drawSent = false;
  int16_t ticketItem = 0;
  // Updates of the spinning pose since the spin.
  static constexpr std::array<int8_t, 21> poseFrames{19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19,
                                                     19, 19, 19, 19, 19, 19, 19, 19, 19, 20};
  static constexpr std::array<int8_t, 12> sparkleFrames{0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3};

 private:
  // The automatic drawing as timed steps run by update: each step acts and says how long to
  // wait before the next.
  enum class AutoStep { kIdle, kBegin, kPick, kSpin, kAfterSpin, kOnce };
  void startAuto();
  void runAuto(int64_t now);
  void stopAuto();
  void layoutPath();
  void buildPath();
  void countTickets();
  void updatePointer();
  void backToWorld();
  void fall(DrawBall& ball);
  static void approach(int& value, int& speed, int target);

  AutoStep autoStep_ = AutoStep::kIdle;
  int64_t autoWakeAt_ = 0;
  int autoStart_ = 0;
  int autoIndex_ = 0;
  bool autoOnce_ = false;
};

}  // namespace game
