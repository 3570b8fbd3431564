#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "world/effects/effect_particle.h"
#include "world/effects/frame_image.h"
#include "world/effects/streak_line.h"

namespace game {

class Char;
class DrawContext;
class Targetable;

// One running effect of a numbered kind: the charge glows and lights of the three released
// skills, their beam, volley and vortex with the flashes and bursts these start, the result
// banners and the particle shows a banner starts where it lands. It draws and plays sounds; the
// vortex also holds and hides its targets. Hits and damage are decided elsewhere. Updated once
// per world tick and painted once per frame by the skill-effect list of its layer until ended.
class SkillEffect {
 public:
  enum Kind {
    kBannerDraw = 0,
    kBannerWin = 1,
    kBannerLose = 2,
    kSparkles = 3,
    kSparkBursts = 9,
    kDropsLow = 10,
    kDropsHigh = 11,
    kPicture = 16,
    kMuzzleFlash = 17,
    kGlowBeam = 18,
    kGlowVolley = 19,
    kGlowVortex = 20,
    kLightBeam = 21,
    kLightVolley = 22,
    kLightVortex = 23,
    kBeam = 24,
    kVolley = 25,
    kVortex = 26,
  };
  static constexpr int kVolleyCount = 15;
  // The item whose wearer's effects start a little ahead of or behind the character.
  static constexpr int kShiftingItem = 1265;
  // Palettes of the spark bursts, 0xRRGGBB.
  static constexpr std::array<std::array<int32_t, 3>, 3> sparkPalettes{{
      {0xF8E020, 0xF8B048, 0xFFFFFF},
      {0x6B8000, 0xC0EE78, 0xFFFFFF},
      {0x24BBFF, 0xB6E8FF, 0xFFFFFF},
  }};

  // Attacker form: follows `attacker`, a snapshot of the caster that only this effect moves.
  // `target` is the point a beam or volley flies to (none for the glows).
  SkillEffect(int kind, int subType, int level, std::shared_ptr<Char> attacker,
              std::optional<EffectParticle> target, int layer, int16_t duration, int16_t spread,
              int8_t tag);
  // Position form, with the targets a vortex holds (the records are shared, the list is not).
  SkillEffect(int kind, int subType, int level, int x, int y, int layer, int dir, int16_t duration,
              const std::vector<std::weak_ptr<Targetable>>* targets, int8_t tag = 0);

  // A skill effect on a snapshot of the character (which the effect alone moves), flying to
  // the target's point; or at a point, with the targets a vortex holds and a tag handed on to
  // its follow-ups (0 for the untagged form). Filed in the list of its layer.
  static void start(int effectId, int flag, int level, const Char& character,
                    const std::shared_ptr<Targetable>& target, int layer, int delay, int param,
                    int extra);
  static void startAt(int effectId, int extra, int level, int x, int y, int layer, int flag,
                      int delay, const std::vector<std::weak_ptr<Targetable>>& targets, int extra2);

  // One tick. A failure is logged and ends the effect.
  void update();
  // Draws in the context's current translation; nothing once ended.
  void paint(DrawContext& g);

  // The picture set of a kind: for each part the downloaded picture
  // "Skills_<name>_<level>_<part>", or the built-in picture while that one is absent.
  struct PictureSet {
    int name;
    std::vector<int> parts;
    std::vector<int> fallbacks;
  };
  static std::optional<PictureSet> pictureSetOf(int kind, int subType);

  // The canvas clock minus the start: it lags the real clock by up to four updates.
  int64_t elapsed() const;

  std::vector<EffectParticle> particles;
  // The spark lines of kind 9, in thousandths of a pixel.
  std::vector<StreakLine> lines;
  std::optional<FrameImage> picture;
  std::vector<int8_t> sequence;
  std::vector<int8_t> sequence2;
  int32_t level = 0;
  int8_t tag = 0;
  int32_t kind = 0;
  int32_t subType = 0;
  int32_t spread = 0;
  int32_t life = 0;
  int32_t interval = 0;
  int32_t framePeriod = 4;
  int32_t x = 0;
  int32_t y = 0;
  int32_t reach = 0;
  int32_t breadth = 0;
  int32_t dir = 0;
  int32_t mirror = 0;
  int32_t layer = 0;
  int32_t ticks = 0;
  int32_t seqIndex = 0;
  int32_t seqIndex2 = 0;
  int32_t speed = 0;
  int32_t baseX = 0;
  int32_t baseY = 0;
  int32_t dropSpeed = 0;
  int32_t stopY = 0;
  int32_t extent = 0;
  int32_t topY = 0;
  int32_t phase = 0;
  int32_t impactOffset = 0;
  int16_t duration = 0;
  int64_t startTime = 0;
  bool ended = false;
  bool landed = false;
  std::shared_ptr<Char> attacker;
  // The vortex's targets, looked up at each step: one that has left the map is skipped.
  std::optional<std::vector<std::weak_ptr<Targetable>>> targets;
  std::optional<EffectParticle> target;
  int32_t radius = 0;
  int32_t angle = 0;
  int32_t baseAngle = 0;
  int32_t angleStep = 0;
  int32_t targetCount = 0;
  std::vector<int32_t> orbitDx;
  std::vector<int32_t> orbitDy;
  std::vector<int32_t> orbitX;
  std::vector<int32_t> orbitY;
  std::array<int32_t, 4> lineColors{};
  int32_t paletteIndex = 0;
  int32_t lineMin = 0;
  int32_t lineMax = 0;
  std::optional<std::vector<FrameImage>> frames;

 private:
  void setUpPictures();
  void create();
  void updateKind();
  void paintKind(DrawContext& g);
  const FrameImage& frame(std::size_t part) const;
  bool endRuleHolds() const;
  void playSound(int number) const;

  void createBanner();
  void updateBanner();
  void createSparkles();
  void placeSparkle(EffectParticle& p, std::size_t j) const;
  void updateSparkles();
  void createBursts();
  void burst(int a, int b, int c);
  void updateBursts();
  void createDrops();
  void updateDrops();

  void followAttacker();
  void paintBeam(DrawContext& g) const;
  void createVolley();
  void updateVolley();
  void paintVolley(DrawContext& g) const;
  void createVortex();
  void updateVortex();
  void paintVortex(DrawContext& g) const;
  void computeOrbit();
  void holdTargets();
  void hideTargets();
  void releaseTargets();
  void startFollowUp(int followKind, int followSubType, int fx, int fy, int followLayer,
                     int followDir, int16_t followDuration) const;
};

}  // namespace game
