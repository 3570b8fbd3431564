#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "world/monsters/stand_point_monster.h"

namespace game {

// The kind of every monster record with the big flag: it draws its template's data, with
// frame sequences, hit frames and hit animations from the world's frame table, and acts on
// the server's commands: up to ten attacks, moves and jumps, standing still, halting.
class LargeMonster : public StandPointMonster {
 public:
  // Entries of the frame table.
  static constexpr std::size_t kIdleRow = 0;
  static constexpr std::size_t kWalkRow = 1;
  static constexpr std::size_t kDyingRow = 13;
  static constexpr std::size_t kHitFrameRow = 15;
  static constexpr std::size_t kHitAnimationRow = 16;
  static constexpr std::size_t kRows = 17;
  // A move farther than this from the stand point is a jump.
  static constexpr int kJumpDistance = 100;
  // How far the body is drawn ahead of the wall and the slope.
  static constexpr int kBodyReach = 33;

  // x and y are the record's 16-bit values; the last argument is not used.
  LargeMonster(int32_t id, int16_t x, int16_t y, int32_t templateId, int64_t hp, int64_t maxHp,
               int32_t unused);

  void update() override;
  void paint(DrawContext& g) override;

  // Attack 1 to 10 in the direction given; the frame index carries on.
  void attack(const std::vector<std::shared_ptr<Char>>& attackTargets,
              const std::vector<int32_t>& damages, int kind, int8_t direction);
  // y -1 walks to x; a point more than 100 pixels from the stand point is jumped to (the
  // stand point stays); a nearer one becomes the stand point to walk to.
  void moveTo(int16_t px, int16_t py);
  void standStill();
  void halt();

  std::optional<std::vector<std::vector<int>>> frameTable;
  int32_t groundX = 0;
  int32_t groundY = 0;
  int32_t lastPaintY = -1;
  int32_t kindTrailStep = 0;

 private:
  void loadFrameTable();
  void updateGround();
  void attackStep();
  void walkStep();
  // The frame table's row, empty when the table has no such row.
  const std::vector<int>& row(std::size_t index) const;
  // The row's entry, or none past its end.
  std::optional<int> entry(std::size_t rowIndex, int index) const;
};

}  // namespace game
