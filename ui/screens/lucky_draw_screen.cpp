/*
 * Runs one game draw in which balls circle above the player, the chosen ones drop and are spun,
 * and their prizes are shown. open() lays out the draw, and update() then carries it through the
 * states, with pickBall(), spin() and showResult() supplying the choices and the server's answer.
 * Keys, taps and the automatic sequence end in the same pickBall() and spin(), so they share their
 * checks. The world screen is updated and painted underneath throughout. Images, button places and
 * the automatic flags sit in the tab's state, while the balls and the draw's progress belong to
 * the screen object.
 */
#include "ui/screens/lucky_draw_screen.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game_data.h"
#include "world/game_sound.h"
#include "world/items/item.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"

namespace game {

namespace {

constexpr int kSpinAnimation = 13;
constexpr int kSpinIcon = 540;
constexpr int kAutoIcon = 4387;
constexpr int kLandingEffect = 19;

// May be null, and callers also compare it with this, because update() and paint() forward to it
// and would otherwise call themselves without end.
Screen* worldScreen() { return Canvas::instance().world.gameScreen; }

int64_t now() { return PlatformServices::nowMillis(); }

int halfHeight() { return canvasView::screenHeight() / 2; }

void playSound(int sound, float volume) { GameSound::instance().playEffect(sound, volume); }

}  // namespace

LuckyDrawScreen::State& LuckyDrawScreen::state() { return Tab::current().get<State>(); }

// Creates the screen on first use and keeps ownership in the tab's state; the canvas only borrows
// a raw pointer, and only if a canvas exists at that moment. The constructor must use state() and
// not instance(), since s.screen is still empty while it runs and the call would recurse.
LuckyDrawScreen& LuckyDrawScreen::instance() {
  State& s = state();
  if (!s.screen) {
    s.screen = std::make_unique<LuckyDrawScreen>();
    if (Canvas* canvas = Canvas::instanceOrNull()) canvas->world.luckyWheelScreen = s.screen.get();
  }
  return *s.screen;
}

LuckyDrawScreen::LuckyDrawScreen() {
  State& s = state();
  const int w = canvasView::screenWidth();
  s.buttonY = canvasView::screenHeight() - 41;
  // Indexed by the button codes, so the order here must match them. The third button stands midway
  // between the other two: a width of 320 gives 16, 280 and 148.
  s.buttonX = {16, w - 40, (16 + w - 40) / 2};
  s.smallSparkle = FrameImage(FrameImage::loadEffectImage(1), 30, 30);
  s.bigSparkle = FrameImage(FrameImage::loadEffectImage(0), 68, 65);
  s.againIcon = Canvas::loadImageX4("/e/nut2.png");
  s.exitIcon = Canvas::loadImageX4("/e/nut3.png");
  s.moneyImage = Canvas::loadImageX4("/mainImage/myTexture2dimgMoney.png");
  s.diamondImage = Canvas::loadImageX4("/mainImage/myTexture2dimgDiamond.png");
  s.lockedDiamondImage = Canvas::loadImageX4("/mainImage/luongkhoa.png");
  s.ticketImage = Canvas::loadImageX4("/mainImage/ticket12.png");
}

// Counts balls that have finished their fall. One that is chosen but still dropping adds nothing
// yet to the tickets used or to the price.
int LuckyDrawScreen::landedBalls() const {
  return static_cast<int>(
      std::count_if(balls.begin(), balls.end(), [](const DrawBall& b) { return b.landed; }));
}

// Both counts are the game's 8-bit counts.
int LuckyDrawScreen::ticketBalls() const {
  // Tickets are used up before money. With 3 tickets and 5 landed balls this gives 3, and
  // paidBalls() gives the other 2.
  return static_cast<int8_t>(std::min(tickets, landedBalls()));
}

int LuckyDrawScreen::paidBalls() const {
  return static_cast<int8_t>(landedBalls() - ticketBalls());
}

// Starts a new draw from the offered icons, resetting what the previous one left in the balls, the
// counters and the box. An empty list is ignored and leaves the current draw and screen as they
// are.
void LuckyDrawScreen::open(const std::vector<int16_t>& icons, int8_t drawKind, int32_t ballPrice,
                           int16_t ticket) {
  if (icons.empty()) return;
  Char& player = Char::player();
  dropY = player.y - 10;
  // Must come before the first update, which places the balls from the path's points.
  layoutPath();
  balls.assign(icons.size(), DrawBall{});
  for (std::size_t j = 0; j < icons.size(); ++j) {
    DrawBall& b = balls[j];
    // -999 marks a ball that nobody has chosen; update() lets a ball fall only once pickBall() has
    // replaced it.
    b.targetY = -999;
    // Each path slot is 2 degrees, so neighbouring balls start 25 slots, or 50 degrees, apart
    // until the index wraps.
    b.pathIndex = static_cast<int>(25 * j % kPathLength);
    b.icon = icons[j];
    b.speedX = Util::randomRange(2, 5);
    b.direction = Util::randomRange(-1, 2);
  }
  sparkle = false;
  drawSent = false;
  drawState = kCircling;
  kind = drawKind;
  price = ballPrice;
  ticketItem = ticket;
  circleUntil = now() + Util::randomRange(1000, 2000);
  focusButton = -1;
  totalPrice = 0;
  poseIndex = sparkleIndex = sparkleFrame = boxSpeed = 0;
  boxX = canvasView::screenWidth() / 2 - 115;
  boxY = -40;
  // countTickets() writes only when it finds the item in the bag, so the count from an earlier
  // draw, perhaps of another ticket, has to be cleared first.
  tickets = 0;
  countTickets();
  // At once, with the walk the player was on dropped: the draw's own update moves the world on.
  player.queueMoveTo(470, 408, 1);
  player.direction = -1;
  player.status = Char::kStand;
  switchTo();
  playSound(22, 0.5f);
}

// Takes over the prizes and lets update() leave the spin, which otherwise goes on until this call.
// Until then results may still hold the previous draw's prizes; paint() shows them only from
// kResult on.
void LuckyDrawScreen::showResult(std::vector<int16_t> icons) {
  results = std::move(icons);
  drawState = kRevealing;
}

void LuckyDrawScreen::layoutPath() {
  const int half = halfHeight();
  // The radius shrinks on low screens and meets the fixed value without a jump: a half height of
  // 90 gives 40, and 120 to 122 already gives 50.
  radius = half < 123 ? half / 3 + 10 : 50;
  centreX = 360;
  Camera& camera = Camera::instance();
  camera.cameraX = camera.cameraMaxX / 2;
  pathLength = kPathLength;
  // The centre is in world coordinates. Adding the camera's position keeps the circle at the same
  // height on the screen, so the camera has to be placed before this.
  centreY = camera.cameraY + half / 3 + 30;
  angle = 0;
  angleStep = 2;
  buildPath();
}

// Fills one point per slot, starting from the angle layoutPath() has set to 0. Sine and cosine are
// scaled by 1024, and only their sizes are kept; the side is chosen from the angle. At radius 50
// and 120 degrees the sizes are about 43 and 25, and the point lies 25 left of the centre and 43
// above it.
void LuckyDrawScreen::buildPath() {
  if (canvasView::lowGraphics()) return;
  for (int j = 0; j < kPathLength; ++j) {
    const int a = angle;
    const int s = std::abs(radius * Util::sinDeg(a) / 1024);
    const int c = std::abs(radius * Util::cosDeg(a) / 1024);
    pathSin[static_cast<std::size_t>(j)] = s;
    pathCos[static_cast<std::size_t>(j)] = c;
    const bool right = a < 90 || a >= 270;
    const bool above = a < 180;
    pathX[static_cast<std::size_t>(j)] = right ? centreX + c : centreX - c;
    pathY[static_cast<std::size_t>(j)] = above ? centreY - s : centreY + s;
    angle += angleStep;
  }
}

// Takes the quantity of the first matching stack and stops there. Empty bag slots are null and are
// skipped.
void LuckyDrawScreen::countTickets() {
  for (const auto& item : World::instance().playerLists().bag) {
    if (item && item->templateId() == ticketItem) {
      tickets = item->quantity;
      return;
    }
  }
}

void LuckyDrawScreen::switchTo() {
  GameScreen::state().otherScreenActive = true;
  GameScreen::state().luckyDrawShown = true;
  Screen::switchTo();
}

// Moves value towards target with a speed that grows by 1 per call, dropping a speed left over
// from the other direction. Upwards it is clamped: from 0 to 5 at speed 0 it gives 0, 1, 3, 5.
// Downwards it may overshoot: from 10 to 5 it gives 10, 9, 7, 4, and the rising branch then brings
// it back to exactly 5. Callers test for equality, so that exact stop matters.
void LuckyDrawScreen::approach(int& value, int& speed, int target) {
  if (value < target) {
    if (speed < 0) speed = 0;
    value = std::min(target, value + speed);
    speed += 1;
  } else {
    if (speed > 0) speed = 0;
    value += speed;
    speed -= 1;
  }
}

void LuckyDrawScreen::fall(DrawBall& ball) {
  approach(ball.y, ball.speedY, ball.targetY);
  if (ball.y != ball.targetY) return;
  EffectList::add(
      std::make_shared<Effect>(kLandingEffect, ball.x - 5, ball.targetY + 25, 2, 1, -1));
  playSound(1, 0.1f);
  ball.landed = true;
}

void LuckyDrawScreen::update() {
  try {
    const int64_t t = now();
    // One factor is widened to 64 bits before multiplying, so a high price times several balls
    // cannot overflow 32 bits. pickBall() and the price line in paint() read this stored total.
    totalPrice = int64_t{price} * paidBalls();
    countTickets();
    if (Screen* world = worldScreen(); world && world != this) world->update();
    // Runs ahead of the early return below, so the automatic sequence can already choose balls
    // while they circle.
    runAuto(t);
    if (t < circleUntil) {
      for (DrawBall& b : balls) {
        // Two slots make 4 degrees per update. The position is overwritten from the path here, so
        // a ball chosen now keeps circling and starts its fall when kPicking begins.
        b.pathIndex += 2;
        if (b.pathIndex >= kPathLength) b.pathIndex = 0;
        b.x = pathX[static_cast<std::size_t>(b.pathIndex)];
        b.y = pathY[static_cast<std::size_t>(b.pathIndex)];
      }
      return;
    }
    if (drawState == kCircling) drawState = kPicking;
    Char& player = Char::player();
    switch (drawState) {
      case kPicking:
        for (DrawBall& b : balls)
          if (b.targetY != -999 && !b.landed) fall(b);
        break;
      case kSpinning:
        for (DrawBall& b : balls) {
          // Only the balls that were not drawn fly off. Their sideways speed drops by 3 each
          // update and so turns round: a start of 4 gives 4, 1, -2. Once above -9 a ball is no
          // longer moved.
          if (b.landed || b.y < -9) continue;
          if (b.speedY > 0) b.speedY = 0;
          b.x += b.speedX * b.direction;
          b.y += b.speedY;
          b.speedY -= 1;
          b.speedX -= 3;
          if (b.y == -10) b.visible = false;
        }
        // The pose advances one frame per update and then holds at index 20, so poseFrames needs
        // at least 21 entries. The request goes out only after the pose is complete and
        // requestAfter has passed, and drawSent keeps it to one per draw.
        if (++poseIndex >= 20) {
          poseIndex = 20;
          sparkle = true;
          GameSound::instance().countAndChime();
          if (!drawSent && t >= requestAfter) {
            Requests::instance().spinLuckyWheel(2, ticketBalls() + paidBalls());
            drawSent = true;
          }
        }
        player.frame = poseFrames[static_cast<std::size_t>(poseIndex)];
        if (++sparkleIndex > 5) sparkleIndex = 0;
        sparkleFrame = sparkleFrames[static_cast<std::size_t>(sparkleIndex)];
        break;
      case kRevealing: {
        // Leaves the spin's loop of 0 to 5 and plays 6 to 11 once. The seventh update reaches 12,
        // which is set back to 11 and ends the reveal.
        sparkleIndex = std::max(sparkleIndex, 5) + 1;
        if (sparkleIndex > 11) {
          sparkleIndex = 11;
          drawState = kResult;
          sparkle = false;
          std::size_t next = 0;
          for (DrawBall& b : balls) {
            // Prizes go to the landed balls in ball order. If there are fewer prizes than landed
            // balls, the rest keep their icons.
            if (!b.landed || b.revealed || next >= results.size()) continue;
            b.icon = results[next++];
            b.revealed = true;
          }
        }
        sparkleFrame = sparkleFrames[static_cast<std::size_t>(sparkleIndex)];
        break;
      }
      case kResult:
        // The target is set once, from where the player stands now; the fallthrough starts the
        // movement in the same update.
        for (DrawBall& b : balls)
          if (b.visible) b.targetX = player.x;
        drawState = kResultShown;
        [[fallthrough]];
      case kResultShown: {
        boxSpeed += 1;
        const int boxStop = halfHeight() / 3;
        // The clamp makes the box stop at exactly this height, which spin() compares against
        // before it asks for another draw. From -40 the first steps give -39, -37 and -34.
        if (boxY < boxStop) boxY = std::min(boxStop, boxY + boxSpeed);
        for (DrawBall& b : balls) {
          if (!b.visible) continue;
          approach(b.x, b.speedX, b.targetX);
          if (b.x == b.targetX) b.visible = false;
        }
        break;
      }
      default:
        break;
    }
  } catch (const std::exception&) {
    // A failed step ends this update; the screen stays.
  }
}

// Turns keys and taps into button presses and ball choices; nothing is read while a notice box
// holds the input. Each handled key is cleared before its action runs, and whatever is left is
// dropped at the end.
void LuckyDrawScreen::updateKeys() {
  Canvas& canvas = Canvas::instance();
  if (canvas.noticeBox && canvas.noticeBox->holdsInput()) return;
  if (canvas.viewport().isTouch && !Screen::state().chatBoxOpen &&
      !(canvas.menu && canvas.menu->isShowing()))
    updatePointer();
  InputState& in = canvas.input();
  // While the automatic drawing runs, the player's keys are discarded unless 0 is pressed, since
  // that key is what switches it off. Taps were handled before this and have their own test in
  // updatePointer().
  if (state().autoDraw && !in.keyPressed[KeySlot::kDigit0]) {
    in.clearKeyDownStates();
    in.clearKeyPressedStates();
  }
  KeyStates& pressed = in.keyPressed;
  if (pressed[KeySlot::kDigit0]) {
    pressed[KeySlot::kDigit0] = false;
    pressButton(kAuto);
  }
  for (int k = 1; k <= kAutoBalls; ++k) {
    if (!pressed[digitSlot(k)]) continue;
    pressed[digitSlot(k)] = false;
    pickBall(k - 1);
  }
  if (pressed[KeySlot::kLeftSoft]) {
    pressed[KeySlot::kLeftSoft] = false;
    pressButton(kSpin);
  }
  if (pressed[KeySlot::kRightSoft]) {
    pressed[KeySlot::kRightSoft] = false;
    pressButton(kExit);
  }
  canvas.clearKeyPressedStates();
}

void LuckyDrawScreen::updatePointer() {
  Canvas& canvas = Canvas::instance();
  const InputState& in = canvas.input();
  const bool tap = in.pointerPressed && in.pointerReleased;
  if (!tap) return;
  const Camera& camera = Camera::instance();
  if (drawState == kPicking) {
    for (std::size_t j = 0; j < balls.size(); ++j) {
      const DrawBall& b = balls[j];
      // Balls are kept in world coordinates and the pointer in screen ones, hence the camera is
      // subtracted. A ball at 100, 50 on the screen is hit from 80 to 110 across and 40 to 70
      // down.
      if (canvas.isPointerIn(b.x - camera.cameraX - 20, b.y - camera.cameraY - 10, 30, 30))
        pickBall(static_cast<int>(j));
    }
  }
  const State& s = state();
  for (int j = 0; j < 3; ++j) {
    if (!canvas.isPointerIn(s.buttonX[static_cast<std::size_t>(j)], s.buttonY, 36, 36)) continue;
    // During the automatic drawing only its own button answers to taps.
    if (s.autoDraw && j != kAuto) continue;
    pressButton(j);
  }
}

// Chooses a ball by giving it a height to fall to; the movement itself is update()'s work. An
// index out of range or a landed ball is ignored, so keys may name balls this draw does not have.
void LuckyDrawScreen::pickBall(int index) {
  if (index < 0 || index >= static_cast<int>(balls.size())) return;
  DrawBall& ball = balls[static_cast<std::size_t>(index)];
  if (ball.landed) return;
  playSound(0, 0.3f);
  const Char& player = Char::player();
  const int64_t money = kind != 0 ? player.totalGems() : player.gold;
  // Money matters only once the landed balls have used up the tickets. With 3 tickets and a price
  // of 100, the third ball needs no money after two have landed, the fourth needs 100, and after
  // five have landed the sixth needs 300.
  if (ticketBalls() >= tickets && money < price + totalPrice) {
    GameScreen::addInfoLine(std::string("Bạn không đủ") + " " + (kind != 0 ? "ngọc" : "vàng"));
    return;
  }
  ball.targetY = dropY + Util::randomRange(-3, 3);
}

// Has two uses: before the spin it starts it, provided a ball has landed, and once the result box
// has come to rest it asks the server for another draw. In between the box is still at -40 or on
// its way down, so a press does nothing.
void LuckyDrawScreen::spin() {
  if (drawState == kCircling || drawState == kPicking) {
    if (landedBalls() == 0) return;
    drawState = kSpinning;
    playSound(23, 0.2f);
    const auto& animations = GameData::state().skillPaints;
    // The animation is optional: a table that is too short or an empty entry is passed over, and
    // the draw still goes on.
    if (kSpinAnimation < static_cast<int>(animations.size()) && animations[kSpinAnimation])
      Char::player().startSkillPaint(animations[kSpinAnimation], false);
    requestAfter = now() + Util::randomRange(2000, 3000);
    return;
  }
  if (boxY == halfHeight() / 3) Requests::instance().spinLuckyWheel(kind, 0);
}

void LuckyDrawScreen::pressButton(int button) {
  State& s = state();
  AutomationHooks& automation = AutomationHooks::get();
  constexpr auto kWheel = AutomationHooks::Switch::kWheel;
  if (button == kAuto) {
    if (automation.isOn(kWheel)) return;
    focusButton = kAuto;
    // Switching off does not cut the sequence short. runAuto() notices it at its next kBegin or
    // after its next spin, so choices already under way are finished first.
    s.autoDraw = !s.autoDraw;
    if (s.autoDraw)
      startAuto();
    else
      s.autoStop = true;
    return;
  }
  focusButton = button;
  if (button == kSpin) {
    spin();
    return;
  }
  // Leaving also ends both kinds of automation, the screen's own and the wheel switch, before the
  // world screen takes over.
  if (s.autoDraw) focusButton = -1;
  s.autoDraw = false;
  s.autoStop = false;
  if (automation.isOn(kWheel)) {
    GameScreen::addInfoLine(kAutoOffText);
    automation.toggle(kWheel);
  }
  backToWorld();
}

void LuckyDrawScreen::backToWorld() {
  GameScreen::state().luckyDrawShown = false;
  if (Screen* world = worldScreen(); world && world != this) world->switchTo();
}

void LuckyDrawScreen::startAuto() {
  autoStep_ = AutoStep::kBegin;
  autoWakeAt_ = 0;
  autoStart_ = 0;
  autoIndex_ = 0;
  autoOnce_ = false;
}

void LuckyDrawScreen::stopAuto() { autoStep_ = AutoStep::kIdle; }

// The steps of the automatic drawing, each with the wait that follows it. A step that waits
// for nothing goes on in the same update, but a frame runs a bounded number of them: while the
// server's next draw is awaited the sequence only polls once per frame.
void LuckyDrawScreen::runAuto(int64_t t) {
  State& s = state();
  for (int budget = 16; budget > 0 && autoStep_ != AutoStep::kIdle && t >= autoWakeAt_; --budget) {
    int64_t wait = 0;
    switch (autoStep_) {
      case AutoStep::kBegin:
        // Checked at the start of every round, so the sequence ends by itself when it is switched
        // off or another screen is in front.
        if (!s.autoDraw || Canvas::instance().currentScreen != this) {
          stopAuto();
          return;
        }
        focusButton = kAuto;
        autoIndex_ = autoStart_;
        autoStep_ = AutoStep::kPick;
        break;
      case AutoStep::kPick: {
        const int end = std::max(autoStart_, kAutoBalls);
        // Chooses one ball every 300 ms. A result already on show means the next draw has not been
        // opened yet, so the sequence goes round through kOnce without choosing.
        if (autoIndex_ < end && drawState != kResultShown) {
          pickBall(autoIndex_++);
          wait = 300;
        } else if (autoIndex_ >= end) {
          autoStep_ = AutoStep::kSpin;
          wait = 800;
        } else {
          autoStep_ = AutoStep::kOnce;
        }
        break;
      }
      case AutoStep::kSpin:
        spin();
        autoStep_ = AutoStep::kAfterSpin;
        wait = 4000;
        break;
      case AutoStep::kAfterSpin:
        if (s.autoStop) {
          s.autoDraw = s.autoStop = false;
          focusButton = -1;
          stopAuto();
          return;
        }
        // Without a result yet, the index is put past the last ball, so the next round skips
        // choosing and goes straight to another spin(). With the result shown, it asks for a new
        // draw and starts again from ball 0.
        autoIndex_ = kAutoBalls;
        if (drawState == kResultShown) {
          spin();
          autoIndex_ = 0;
        }
        autoStep_ = AutoStep::kOnce;
        wait = 1000;
        break;
      case AutoStep::kOnce:
        // Repeats the request a second later if the result is still showing, for instance because
        // the box had not come to rest at the first try. autoOnce_ allows this once per
        // startAuto().
        if (drawState == kResultShown && autoIndex_ == 0 && !autoOnce_) {
          spin();
          autoOnce_ = true;
          autoStart_ = 0;
        } else {
          autoStart_ = autoIndex_;
        }
        autoStep_ = AutoStep::kBegin;
        break;
      case AutoStep::kIdle:
        return;
    }
    // A step without a wait sets the wake time to t itself, so the loop condition still holds and
    // the next step runs in this update.
    autoWakeAt_ = t + wait;
    if (wait > 0) return;
  }
}

void LuckyDrawScreen::paint(DrawContext& g) {
  Canvas& canvas = Canvas::instance();
  if (Screen* world = worldScreen(); world && world != this) world->paint(g);
  try {
    const State& s = state();
    const Camera& camera = Camera::instance();
    const int objectsOffset = canvasView::groundOffset();
    g.translate(-camera.cameraX, -camera.cameraY);
    g.translate(0, objectsOffset);
    const ImagePtr& shadow = TileMap::state().shadowImage;
    for (const DrawBall& b : balls)
      if (b.visible && b.y > b.targetY - 20) g.drawImage(shadow, b.x, b.targetY + 7, 3);
    for (const DrawBall& b : balls)
      if (b.visible) ImageStore::drawImageById(g, b.icon, b.x, b.y, 0, 3);
    const Char& player = Char::player();
    if (sparkle) {
      const FrameImage& small = s.smallSparkle;
      const FrameImage& big = s.bigSparkle;
      const int fw = small.frameWidth;
      // Enough copies to reach across the screen to the player's left, each overlapping the last
      // by one pixel. A width of 320 with frames of 30 gives 11; a frame width of 0 gives none and
      // avoids dividing by zero.
      const int n = fw > 0 ? canvasView::screenWidth() / fw + 1 : 0;
      for (int k = 0; k < n; ++k)
        small.paintFrame(sparkleFrame, player.x - fw - 28 - (fw - 1) * k,
                         player.y - small.frameHeight / 2 - 10, 0, 0, g);
      big.paintFrame(sparkleFrame, player.x - big.frameWidth - 15,
                     player.y - big.frameHeight / 2 - 12, 0, 0, g);
    }
    // Ends the part drawn in world coordinates; the bars, buttons and result box below are placed
    // in screen coordinates.
    canvas.resetClip(g);

    const int w = canvasView::screenWidth();
    g.setColor(0xCE5E0C);
    g.fillRect(w - 240, 0, 240, 15);
    g.drawImage(s.moneyImage, w - 229, 8, 3);
    g.drawImage(s.diamondImage, w - 150, 7, 3);
    g.drawImage(s.lockedDiamondImage, w - 90, 8, 3);
    g.drawImage(s.ticketImage, w - 40, 8, 3);
    const TextFont& money = TextFont::font(13);
    const TextFont& shade = TextFont::font(14);
    money.drawStringShadow(g, player.goldText, w - 216, 2, TextFont::LEFT, shade);
    money.drawStringShadow(g, player.gemText, w - 140, 2, TextFont::LEFT, shade);
    money.drawStringShadow(g, player.rubyText, w - 80, 2, TextFont::LEFT, shade);
    money.drawStringShadow(g, std::to_string(tickets), w - 30, 2, TextFont::LEFT, shade);

    // This and the comparisons below rely on the draw states being declared in the order a draw
    // passes through them. The cost line goes once the result appears.
    if (drawState <= kRevealing) {
      g.setColor(0xB49F84);
      g.fillRect(w - 140, 15, 140, 15);
      if (kind != 0) {
        g.drawImage(s.lockedDiamondImage, w - 119, 22, 3);
        g.drawImage(s.diamondImage, w - 122, 22, 3);
      } else {
        g.drawImage(s.moneyImage, w - 119, 23, 3);
      }
      const TextFont& cost = TextFont::font(15);
      cost.drawStringShadow(g, " -" + std::to_string(totalPrice), w - 110, 17, TextFont::LEFT,
                            shade);
      g.drawImage(s.ticketImage, w - 60, 22, 3);
      cost.drawStringShadow(g, " -" + std::to_string(ticketBalls()), w - 50, 17, TextFont::LEFT,
                            shade);
    }

    const GameScreen::State& world = GameScreen::state();
    const auto button = [&](int j, bool lit) {
      const int bx = s.buttonX[static_cast<std::size_t>(j)];
      g.drawImage(world.images.skillSlot, bx, s.buttonY, 0);
      if (lit) g.drawImage(world.images.skillSlot2, bx, s.buttonY, 0);
    };
    const int spinX = s.buttonX[kSpin];
    button(kSpin, focusButton == kSpin);
    if (drawState <= kSpinning)
      ImageStore::drawImageById(g, kSpinIcon, spinX + 14, s.buttonY + 14, 0, 3);
    else
      g.drawImage(s.againIcon, spinX + 4, s.buttonY + 4, 0);
    button(kExit, focusButton == kExit);
    g.drawImage(s.exitIcon, s.buttonX[kExit] + 4, s.buttonY + 4, 0);

    if (drawState >= kResult) {
      if (canvas.uiPaint) canvas.uiPaint->paintSmallBox(boxX, boxY, boxW, boxH, g);
      const int count = static_cast<int>(results.size());
      // Centres the row of icons, 30 pixels each: five on a width of 320 start at 90 and end with
      // the one at 210.
      const int firstX = w / 2 + 5 - 30 * count / 2;
      for (int k = 0; k < count; ++k)
        ImageStore::drawImageById(g, results[static_cast<std::size_t>(k)], firstX + 30 * k,
                                  boxY + 10, 0, 0);
    }

    if (!AutomationHooks::get().isOn(AutomationHooks::Switch::kWheel)) {
      const int ax = s.buttonX[kAuto];
      g.drawImage(s.autoDraw ? world.images.skillSlot2 : world.images.skillSlot, ax, s.buttonY, 0);
      ImageStore::drawImageById(g, kAutoIcon, ax + 14, s.buttonY + 14, 0, 3);
    }
  } catch (const std::exception&) {
    // A failed drawing ends this frame's drawing; the screen stays.
  }
}

}  // namespace game
