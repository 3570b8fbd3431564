// Moving a character to a point: the player's walk, the other characters following the
// points the server reports, the queue of those points, and the glides of Dying and Pulled.
#include <algorithm>
#include <cstdlib>

#include "protocol/requests.h"
#include "world/char.h"
#include "world/char_motion.h"
#include "world/game_sound.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

using namespace motion;

namespace {

void twoDustPuffs(const Char& c) {
  World::instance().events().startDust(-1, c.x + 8, c.y);
  World::instance().events().startDust(1, c.x - 8, c.y);
}

// The player's walk is over: at its point, on the ground below it, or at a wall.
void endWalk(Char& c) {
  // The point is cleared before the arrival command runs, so a command that starts a new walk
  // keeps its point.
  c.currentMove.reset();
  World::instance().fight.walkMarker = false;
  c.runArrivalCommand();
}

// A quarter of the way to (destX, destY) per frame, after a short rise; true on arrival.
bool glideToDestination(Char& c) {
  const int t = c.stateTick++;
  c.x += (c.destX - c.x) / 4;
  if (t <= 6) {
    // Ticks 0 to 6 move y by -9 up to -3, a rise of 42 pixels in all, before the pull towards
    // destY begins.
    c.y += t - 9;
  } else {
    c.y += (c.destY - c.y) / 4;
  }
  c.frame = 23;
  // A quarter of 3 is 0 in whole numbers, so the glide would stall just short of its target. Being
  // this close counts as arrival, and the position is set exactly.
  if (std::abs(c.destX - c.x) <= 3 && std::abs(c.destY - c.y) <= 9) {
    c.x = c.destX;
    c.y = c.destY;
    return true;
  }
  return false;
}

// The direction towards a point dx = x - point.x away; unchanged when straight above or below.
void face(Char& c, int dx) {
  if (dx > 0) c.direction = -1;
  if (dx < 0) c.direction = 1;
}

}  // namespace

bool Char::walkStep() {
  // A target that has left the world's list is let go, even if something else still keeps the
  // object alive.
  if (auto t = targetChar.lock(); t && !World::instance().hasCharacter(t.get())) targetChar.reset();
  if (x < 10) {
    x = 10;
    vx = 0;
  } else if (widthPx() > 0 && x > widthPx() - 10) {
    x = widthPx() - 10;
    vx = 0;
  }
  if (enterMapExit()) return false;
  // Progress is reported after 70 pixels, across and up added together: 40 and 30 are enough.
  // Falling, or being lower than the last report, sends nothing from here.
  if (status != kFall && std::abs(x - lastSentX) + std::abs(y - lastSentY) >= 70 &&
      y <= lastSentY) {
    sendCharMove();
  }
  if (moveBlocked) currentMove.reset();
  if (currentMove) {
    // A copy, because endWalk clears currentMove while the point is still in use.
    const MoveStep m = *currentMove;
    // Within 16 pixels both ways the walk is done. x goes halfway to the point, so 100 and 110
    // give 105, and y takes the point's height.
    if (std::abs(x - m.x) <= 16 && std::abs(y - m.y) <= 16) {
      x = (x + m.x) / 2;
      y = m.y;
      endWalk(*this);
      vx = vy = 0;
      if (ground(x, y)) {
        status = kStand;
      } else {
        startFly();
      }
      sendCharMove();
    } else {
      direction = m.x > x ? 1 : -1;
      const int h = direction == 1 ? collisionHalfWidth : -collisionHalfWidth;
      auto wallAhead = [&] {
        return direction == 1 ? has(x + collisionHalfWidth, y - collisionProbeHeight,
                                    TileMap::TILE_WALL_LEFT_FACE)
                              : has(x - collisionHalfWidth - 1, y - collisionProbeHeight,
                                    TileMap::TILE_WALL_RIGHT_FACE);
      };
      if (ground(x, y)) {
        status = kRun;
        vx = speed * direction;
        vy = 0;
        // The character is right above or below its point. If the point is lower and ground lies
        // in between, the walk ends here; otherwise the character takes off straight up or down
        // from the point's x.
        if (std::abs(x - m.x) <= 10) {
          if (m.y > y && (ground(m.x + h, y) || ground(m.x + h, y + collisionProbeHeight))) {
            currentMove.reset();
            World::instance().fight.walkMarker = false;
            status = kStand;
            vx = vy = 0;
            runArrivalCommand();
          } else {
            GameSound::instance().playFlyStart();
            status = kFly;
            x = m.x;
            vx = 0;
            vy = -5;
          }
        }
        // Comes after the choices above and overrides them: a wall ahead is climbed by flying up
        // while still pushing forward.
        if (wallAhead()) {
          status = kFly;
          vx = speed * direction;
          vy = -5;
        }
      } else {
        // In the air, a point higher up or less than 10 pixels below is reached by flying. The
        // height locks on within 10 pixels, so the flight levels out instead of swinging around
        // it.
        if (m.y < y + 10) {
          status = kFly;
          vy = -5;
          if (std::abs(y - m.y) <= 10) {
            vy = 0;
            y = m.y;
          }
          vx = std::abs(x - m.x) <= 10 ? 0 : speed * direction;
        } else {
          // Speed left from running or flying is dropped so that the fall starts from rest, but a
          // fall already under way keeps its speed.
          if (status == kRun || status == kFly) vy = 0;
          status = kFall;
        }
        // A wall on the way to a lower point ends the walk, and the character drops down beside
        // it.
        if (m.y > y && wallAhead()) {
          vx = vy = 0;
          status = kFall;
          endWalk(*this);
        }
      }
    }
  }
  updateFocus();
  return true;
}

void Char::followStep() {
  updateNameVisible();
  // Other states finish their own movement first; the next point is taken only from waiting or
  // standing.
  if (status != kWait && status != kStand) return;
  if (currentMove) {
    const MoveStep m = *currentMove;
    if (std::abs(m.x - x) <= 16 && std::abs(m.y - y) <= 24) {
      x = m.x;
      y = m.y;
      currentMove.reset();
      if (ground(x, y)) {
        destY = 0;
        status = kStand;
        twoDustPuffs(*this);
      } else {
        status = kFall;
        vy = 0;
        stateTick = 0;
      }
    } else if (!((stateBeforeQueue == kFly || frame == 8) && !moveQueue.empty())) {
      // One step towards the point.
      if (y == m.y) {
        if (x != m.x) {
          x = (x + m.x) / 2;
          frame = frameCount() % 5 + 2;
        }
      } else if (y < m.y) {
        frame = 12;
        x = (x + m.x) / 2;
        vy = std::max(vy, 0);
        y += vy;
        if (ground(x, y)) twoDustPuffs(*this);
        // The fall gains 1 per frame, and once the speed reaches 17 half of the remaining height
        // is covered as well.
        if (++vy >= 17) y = (y + m.y) / 2;
      } else {
        frame = 7;
        x = (x + m.x) / 2;
        y = (y + m.y) / 2;
      }
      return;
    }
  }
  if (moveQueue.empty()) return;
  const MoveStep m = moveQueue.front();
  moveQueue.pop_front();
  currentMove = m;
  const int dx = x - m.x;
  auto approachByFly = [&] {
    status = kFly;
    stateTick = destX = 0;
    // The speed covers the distance in about ten frames: a point 100 to the right gives 10 per
    // frame.
    vx = -dx / 10;
    vy = (m.y - y) / 10;
    face(*this, dx);
  };
  // queueMoveTo sets these kinds: 4 for a lower point, 3 for a higher one, 2 for the same height
  // and 1 for no move. Kinds 2 and 3 need ground close below and otherwise fly.
  switch (m.state) {
    case 4:
      status = kFall;
      face(*this, dx);
      vx = direction * (std::abs(dx) / 9);
      vy = 0;
      break;
    case 3:
      if (ground(x, y + 23)) {
        status = kJump;
        twoDustPuffs(*this);
        face(*this, dx);
        vx = direction * (std::abs(dx) / 10);
        vy = -10;
      } else {
        approachByFly();
      }
      break;
    case 2:
      if (ground(x, y + 12)) {
        status = kRun;
        face(*this, dx);
        vx = direction * speed;
        vy = 0;
      } else {
        approachByFly();
      }
      break;
    default:
      x = m.x;
      y = m.y;
      currentMove.reset();
      break;
  }
}

void Char::queueMoveTo(int tx, int ty, int force) {
  clampToMap(tx, ty);
  // More than 100 pixels across or 300 up or down is too far to walk, so the character jumps
  // there. The old place is kept for ten frames of after-image, and queued points are dropped
  // because they lead from where it no longer is.
  if (force == 1 || std::abs(tx - x) > 100 || std::abs(ty - y) > 300) {
    prevX = x;
    prevY = y;
    afterImageFrames = 10;
    x = tx;
    y = ty;
    moveQueue.clear();
    currentMove.reset();
    destY = 0;
    status = kWait;
    frame = 25;
    return;
  }
  const int dx = tx - x;
  const int dy = ty - y;
  int kind = 2;
  int dir = sign(dx);
  if (dx == 0 && dy == 0) {
    destY = 0;
    kind = 1;
    dir = 0;
  } else if (dy != 0) {
    kind = dy > 0 ? 4 : 3;
  }
  // A flood of points drops the oldest: the character follows the latest ones.
  if (moveQueue.size() >= kMoveQueueLimit) moveQueue.pop_front();
  moveQueue.emplace_back(tx, ty, kind, dir);
  // Several points may arrive while the character waits. Only a real state is remembered, so kWait
  // never replaces the one before it.
  if (status != kWait) stateBeforeQueue = status;
  destY = 0;
  status = kWait;
}

void Char::dyingStep() {
  freezeHit = false;
  // Death cuts a recovery short, and this is reported once because the flag is cleared first.
  if (isRecovering) {
    isRecovering = false;
    GameSound::instance().playRecover();
    Requests::instance().skillChargeEvent(3);
  }
  if (!glideToDestination(*this)) return;
  status = kDead;
  if (isPlayer) {
    World::instance().events().playerDown();
    sendCharMove();
  }
}

void Char::pulledStep() {
  World::instance().events().hideWaitNotice();
  World::instance().events().clearPointer();
  currentMove.reset();
  if (!glideToDestination(*this)) return;
  destY = 0;
  status = kStand;
  // The lock is lifted only on arrival, and the place reached is then reported.
  state().moveLocked = false;
  sendCharMove();
}

void Char::resetPoint(int rx, int ry) {
  World::instance().events().hideWaitNotice();
  currentMove.reset();
  clampToMap(rx, ry);
  // At the same height no glide is needed, so x is set directly and both locks open at once.
  // Otherwise pulledStep glides there over the next frames.
  if (ry == y) {
    x = rx;
    state().moveLocked = false;
    state().inputLocked = false;
    return;
  }
  destY = ry;
  status = kPulled;
  stateTick = 0;
  destX = rx;
  // The point counts as already sent, so the distance test in walkStep measures from it and not
  // from the place left behind.
  lastSentX = rx;
  lastSentY = ry;
}

}  // namespace game
