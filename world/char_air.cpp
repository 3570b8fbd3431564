// The airborne states of a character (Jump, Fall, Fly, Glide, Hop), the hover before a fall and
// the flying mount that fetches a character high above the ground.
#include <algorithm>
#include <cstdlib>

#include "core/draw_context.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/char_motion.h"
#include "world/effects/effect_anim.h"
#include "world/game_sound.h"
#include "world/map/camera.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

using namespace motion;

namespace {

// After the move of a jump or a fall: a wall stops the character at its face.
void airWallTest(Char& c) {
  // Probes just the side the character faces, one pixel above its feet. The character is pulled
  // back so that its edge meets the wall face, unless its centre is already more than 12 pixels
  // past the snapped column; then position and speed stay as they are.
  const int w = c.collisionHalfWidth;
  if (c.direction == 1) {
    if (has(c.x + w, c.y - 1, TileMap::TILE_WALL_LEFT_FACE) && snap(c.x + w) + 12 >= c.x) {
      c.x = snap(c.x + w) - w;
      c.vx = 0;
    }
  } else if (has(c.x - w, c.y - 1, TileMap::TILE_WALL_RIGHT_FACE) && c.x >= snap(c.x - w) + 12) {
    c.x = snap(c.x - w + T) + w;
    c.vx = 0;
  }
}

// Another character's next step never passes its point or moves away from it.
void overshootClamp(Char& c) {
  if (c.isPlayer || !c.currentMove) return;
  // Both callers have already added vx to x, so this limits the step of the next tick. With x =
  // 100 and the move at 110, a vx of 14 or of -3 becomes 10, while 6 stays; at the point itself vx
  // becomes 0.
  const int d = c.currentMove->x - c.x;
  if (d == 0 || (d < 0 && (c.vx < d || c.vx > 0)) || (d > 0 && (c.vx > d || c.vx < 0))) c.vx = d;
}

void landingPair(Char& c) {
  World::instance().events().startDust(-1, c.x + 8, c.y);
  World::instance().events().startDust(1, c.x - 8, c.y);
  c.footEffect(1);
}

void endRecovery(Char& c) {
  // jumpStep and hopStep call this on each step; the early return keeps the sound and the request
  // to one per recovery.
  if (!c.isRecovering) return;
  c.isRecovering = false;
  GameSound::instance().playRecover();
  Requests::instance().skillChargeEvent(3);
}

void toWait(Char& c) {
  c.status = Char::kWait;
  c.vx = c.vy = c.stateTick = c.destX = c.destY = 0;
}

}  // namespace

bool Char::enterMapExit() {
  if (!isPlayer || state().moveLocked || !touchesMapExit()) return false;
  // The move goes out before the exit request. Setting moveLocked below makes later calls return
  // false, so the request is not repeated on the following steps while the lock holds.
  sendCharMove();
  if (TileMap::isSpecialExitMap(TileMap::state().mapId)) {
    Requests::instance().requestChangeMap();
  } else {
    Requests::instance().enterWaypoint();
  }
  state().moveLocked = true;
  state().inputLocked = true;
  World::instance().events().clearKeysHeld();
  World::instance().events().clearKeysPressed();
  World::instance().events().showWaitNotice();
  return true;
}

// One tick of the rise. The character moves by the current vy, which then grows by 1 up to 0: a vy
// of -3 lifts it 3, 2 and 1 pixels, 6 in all. At 0 the player goes on to fly and another character
// waits.
void Char::jumpStep() {
  mountCheck();
  stillTicks = 0;
  freezeHit = false;
  endRecovery(*this);
  footEffect(3);
  x += vx;
  const int ny = y + vy;
  y = std::max(ny, 0);
  // Reaching the top of the map counts as the end of the rise, whatever speed is left.
  vy = ny < 0 ? 0 : std::min(vy + 1, 0);
  overshootClamp(*this);
  airWallTest(*this);
  if (vy == 0) {
    if (isPlayer) {
      startFly();
    } else {
      toWait(*this);
    }
  }
  if (enterMapExit()) return;
  // Tested after the end of the rise, so a blocked head overrides the state chosen above and
  // forces a fall. hoverTicks is cleared because fallStep would otherwise hover under the ceiling
  // before dropping.
  if (has(x, y - bodyHeight + 24, TileMap::TILE_HEAD_BLOCK)) {
    destX = 0;
    status = kFall;
    vy = 1;
    stateTick = 0;
    hoverTicks = 0;
    y = snap(y + 25);
    World::instance().events().clearKeysHeld();
  }
  frame = 7;
  // Smaller y is higher: another character that has risen above its move's point stops jumping
  // there.
  if (!isPlayer && currentMove && y < currentMove->y) toWait(*this);
}

void Char::fallStep() {
  if (holdingTarget) return;
  stillTicks = 0;
  // The bottom of the map is ground, whatever its tiles say.
  if (y + 4 >= heightPx()) {
    status = kStand;
    if (isPlayer) GameSound::instance().playLand();
    vx = vy = 0;
    destY = 0;
    y = std::min(y, heightPx() - 1);
    return;
  }
  // Catches a character resting exactly on a tile edge, before hover or speed can move it. Ground
  // met between edges is handled by the probe further down.
  if (y % T == 0 && ground(x, y)) {
    hoverTicks = 0;
    if (isPlayer) {
      if (x != lastSentX || y != lastSentY) sendCharMove();
      stateTick = destX = vx = vy = destY = 0;
      status = kStand;
      return;
    }
    stateTick = destX = vx = vy = 0;
    frame = 0;
    destY = 0;
    status = kWait;
    landingPair(*this);
  }
  // Hovering replaces the fall for this tick and leaves vx and vy alone. In ten ticks the
  // character goes down 4 pixels and up 6, so the 40 ticks set by hoverCheck end 8 pixels higher.
  if (hoverTicks > 0) {
    const int h = --hoverTicks;
    y += h % 10 > 5 ? 1 : -1;
    return;
  }
  frame = vy < -4 ? 7 : 12;
  x += vx;
  overshootClamp(*this);
  // The fall gains 1 per tick up to 8, and a greater speed drops to 8 at once. While skillPaint is
  // set the speed still builds up but y holds.
  vy = vy >= 7 ? 8 : vy + 1;
  if (!skillPaint) y += vy;
  airWallTest(*this);
  // Ground counts only once vy exceeds 3: a fall from rest can land on its fourth tick, after 1 +
  // 2 + 3 + 4 = 10 pixels. A nonzero flyStartY also rejects ground above that height.
  if (vy > 3 && ground(x, y + 3) && (flyStartY == 0 || snap(y + 3) >= flyStartY)) {
    if (isPlayer) {
      flyStartY = 0;
      vx = vy = stateTick = destX = 0;
      y = snap(y + 3);
      status = kStand;
      GameSound::instance().playLand();
      destY = 0;
      landingPair(*this);
      // Sent after the snap to the ground, so the comparison with the last sent position uses the
      // final landing point.
      if (x != lastSentX || y != lastSentY) sendCharMove();
    } else {
      toWait(*this);
      y = snap(y + 3);
      frame = 0;
      landingPair(*this);
    }
    return;
  }
  frame = 12;
  if (isPlayer) return;
  if (ground(x, y + 1)) frame = 0;
  if (currentMove && currentMove->y < y) {
    vx = vy = stateTick = destX = 0;
    status = kWait;
    destY = 0;
  }
}

void Char::flyStep() {
  // m scales both the minimum speed and the distance moved. A slow character gets vx 2 and moves 2
  // pixels per step, but with m = 2 it gets vx 4 and moves 8.
  const int m = !isPlayer && transform == 1 ? 2 : 1;
  mountCheck();
  // Ends the flight at the top of the map or under a blocking tile. Raising y to at least
  // bodyHeight keeps the figure below the map's top edge, and the move is dropped because it leads
  // through the obstacle.
  if (y < 0 || has(x, y - bodyHeight + 24, TileMap::TILE_HEAD_BLOCK)) {
    if (y < bodyHeight) y = bodyHeight;
    vx = 0;
    destX = 0;
    frame = 7;
    status = kFall;
    currentMove.reset();
    return;
  }
  if (++stateTick > 8) {
    stateTick = 0;
    if (!isPlayer) vx = vy = 0;
  }
  frame = 8;
  if (isPlayer && std::abs(vx) <= 4) {
    if (currentMove) {
      const int dy = std::abs(y - currentMove->y);
      const int dx = std::abs(x - currentMove->x);
      // Frame 8 is for mostly level flight: 3 down and 40 across gives 30 < 40, and 40 down with
      // 60 across passes the second test. 40 down with 30 across gives frame 7.
      frame = dy * 10 < dx || (dy > 32 && dx > 48 && dy < dx) ? 8 : 7;
    } else {
      vy = std::clamp(vy, 0, 16);
      frame = 7;
    }
  }
  if (!isPlayer) {
    if (std::abs(vx) <= 1) vx = 2 * m * direction;
    if (vy != 0) frame = 7;
    // destX serves as a counter here: another character drifting at speed 2 or less falls on the
    // 33rd such step, counting from 0.
    if (std::abs(vx) <= 2 && ++destX > 32) {
      status = kFall;
      vx = vy = 0;
    }
  }
  const int w = collisionHalfWidth;
  bool wall = false;
  if (direction == 1 && has(x + w, y - 1, TileMap::TILE_WALL_LEFT_FACE)) {
    vx = 0;
    x = snap(x + w) - w;
    wall = true;
  } else if (direction == -1 && has(x - w - 1, y - 1, TileMap::TILE_WALL_RIGHT_FACE)) {
    vx = 0;
    x = snap(x - w - 1) + T + w;
    wall = true;
  }
  if (wall && vy == 0) currentMove.reset();
  const int oldY = y;
  x += vx * m;
  y += vy * m;
  // Level flight without the mount sways the figure through bobOffset, ten steps one way and ten
  // back. The offset is added when painting, so y and the collision tests are unaffected.
  if (!mountCarrying && y == oldY) {
    ++stillTicks;
    bobOffset += bobUp ? -1 : 1;
    if (bobTick++ == 9) {
      bobTick = 0;
      bobUp = !bobUp;
    }
    if (stillTicks > 20) {
      hoverTicks = 10;
      if (every(3)) {
        EffectAnim::placeAt(111, direction == 1 ? x + 27 - 44 : x + 27, y + bobOffset + 13, 1,
                            direction == 1 ? DrawContext::TRANS_NONE : DrawContext::TRANS_MIRROR);
      }
    }
  }
  if (!isPlayer) return;
  if (vx >= 1) {
    --vx;
  } else if (vx < 0) {
    ++vx;
  }
  if (vx == 0 && vy == 0) {
    status = kFall;
    hoverCheck();
    sendCharMove();
  }
  if (ground(x, y + 20) || ground(x, y + 40)) {
    // vy must be read before the next lines clear it: only level flight near the ground cancels
    // the hover. Clearing flyStartY lets fallStep land at any height.
    if (vy == 0) hoverTicks = 0;
    flyStartY = 0;
    vx = vy = stateTick = destX = 0;
    status = kFall;
    footEffect(3);
  }
  // In flight a move is sent only after more than 96 pixels sideways or at least 25 vertically,
  // which limits the number of messages.
  if (std::abs(x - lastSentX) > 96 || std::abs(y - lastSentY) >= 25) sendCharMove();
}

void Char::hoverCheck() {
  const int bottom = TileMap::state().heightInTiles * T - T;
  // Looks at seven points, one tile apart, starting at the feet. Ground or the map's bottom at one
  // of them means no hover.
  for (int i = 0; i < 7; ++i) {
    const int py = y + i * T;
    if (ground(x, py) || py > bottom) return;
  }
  hoverTicks = 40;
}

void Char::glideStep() {
  ++stateTick;
  stillTicks = 0;
  const int w = collisionHalfWidth;
  const int h = collisionProbeHeight;
  if ((direction == 1 && has(x + w, y - h, TileMap::TILE_WALL_LEFT_FACE)) ||
      (direction == -1 && has(x - w, y - h, TileMap::TILE_WALL_RIGHT_FACE))) {
    vx = 0;
  }
  if (y > bodyHeight && has(x, y - bodyHeight + 24, TileMap::TILE_HEAD_BLOCK)) {
    if (ground(x, y)) {
      y = snap(y);
    } else {
      status = kFall;
      destX = 0;
      vy = 1;
      stateTick = 0;
    }
  }
  x += vx;
  y += vy;
  if (y < 0) {
    y = 0;
    vy = 0;
  }
  if (vy < 0) {
    // Skips 0 on the way from rising to sinking, since a vy of 0 with no ground below is taken as
    // the end of the glide further down.
    vy = vy == -1 ? 1 : vy + 1;
  } else if (vy > 0) {
    if (vy > 19) {
      vy = 3;
    } else if (stateTick % 5 == 0) {
      vy = std::min(vy + 1, 3);
    }
    if (ground(x, y + 3) && snap(y + 3) >= y) {
      vx = vy = 0;
      y = snap(y + 3);
    }
  }
  if (vy == 0 && !ground(x, y)) {
    status = kFall;
    // The fall starts with half the speed, rounded down, and the slowdown below takes 1 more: a
    // speed of 7 leaves 2 pixels per tick.
    vx = direction * (speed / 2);
    stateTick = 0;
    destX = 0;
  }
  if (vx > 0) {
    --vx;
  } else if (vx < 0) {
    ++vx;
  }
  // Nothing below: the fall ends it at the bottom of the map.
  if (status == kGlide && y + 4 >= heightPx()) {
    status = kFall;
    vy = 0;
  }
}

void Char::hopStep() {
  freezeHit = false;
  endRecovery(*this);
  const int h = hopSpeed;
  // vx is a magnitude here and direction gives its sign. From a hopSpeed of -4 the hop rises 4, 3,
  // 2 and 1 pixels with frames 8 to 11, then waits.
  x += vx * direction;
  y += h;
  hopSpeed = h + 1;
  frame = stateTick != 0 ? 23 : 7;
  if (h >= -4 && h <= -2) frame = 8 + (h + 4);
  if (h == -1) {
    frame = 11;
    destY = 0;
    status = kWait;
    // Turns the next queued move into a fall, so the character comes down from the height of the
    // hop.
    if (!moveQueue.empty()) moveQueue.front().state = kFall;
    vy = 1;
    stateTick = 0;
  }
  // Nothing bounds a hop from below: it ends at the bottom of the map.
  if (y + 4 >= heightPx()) {
    y = std::min(y, heightPx() - 1);
    status = kWait;
    hopSpeed = 0;
  }
}

// --- The flying mount -----------------------------------------------------------------------

void Char::mountCheck() {
  if (isPlayer) {
    hasMount = findMount();
    if (TileMap::isDuelMap(TileMap::state().mapId)) hasMount = false;
  }
  if (!hasMount) return;
  const int a = groundY - y;
  if (a <= 20) mountAnchorX = x;
  // Travel is measured from the last x near the ground and must reach 70 before the mount is
  // called. Once it passes 99 it is no longer measured, so flying back does not undo it; mountStep
  // resets it on landing.
  if (mountTravel <= 99) {
    mountTravel = std::abs(mountAnchorX - x);
    if (mountTravel < 70) return;
  }
  if (a > 30 && !mountArriving && !mountLeaving) {
    callMount(direction, race);
    mountArriving = true;
  }
}

void Char::callMount(int dir, int mountRaceOf) {
  const Camera& cam = Camera::instance();
  mountRace = mountRaceOf;
  mountSpeed = 30;
  // The mount starts outside the view, behind the character. mountTransform also records its
  // heading for mountStep: 0 flies left, 2 flies right.
  if (dir == -1) {
    mountTransform = 0;
    mountX = cam.cameraX + canvasView::screenWidth() + 50;
    mountDx = -19;
  } else {
    mountTransform = 2;
    mountX = cam.cameraX - 100;
    mountDx = -33;
  }
  mountDy = -17;
  mountFrameIndex = 0;
  mountTick = 0;
  mountY = y;
  mountCarrying = false;
  mountLeaving = false;
}

void Char::mountStep() {
  const Camera& cam = Camera::instance();
  if (++mountFrameIndex >= static_cast<int>(mountFrames.size())) mountFrameIndex = 0;
  mountTick = mountTick >= 1000 ? 0 : mountTick + 1;
  if (mountArriving && !mountCarrying) {
    mountY = y;
    // Steps of 30 stop once less than 30 remains, then the mount jumps to the character, so it
    // cannot overshoot. From 100 away it goes to 70, 40, 10 and 0.
    if (mountTransform == 2 && x - mountX >= 30) {
      mountX += mountSpeed;
    } else if (mountTransform == 0 && mountX - x >= 30) {
      mountX -= mountSpeed;
    } else {
      mountX = x;
      mountCarrying = true;
      mountLeaving = false;
    }
    return;
  }
  if (!mountArriving && !mountCarrying && !mountLeaving) {
    mountX = cam.cameraX - 100;
    mountY = cam.cameraY - 100;
    return;
  }
  if (mountLeaving) {
    if (mountTransform == 2) {
      mountX += 20;
      if (mountX >= cam.cameraX + canvasView::screenWidth() + 50) {
        mountArriving = mountCarrying = mountLeaving = false;
      }
    } else {
      mountX -= 20;
      if (mountX <= cam.cameraX - 100) mountArriving = mountCarrying = mountLeaving = false;
    }
    return;
  }
  // Carrying.
  if (groundY - y <= 23) {
    mountArriving = mountCarrying = false;
    mountLeaving = true;
    mountTravel = 0;
  }
  frame = stateTick % 15 > 4 ? 1 : 0;
  levelAuraStep();
  if (direction == -1) {
    mountTransform = 0;
    mountDx = -19;
  } else {
    mountTransform = 2;
    mountDx = mountLarge ? -38 : -31;
  }
  mountDy = skillPaintAlt && skillPaint && currentSkillFrames() ? -15 : -17;
  mountX = x;
  mountY = y;
}

}  // namespace game
