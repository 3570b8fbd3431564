/*
 * Supplies the pose tables, the shared images, the player and disciple objects, and the queries
 * that other code makes about a character's level, skills, items, effects and place on the map.
 * Images are kept per tab and loaded on first use; the player and disciples belong to World and
 * are also made on first access. After clearPlayer, the next call to player therefore creates a
 * blank one instead of failing. Most care is needed with levelText, which reads like a query but
 * corrects the stored level index.
 */
#include "world/char.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/debug_log.h"
#include "core/image/image_loader.h"
#include "core/int32.h"
#include "core/utf8.h"
#include "core/util.h"
#include "tab/tab.h"
#include "world/canvas_view.h"
#include "world/effects/effect.h"
#include "world/game_sound.h"
#include "world/items/item.h"
#include "world/map/camera.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/skill.h"
#include "world/small_records.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {

namespace {

using F = Char::PartFrame;

// Appends the unit the given number of times: four values repeated 6 times make 24 entries, and
// zero times gives an empty list.
std::vector<int8_t> repeated(std::initializer_list<int8_t> unit, int times) {
  std::vector<int8_t> out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), unit);
  return out;
}

std::vector<int8_t> joined(std::initializer_list<std::vector<int8_t>> parts) {
  std::vector<int8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

}  // namespace

// clang-format off
const std::array<Char::FrameLayout, 33> Char::frameLayouts = {{
    {F{0, -13, 34}, F{1, -8, 10}, F{1, -9, 16}, F{1, -9, 45}},
    {F{0, -13, 35}, F{1, -8, 10}, F{1, -9, 17}, F{1, -9, 46}},
    {F{1, -10, 33}, F{2, -10, 11}, F{2, -8, 16}, F{1, -12, 49}},
    {F{1, -10, 32}, F{3, -12, 10}, F{3, -11, 15}, F{1, -13, 47}},
    {F{1, -10, 34}, F{4, -8, 11}, F{4, -7, 17}, F{1, -12, 47}},
    {F{1, -10, 34}, F{5, -12, 11}, F{5, -9, 17}, F{1, -13, 49}},
    {F{1, -10, 33}, F{6, -10, 10}, F{6, -8, 16}, F{1, -12, 47}},
    {F{0, -9, 36}, F{7, -5, 17}, F{7, -11, 25}, F{1, -8, 49}},
    {F{0, -7, 35}, F{0, -18, 22}, F{7, -10, 25}, F{1, -7, 48}},
    {F{1, -11, 35}, F{10, -3, 25}, F{12, -10, 26}, F{0, 0, 0}},
    {F{1, -11, 37}, F{11, -3, 25}, F{12, -11, 27}, F{0, 0, 0}},
    {F{0, -14, 34}, F{12, -8, 21}, F{9, -7, 31}, F{0, 0, 0}},
    {F{0, -12, 35}, F{8, -5, 14}, F{8, -15, 29}, F{1, -9, 49}},
    {F{1, -9, 34}, F{9, -12, 9}, F{10, -7, 19}, F{0, 0, 0}},
    {F{1, -13, 34}, F{9, -12, 9}, F{11, -10, 19}, F{0, 0, 0}},
    {F{1, -8, 32}, F{9, -12, 9}, F{2, -6, 15}, F{0, 0, 0}},
    {F{1, -8, 32}, F{9, -12, 9}, F{13, -12, 16}, F{0, 0, 0}},
    {F{0, -10, 31}, F{9, -12, 9}, F{7, -13, 20}, F{0, 0, 0}},
    {F{0, -11, 32}, F{9, -12, 9}, F{8, -15, 26}, F{0, 0, 0}},
    {F{0, -9, 33}, F{9, -12, 9}, F{14, -8, 18}, F{0, 0, 0}},
    {F{0, -11, 33}, F{9, -12, 9}, F{15, -6, 19}, F{0, 0, 0}},
    {F{0, -16, 31}, F{9, -12, 9}, F{9, -8, 28}, F{0, 0, 0}},
    {F{0, -14, 34}, F{1, -8, 10}, F{8, -16, 28}, F{0, 0, 0}},
    {F{0, -8, 36}, F{7, -5, 17}, F{0, -5, 25}, F{0, 0, 0}},
    {F{0, -9, 31}, F{9, -12, 9}, F{0, -6, 20}, F{0, 0, 0}},
    {F{2, -9, 36}, F{13, -5, 17}, F{16, -11, 25}, F{0, 0, 0}},
    {F{1, -9, 34}, F{8, -5, 13}, F{10, -7, 19}, F{0, 0, 0}},
    {F{1, -13, 34}, F{8, -5, 13}, F{11, -10, 19}, F{0, 0, 0}},
    {F{1, -8, 32}, F{8, -5, 13}, F{2, -6, 15}, F{0, 0, 0}},
    {F{1, -8, 32}, F{8, -5, 13}, F{13, -12, 16}, F{0, 0, 0}},
    {F{0, -9, 33}, F{8, -5, 13}, F{14, -8, 18}, F{0, 0, 0}},
    {F{0, -11, 33}, F{8, -5, 13}, F{15, -6, 19}, F{0, 0, 0}},
    {F{0, -16, 32}, F{8, -5, 13}, F{9, -8, 29}, F{0, 0, 0}},
}};

// Holds 32 pairs, one fewer than frameLayouts, so the last index valid there is past the end here.
const std::array<std::array<int8_t, 2>, 32> Char::hatOffsets = {{
    {5, -7}, {5, -7}, {5, -8}, {5, -7}, {5, -6}, {5, -8}, {5, -7}, {9, 0},
    {11, 1}, {4, 0}, {4, -1}, {4, 8}, {6, 5}, {6, -6}, {2, -5}, {7, -8},
    {7, -6}, {8, 0}, {7, 5}, {9, -7}, {7, -3}, {2, 8}, {4, 5}, {10, -5},
    {9, -5}, {9, -5}, {6, -6}, {2, -5}, {7, -8}, {7, -6}, {9, -7}, {7, -3},
}};
// clang-format on

const std::vector<int8_t> Char::blinkFramesA =
    joined({repeated({-1}, 4), repeated({0, 0, 1, 1}, 6), {0, 0}, repeated({-1}, 4)});
// 23 entries: four of -1, the fifteen listed values, and four more of -1.
const std::vector<int8_t> Char::blinkFramesB =
    joined({repeated({-1}, 4), {0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 0, 0, 1, 1, 1}, repeated({-1}, 4)});
// 30 entries: the same middle as blinkFramesA, with two values of -1 at each end instead of four.
const std::vector<int8_t> Char::blinkFramesStart =
    joined({{-1, -1}, repeated({0, 0, 1, 1}, 6), {0, 0}, {-1, -1}});

Char::State& Char::state() { return Tab::current().get<State>(); }

// The set is built in a local and stored only when complete, so an exception during loading leaves
// the state empty and the next call starts over. The returned reference points into the tab's
// state.
const Char::Images& Char::images() {
  State& s = state();
  if (!s.images) {
    Images im;
    im.eyes = ImageLoader::loadImageX4("/mainImage/myTexture2dmat-trai-dat.png");
    im.eyesVelani = ImageLoader::loadImageX4("/mainImage/myTexture2dmat-velani.png");
    // The position in this list is the index into mounts. The loop below runs to the size of
    // mounts, so the list must hold at least that many names, and reordering it changes which
    // picture an index gives.
    static constexpr const char* kMounts[] = {"thucuoi10", "thucuoi20", "thucuoi21", "thucuoi30",
                                              "thucuoi11", "thucuoi22", "thucuoi23", "thucuoi31",
                                              "rong",      "canhrong"};
    for (std::size_t i = 0; i < im.mounts.size(); ++i) {
      im.mounts[i] =
          ImageLoader::loadImageX4(std::string("/mainImage/myTexture2d") + kMounts[i] + ".png");
    }
    im.redEye = FrameImage(ImageLoader::loadImageX4("/redeye.png"), 14, 10);
    im.flare = ImageLoader::loadImageX4("/mainImage/myTexture2dflare.png");
    im.pointerArrow = ImageLoader::loadImageX4("/mainImage/myTexture2darrow3.png");
    im.pointerHand = ImageLoader::loadImageX4("/mainImage/myTexture2dbantay.png");
    im.hpBarBack = ImageLoader::loadImageX4("/mainImage/tm-xam.png");
    im.hpBarRed = ImageLoader::loadImageX4("/mainImage/tm-do.png");
    im.hpBarYellow = ImageLoader::loadImageX4("/mainImage/tm-vang.png");
    im.hpBarGreen = ImageLoader::loadImageX4("/mainImage/tm-xanh.png");
    s.images = std::move(im);
  }
  return *s.images;
}

// The camera and player flags are set here, right after creation, so a Char made elsewhere does
// not act as the player unless its maker sets them.
std::shared_ptr<Char> Char::playerPtr() {
  World& s = World::instance();
  if (!s.player) {
    s.player = std::make_shared<Char>();
    s.player->cameraFollows = true;
    s.player->isPlayer = true;
  }
  return s.player;
}

// The reference does not keep the object alive: after clearPlayer it dangles unless someone still
// holds a shared pointer, so use playerPtr to keep the player longer.
Char& Char::player() { return *playerPtr(); }

Char& Char::disciple() {
  World& s = World::instance();
  if (!s.disciple) s.disciple = std::make_shared<Char>();
  return *s.disciple;
}

Char& Char::secondDisciple() {
  World& s = World::instance();
  if (!s.secondDisciple) s.secondDisciple = std::make_shared<Char>();
  return *s.secondDisciple;
}

// The lists go together with the player, so the next one does not start with the old task, which
// entranceHere consults. The disciples stay.
void Char::clearPlayer() {
  World& world = World::instance();
  world.player.reset();
  world.playerLists().clear();
}

Char::Char() { status = kWait; }

Char::~Char() = default;

// Expects ascending thresholds and searches from the top for the highest one reached. The
// percentage is kept in hundredths: with thresholds 1000 and 3000, a power of 1500 is 500 into a
// span of 2000, giving 2500, or 25%. Power below the first threshold leaves both results at 0. The
// last level has a span of 1, so it shows 0 exactly at its threshold and 10000 above it.
void Char::updateLevel(const std::vector<int64_t>& thresholds) {
  levelIndex = 0;
  levelPercent = 0;
  for (int i = static_cast<int>(thresholds.size()) - 1; i >= 0; --i) {
    const auto at = static_cast<std::size_t>(i);
    if (power < thresholds[at]) continue;
    levelIndex = i;
    // Power and thresholds may lie far apart: the span and the offset saturate.
    const int64_t span =
        at + 1 < thresholds.size() ? int32::subSaturated64(thresholds[at + 1], thresholds[at]) : 1;
    const int64_t into = int32::subSaturated64(power, thresholds[at]);
    // Equal or descending neighbours would give a zero or negative divisor; the level is kept and
    // its percentage stays 0.
    if (span <= 0) return;
    levelPercent = into >= span ? 10000 : int32::scaleSaturated64(into, 10000, span);
    return;
  }
}

std::string Char::levelText() {
  if (!levelNames || levelNames->empty()) return {};
  const int count = static_cast<int>(levelNames->size());
  // The index is clamped in the field itself, so a level beyond the names stays lowered after this
  // call until updateLevel sets it again.
  if (levelIndex >= count) levelIndex = count - 1;
  if (levelIndex < 0) levelIndex = 0;
  // The hundredths are printed as a plain number, so 1205 reads "12.5" and 1250 "12.50".
  std::string text = (*levelNames)[static_cast<std::size_t>(levelIndex)] + "+" +
                     std::to_string(levelPercent / 100) + "." + std::to_string(levelPercent % 100) +
                     "%";
  // The length is counted in characters, since accented letters take several bytes in UTF-8. From
  // 24 on, the word and its space shrink to one letter, saving three characters.
  if (utf8::decode(text).size() >= 24 && text.find("cấp ") != std::string::npos) {
    text = Util::replace(text, "cấp ", "c");
  }
  return text;
}

// The two lists are parallel: entry i of one belongs to entry i of the other. A longer list's
// surplus is ignored, the first match wins, and -1 means no avatar.
int Char::avatarForHead(int headId) {
  const State& s = state();
  const std::size_t n = std::min(s.avatarHeadIds.size(), s.avatarIds.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (s.avatarHeadIds[i] == headId) return s.avatarIds[i];
  }
  return -1;
}

// An id of -1 finds nothing, even if a skill carries that id, and empty slots are skipped.
std::shared_ptr<Skill> Char::findSkill(int templateId) const {
  for (const std::shared_ptr<Skill>& skill : skills) {
    if (skill && skill->templateId() == templateId && templateId != -1) return skill;
  }
  return nullptr;
}

// The ranges include both ends: 6 and 14 pass, 7 through 13 do not.
bool Char::hasStrikeSound() const {
  if (!skillPaintAlt) return false;
  const int id = skillPaintAlt->animId;
  return (id >= 0 && id <= 6) || (id >= 14 && id <= 20) || (id >= 28 && id <= 34) ||
         (id >= 63 && id <= 69) || id == 164 || id == 183 || id == 186 || id == 192;
}

void Char::playSkillSounds() const {
  const int tick = canvasView::frameCounter();
  // Comes before the skill checks, so the flying sound needs no skill. It plays on every twentieth
  // tick once the player has more than 20 still ticks.
  if (isPlayer && status == kFly && frame == 8 && stillTicks > 20 && tick % 20 == 0) {
    GameSound::instance().playFly();
  }
  const std::vector<SkillFrame>* frames = currentSkillFrames();
  if (!frames || skillFrame < 0 || static_cast<std::size_t>(skillFrame) >= frames->size() ||
      !hasStrikeSound()) {
    return;
  }
  if (!isPlayer) {
    // Other characters strike audibly only while the camera shows them.
    const int left = Camera::instance().cameraX;
    // Only x is compared, with both edges included: a camera at 300 and a screen 240 wide let 300
    // to 540 through, at any height.
    if (x < left || x > left + canvasView::screenWidth()) return;
  }
  // The strike repeats on every fifth tick; frames 9 to 11 pass true to select the sound.
  if (tick % 5 == 0) GameSound::instance().playMoveSound(frame >= 9 && frame <= 11);
}

// Null unless both paints are set. The pointer refers to the list inside skillPaint, so don't hold
// it past a change of skill.
const std::vector<SkillFrame>* Char::currentSkillFrames() const {
  if (!skillPaintAlt || !skillPaint) return nullptr;
  return &skillPaint->framesOf(skillPaintVariant);
}

// Targets are weak pointers, so one that has been destroyed counts as none. A monster is enough by
// existing, while a character must also pass canTarget.
bool Char::hasAttackTarget() const {
  if (targetMonster.lock()) return true;
  const std::shared_ptr<Char> focused = targetChar.lock();
  return focused && canTarget(focused.get());
}

// An empty list answers true for any flag; false means that there are entries and none has this
// id.
bool Char::hasFlagImage(int flagId, const std::vector<FlagImage>& flagImages) {
  if (flagImages.empty()) return true;
  for (const FlagImage& f : flagImages) {
    if (f.cflag == flagId) return true;
  }
  return false;
}

// Items are cloned rather than shared, so changing the copy's equipment leaves this character's
// alone. Empty slots are copied as null to keep slot positions. Whatever is not copied here keeps
// a new Char's defaults, including the waiting status.
std::shared_ptr<Char> Char::displayClone() const {
  auto copy = std::make_shared<Char>();
  copy->x = x;
  copy->y = y;
  copy->direction = direction;
  copy->charId = charId;
  copy->bodyItems.reserve(bodyItems.size());
  for (const std::shared_ptr<Item>& item : bodyItems) {
    copy->bodyItems.push_back(item ? item->clone() : nullptr);
  }
  return copy;
}

// Each miss writes an error to the log, so asking every frame about a disguise that is not worn
// fills it.
bool Char::hasDisguise(int templateId) const {
  for (const std::shared_ptr<Item>& item : bodyItems) {
    if (item && item->templateId() == templateId) return true;
  }
  DebugLog::logError("tim kiem id cai trang " + std::to_string(templateId) + " ko tim thay");
  return false;
}

// The kind matters only when it is -1, which removes everything. Otherwise the id alone decides,
// and just the first match goes; further effects with the same id stay.
void Char::removeEffect(int kind, int id) {
  if (kind == -1) {
    effects.clear();
    return;
  }
  auto it = std::find_if(effects.begin(), effects.end(),
                         [id](const std::shared_ptr<Effect>& e) { return e && e->id == id; });
  if (it != effects.end()) effects.erase(it);
}

std::shared_ptr<MapWaypoint> Char::entranceHere(bool alt) const {
  // The tutorial keeps the player on the map.
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
  if (task && task->taskId == 0 && task->stepIndex <= 5) return nullptr;
  const auto& waypoints = TileMap::state().waypoints;
  const WorldEvents& events = World::instance().events();
  for (std::size_t j = 0; j < waypoints.size(); ++j) {
    // The first waypoint whose label is not shown ends the whole search with null; later ones are
    // not tried.
    if (!events.waypointLabelShown(j, waypoints.size())) return nullptr;
    const auto& w = waypoints[j];
    if (w->contains(x, y) && w->isEntrance && w->isAltEntrance == alt) return w;
  }
  return nullptr;
}

// Tests in a fixed order: the bottom strip of low-cut maps, then transit, then the waypoints. The
// strip comes first and so counts even in transit or while boarding; on a map 480 pixels high it
// starts at y 432.
bool Char::touchesMapExit() const {
  const TileMap::State& map = TileMap::state();
  const bool cutLow = TileMap::isLowCutMap(map.mapId);
  if (cutLow && y >= map.pixelHeight - 48) return true;
  if (inTransit || boardingShip) return false;
  const bool highExits = TileMap::isTallExitMap(map.mapId);
  for (const std::shared_ptr<MapWaypoint>& w : map.waypoints) {
    if (!w) continue;
    // These maps' exits reach up from their areas: the test is the area's width and a height
    // bound of top plus bottom.
    if (highExits && w->areaTop + w->areaBottom >= y && w->areaLeft < x && x < w->areaRight) {
      // A hit here settles the answer without trying later waypoints: no exit on a low-cut map
      // while pkType is not 0, otherwise an exit. An area with top 100 and bottom 124 accepts any
      // y up to 224.
      return !(cutLow && pkType != 0);
    }
    // Also reached on tall-exit maps when the test above fails. Entrances are left out here;
    // entranceHere finds those.
    if (!w->isEntrance && w->contains(x, y)) return true;
  }
  return false;
}

// This and mapChangeWaypointHere split the entrances by isAltEntrance, so one waypoint is never
// returned by both.
std::shared_ptr<MapWaypoint> Char::enterWaypointHere() const { return entranceHere(true); }
std::shared_ptr<MapWaypoint> Char::mapChangeWaypointHere() const { return entranceHere(false); }

// Race 1 has its own pair, body 59 with leg 60; any other value gets 57 with 58. Change this
// together with defaultLeg so the halves keep matching.
int Char::defaultBody(int race) { return race == 1 ? 59 : 57; }

int Char::defaultLeg(int race) { return race == 1 ? 60 : 58; }

}  // namespace game
