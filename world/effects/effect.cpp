/*
 * Runs sprite effects that follow a character or stand at a point, and looks after the cache of
 * their frame data. Creating an effect loads its data or asks the server for it; update then steps
 * through the sequence, with the mode deciding how the index and position move and finishPlay
 * deciding whether to repeat or leave. The data is looked up by id at each step and draw instead
 * of being held, so an effect has to cope with its data being absent. An exception during a step
 * removes the effect from the effect list.
 */
#include "world/effects/effect.h"

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/platform_services.h"
#include "core/sound_player.h"
#include "core/util.h"
#include "net/data_reader.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/effects/effect_list.h"
#include "world/game_sound.h"
#include "world/map/tile_map.h"

namespace game {
namespace {

// The frames of effect 106 that effects 42 to 46 show, ten steps each.
constexpr std::array<std::array<int, 10>, 5> kFixedSequences{{
    {0, 0, 0, 0, 0, 1, 1, 1, 1, 1},
    {2, 2, 2, 2, 2, 3, 3, 3, 3, 3},
    {4, 4, 4, 4, 4, 5, 5, 5, 5, 5},
    {6, 6, 6, 6, 6, 7, 7, 7, 7, 7},
    {8, 8, 8, 8, 8, 9, 9, 9, 9, 9},
}};

// Effects 62 to 65 sound half-way through their play.
constexpr int kSoundingFirst = 62;
constexpr int kSoundingLast = 65;
constexpr int kEffectSoundId = SoundFunc::FIREWORK;

bool isFixed(int id) { return id >= Effect::kFixedFirst && id <= Effect::kFixedLast; }

}  // namespace

Effect::State& Effect::state() { return Tab::current().get<State>(); }

Effect::Effect(int effectId, const std::shared_ptr<Char>& who, int effectLayer, int loopCount,
               int effectPeriod, bool shownAlways, int ox, int oy)
    : id(effectId),
      owner(who),
      loops(loopCount),
      period(effectPeriod),
      layer(effectLayer),
      alwaysShown(shownAlways),
      offsetX(ox),
      offsetY(oy) {
  ensureData();
  dir = -1;
  mode = id == 78 ? MODE_FOLLOW_FACING : MODE_FOLLOW;
}

Effect::Effect(int effectId, const std::shared_ptr<Char>& who, int effectLayer, int loopCount,
               int effectPeriod, bool shownAlways)
    : Effect(effectId, who, effectLayer, loopCount, effectPeriod, shownAlways, 0, 0) {}

Effect::Effect(int effectId, int px, int py, int effectLayer, int loopCount, int effectPeriod)
    : id(effectId), x(px), y(py), loops(loopCount), period(effectPeriod), layer(effectLayer) {
  // Only an id that was not cached yet enters recentIds. Once the list is over its limit, the
  // oldest id loses its data, and an effect still using it falls back to the waiting branch of
  // step.
  if (ensureData()) {
    State& s = state();
    if (s.recentIds.size() > kRecentIdLimit) {
      removeData(s.recentIds.front());
      s.recentIds.erase(s.recentIds.begin());
    }
    s.recentIds.push_back(id);
  }
  mode = id == 78 ? MODE_FOLLOW_FACING : MODE_PLAY;
}

std::shared_ptr<EffectData> Effect::findData(int dataId) {
  for (const auto& d : state().dataCache) {
    if (d->id == dataId) return d;
  }
  return nullptr;
}

void Effect::addData(std::shared_ptr<EffectData> data) {
  auto& cache = state().dataCache;
  cache.push_back(std::move(data));
  // Entries are appended, so the five at the front are the oldest. kCacheTrimAt must stay above 5,
  // or the entry just added would go with them.
  if (TileMap::state().mapId != kUntrimmedMap && cache.size() >= kCacheTrimAt) {
    cache.erase(cache.begin(), cache.begin() + 5);
  }
}

void Effect::removeData(int dataId) {
  auto& cache = state().dataCache;
  auto it =
      std::find_if(cache.begin(), cache.end(), [dataId](const auto& d) { return d->id == dataId; });
  if (it != cache.end()) cache.erase(it);
}

bool Effect::ensureData() {
  if (findData(id)) return false;
  auto data = std::make_shared<EffectData>();
  data->id = id;
  // The fixed ids share one data file, but each caches its own copy under its own id, which is
  // what findData searches for.
  const int fileId = isFixed(id) ? kFixedDataId : id;
  const std::string file = std::to_string(fileId);
  const std::string path =
      "/x" + std::to_string(DrawContext::zoom()) + "/effectdata/" + file + "/data";
  if (std::optional<net::DataReader> r = net::DataReader::fromResource(path)) {
    if (fileId >= 101 && fileId <= 199) {
      data->readLogged(*r);
    } else {
      data->read(*r);
    }
    data->image = ImageLoader::loadImageX4("/effectdata/" + file + "/img.png");
  } else {
    // An entry without an image is still cached below, so further effects of this id do not send
    // the request again while it stays there.
    Requests::instance().requestEffectData(fileId);
  }
  addData(std::move(data));
  return true;
}

Char& Effect::ownerOrFail() const {
  std::shared_ptr<Char> who = owner.lock();
  if (!who) throw std::runtime_error("effect without its owner");
  // The owner outlives this step: the lists that own characters drop them between updates.
  return *who;
}

void Effect::stepFixedSequence() {
  frame = kFixedSequences[static_cast<std::size_t>(id - kFixedFirst)]
                         [static_cast<std::size_t>(seqIndex)];
  // The index wraps from 9 to 0, so effect 43, for example, shows frame 2 for five steps, frame 3
  // for five, and starts over. This path never reaches finishPlay.
  seqIndex = seqIndex + 1 > 9 ? 0 : seqIndex + 1;
}

void Effect::update() {
  try {
    step();
  } catch (const std::exception&) {
    EffectList::remove(this);
  }
}

// Takes the effect out of both its owner's list and the effect list; step uses it when the image
// has not come within kDataWaitMillis.
void Effect::end() {
  visible = false;
  if (const std::shared_ptr<Char> who = owner.lock())
    std::erase_if(who->effects, [this](const auto& e) { return e.get() == this; });
  // Last: the effect list may hold the only reference.
  EffectList::remove(this);
}

void Effect::step() {
  if (isFixed(id)) {
    stepFixedSequence();
    return;
  }
  const std::shared_ptr<EffectData> data = findData(id);
  if (!data || !data->image) {
    const int64_t now = PlatformServices::nowMillis();
    if (dataWaitStart < 0) dataWaitStart = now;
    if (now - dataWaitStart >= kDataWaitMillis) end();
    return;
  }
  // Clearing the mark gives a later loss of the data a full new waiting time.
  dataWaitStart = -1;
  sequence =
      mode == MODE_FOLLOW_FACING ? data->sequenceForState(ownerOrFail().status) : data->sequence;
  const int n = static_cast<int>(sequence.size());

  if (!started) {
    started = true;
    // Followers start at a random place in the sequence, so several begun together need not move
    // in step. The range mode then replaces this with a place in its own range.
    if (n >= 2 && mode != MODE_PLAY) seqIndex = Util::randomRange(0, n - 1);
    if (mode == MODE_RANGE_UNTIL_NEAR) seqIndex = Util::randomRange(loopFrom, loopTo);
  }

  advanceByMode(n);

  if (id >= kSoundingFirst && id <= kSoundingLast && seqIndex == n / 2) {
    GameSound::instance().playAt(x, y, kEffectSoundId);
  }
  // A range from the map's data can put the index before the sequence: a bad table.
  if (seqIndex < 0 && n > 0) throw std::out_of_range("effect sequence index");
  // After a rewind to 0, a four-entry sequence shows entries 1, 2 and 3, and the step that reaches
  // 3 goes on to finishPlay. An index equal to n keeps the previous frame.
  if (seqIndex <= n - 1) frame = sequence[static_cast<std::size_t>(seqIndex)];
  if (seqIndex < n - 1) {
    visible = true;
    return;
  }
  finishPlay();
}

void Effect::advanceByMode(int n) {
  auto advance = [&] {
    if (seqIndex < n) ++seqIndex;
  };
  switch (mode) {
    case MODE_RANGE_UNTIL_NEAR: {
      const Char& player = Char::player();
      const bool near =
          player.x >= x - 50 && player.x <= x + 50 && player.y >= y - 50 && player.y <= y + 50;
      // With loopFrom 2 and loopTo 5 the index cycles 2, 3, 4 until the player is within 50 pixels
      // on both axes. At 3 or 4 it then jumps to 5, advances to 6 in the same step and runs on to
      // the end.
      if (near && loopFrom < seqIndex && seqIndex < loopTo) {
        released = true;
        seqIndex = loopTo;
      }
      if (released) {
        advance();
      } else if (++seqIndex == loopTo) {
        seqIndex = loopFrom;
      }
      break;
    }
    case MODE_PLAY:
    case MODE_PLAY_HIDE_END:
      advance();
      break;
    case MODE_RANDOM_FLIP:
      advance();
      // In this mode period counts steps between new random directions, not plays.
      if (++periodCount == period) {
        periodCount = 0;
        dir = Util::randomRange(0, 2);
      }
      break;
    case MODE_FOLLOW: {
      const Char& who = ownerOrFail();
      x = who.x;
      y = who.y;
      advance();
      break;
    }
    case MODE_FOLLOW_FACING: {
      const Char& who = ownerOrFail();
      dir = who.direction == 1 ? 0 : 1;
      // An owner at (200, 300) with direction 1 and transform 0 puts the effect at (185, 275) with
      // dir 0; a nonzero transform raises it 10 pixels more.
      x = who.direction == 1 ? who.x - 15 : who.x + 15;
      y = who.transform == 0 ? who.y - 25 : who.y - 35;
      advance();
      break;
    }
    default:
      break;
  }
}

void Effect::finishPlay() {
  if (mode == MODE_RANGE_UNTIL_NEAR || mode == MODE_PLAY_HIDE_END) visible = false;
  if (period == -1) EffectList::remove(this);
  if (mode == MODE_FOLLOW || mode == MODE_FOLLOW_FACING) {
    if (loops == -1) {
      seqIndex = 0;
    } else if (++periodCount == period) {
      periodCount = 0;
      --loops;
      seqIndex = 0;
      if (loops == 0) ownerOrFail().removeEffect(0, id);
    }
    return;
  }
  if (mode == MODE_RANDOM_FLIP) {
    seqIndex = 0;
    return;
  }
  if (mode == MODE_PLAY && loops == 1) visible = false;
  released = false;
  seqIndex = 0;
  ++periodCount;
  // In the play modes the index has already been rewound, so period counts whole plays per loop:
  // period 3 and loops 2 make six plays before removal. A loops value of -1 repeats without end.
  if (periodCount != period) return;
  periodCount = 0;
  if (loops == -1) {
    if (period >= 2) dir = Util::randomRange(0, 2);
  } else if (--loops == 0) {
    EffectList::remove(this);
  }
}

void Effect::drawFrame(DrawContext& g, int px, int py) const {
  if (!visible) return;
  const std::shared_ptr<EffectData> data = findData(id);
  if (!data || !data->image) return;
  try {
    data->paintFrame(g, frame, px, py, dir, layer);
  } catch (const std::exception&) {
    // A frame the data does not have draws nothing.
  }
}

void Effect::paint(DrawContext& g) const { drawFrame(g, offsetX + x, offsetY + y); }

// The base takes the place of offsetX and offsetY, which are not added here.
void Effect::paintAt(DrawContext& g, int baseX, int baseY) const {
  drawFrame(g, baseX + x, baseY + y);
}

}  // namespace game
