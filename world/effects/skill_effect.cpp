/*
 * Runs a timed visual effect from construction to its end: creation, update and painting each
 * switch on the kind. The constructors set position, duration and target first, then load
 * pictures, then run the creation step, which reads all of these. update() counts a tick before
 * the kind's own step, and painting reads the ticks and sequence indexes that step left, so
 * updates must keep them within the sequences. An exception in any of the three stages sets ended.
 * Effects start others through startAt(), and the vortex also writes hold and hide fields into its
 * targets.
 */
#include "world/effects/skill_effect.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/util.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/skill_effect_list.h"
#include "world/game_sound.h"
#include "world/map/camera.h"
#include "world/monsters/monster.h"

namespace game {

namespace {

constexpr int kAnchorCentre = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kAnchorBottomCentre = DrawContext::HCENTER | DrawContext::BOTTOM;
constexpr int kAnchorLeftMiddle = DrawContext::VCENTER;
constexpr int kAnchorTopLeft = 0;

// In these sequences each entry is a frame number shown for one tick, so a repeated number holds
// that frame. This one shows frame 0 for three ticks, then frame 1 for three.
const std::vector<int8_t> kBeamOpening{0, 0, 0, 1, 1, 1};
const std::vector<int8_t> kBeamClosing{2, 2, 2, 3, 3, 3};
const std::vector<int8_t> kGlowFirst{0, 0, 0, 1, 1, 1, 2, 2, 2};
const std::vector<int8_t> kGlowRelease{3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
const std::vector<int8_t> kVortexGather{0, 0, 0, 1, 1, 1, 2, 2, 2};
// Flickers between frames 1 and 0 and ends on frame 2. updateVortex() holds that last entry for
// the whole fall, and paintVortex() places frames above 1 differently, so the final number
// matters.
const std::vector<int8_t> kVortexPulse{1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0,
                                       0, 0, 1, 1, 1, 0, 0, 1, 1, 1, 2};
const std::vector<int8_t> kVortexImpact{3, 3, 3, 3, 3, 4, 4, 4, 5, 5, 5};
const std::vector<int8_t> kVortexShock{2, 2, 1, 1, 0, 0, 3, 3, 3, 0, 0, 0, 4, 4, 4, 0, 0};

// Builds 51 entries: 17 + 9 + 19 + 6. The last vortex phase loops over them until the duration is
// over.
std::vector<int8_t> vortexAfterglow() {
  std::vector<int8_t> s(17, 0);
  s.insert(s.end(), {3, 3, 3, 0, 0, 0, 4, 4, 4});
  s.insert(s.end(), 19, 0);
  s.insert(s.end(), {3, 3, 0, 0, 4, 4});
  return s;
}

// The game's integer rules: a division by zero gives 0, a remainder by zero the dividend.
int divOrZero(int a, int b) { return b == 0 ? 0 : a / b; }
int modOrSelf(int a, int b) { return b == 0 ? a : a % b; }

// Corrects by one turn at most, so callers must stay between -360 and 719. The vortex does: it
// subtracts at most 41 or one angleStep of at most 360 from an angle already in 0 to 359.
int wrapOnce(int a) {
  if (a < 0) return a + 360;
  if (a >= 360) return a - 360;
  return a;
}

bool present(const FrameImage& f) { return f.image != nullptr; }

}  // namespace

SkillEffect::SkillEffect(int kind_, int subType_, int level_, std::shared_ptr<Char> attacker_,
                         std::optional<EffectParticle> target_, int layer_, int16_t duration_,
                         int16_t spread_, int8_t tag_)
    : level(level_), tag(tag_), kind(kind_), subType(subType_), attacker(std::move(attacker_)) {
  // The shift is written into the snapshot itself before x is read from it. followAttacker() and
  // the beam later take their position from the same snapshot and so keep the shift.
  if (attacker && attacker->hasDisguise(kShiftingItem)) {
    int shift = 15;
    if (kind >= kGlowBeam && kind <= kGlowVortex) shift = -15;
    if (kind >= kLightBeam && kind <= kLightVortex) shift = 10;
    attacker->x += attacker->direction * shift;
  }
  if (attacker) {
    x = attacker->x;
    y = attacker->y;
    dir = attacker->direction;
  }
  target = std::move(target_);
  mirror = dir == -1 ? DrawContext::TRANS_MIRROR : 0;
  layer = layer_;
  startTime = PlatformServices::nowMillis();
  duration = duration_;
  spread = spread_;
  // Pictures come first because create() measures frames for the beam, muzzle flash and vortex and
  // copies them for the volley.
  setUpPictures();
  create();
}

SkillEffect::SkillEffect(int kind_, int subType_, int level_, int x_, int y_, int layer_, int dir_,
                         int16_t duration_, const std::vector<std::weak_ptr<Targetable>>* targets_,
                         int8_t tag_)
    : level(level_),
      tag(tag_),
      kind(kind_),
      subType(subType_),
      x(x_),
      y(y_),
      dir(dir_),
      mirror(dir_ == -1 ? DrawContext::TRANS_MIRROR : 0),
      layer(layer_),
      duration(duration_),
      startTime(PlatformServices::nowMillis()) {
  // Copies the list of weak pointers, so the caller's vector may go away and the effect keeps no
  // target alive. A null pointer leaves targets unset, and the vortex then runs with a single
  // empty slot.
  if (targets_) targets = *targets_;
  setUpPictures();
  create();
}

// parts and fallbacks must have equal length, since setUpPictures() indexes both with the same j.
// Kinds without a set leave frames unset, so they must not call frame().
std::optional<SkillEffect::PictureSet> SkillEffect::pictureSetOf(int kind, int subType) {
  switch (kind) {
    case kPicture:
      if (subType == 0) return PictureSet{26, {7}, {28}};
      if (subType == 1) return PictureSet{26, {2}, {23}};
      return std::nullopt;
    case kMuzzleFlash:
      return PictureSet{25, {2}, {16}};
    case kGlowBeam:
      return PictureSet{24, {0}, {9}};
    case kGlowVolley:
      return PictureSet{25, {0}, {14}};
    case kGlowVortex:
      return PictureSet{26, {0}, {21}};
    case kLightBeam:
      return PictureSet{24, {1}, {10}};
    case kLightVolley:
      return PictureSet{25, {1}, {15}};
    case kLightVortex:
      return PictureSet{26, {1}, {22}};
    case kBeam:
      return PictureSet{24, {2, 3, 4}, {11, 12, 13}};
    case kVolley:
      return PictureSet{25, {3, 4, 5, 6}, {17, 18, 19, 20}};
    case kVortex:
      // Part 0 is the picture on the ground and differs by subType. Part 1 is the falling ball and
      // is shared.
      if (subType == 0) return PictureSet{26, {4, 3}, {25, 24}};
      if (subType == 1) return PictureSet{26, {5, 3}, {26, 24}};
      if (subType == 2) return PictureSet{26, {6, 3}, {27, 24}};
      return PictureSet{26, {0, 3}, {0, 24}};
    default:
      return std::nullopt;
  }
}

void SkillEffect::setUpPictures() {
  const std::optional<PictureSet> set = pictureSetOf(kind, subType);
  if (!set) return;
  std::vector<FrameImage> pictures;
  pictures.reserve(set->parts.size());
  // Order matters, because frame(part) uses the position in this list and not the part number in
  // the name. A level 3 vortex of subType 0 asks for Skills_26_3_4 as part 0 and Skills_26_3_3 as
  // part 1.
  for (std::size_t j = 0; j < set->parts.size(); ++j) {
    const std::string name = "Skills_" + std::to_string(set->name) + "_" + std::to_string(level) +
                             "_" + std::to_string(set->parts[j]);
    std::optional<FrameImage> downloaded = FrameImage::byName(name);
    pictures.push_back(downloaded ? std::move(*downloaded) : FrameImage(set->fallbacks[j]));
  }
  frames = std::move(pictures);
}

const FrameImage& SkillEffect::frame(std::size_t part) const {
  // Throwing is how a missing picture ends an effect: create(), update() and paint() each catch
  // it, log it and set ended.
  if (!frames || part >= frames->size()) throw std::runtime_error("no picture set");
  return (*frames)[part];
}

void SkillEffect::start(int effectId, int flag, int level, const Char& character,
                        const std::shared_ptr<Targetable>& target, int layer, int delay, int param,
                        int extra) {
  // The target's position is sampled once here, so a beam or volley flies to where the target
  // stood at the start. Without a target the beam and the volley end during creation.
  std::optional<EffectParticle> point;
  if (target) {
    point.emplace();
    point->x = target->getX();
    point->y = target->getY();
  }
  SkillEffectList::add(std::make_shared<SkillEffect>(
      effectId, flag, level, character.displayClone(), std::move(point), layer,
      static_cast<int16_t>(delay), static_cast<int16_t>(param), static_cast<int8_t>(extra)));
}

void SkillEffect::startAt(int effectId, int extra, int level, int x, int y, int layer, int flag,
                          int delay, const std::vector<std::weak_ptr<Targetable>>& targets,
                          int extra2) {
  // The arguments change names on the way: extra becomes the subType, flag the direction, delay
  // the duration in milliseconds and extra2 the tag. The duration must fit in 16 bits.
  SkillEffectList::add(std::make_shared<SkillEffect>(
      effectId, extra, level, x, y, layer, flag, static_cast<int16_t>(delay),
      targets.empty() ? nullptr : &targets, static_cast<int8_t>(extra2)));
}

// Can be below 0 in the first ticks, because startTime is read from the platform clock while the
// frame time may be older. The first shot of a volley waits until this reaches 0.
int64_t SkillEffect::elapsed() const { return canvasView::frameTime() - startTime; }

void SkillEffect::playSound(int number) const {
  GameSound::instance().playAt(x, y, number);
}

void SkillEffect::startFollowUp(int followKind, int followSubType, int fx, int fy, int followLayer,
                                int followDir, int16_t followDuration) const {
  // Follow-ups inherit level and tag but get no targets. A followDuration of -1 leaves their end
  // to the frame count rule in endRuleHolds().
  startAt(followKind, followSubType, level, fx, fy, followLayer, followDir, followDuration, {},
          tag);
}

// ---- Creation, update and painting by kind.

void SkillEffect::create() {
  // The constructors call this, so a failure must not escape. The object is still built and filed
  // in its list, already marked as ended.
  try {
    switch (kind) {
      case kBannerDraw:
      case kBannerWin:
      case kBannerLose:
        createBanner();
        break;
      case kSparkles:
        createSparkles();
        break;
      case kSparkBursts:
        createBursts();
        break;
      case kDropsLow:
      case kDropsHigh:
        createDrops();
        break;
      case kMuzzleFlash:
        // dir holds a picture transform here and not a direction, since the volley passes its
        // mirror value. The flash is drawn from its left edge, so a mirrored one moves one frame
        // width left to reach out on the other side.
        if (dir != 0) x -= frame(0).frameWidth;
        break;
      case kGlowBeam:
      case kGlowVolley:
      case kGlowVortex:
        // The two other glows keep an empty sequence. They are painted at three ticks a frame,
        // which framePeriod has to match for the end rule to fall after the last frame.
        sequence.clear();
        framePeriod = 3;
        if (kind == kGlowBeam) sequence = subType == 0 ? kGlowFirst : kGlowRelease;
        break;
      case kLightBeam:
      case kLightVolley:
      case kLightVortex:
        if (!attacker) break;
        // Moves to the offset position first, so that the sound is played there.
        followAttacker();
        playSound(kind == kLightBeam ? 31 : kind == kLightVolley ? 38 : 37);
        break;
      case kBeam:
        if (!target) throw std::runtime_error("beam without a target");
        reach = frame(0).frameWidth;
        breadth = frame(0).frameHeight;
        // The length is the horizontal distance alone, as the beam is drawn level. reach starts at
        // one head width and grows towards this extent.
        extent = Util::abs(target->x - x);
        sequence = kBeamOpening;
        landed = false;
        playSound(32);
        break;
      case kVolley:
        createVolley();
        break;
      case kVortex:
        createVortex();
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    Util::logError(std::string("skill effect start: ") + e.what());
    ended = true;
  }
}

void SkillEffect::update() {
  ++ticks;
  try {
    updateKind();
  } catch (const std::exception& e) {
    Util::logError(std::string("skill effect update: ") + e.what());
    ended = true;
  }
}

void SkillEffect::paint(DrawContext& g) {
  if (ended) return;
  try {
    paintKind(g);
  } catch (const std::exception& e) {
    Util::logError(std::string("skill effect paint: ") + e.what());
    ended = true;
  }
}

// Three rules in order of priority: a duration of at least 1 counts milliseconds; a glow with a
// sequence counts its entries; the rest play the picture once. A 9-entry sequence ends at tick 10,
// and a 4-frame picture at 4 ticks a frame ends at tick 16.
bool SkillEffect::endRuleHolds() const {
  if (duration >= 1) return elapsed() >= duration;
  if (kind >= kGlowBeam && kind <= kGlowVortex && !sequence.empty()) {
    return ticks > static_cast<int>(sequence.size());
  }
  return ticks >= frame(0).frameCount * framePeriod;
}

void SkillEffect::followAttacker() {
  // Effects built from a position have no attacker and stay where they were placed.
  if (!attacker) return;
  switch (kind) {
    case kGlowBeam:
    case kGlowVolley:
    case kGlowVortex:
      x = attacker->x;
      y = attacker->y + 13;
      break;
    case kLightBeam:
      x = attacker->x - dir * 3;
      y = attacker->y;
      break;
    case kLightVolley:
      x = attacker->x + dir * 20;
      y = attacker->y - 4;
      break;
    case kLightVortex:
      x = attacker->x;
      y = attacker->y - 50;
      break;
    default:
      break;
  }
}

void SkillEffect::updateKind() {
  switch (kind) {
    case kBannerDraw:
    case kBannerWin:
    case kBannerLose:
      updateBanner();
      break;
    case kSparkles:
      updateSparkles();
      break;
    case kSparkBursts:
      updateBursts();
      break;
    case kDropsLow:
    case kDropsHigh:
      updateDrops();
      break;
    case kPicture:
    case kMuzzleFlash:
    case kGlowBeam:
    case kGlowVolley:
    case kGlowVortex:
    case kLightBeam:
    case kLightVolley:
    case kLightVortex:
      followAttacker();
      if (endRuleHolds()) ended = true;
      break;
    case kBeam: {
      if (!attacker) throw std::runtime_error("beam without a caster");
      // Grows by 20 a tick: with extent 150 and a 30 pixel head, reach runs 50, 70 and so on, and
      // is full at the sixth update.
      reach = std::min(extent, reach + 20);
      // x is the left edge in both directions. Facing left, it moves away from the caster as reach
      // grows.
      x = dir == -1 ? attacker->x - reach - 10 : attacker->x + 10;
      y = attacker->y - 3;
      // landed marks the closing stage here. Resetting ticks with the new sequence starts it at
      // its first entry, and the flag makes the switch happen once.
      if (!landed && elapsed() >= duration) {
        ticks = 0;
        sequence = kBeamClosing;
        landed = true;
      }
      // Keeps ticks a valid index for paintBeam(), which reads the sequence with at(). The opening
      // sequence loops until the duration is over, while the closing one runs once and ends the
      // beam.
      if (ticks > static_cast<int>(sequence.size()) - 1) {
        if (landed) {
          ended = true;
        } else {
          ticks = 0;
        }
      }
      break;
    }
    case kVolley:
      updateVolley();
      break;
    case kVortex:
      updateVortex();
      break;
    default:
      break;
  }
}

void SkillEffect::paintKind(DrawContext& g) {
  switch (kind) {
    case kBannerDraw:
    case kBannerWin:
    case kBannerLose:
      if (picture) {
        picture->paintFrame(modOrSelf(ticks / 5, picture->frameCount), x, y, 0, kAnchorBottomCentre,
                            g);
      }
      break;
    case kSparkles:
      for (const EffectParticle& p : particles) {
        // Negative while the sparkle is still waiting out its delay, and nothing is drawn for it
        // then.
        const int d = p.ticks - p.delay;
        if (d >= 0 && p.sheet) {
          p.sheet->paintFrame(modOrSelf(d / 3, p.sheet->frameCount), p.x, p.y, 0, kAnchorCentre, g);
        }
      }
      break;
    case kSparkBursts:
      for (std::size_t j = 0; j < lines.size(); ++j) {
        const StreakLine& l = lines[j];
        g.setColor(j / 2 < lineColors.size() ? lineColors[j / 2] : 0);
        g.drawLine(l.x1 / 1000, l.y1 / 1000, l.x2 / 1000, l.y2 / 1000);
        if (l.doubleWidth) g.drawLine(l.x1 / 1000 + 1, l.y1 / 1000, l.x2 / 1000 + 1, l.y2 / 1000);
      }
      break;
    case kDropsLow:
    case kDropsHigh:
      for (const EffectParticle& p : particles) {
        // For drops, direction holds the frame number picked at creation, so a drop keeps one
        // frame while it moves.
        if (picture) picture->paintFrame(p.direction, p.x, p.y, 0, kAnchorCentre, g);
      }
      break;
    case kPicture: {
      const FrameImage& f = frame(0);
      f.paintFrame(modOrSelf(ticks / 4, f.frameCount), x, y, dir,
                   subType == 0 ? kAnchorBottomCentre : kAnchorCentre, g);
      break;
    }
    case kMuzzleFlash: {
      const FrameImage& f = frame(0);
      f.paintFrame(modOrSelf(ticks / 4, f.frameCount), x, y, dir, kAnchorLeftMiddle, g);
      break;
    }
    case kGlowBeam:
    case kGlowVolley:
    case kGlowVortex: {
      if (!frames || frames->empty()) break;
      const FrameImage& f = frame(0);
      const int n = static_cast<int>(sequence.size());
      const int at = sequence.empty() ? modOrSelf(ticks / 3, f.frameCount)
                                      : sequence[static_cast<std::size_t>(ticks % n)];
      f.paintFrame(at, x, y, mirror, kAnchorBottomCentre, g);
      break;
    }
    case kLightBeam:
    case kLightVolley:
    case kLightVortex: {
      const FrameImage& f = frame(0);
      f.paintFrame(modOrSelf(ticks / 4, f.frameCount), x, y, mirror, kAnchorCentre, g);
      break;
    }
    case kBeam:
      paintBeam(g);
      break;
    case kVolley:
      paintVolley(g);
      break;
    case kVortex:
      paintVortex(g);
      break;
    default:
      break;
  }
}

// ---- Banners and particle shows.

void SkillEffect::createBanner() {
  picture = FrameImage(4 + kind);
  life = 100;
  speed = 10;
  baseY = 0;
  landed = false;
  stopY = canvasView::screenHeight() / 3 + 10;
}

// Drops the banner from the top with a speed that rises to 15, then holds it at stopY until life
// runs out. On a screen 240 high stopY is 90: baseY goes 11, 23, 36, 50, 65, 80, and the seventh
// update lands.
void SkillEffect::updateBanner() {
  x = canvasView::screenWidth() / 2;
  // Taken before baseY moves, so the drawn banner trails the fall by one update.
  y = baseY;
  if (ticks > life) ended = true;
  speed = std::min(speed + 1, 15);
  if (baseY + speed < stopY) {
    baseY += speed;
    return;
  }
  const int before = baseY;
  baseY = stopY;
  // The landing branch is reached at every later update too, so this flag keeps the follow-up from
  // starting again.
  if (landed) return;
  landed = true;
  // For a banner, subType is the kind of effect to start on landing, with -1 for none. It appears
  // at the height from before the final snap to stopY.
  if (subType != -1) {
    startAt(subType, 0, 0, canvasView::screenWidth() / 2, before, layer, 0, -1, {}, 0);
  }
}

void SkillEffect::placeSparkle(EffectParticle& p, std::size_t j) const {
  p.delay = Util::random(10);
  // Odd sparkles go to the right of the centre and even ones to the left, so both sides are filled
  // however few there are.
  p.x = j % 2 != 0 ? x + Util::random(45) : x - Util::random(45);
  p.y = y - Util::random(34);
}

void SkillEffect::createSparkles() {
  life = 90;
  const int n = Util::randomRange(3, 5);
  for (int j = 0; j < n; ++j) {
    EffectParticle p;
    p.x = x + Util::randomNonZero(4);
    p.y = y + Util::randomNonZero(5);
    if (subType == 0) {
      placeSparkle(p, static_cast<std::size_t>(j));
      p.sheet = FrameImage(7);
    }
    particles.push_back(std::move(p));
  }
}

void SkillEffect::updateSparkles() {
  for (std::size_t j = 0; j < particles.size(); ++j) {
    EffectParticle& p = particles[j];
    p.move();
    if (p.ticks == p.delay)
      GameSound::instance().playAt(p.x, p.y, 30);
    if (!p.sheet) throw std::runtime_error("sparkle without a picture");
    // Each frame lasts three ticks. With a 4-frame picture the offsets 0 to 11 show frames 0 to 3,
    // and at 12 the sparkle starts over with a new place and delay, until life ends the whole
    // show.
    if (p.ticks - p.delay > 3 * p.sheet->frameCount - 1) {
      p.ticks = 0;
      if (subType == 0) placeSparkle(p, j);
    }
  }
  if (ticks >= life) ended = true;
}

void SkillEffect::createBursts() {
  // Checked here because burst() indexes the palettes without a check of its own.
  if (subType < 0 || subType >= static_cast<int>(sparkPalettes.size())) {
    throw std::runtime_error("no palette " + std::to_string(subType));
  }
  paletteIndex = subType;
  // Line ends are kept in thousandths, as painting divides by 1000. computeOrbit() divides
  // sinDeg() by 1024, so one unit of far or near in burst() comes to about one pixel.
  baseX = x * 1000;
  baseY = y * 1000;
  life = Util::randomRange(4, 6);
  extent = 5;
  lineMin = 10;
  lineMax = 20;
  burst(extent, lineMin, lineMax);
}

void SkillEffect::burst(int a, int b, int c) {
  const auto& palette = sparkPalettes[static_cast<std::size_t>(paletteIndex)];
  for (int32_t& colour : lineColors) {
    // The third palette colour is favoured: it is taken outright on one outcome of the first draw
    // and can still come up in the second.
    colour = Util::random(2) != 0 ? palette[2] : palette[static_cast<std::size_t>(Util::random(3))];
  }
  auto addLine = [this](int r, int far, int near, int v, bool thick) {
    const int s = Util::sinDeg(r);
    const int co = Util::cosDeg(r);
    StreakLine line;
    line.set(baseX - s * far, baseY - co * far, baseX - s * near, baseY - co * near, v * s, v * co,
             thick);
    lines.push_back(line);
  };
  // Each value is the upper end of a 35 degree sector, with 10 degrees left free between sectors.
  // Every line gets a partner nearly opposite, so four sectors give eight lines around the circle.
  // An angle of 60 with an offset of 3 puts the partner at 243.
  for (const int o : {40, 85, 130, 175}) {
    // Keeps the range in order when the maximum length is not above the minimum.
    const int len = c <= b ? Util::randomRange(b, b + 1) : Util::randomRange(b, c);
    const int v = Util::randomRange(a, a + 3);
    const int h = Util::randomRange(o - 35, o);
    const int near = Util::randomRange(13, 23);
    const int m = Util::random(4);
    const int r = Util::normalizeAngle(h % 360);
    const int far = len + near;
    addLine(r, far, near, v, m == 0);
    const int r2 = Util::normalizeAngle((r + Util::randomSigned(2, 5) + 180) % 360);
    addLine(r2, far, near, v, m == 0);
  }
}

void SkillEffect::updateBursts() {
  // Whether the burst is over is decided before the lines move, but they still take this step.
  const bool over = ticks >= life;
  for (StreakLine& l : lines) l.step();
  if (!over) return;
  lines.clear();
  // The duration is looked at between bursts, so the last burst plays out even if time runs out in
  // the middle. Resetting ticks gives the next burst its full life.
  if (elapsed() < duration) {
    life = Util::randomRange(4, 6);
    ticks = 0;
    burst(extent, lineMin, lineMax);
  } else {
    ended = true;
  }
}

void SkillEffect::createDrops() {
  picture = FrameImage(8);
  life = Util::randomRange(23, 27);
  topY = y - 40;
  const int n = Util::randomRange(1, 3);
  const int count = picture->frameCount;
  for (int j = 0; j < n; ++j) {
    EffectParticle p;
    p.x = x + Util::randomSigned(0, 20);
    p.y = y + Util::randomNonZero(7);
    p.stepY = -Util::randomRange(1, 4);
    p.direction = kind == kDropsLow ? Util::randomRange(0, count - 2) : Util::randomRange(2, count);
    particles.push_back(std::move(p));
  }
}

void SkillEffect::updateDrops() {
  for (EffectParticle& p : particles) p.move();
  // Drops that rise more than 40 pixels above the start are removed. The effect itself still runs
  // until life is over, even with no drops left.
  std::erase_if(particles, [this](const EffectParticle& p) { return p.y < topY; });
  if (ticks >= life) ended = true;
}

// ---- Beam.

void SkillEffect::paintBeam(DrawContext& g) const {
  if (!frames) return;
  const FrameImage& h = frame(0);
  const FrameImage& b = frame(1);
  const FrameImage& t = frame(2);
  const int f = sequence.at(static_cast<std::size_t>(ticks));
  // The beam is laid out at its full extent each time, and this clip uncovers only the part
  // reached so far.
  g.setClip(x, y - breadth / 2, reach, breadth);

  const bool left = dir == -1;
  const int transform = left ? DrawContext::TRANS_MIRROR : 0;
  const bool caps = present(h) && present(t);
  const int x0 = x;
  const int end = x0 + extent;
  const int body = caps ? extent - h.frameWidth - t.frameWidth : extent;
  auto piece = [&](const FrameImage& p, int px) {
    p.paintFrame(f, px, y - p.frameHeight / 2, transform, kAnchorTopLeft, g);
  };
  if (body >= 1) {
    // Rounds up, so a body of 100 with pieces 30 wide takes 4. A piece width of 0 gives 0 + 1, a
    // single piece, instead of a division by zero.
    const int n = divOrZero(body, b.frameWidth) + (modOrSelf(body, b.frameWidth) != 0 ? 1 : 0);
    for (int i = 0; i < n - 1; ++i) {
      if (!left) {
        piece(b, x0 + i * b.frameWidth + (caps ? h.frameWidth : 0));
      } else if (caps) {
        piece(b, x0 + t.frameWidth + (i + 1) * b.frameWidth);
      } else {
        piece(b, x0 + i * b.frameWidth);
      }
    }
    if (n >= 1) {
      if (!left) {
        // The last piece is aligned to the end instead of the grid and overlaps its neighbour.
        // With x0 at 0, caps of 20 and a body of 100, pieces sit at 20, 50 and 80, and the last at
        // 90, ending at 120 where the tail begins.
        piece(b, end - b.frameWidth - (caps ? t.frameWidth : 0));
      } else {
        piece(b, caps ? x0 + t.frameWidth : end - b.frameWidth);
      }
    }
  }
  // The caps are drawn after the body so that they cover any piece running under them.
  if (present(h)) piece(h, left ? end - h.frameWidth : x0);
  if (present(t)) piece(t, left ? x0 : end - t.frameWidth - 1);

  const Camera& cam = Camera::instance();
  // Gives the context the camera's view back as its clip. Otherwise whatever is drawn next would
  // be cut to the beam's strip.
  g.setClip(cam.cameraX, cam.cameraY, cam.viewWidth, cam.viewHeight);
  // Facing left, the head lies at the far right of the layout, outside the clip until reach is
  // full. It is drawn again here, without that clip, at the caster's end of the visible part.
  if (left) {
    h.paintFrame(f, x + reach - h.frameWidth, y - h.frameHeight / 2 - 1, DrawContext::TRANS_MIRROR,
                 kAnchorTopLeft, g);
  }
}

// ---- Volley.

void SkillEffect::createVolley() {
  x = (attacker ? attacker->x + attacker->direction * 20 : x);
  // Time between shots: a duration of 1500 gives 100, so shot 14 starts at 1400 milliseconds.
  interval = duration / kVolleyCount;
  if (!target) {
    ended = true;
    return;
  }
  for (int j = 0; j < kVolleyCount; ++j) {
    const bool last = j == kVolleyCount - 1;
    EffectParticle p;
    p.x = x;
    p.y = y;
    // Parts 0 and 2 are the flight and hit pictures of ordinary shots, parts 1 and 3 those of the
    // final one. The final shot also skips the scatter and goes to the exact target point.
    p.sheet = frame(last ? 1 : 0);
    p.sheet2 = frame(last ? 3 : 2);
    p.targetX = target->x;
    p.targetY = target->y;
    int s = 9;
    if (!last) {
      if (spread > 0) {
        p.targetX += Util::randomSigned(0, spread);
        p.targetY += Util::randomSigned(0, spread);
      }
      s = Util::randomRange(9, 12);
    }
    // Called once the target point is final, scatter included.
    p.aim(s);
    particles.push_back(std::move(p));
  }
}

void SkillEffect::updateVolley() {
  bool allDone = true;
  for (std::size_t j = 0; j < particles.size(); ++j) {
    EffectParticle& p = particles[j];
    // Shots start by elapsed time and not by ticks, so after a slow frame several may start in the
    // same update.
    if (!p.started && elapsed() >= static_cast<int64_t>(interval) * static_cast<int64_t>(j)) {
      p.started = true;
      const int ax = attacker ? attacker->x : x;
      const int ay = attacker ? attacker->y : y;
      startFollowUp(kMuzzleFlash, 0, ax, ay - 3, 2, mirror, -1);
      GameSound::instance().playAt(p.x, p.y, j + 1 == particles.size() ? 34 : 33);
    }
    // A shot that has not started is not finished either, so it keeps allDone false and the volley
    // alive.
    if (!p.started || p.finished) {
      allDone = allDone && p.finished;
      continue;
    }
    ++p.ticks;
    if (!p.arrived) {
      p.moveToward(p.targetX, p.targetY);
      // Arrival is judged by x alone. ticks then restarts, because from here on it counts the hit
      // animation.
      if (p.x == p.targetX) {
        p.arrived = true;
        p.ticks = 0;
      } else {
        allDone = false;
        continue;
      }
    }
    const int hitFrames = p.sheet2 ? p.sheet2->frameCount : 0;
    // Four ticks per hit frame, so a 5-frame picture finishes at tick 20. Without a hit picture
    // the shot finishes on arrival.
    if (p.ticks >= 4 * hitFrames) p.finished = true;
    allDone = allDone && p.finished;
  }
  if (allDone) ended = true;
}

void SkillEffect::paintVolley(DrawContext& g) const {
  for (const EffectParticle& p : particles) {
    if (!p.started || p.finished) continue;
    if (!p.arrived) {
      p.paintFrame(g, p.sheet ? &*p.sheet : nullptr, kAnchorCentre, false);
    } else if (p.sheet2) {
      p.sheet2->paintFrame(modOrSelf(p.ticks / 4, p.sheet2->frameCount), p.x, p.y, mirror,
                           kAnchorCentre, g);
    }
  }
}

// ---- Vortex.

void SkillEffect::createVortex() {
  sequence = kVortexGather;
  seqIndex = 0;
  interval = 10;
  landed = false;
  impactOffset = 25;
  baseX = x;
  baseY = y + 12;
  // How far below the top edge of the ground picture the ball comes to rest, chosen by the subType
  // that also chooses that picture.
  stopY = subType == 1 ? 21 : subType == 2 ? 31 : 19;
  const int s = -stopY;
  const int ballHeight = frame(1).frameHeight;
  baseAngle = 25;
  // A height used for the fall, not a clip size as in the beam.
  breadth = s + ballHeight + 50;
  speed = 1;
  dropSpeed = 1;
  extent = 1;
  radius = 90;
  angle = 25;
  // Lifts the centre to where the ball forms, while baseY stays at the ground. From y 200 with
  // stopY 19 and a ball 40 high, y becomes 141 and baseY is 212.
  y = y - s - ballHeight - 38;
  // At least 1, so that the division below is defined without targets. Three targets stand 120
  // degrees apart.
  targetCount = std::max(1, targets ? static_cast<int>(targets->size()) : 0);
  angleStep = 360 / targetCount;
  const auto slots = static_cast<std::size_t>(targetCount);
  orbitDx.assign(slots, 0);
  orbitDy.assign(slots, 0);
  orbitX.assign(slots, 0);
  orbitY.assign(slots, 0);
  startFollowUp(kPicture, 0, baseX, baseY, 1, 0, -1);
  playSound(35);
}

void SkillEffect::computeOrbit() {
  angle = baseAngle;
  // Angles run anticlockwise on screen, where y grows downwards. The offsets are absolute values
  // and the quadrant decides their signs. With three targets and baseAngle 25 the slots get 25,
  // then -95 wrapped to 265, then 145: upper right, lower left and upper left.
  for (std::size_t j = 0; j < orbitX.size(); ++j) {
    angle = wrapOnce(angle);
    orbitDy[j] = Util::abs(radius * Util::sinDeg(angle) / 1024);
    orbitDx[j] = Util::abs(radius * Util::cosDeg(angle) / 1024);
    if (angle < 180) {
      orbitY[j] = y - orbitDy[j];
      orbitX[j] = angle < 90 ? x + orbitDx[j] : x - orbitDx[j];
    } else {
      orbitY[j] = y + orbitDy[j];
      orbitX[j] = angle < 270 ? x - orbitDx[j] : x + orbitDx[j];
    }
    angle -= angleStep;
  }
}

namespace {

// A vortex target: sets the hold fields of whichever object it is.
template <typename Fn>
void onTarget(const std::weak_ptr<Targetable>& record, Fn&& fn) {
  // The locked pointer keeps the object alive while fn writes through references to its fields.
  const std::shared_ptr<Targetable> object = record.lock();
  if (!object) return;
  if (auto* c = dynamic_cast<Char*>(object.get())) {
    fn(c->skillPosed, c->hiddenByEffect, c->skillPoseX, c->skillPoseY);
  } else if (auto* m = dynamic_cast<Monster*>(object.get())) {
    fn(m->isHeldInEffect, m->hidden, m->heldX, m->heldY);
  }
}

}  // namespace

void SkillEffect::holdTargets() {
  if (!targets) return;
  for (std::size_t j = 0; j < targets->size() && j < orbitX.size(); ++j) {
    onTarget((*targets)[j], [&](bool& held, bool& hidden, int32_t& hx, int32_t& hy) {
      held = true;
      // Repeated on each orbit step, so a target hidden by something else is shown again while it
      // circles.
      hidden = false;
      hx = orbitX[j];
      hy = orbitY[j];
    });
  }
}

void SkillEffect::hideTargets() {
  if (!targets) return;
  for (const auto& record : *targets) {
    // held stays set, so a target remains held while it is out of sight.
    onTarget(record, [](bool&, bool& hidden, int32_t&, int32_t&) { hidden = true; });
  }
}

// Ends the hold that the earlier phases set up; without this call the targets would stay held and
// hidden. The orbit was last computed at radius 0, so every slot is the point (x, y) where the
// targets vanished.
void SkillEffect::releaseTargets() {
  if (!targets) return;
  for (std::size_t j = 0; j < targets->size() && j < orbitX.size(); ++j) {
    onTarget((*targets)[j], [&](bool& held, bool& hidden, int32_t& hx, int32_t& hy) {
      held = false;
      hidden = false;
      hx = orbitX[j];
      hy = orbitY[j];
    });
  }
}

void SkillEffect::updateVortex() {
  // Belongs to the sequence in use when the update begins. A phase that swaps the sequence
  // therefore also sets seqIndex to 0.
  const int last = static_cast<int>(sequence.size()) - 1;
  switch (phase) {
    case 0:
      if (ticks == 3) playSound(36);
      seqIndex = std::min(seqIndex + 1, last);
      if (ticks == interval + 4) startFollowUp(kPicture, 1, x, y, 3, 0, 2945);
      // The pull begins at tick 15 with radius 89 and reaches 0 at tick 104. Tick 105 hides the
      // targets and starts the next phase.
      if (ticks > interval + 4) {
        --radius;
        if (radius >= 0) {
          // Turning speeds up from 3 degrees a tick to 41, which stays within what wrapOnce() can
          // correct.
          if (extent <= 39) extent += 2;
          baseAngle = wrapOnce(baseAngle - extent);
          computeOrbit();
          holdTargets();
        } else {
          radius = 0;
          ticks = 0;
          seqIndex2 = 0;
          sequence2 = kVortexPulse;
          hideTargets();
          phase = 1;
        }
      }
      break;
    case 1: {
      ++seqIndex2;
      const int last2 = static_cast<int>(sequence2.size()) - 1;
      // The ball pulses in place until its sequence has run out. After that the index is held on
      // the last entry while the ball falls.
      if (seqIndex2 <= last2) break;
      seqIndex2 = last2;
      if (canvasView::frameCounter() % 2 == 0) ++dropSpeed;
      // speed is the distance fallen so far, and dropSpeed is what is added to it at each update.
      speed += dropSpeed;
      // stopY cancels out against breadth. With stopY 19, a ball 40 high and a ground picture 30
      // high, breadth is 71 and the limit 71 + 19 - 30 - 25 = 35. From y 141 the ball's bottom
      // then rests at 141 + 35 + 25 = 201, which is 19 below the picture's top at 182.
      const int limit = breadth + stopY - frame(0).frameHeight - impactOffset;
      if (speed >= limit) {
        speed = limit;
        ticks = 0;
        seqIndex2 = 0;
        sequence2 = kVortexImpact;
        phase = 2;
      }
      break;
    }
    case 2:
      ++seqIndex2;
      // seqIndex2 is left one past the end here. That works because painting reads it in phases 1
      // and 2, and the phase becomes 3 in the same step.
      if (seqIndex2 > static_cast<int>(sequence2.size()) - 1) {
        seqIndex = 0;
        phase = 3;
        sequence = kVortexShock;
      }
      break;
    case 3:
      ++seqIndex;
      if (seqIndex == 3) playSound(36);
      if (seqIndex > last) {
        seqIndex = 0;
        phase = 4;
        sequence = vortexAfterglow();
      }
      break;
    default:
      ++seqIndex;
      if (seqIndex > last) seqIndex = 0;
      // The duration is checked in this phase alone and counts from the start of the effect, so a
      // short one does not cut the earlier phases.
      if (elapsed() >= duration) {
        startFollowUp(kPicture, 0, baseX, baseY, 1, 0, -1);
        releaseTargets();
        ended = true;
      }
      break;
  }
}

void SkillEffect::paintVortex(DrawContext& g) const {
  if (!frames) return;
  if (!sequence.empty()) {
    frame(0).paintFrame(sequence.at(static_cast<std::size_t>(seqIndex)), baseX, baseY, 0,
                        kAnchorBottomCentre, g);
  }
  if (phase == 1 || phase == 2) {
    const int f = sequence2.at(static_cast<std::size_t>(seqIndex2));
    // Impact frames and the held fall frame stand on their bottom edge, lowered by impactOffset,
    // which is why the fall limit subtracts that offset. The pulse frames 0 and 1 are centred on
    // the point.
    if (f > 1) {
      frame(1).paintFrame(f, x, y + speed + impactOffset, 0, kAnchorBottomCentre, g);
    } else {
      frame(1).paintFrame(f, x, y + speed, 0, kAnchorCentre, g);
    }
  }
}

}  // namespace game
