/*
 * Animates a trip by ship or submarine and tells the server once when the vehicle has gone far
 * enough. startTrip sets the clock and the kind, then switchTo clears the per-trip flags and
 * offers the boost where it applies. From then on update moves the vehicle and the background
 * frame by frame, and paint draws the resulting positions. The unboosted ship follows elapsed
 * seconds, while the submarine and a boosted ship advance by a fixed number of pixels per frame.
 */
#include "ui/screens/transport_screen.h"

#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "world/char.h"
#include "world/world.h"

namespace game {

namespace {

bool isShip(int8_t kind) { return kind == 0; }

}  // namespace

TransportScreen::State& TransportScreen::state() { return Tab::current().get<State>(); }

TransportScreen& TransportScreen::instance() {
  State& s = state();
  if (!s.screen) s.screen = std::make_unique<TransportScreen>();
  return *s.screen;
}

TransportScreen::TransportScreen() {
  const Viewport& view = Canvas::instance().viewport();
  for (int j = 0; j < kPoints; ++j) {
    starX[j] = Util::randomRange(0, view.screenWidth);
    streakX[j] = Util::randomRange(0, view.screenWidth);
    // Rows are fixed and evenly spaced, 12 pixels apart at a height of 240; later only the x
    // positions change.
    starY[j] = streakY[j] = view.screenHeight / 20 * j;
  }
}

void TransportScreen::startTrip(int tripLength, int vehicleKind) {
  elapsedSeconds = 0;
  tripSeconds = static_cast<int16_t>(tripLength);
  lastSecondMark = lastUpdateMark = PlatformServices::nowMillis();
  // Must be set before switchTo, which reads the kind to decide on the boost command.
  kind = static_cast<int8_t>(vehicleKind);
  switchTo();
}

void TransportScreen::switchTo() {
  State& s = state();
  // The flag, not the images, marks the attempt, so an image that failed to load is not tried
  // again on each trip.
  if (!s.imagesLoaded) {
    s.shipImage = Canvas::loadImageX4(kShipPath);
    s.submarineImage = Canvas::loadImageX4(kSubmarinePath);
    s.imagesLoaded = true;
  }
  boosting = false;
  requestSent = false;
  // Only a ship with at least one gem gets the command; otherwise one left from an earlier trip is
  // removed.
  if (Char::player().totalGems() >= 1 && isShip(kind))
    centre = std::make_shared<UiCommand>("Tăng tốc", this, kAskBoost);
  else
    centre.reset();
  vehicleOffset = 0;
  Screen::switchTo();
}

void TransportScreen::update() {
  Canvas& canvas = Canvas::instance();
  const int w = canvas.viewport().screenWidth;
  if (!isShip(kind))
    vehicleOffset += 2;
  else if (!boosting)
    vehicleOffset = tripSeconds == 0 ? 0 : elapsedSeconds * (w / 2) / tripSeconds;

  World::instance().releaseMessages();

  if (isShip(kind)) {
    const int b = vehicleBaseX;
    // Each frame covers about an eighth of the way to w / 2: with w = 320, 0 becomes 20. Integer
    // division ends the approach slightly short, at 153 of 160.
    vehicleBaseX = (b + (b + (b + w / 2) / 2) / 2) / 2;
  } else {
    vehicleBaseX = 0;
  }

  for (int j = 0; j < kPoints; ++j) {
    // Stars drift at half the streaks' speed, which gives depth. At -21 even an 18 pixel wide
    // streak is fully off the left edge, so the jump to the right edge is not seen.
    starX[j] -= speed / 2;
    streakX[j] -= speed;
    if (starX[j] <= -21) starX[j] = w;
    if (streakX[j] <= -21) streakX[j] = w;
  }
  if (canvas.frameCount % 3 == 0) {
    speed += boosting ? 2 : 1;
    const int cap = boosting ? 80 : 25;
    if (speed > cap) speed = cap;
  }

  const int64_t now = PlatformServices::nowMillis();
  lastUpdateMark = now;
  // A frame adds at most one second, however long the gap since the last mark.
  if (now - lastSecondMark > 999) {
    lastSecondMark = now;
    elapsedSeconds = static_cast<int16_t>(elapsedSeconds + 1);
  }
  // The proportional formula above is skipped while boosting, so this adds to the offset already
  // reached: from 64, 42 frames reach 190.
  if (boosting) vehicleOffset += 3;
  // At w = 320 the threshold is 190. The offset keeps growing past it, so requestSent holds the
  // request to one until switchTo clears it.
  if (vehicleOffset >= w / 2 + 30 && !requestSent) {
    requestSent = true;
    Requests::instance().transportNow();
  }
}

void TransportScreen::paint(DrawContext& g) {
  const Viewport& view = Canvas::instance().viewport();
  const int w = view.screenWidth;
  const int h = view.screenHeight;
  const bool ship = isShip(kind);
  g.setColor(ship ? 0x000000 : 0x2EA4FF);
  g.fillRect(0, 0, w, h);
  g.setColor(ship ? 0xE1DEDE : 0xA9FEFF);
  for (int j = 0; j < kPoints; ++j) g.fillRect(starX[j], starY[j], 10, 2);
  const State& s = state();
  const int vehicleX = vehicleBaseX + vehicleOffset;
  if (ship && s.shipImage)
    g.drawRegion(s.shipImage, 0, 0, 72, 95, 7, vehicleX, h / 2, 3);
  else if (!ship && s.submarineImage)
    g.drawRegion(s.submarineImage, 0, 0, 144, 79, 2, vehicleX, h / 2, 3);
  g.setColor(ship ? 0xE3E3E3 : 0x72FDFF);
  // Streaks are drawn after the vehicle and stars before it, so they pass in front and behind.
  for (int j = 0; j < kPoints; ++j) g.fillRect(streakX[j], streakY[j], 18, 3);
  Screen::paint(g);
}

void TransportScreen::perform(int action, const ActionParam& /*param*/) {
  Canvas& canvas = Canvas::instance();
  switch (action) {
    case kAskBoost:
      canvas.showTwoCommands(kBoostQuestion, std::make_shared<UiCommand>("Có", this, kBoost),
                             std::make_shared<UiCommand>("Không", this, kCloseQuestion));
      break;
    case kBoost:
      // Checked again because the gem count may have changed while the question was open.
      if (Char::player().totalGems() < 1) return;
      boosting = true;
      canvas.closeDialog();
      // Without the command the boost is not offered a second time during this trip.
      centre.reset();
      break;
    case kCloseQuestion:
      canvas.closeDialog();
      break;
    default:
      break;
  }
}

}  // namespace game
