// The ground states of a character, Stand and Run, and the ground steps the other states share:
// springy tiles, foot puffs, the step volume and the aura of a character that stands still.
#include <cstdlib>
#include <memory>

#include "protocol/requests.h"
#include "world/char.h"
#include "world/char_motion.h"
#include "world/effects/effect.h"
#include "world/effects/effect_anim.h"
#include "world/effects/effect_list.h"
#include "world/effects/short_effect.h"
#include "world/game_sound.h"
#include "world/map/camera.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

using namespace motion;

namespace {

// A character other than the player stops where it is and waits for its next point.
void toWait(Char& c) {
  c.status = Char::kWait;
  // standStep counts its idle steps in destY, so the zero here also clears that count.
  c.vx = c.vy = c.stateTick = c.destX = c.destY = 0;
}

}  // namespace

void Char::standStep() {
  stateTick = stateTick >= 30 ? 0 : stateTick + 1;
  vx = vy = 0;
  // Ticks 0 to 4 of each 15 show frame 0 and ticks 5 to 14 show frame 1.
  frame = stateTick % 15 > 4 ? 1 : 0;
  pressSpringyTiles();
  // For other characters destY serves as an idle counter while standing. Starting from 0, the 51st
  // step drops the current move and begins the count again.
  if (!isPlayer && ++destY > 50) {
    destY = 0;
    currentMove.reset();
  }
  levelAuraStep();
  // The pacing character of map 50 walks to and fro past the standing player.
  auto& others = World::instance().characters;
  if (isPlayer && !others.empty() && others.front() &&
      TileMap::isPacingMap(TileMap::state().mapId)) {
    Char& c = *others.front();
    // With the player at x 300 the goal is 345. Once the character is between 335 and 355 the side
    // flips, and the next goal is 255.
    const int a = c.pacingRight ? 45 : -45;
    const bool nextSide = !c.pacingRight;
    if (c.status != kRun) c.queueMoveTo(x + a, y, 0);
    if (std::abs(x + a - c.x) <= 10) c.pacingRight = nextSide;
    if (every(100)) c.showChat("Cắc cùm cum");
  }
}

void Char::runStep() {
  // Another character with transform 1 covers twice its speed per step.
  const int m = !isPlayer && transform == 1 ? 2 : 1;
  const Camera& cam = Camera::instance();
  if (x >= cam.cameraX && x <= cam.cameraX + canvasView::screenWidth()) {
    if (transform != 0) {
      GameSound::instance().playFastOnEighthFrame();
    } else {
      GameSound::instance().playOnEighthFrame(stepVolume());
    }
  }
  // Running restarts the wait for the standing aura in levelAuraStep.
  stillTicks = 0;
  freezeHit = false;
  // The flag is cleared first, so the sound and the request go out once per recovery.
  if (isRecovering) {
    isRecovering = false;
    GameSound::instance().playRecover();
    Requests::instance().skillChargeEvent(3);
  }
  const bool following = !isPlayer && currentMove.has_value();
  // Measured before the move and compared after it, to notice when the point has been passed.
  const int d0 = following ? std::abs(x - currentMove->x) : 0;
  if (++stateTick >= 10) stateTick = 0;
  // Ten ticks give frames 2 to 6, two ticks each.
  frame = stateTick / 2 + 2;
  int step = m * vx;
  // The shift rounds down, so 5 becomes 2 but -5 becomes -3.
  if (has(x, y - 1, TileMap::TILE_WATER_SURFACE)) step >>= 1;
  x += step;
  // Walls, probed at the new x.
  const int h = y - collisionProbeHeight;
  const int w = collisionHalfWidth;
  const bool wall = direction == 1 ? has(x + w, h, TileMap::TILE_WALL_LEFT_FACE)
                                   : has(x - w - 1, h, TileMap::TILE_WALL_RIGHT_FACE);
  if (wall) {
    if (isPlayer) {
      vx = 0;
      // Puts the leading edge back on the near border of the wall tile, so the player does not
      // stay inside it.
      x = direction == 1 ? snap(x + w) - w : snap(x - w - 1) + T + w;
    } else {
      toWait(*this);
    }
  }
  if (isPlayer) {
    // The speed falls by one per step, so a run left alone at 5 covers 5 + 4 + 3 + 2 + 1 = 15
    // pixels on dry ground.
    if (vx >= 1) {
      --vx;
    } else if (vx < 0) {
      ++vx;
    }
    if (vx == 0) {
      if (x != lastSentX) sendCharMove();
      status = kStand;
    }
  }
  // Comes after the stop test, so a player who stops past an edge falls instead of standing in the
  // air.
  if (!ground(x, y)) {
    if (isPlayer) {
      if (x != lastSentX || y != lastSentY) sendCharMove();
      frame = 7;
      hoverTicks = 0;
      status = kFall;
      vx = 3 * direction;
      destX = 0;
    } else {
      toWait(*this);
    }
  }
  // With steps of 8 from 95 towards 100, the gap goes 5, 3, 11. It grows on the second step, so
  // the character waits at 111; it is not pulled back to the point.
  if (following && currentMove && std::abs(x - currentMove->x) > d0) toWait(*this);
  World::instance().events().startDust(direction, x - 8 * direction, y);
  pressSpringyTiles();
  footEffect(2);
  if (every(6)) {
    FootstepPuff::spawn(x - 8 * direction, y + 16, direction == -1 ? 2 : 0, 600, footToggle);
    footToggle = !footToggle;
  }
}

float Char::stepVolume() const {
  if (isPlayer) return 0.1f;
  return std::abs(x - player().x) <= 50 ? 0.1f : 0.05f;
}

// Sinks the bridge tile under the feet and raises the neighbours one tile to each side, which is
// how a tile just left comes up again. The flags are kept in the shared tile map, not in the
// character.
void Char::pressSpringyTiles() {
  if (canvasView::lowGraphics()) return;
  constexpr int kPressed = TileMap::TILE_SUNK;
  if (has(x, y + 1, TileMap::TILE_BRIDGE)) {
    TileMap::setFlagsAtPixel(x, y + 1, kPressed);
    TileMap::setFlagsAtPixel(x, y - 2, kPressed);
  }
  for (const int side : {x - T, x + T}) {
    if (has(side, y + 1, kPressed)) {
      TileMap::clearFlagsAtPixel(side, y + 1, kPressed);
      TileMap::clearFlagsAtPixel(side, y - 2, kPressed);
    }
  }
}

void Char::footEffect(int kind) {
  if (canvasView::lowGraphics()) return;
  struct Puff {
    int id;
    int x;
    int y;
  };
  Puff puff{};
  switch (kind) {
    case 3:  // take-off
      // Nothing is shown once the feet are more than 5 pixels above groundY.
      if (levelIndex < 9 || groundY - y > 5) return;
      puff = {19, x - 5, groundY + 20};
      break;
    case 2:  // running
      if (!hasGlow || (isPlayer && transform == 1) || !every(5)) return;
      puff = {22, x - 5, y + 35};
      break;
    case 1:  // landing
      if (levelIndex < 9) return;
      puff = {19, x - 5, y + 20};
      break;
    default:
      return;
  }
  EffectList::add(std::make_shared<Effect>(puff.id, puff.x, puff.y, 2, 1, -1));
}

void Char::levelAuraStep() {
  const Char::State& s = state();
  // The two tabs obey different settings. In the second one, a character with a negative auraId
  // passes even with the player's own setting off.
  if (Tab::current().isSecond()) {
    if (!((isPlayer && s.isPaintAura) || auraId < 0)) return;
  } else if (!s.isPaintAura2) {
    return;
  }
  if (canvasView::panelShown() || clanMarker || fusing || pendingMove || nameMarkedDollar ||
      nameMarkedHash || transform == 1) {
    return;
  }
  // Counts only the steps that pass the tests above. Dust comes at 40 and 50, and the aura from 51
  // on.
  ++stillTicks;
  if (levelIndex > 13 || levelIndex < 9) return;
  if (!canvasView::lowGraphics() && (stillTicks == 40 || stillTicks == 50)) {
    World::instance().events().startDust(-1, x + 8, y);
    World::instance().events().startDust(1, x - 8, y);
    footEffect(1);
  }
  if (stillTicks < 51) return;
  struct Aura {
    int id;
    int every;
  };
  // By race: the effect always shown, and the one added above level index 12.
  static constexpr Aura kAuras[3][2] = {
      {{114, 25}, {132, 4}}, {{132, 4}, {131, 7}}, {{131, 7}, {114, 25}}};
  // Guards the table index below.
  if (race < 0 || race > 2) return;
  const auto& aura = kAuras[race];
  if (every(aura[0].every)) EffectAnim::attach(aura[0].id, *this, 1);
  // Levels above 13 have already returned, so this is level index 13 alone. Race 0 then gets
  // effect 114 every 25 frames and 132 every 4.
  if (levelIndex > 12 && every(aura[1].every)) {
    EffectAnim::attach(aura[1].id, *this, 1);
  }
}

}  // namespace game
