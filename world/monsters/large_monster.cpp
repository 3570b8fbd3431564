/*
 * Runs a big monster as a state machine whose frames come from a table looked up by template id.
 * attack, moveTo, standStill and halt only set the status and its data; update then picks the step
 * for that status on each call. Nothing moves until the frame table has been found, which update
 * retries on every call. paint draws the shadow at the ground point that updateGround found, then
 * the figure, and can itself shift x at walls and on height changes.
 */
#include "world/monsters/large_monster.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/draw_context.h"
#include "core/util.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/map/tile_map.h"

namespace game {
namespace {

constexpr int kGroundSearchSteps = 30;

}  // namespace

LargeMonster::LargeMonster(int32_t monsterId, int16_t px, int16_t py, int32_t templ,
                           int64_t hitPoints, int64_t maxHitPoints, int32_t /*unused*/)
    : StandPointMonster(monsterId, px, py, templ, hitPoints, maxHitPoints, true) {
  // The record's ordinary monster, built first on map entry, has seen to the data already.
  if (const auto t = monsterTemplate(); !t || !t->data) requestData();
  status = kStanding;
}

const std::vector<int>& LargeMonster::row(std::size_t index) const {
  // Static, so the reference returned for a missing row stays valid after the call.
  static const std::vector<int> kNone;
  if (!frameTable || index >= frameTable->size()) return kNone;
  return (*frameTable)[index];
}

std::optional<int> LargeMonster::entry(std::size_t rowIndex, int index) const {
  const std::vector<int>& r = row(rowIndex);
  if (index < 0 || static_cast<std::size_t>(index) >= r.size()) return std::nullopt;
  return r[static_cast<std::size_t>(index)];
}

void LargeMonster::loadFrameTable() {
  const auto& table = GameData::state().monsterFrameTable;
  const auto found = table.find(std::to_string(templateId));
  if (found == table.end()) {
    // An unset table makes update look it up again next time, so a table that arrives late is
    // still picked up.
    frameTable.reset();
  } else {
    std::vector<std::vector<int>> rows;
    rows.reserve(found->second.size());
    for (const auto& r : found->second) rows.emplace_back(r.begin(), r.end());
    frameTable = std::move(rows);
  }
  if (const auto t = monsterTemplate(); t && t->data) {
    width = t->data->width;
    height = t->data->height;
  }
}

void LargeMonster::attack(const std::vector<std::shared_ptr<Char>>& attackTargets,
                          const std::vector<int32_t>& damages, int kind, int8_t direction) {
  storeAttack(attackTargets, damages, kind);
  dir = direction;
  easeToStand();
}

void LargeMonster::moveTo(int16_t px, int16_t py) {
  if (py == -1) {
    // Only the x of the stand point changes; walkStep goes on using the standY already set.
    standX = px;
    status = kWalking;
  } else if (Util::distance(x, y, standX, standY) > kJumpDistance) {
    x = px;
    y = py;
    status = kStanding;
  } else {
    standX = px;
    standY = py;
    status = kWalking;
  }
}

void LargeMonster::standStill() { status = kResting; }

void LargeMonster::halt() { status = kGone; }

void LargeMonster::updateGround() {
  groundX = x;
  groundY = y;
  if (TileMap::hasFlags(x, y, TileMap::TILE_GROUND)) return;
  // Looks straight down one tile at a time and, on a hit, moves up to that tile's top edge. If no
  // ground turns up, groundY stays 30 tiles below y.
  for (int i = 0; i < kGroundSearchSteps; ++i) {
    groundY += TileMap::kTileSize;
    if (TileMap::hasFlags(groundX, groundY, TileMap::TILE_GROUND)) {
      groundY -= groundY % TileMap::kTileSize;
      return;
    }
  }
}

void LargeMonster::update() {
  if (!frameTable) {
    if (const auto t = monsterTemplate(); t && t->data) loadFrameTable();
    if (!frameTable) return;
  }
  if (status == kGone) return;
  updateGround();
  switch (status) {
    case kDying: {
      const std::vector<int>& dying = row(kDyingRow);
      if (dying.empty()) break;
      // Stops at the last entry instead of wrapping: a row of five frames ends on index 4 and
      // stays there.
      kindFrameIndex = std::clamp(kindFrameIndex + 1, 0, static_cast<int>(dying.size()) - 1);
      kindFrame = dying[static_cast<std::size_t>(kindFrameIndex)];
      easeToStand();
      break;
    }
    case kStanding:
      idleStep(row(kIdleRow));
      break;
    case kAttacking:
      attackStep();
      break;
    case kWalking:
      walkStep();
      break;
    case kFalling:
      updateFalling();
      break;
    case kInjured:
      Monster::update();
      break;
    default:
      break;
  }
}

void LargeMonster::attackStep() {
  // Before the server's first attack (an ordinary attack order) there is nothing to play.
  if (attackKind < 1) return;
  // Rows 0 and 1 are idle and walk, so attack 1 plays row 2 and attack 10 row 11. The hit rows
  // have one entry per attack and are therefore read at attackKind - 1.
  const std::vector<int>& s = row(static_cast<std::size_t>(attackKind) + 1);
  if (s.empty()) return;
  if (static_cast<std::size_t>(kindFrameIndex) + 1 == s.size()) status = kStanding;
  nextKindFrame(s);
  const std::optional<int> hitAt = entry(kHitFrameRow, attackKind - 1);
  // Compared after the frame has advanced, so the damage falls together with the frame shown; an
  // attack without a hit frame deals none here.
  if (!hitAt || kindFrameIndex != *hitAt) return;
  hitAllTargets(entry(kHitAnimationRow, attackKind - 1).value_or(0));
}

void LargeMonster::walkStep() {
  injuredTicks = 0;
  nextKindFrame(row(kWalkRow));
  int speed = 0;
  if (const auto t = monsterTemplate()) speed = t->speed;
  // The step is capped by the distance left, so the monster can't overshoot: from 100 to 107 at
  // speed 5 it reaches 105, then 107. Without a template the speed is 0 and it stays where it is.
  const int step = std::min(std::abs(x - standX), speed);
  x += x < standX ? step : -step;
  y = standY;
  if (x < standX) {
    dir = 1;
  } else if (x > standX) {
    dir = -1;
  }
  if (std::abs(x - standX) <= 1) {
    status = kStanding;
    x = standX;
  }
}

void LargeMonster::paint(DrawContext& g) {
  const auto t = monsterTemplate();
  const EffectData* data = t ? t->data.get() : nullptr;
  if (!data || hidden) return;
  if (isHeldInEffect) {
    paintFigure(g, data, kindFrame, heldX, heldY, 0);
    return;
  }
  if (!TileMap::isUnclippedShadowMap(TileMap::state().mapId)) clipShadow(g, groundX, groundY);
  g.drawImage(bigShadowImage(), groundX, groundY - 5, DrawContext::HCENTER | DrawContext::VCENTER);
  resetWorldClip(g);
  const int offset = canvasView::groundOffset();
  g.translate(0, offset);
  if (useSmallImage) {
    paintFigure(g, data, kindFrame, x, y, 9);
  } else {
    // Takes the first painted height as the starting one, so that the first paint isn't mistaken
    // for a climb or a descent.
    if (lastPaintY == -1) lastPaintY = y;
    if (TileMap::hasFlags(x + kBodyReach, y, TileMap::TILE_WALL_LEFT_FACE)) {
      const int edge = TileMap::snapToTile(x + kBodyReach);
      // Keeps the body's 33 pixels clear of the wall: with the edge at 120, an x of 100 becomes
      // 87. This changes the position itself, so the next update starts from there.
      if (edge != -1 && edge - kBodyReach < x && x < edge) x = edge - kBodyReach;
    }
    if (y < lastPaintY) {
      x += kBodyReach;
      lastPaintY = y;
    } else if (y > lastPaintY) {
      x -= kBodyReach;
      lastPaintY = y;
    }
    paintFigure(g, data, kindFrame, x, y, 9);
  }
  g.translate(0, -offset);
  if (hp >= 1) paintWideHpBar(g, &kindTrailStep);
}

}  // namespace game
