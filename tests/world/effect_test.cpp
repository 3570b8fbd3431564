#include "world/effects/effect.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "net/data_writer.h"
#include "protocol/commands.h"
#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/effects/effect_list.h"

namespace worldtest {
namespace {

using game::Effect;
using game::EffectData;
using game::EffectList;

// Effect data in the packaged format: regions, frames of parts, the sequence.
struct DataBytes {
  struct Region {
    int id, x, y, w, h;
  };
  struct Part {
    int dx, dy, region;
  };
  std::vector<Region> regions;
  std::vector<std::vector<Part>> frames;
  std::vector<int> sequence;
  bool shortCorners = false;

  net::Bytes bytes() const {
    net::DataWriter w;
    w.writeByte(static_cast<int>(regions.size()));
    for (const Region& r : regions) {
      w.writeByte(r.id);
      if (shortCorners) {
        w.writeShort(r.x);
        w.writeShort(r.y);
      } else {
        w.writeByte(r.x);
        w.writeByte(r.y);
      }
      w.writeByte(r.w);
      w.writeByte(r.h);
    }
    w.writeShort(static_cast<int>(frames.size()));
    for (const auto& f : frames) {
      w.writeByte(static_cast<int>(f.size()));
      for (const Part& p : f) {
        w.writeShort(p.dx);
        w.writeShort(p.dy);
        w.writeByte(p.region);
      }
    }
    w.writeShort(static_cast<int>(sequence.size()));
    for (int v : sequence) w.writeShort(v);
    return w.toArray();
  }
};

const DataBytes kTwoFrames{
    {{0, 0, 0, 10, 8}, {1, 10, 0, 4, 4}},
    {{{-3, -8, 0}, {6, 2, 1}}, {{0, 0, 1}}},
    {0, 1, 1, 0},
};

class EffectTest : public WorldTest {
 protected:
  // Data of an id with a sheet, in the cache, so that effects of the id play at once.
  std::shared_ptr<EffectData> cacheData(int id, std::vector<int16_t> sequence) {
    auto data = std::make_shared<EffectData>();
    data->id = id;
    data->image = game::Image::createOfSize(16, 16);
    data->sequence = std::move(sequence);
    data->regions = {{0, 0, 0, 4, 4}};
    data->frames.assign(16, game::EffectFrame{{0}, {0}, {0}});
    Effect::addData(data);
    return data;
  }
  // The effect-data requests sent since the last look, by effect id.
  std::vector<int> requestedIds() {
    std::vector<int> ids;
    for (const auto& m : sent.take()) {
      if (m.command != static_cast<int>(game::Request::EFFECT_DATA)) continue;
      ids.push_back(static_cast<int16_t>(((m.payload[0] & 0xFF) << 8) | (m.payload[1] & 0xFF)));
    }
    return ids;
  }
};

TEST_F(EffectTest, PlainAndCompactDataFromBytes) {
  EffectData data;
  const net::Bytes plain = kTwoFrames.bytes();
  ASSERT_TRUE(data.readFromBytes(plain));
  ASSERT_EQ(data.regions.size(), 2u);
  EXPECT_EQ(data.regions[1].x, 10);
  ASSERT_EQ(data.frames.size(), 2u);
  EXPECT_EQ(data.frames[0].dx, (std::vector<int16_t>{-3, 6}));
  EXPECT_EQ(data.frames[0].regionIds, (std::vector<int8_t>{0, 1}));
  // Frame 0's box: x from -3 to 10 (6 + 4), y from -8 to 6 (2 + 4).
  EXPECT_EQ(data.width, 13);
  EXPECT_EQ(data.height, 14);
  EXPECT_EQ(data.sequence, (std::vector<int16_t>{0, 1, 1, 0}));
  EXPECT_EQ(data.regionById(1), &data.regions[1]);
  EXPECT_EQ(data.regionById(7), nullptr);

  DataBytes wide = kTwoFrames;
  wide.shortCorners = true;
  wide.regions[1].x = 300;
  EffectData compact;
  ASSERT_TRUE(compact.readCompactFromBytes(wide.bytes(), 0));
  EXPECT_EQ(compact.regions[1].x, 300);
  EXPECT_EQ(compact.width, 13);
  EffectData byteCorners;
  ASSERT_TRUE(byteCorners.readCompactFromBytes(plain, 1));
  EXPECT_EQ(byteCorners.sequence, data.sequence);
}

// A block cut short or with counts it cannot hold stops the reading and keeps what came before;
// nothing is sized by a count the bytes cannot back.
TEST_F(EffectTest, BadBlocksStopTheReadingAndKeepWhatWasRead) {
  net::Bytes cut = kTwoFrames.bytes();
  cut.resize(cut.size() - 3);
  EffectData a;
  EXPECT_FALSE(a.readFromBytes(cut));
  EXPECT_EQ(a.frames.size(), 2u);
  EXPECT_EQ(a.width, 13);

  const std::vector<net::Bytes> bad = {
      {-1},                               // negative region count
      {0, 0x7F, 0x7F, 0},                 // 32767 frames in four bytes
      {0, 0, 1, 100},                     // a frame of 100 parts in none
      {0, 0, 0, -1, -1},                  // negative sequence length
      {0, 0, 1, 1, 0, 0, 0, 0, 3, 0, 0},  // frame 0 names a region that is not there
  };
  for (const auto& bytes : bad) {
    EffectData d;
    EXPECT_FALSE(d.readFromBytes(bytes));
    EXPECT_LE(d.frames.size(), 1u);
    EXPECT_TRUE(d.sequence.empty());
  }
}

TEST_F(EffectTest, StateSequencesAreCutFromTheSequenceAboveId200) {
  DataBytes states = kTwoFrames;
  states.sequence = {1, 1, -500, 0, -499, 1, 0, -498, 7};
  EffectData data;
  data.id = 201;
  ASSERT_TRUE(data.readFromBytes(states.bytes()));
  EXPECT_EQ(data.sequenceForState(0), (EffectData::Sequence{1, 1}));
  EXPECT_EQ(data.sequenceForState(1), (EffectData::Sequence{0}));
  EXPECT_EQ(data.sequenceForState(2), (EffectData::Sequence{1, 0}));
  EXPECT_EQ(data.sequenceForState(9), data.sequenceForState(2));  // empty slots share slot 2
  EXPECT_EQ(data.sequenceForState(40), data.sequenceForState(0));
  EXPECT_EQ(data.sequence.size(), 9u);  // the markers stay in the plain sequence

  states.sequence = {-501, 3, -515};
  EffectData other;
  other.id = 202;
  ASSERT_TRUE(other.readFromBytes(states.bytes()));
  EXPECT_EQ(other.sequenceForState(15), (EffectData::Sequence{3}));
  EXPECT_EQ(other.sequenceForState(1), EffectData::Sequence{});
  EXPECT_EQ(other.sequenceForState(4), (EffectData::Sequence{0}));  // slot 2 was never set

  states.sequence = {-500};
  EffectData none;
  none.id = 203;
  ASSERT_TRUE(none.readFromBytes(states.bytes()));
  EXPECT_EQ(none.sequenceForState(0), EffectData::Sequence{});

  states.sequence = {1, -480};  // slot 20
  EffectData badSlot;
  badSlot.id = 204;
  EXPECT_FALSE(badSlot.readFromBytes(states.bytes()));
  EffectData low;  // ids up to 200 keep no state sequences
  low.id = 200;
  states.sequence = {1, -500};
  ASSERT_TRUE(low.readFromBytes(states.bytes()));
  EXPECT_EQ(low.sequenceForState(0), (EffectData::Sequence{0}));
}

TEST_F(EffectTest, DataComesFromTheFileOrIsAskedOfTheServer) {
  addResource("x1/effectdata/7/data", [] {
    const net::Bytes b = kTwoFrames.bytes();
    return std::vector<uint8_t>(b.begin(), b.end());
  }());
  addPicture("effectdata/7/img.png", 16, 8, {0, 200, 0, 255});
  Effect seven(7, 10, 20, 1, 1, 1);
  const auto data = Effect::findData(7);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->frames.size(), 2u);
  EXPECT_TRUE(data->image);
  EXPECT_TRUE(requestedIds().empty());

  Effect missing(9, 0, 0, 1, 1, 1);
  EXPECT_EQ(requestedIds(), std::vector<int>{9});
  Effect again(9, 0, 0, 1, 1, 1);  // the waiting data is found: no second request
  EXPECT_TRUE(requestedIds().empty());

  // Effects 42 to 46 play the data of 106 but keep it under their own id.
  Effect fixed(44, 0, 0, 1, 1, 1);
  EXPECT_EQ(requestedIds(), std::vector<int>{106});
  EXPECT_TRUE(Effect::findData(44));
  EXPECT_FALSE(Effect::findData(106));
}

TEST_F(EffectTest, TheCacheIsTrimmedAndRecentIdsAreCapped) {
  auto& s = Effect::state();
  for (int id = 1; id <= 10; ++id) cacheData(id, {0});
  EXPECT_EQ(s.dataCache.size(), 10u);
  cacheData(11, {0});
  EXPECT_EQ(s.dataCache.size(), 6u);  // the five oldest went
  EXPECT_EQ(s.dataCache.front()->id, 6);

  game::TileMap::state().mapId = 130;
  for (int id = 12; id <= 20; ++id) cacheData(id, {0});
  EXPECT_EQ(s.dataCache.size(), 15u);
  game::TileMap::state().mapId = 1;
  cacheData(21, {0});
  EXPECT_EQ(s.dataCache.size(), 11u);  // n = 15 before: n - 4

  s.dataCache.clear();
  game::TileMap::state().mapId = 130;
  for (int id = 300; id < 321; ++id) Effect(id, 0, 0, 1, 1, 1);
  EXPECT_EQ(s.recentIds.size(), 21u);
  EXPECT_TRUE(Effect::findData(300));
  Effect(321, 0, 0, 1, 1, 1);
  EXPECT_EQ(s.recentIds.size(), 21u);
  EXPECT_EQ(s.recentIds.front(), 301);
  EXPECT_FALSE(Effect::findData(300));  // the oldest recent data was dropped
}

// Frame, visibility and membership of the effect list after each update, by mode.
TEST_F(EffectTest, UpdateModes) {
  struct Step {
    int frame;
    bool visible;
    bool listed;
    bool playerNear = false;
  };
  struct Case {
    const char* name;
    int mode;
    std::vector<int16_t> sequence;
    int loops, period, loopFrom, loopTo, startIndex;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"play twice",
       Effect::MODE_PLAY,
       {10, 11, 12},
       2,
       1,
       -1,
       -1,
       -1,
       {{11, true, true}, {12, true, true}, {11, true, true}, {12, false, false}}},
      {"period 0 plays for ever",
       Effect::MODE_PLAY,
       {10, 11},
       1,
       0,
       -1,
       -1,
       -1,
       {{11, false, true}, {11, false, true}, {11, false, true}}},
      {"period -1 ends after one play",
       Effect::MODE_PLAY,
       {10, 11, 12},
       -1,
       -1,
       -1,
       -1,
       -1,
       {{11, true, true}, {12, true, false}}},
      {"one entry never sets the frame",
       Effect::MODE_PLAY,
       {10},
       -1,
       5,
       -1,
       -1,
       -1,
       {{0, true, true}, {0, true, true}}},
      {"hidden at each end",
       Effect::MODE_PLAY_HIDE_END,
       {10, 11},
       -1,
       5,
       -1,
       -1,
       -1,
       {{11, false, true}, {11, false, true}}},
      {"random flip loops",
       Effect::MODE_RANDOM_FLIP,
       {10, 11},
       1,
       1,
       -1,
       -1,
       -1,
       {{11, true, true}, {11, true, true}}},
      {"waits in its range until the player is near",
       Effect::MODE_RANGE_UNTIL_NEAR,
       {10, 11, 12, 13, 14, 15},
       -1,
       0,
       1,
       3,
       1,
       {{12, true, true},
        {11, true, true},
        {12, true, true, true},
        {14, true, true, true},
        {15, false, true, true},
        {11, true, true, true}}},
      {"an equal range never waits",
       Effect::MODE_RANGE_UNTIL_NEAR,
       {10, 11, 12},
       -1,
       0,
       2,
       2,
       0,
       {{11, true, true}, {12, false, true}, {11, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectList::clear();
    Effect::state().dataCache.clear();
    cacheData(50, c.sequence);
    auto e = std::make_shared<Effect>(50, 300, 300, 1, c.loops, c.period);
    e->mode = c.mode;
    e->loopFrom = c.loopFrom;
    e->loopTo = c.loopTo;
    if (c.startIndex >= 0) {
      e->started = true;
      e->seqIndex = c.startIndex;
    }
    EffectList::add(e);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& s = c.steps[i];
      game::Char::player().x = s.playerNear ? 340 : 1000;
      game::Char::player().y = 300;
      EffectList::updateAll();
      EXPECT_EQ(e->frame, s.frame);
      EXPECT_EQ(e->visible, s.visible);
      EXPECT_EQ(EffectList::find(50) != nullptr, s.listed);
    }
    if (c.mode == Effect::MODE_RANDOM_FLIP) {
      EXPECT_TRUE(e->dir == 0 || e->dir == 1);
    }
  }
}

TEST_F(EffectTest, FollowingEffectsSitOnTheirOwnerAndLeaveIt) {
  auto owner = std::make_shared<game::Char>();
  owner->x = 100;
  owner->y = 200;
  cacheData(60, {10, 11});
  auto follow = std::make_shared<Effect>(60, owner, 1, 1, 2, false);
  EXPECT_EQ(follow->mode, Effect::MODE_FOLLOW);
  EXPECT_EQ(follow->dir, -1);
  follow->started = true;
  owner->effects.push_back(follow);
  follow->update();
  EXPECT_EQ(follow->x, 100);
  EXPECT_EQ(follow->frame, 11);
  EXPECT_EQ(owner->effects.size(), 1u);  // the last frame is held for the period
  follow->update();
  EXPECT_TRUE(owner->effects.empty());  // the last loop ended: the owner dropped it

  cacheData(78, {0});
  owner->direction = -1;
  owner->transform = 1;
  auto facing = std::make_shared<Effect>(78, owner, 2, -1, 10, true, 3, 4);
  EXPECT_EQ(facing->mode, Effect::MODE_FOLLOW_FACING);
  facing->update();
  EXPECT_EQ(facing->x, 115);
  EXPECT_EQ(facing->y, 165);
  EXPECT_EQ(facing->dir, 1);

  // Without an owner the effect takes itself out of the list at its first update.
  auto orphan = std::make_shared<Effect>(78, 10, 10, 1, -1, 1);
  EffectList::add(orphan);
  EffectList::updateAll();
  EXPECT_FALSE(EffectList::find(78));
}

TEST_F(EffectTest, FixedSequencesOfEffects42To46) {
  cacheData(43, {});
  Effect e(43, 0, 0, 1, -1, 1);
  std::vector<int> frames;
  for (int i = 0; i < 11; ++i) {
    e.update();
    frames.push_back(e.frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 2}));
}

// An update that takes effects out of the list (itself or another) never makes the walk skip
// or repeat one.
TEST_F(EffectTest, RemovalDuringTheWalk) {
  cacheData(70, {10, 11});
  cacheData(71, {10, 11, 12, 13});
  auto ending = std::make_shared<Effect>(70, 0, 0, 1, -1, -1);  // ends at its first update
  auto next = std::make_shared<Effect>(71, 0, 0, 1, -1, 5);
  auto last = std::make_shared<Effect>(71, 0, 0, 1, -1, 5);
  for (const auto& e : {ending, next, last}) {
    e->started = true;
    EffectList::add(e);
  }
  EffectList::updateAll();
  EXPECT_FALSE(EffectList::find(70));
  EXPECT_EQ(next->seqIndex, 1);
  EXPECT_EQ(last->seqIndex, 1);
  EffectList::updateAll();
  EXPECT_EQ(next->seqIndex, 2);
  EXPECT_EQ(last->seqIndex, 2);
}

// Data the server never sends (or the cache dropped while the effect waited) ends the effect
// once the wait has run out, free-standing or on a character; data that comes in time keeps it.
TEST_F(EffectTest, AnEffectWhoseDataNeverComesEndsAfterItsWait) {
  auto free = std::make_shared<Effect>(9, 0, 0, 1, -1, 5);  // plays for ever
  auto served = std::make_shared<Effect>(10, 0, 0, 1, -1, 5);
  EffectList::add(free);
  EffectList::add(served);
  auto carrier = std::make_shared<game::Char>();
  auto worn = std::make_shared<Effect>(8, carrier, 2, -1, 10, true);
  carrier->addEffect(worn);
  EXPECT_EQ(requestedIds(), (std::vector<int>{9, 10, 8}));
  auto step = [&] {
    EffectList::updateAll();
    carrier->updateEffects();
  };
  step();
  clock.advanceMillis(Effect::kDataWaitMillis / 2);
  Effect::findData(10)->image = game::Image::createOfSize(16, 16);
  step();
  clock.advanceMillis(Effect::kDataWaitMillis / 2 - 1);
  step();
  EXPECT_TRUE(EffectList::find(9));
  EXPECT_EQ(carrier->effects.size(), 1u);
  clock.advanceMillis(1);
  step();
  EXPECT_FALSE(EffectList::find(9));
  EXPECT_TRUE(carrier->effects.empty());
  EXPECT_EQ(EffectList::find(10), served);
}

TEST_F(EffectTest, FramesDrawByVariantAndLayer) {
  auto data = std::make_shared<EffectData>();
  data->id = 80;
  data->image = game::Image::createOfSize(20, 20);
  ASSERT_TRUE(data->readFromBytes(kTwoFrames.bytes()));
  Effect::addData(data);
  view->ground = 12;
  const struct {
    int dir, layer;
    engine::RectF first;
  } cases[] = {
      {0, 1, {97, 180, 10, 8}},   // (100 - 3, 200 - 8 - 12)
      {1, 2, {93, 180, 10, 8}},   // mirrored: right edge at 100 + 3
      {2, 3, {}},                 // turned a quarter about its centre
      {-1, 1, {97, 192, 10, 8}},  // no lift
      {0, 4, {97, 192, 10, 8}},   // layer 4 is not lifted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir * 10 + c.layer);
    renderer.clear();
    game::DrawContext g(renderer);
    data->paintFrame(g, 0, 100, 200, c.dir, c.layer);
    const auto calls = renderer.callsOf(Kind::Texture);
    ASSERT_EQ(calls.size(), 2u);
    if (c.dir == 2) continue;  // rotated: its rectangle is the matrix's
    const engine::RectF& r = calls[0].rect;
    EXPECT_EQ(std::min(r.x, r.x + r.w), c.first.x);  // a mirrored region has a negative width
    EXPECT_EQ(r.y, c.first.y);
  }
  renderer.clear();
  game::DrawContext g(renderer);
  data->paintFrame(g, 0, 0, 0, 5, 1);  // no such variant
  EXPECT_TRUE(renderer.callsOf(Kind::Texture).empty());
  EXPECT_THROW(data->paintFrame(g, 2, 0, 0, 0, 1), net::ReadError);

  // Effects draw by layer, and a frame the data lacks draws nothing without failing.
  Effect a(80, 10, 10, 2, -1, 5);
  Effect b(80, 10, 10, 3, -1, 5);
  b.frame = 9;
  EffectList::add(std::make_shared<Effect>(a));
  EffectList::add(std::make_shared<Effect>(b));
  renderer.clear();
  EffectList::paintLayer(g, 2);
  EXPECT_EQ(renderer.callsOf(Kind::Texture).size(), 2u);
  renderer.clear();
  EffectList::paintLayer(g, 3);
  EXPECT_TRUE(renderer.callsOf(Kind::Texture).empty());
  Effect back(80, 5, 5, -1, -1, 5);
  EffectList::add(std::make_shared<Effect>(back));
  renderer.clear();
  EffectList::paintBackgroundLayer(g, 100, 0, 1);
  const auto calls = renderer.callsOf(Kind::Texture);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].rect.x, 105 - 3 - 0);
}

}  // namespace
}  // namespace worldtest
