#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/effects/effect_data.h"

namespace game {

class Char;
class DrawContext;

// One running effect: which data it plays, where, on which paint layer, how often and in
// which mode, and the character it may belong to. Free-standing effects live in the effect
// list; a character's own effects live in the character's list.
class Effect {
 public:
  // Play modes.
  static constexpr int MODE_RANGE_UNTIL_NEAR = 0;
  static constexpr int MODE_PLAY = 1;
  static constexpr int MODE_RANDOM_FLIP = 2;
  static constexpr int MODE_PLAY_HIDE_END = 3;
  static constexpr int MODE_FOLLOW = 4;
  static constexpr int MODE_FOLLOW_FACING = 5;

  // Effects 42 to 46 play fixed sequences over the data of effect 106.
  static constexpr int kFixedFirst = 42;
  static constexpr int kFixedLast = 46;
  static constexpr int kFixedDataId = 106;
  // The data cache is trimmed by five once it holds this many, except on kUntrimmedMap.
  static constexpr std::size_t kCacheTrimAt = 11;
  static constexpr int kUntrimmedMap = 130;
  // Position-made effects remember this many data ids before the oldest data is dropped.
  static constexpr std::size_t kRecentIdLimit = 20;
  // An effect whose data has not come this long after its first step ends: the server may
  // never answer, or the cache may have dropped the data it waited for.
  static constexpr std::int64_t kDataWaitMillis = 10000;

  // Class-wide, per tab.
  struct State {
    // The data made so far (filled, or waiting for the server), oldest first.
    std::vector<std::shared_ptr<EffectData>> dataCache;
    // Ids of the data loaded by position-made effects, oldest first.
    std::vector<int> recentIds;
  };
  static State& state();

  // An effect on a character, drawn at its offset (mode 5 for effect 78, else 4).
  Effect(int id, const std::shared_ptr<Char>& owner, int layer, int loops, int period,
         bool alwaysShown, int offsetX, int offsetY);
  Effect(int id, const std::shared_ptr<Char>& owner, int layer, int loops, int period,
         bool alwaysShown);
  // A free-standing effect at a map point (mode 5 for effect 78, else 1).
  Effect(int id, int x, int y, int layer, int loops, int period);

  static std::shared_ptr<EffectData> findData(int id);
  static void addData(std::shared_ptr<EffectData> data);
  static void removeData(int id);

  // One step of the play. A failure (no owner where one is needed, a bad sequence) removes the
  // effect from the effect list.
  void update();
  // The current frame at the effect's point plus its offset; draws nothing on any failure.
  void paint(DrawContext& g) const;
  // The current frame at (baseX + x, baseY + y).
  void paintAt(DrawContext& g, int baseX, int baseY) const;

  int id = 0;
  int mode = MODE_PLAY;
  int loopFrom = -1;
  int loopTo = -1;
  bool released = false;
  std::weak_ptr<Char> owner;
  int seqIndex = 0;
  int frame = 0;
  int x = 0;
  int y = 0;
  int loops = 0;
  int period = 0;
  int periodCount = 0;
  bool visible = true;
  int layer = 0;
  bool alwaysShown = false;
  int dir = 0;
  std::int64_t expiresAt = 0;
  bool started = false;
  EffectData::Sequence sequence;
  int offsetX = 0;
  int offsetY = 0;
  // When the effect first stepped without its data; -1 while it has it.
  std::int64_t dataWaitStart = -1;

 private:
  // Takes the effect out of the effect list and its owner's list.
  void end();
  // Makes the data of the id when the cache has none: from the packaged file, else asked of
  // the server. True when it made it.
  bool ensureData();
  void step();
  void stepFixedSequence();
  // The steps of step: the sequence's next index by the mode; what the end of a play does.
  void advanceByMode(int n);
  void finishPlay();
  void drawFrame(DrawContext& g, int px, int py) const;
  Char& ownerOrFail() const;
};

}  // namespace game
