#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/image/image.h"
#include "world/monster_template.h"
#include "world/targetable.h"

namespace net {
class DataReader;
}

namespace game {

class BigBoss;
class Char;
class DrawContext;
class LargeMonster;
class ShooterBoss;
class WalkerBoss;

// One record of the map's monster list as the map-entry message carries it.
struct MonsterRecord {
  bool serverFlag1 = false;
  bool rooted = false;
  bool serverFlag3 = false;
  bool frozen = false;
  bool held = false;
  int32_t templateId = 0;
  int32_t serverTagA = 0;
  int64_t hp = 0;
  int32_t serverTagB = 0;
  int64_t maxHp = 0;
  int16_t x = 0;
  int16_t y = 0;
  int8_t status = 0;
  int8_t eliteLevel = 0;
  bool isBig = false;
};

// A monster of the current map: identity and template, position and home, hit points, the
// server's flags, a state machine of eight states (walking, attacking, hurt, dying, reset),
// the animation from its template's data, its shadow and its health bar. The kinds the server
// drives (the bosses of templates 70 to 72 and the large monster) derive from it and override
// its virtual operations.
class Monster : public Targetable, public std::enable_shared_from_this<Monster> {
 public:
  enum Status {
    kGone = 0,
    kDying = 1,
    kStanding = 2,
    kAttacking = 3,
    kResting = 4,
    kWalking = 5,
    kFalling = 6,
    kInjured = 7,
  };
  static constexpr const char* kArrowSheetPath = "/mainImage/myTexture2dmobHP.png";
  static constexpr const char* kBigShadowPath = "/mainImage/shadowBig.png";
  // The kinds with their own class: template ids.
  static constexpr int kBigBossTemplate = 70;
  static constexpr int kWalkerBossTemplate = 71;
  static constexpr int kShooterBossTemplate = 72;
  // More templates than this with data present, and a new one drops them all.
  static constexpr int kTemplatesPresentLimit = 10;
  // Loads recorded beyond this drop the oldest one's data.
  static constexpr std::size_t kLoadedTemplatesLimit = 15;
  // The character id of the stand-in a far attack on a monster fires at.
  static constexpr int kDummyTargetId = -100;
  // The world's animations of a special kind's hit on a character and of its dying smoke.
  static constexpr int kHitAnimation = 102;
  static constexpr int kSmokeAnimation = 167;

  // Class-wide, per tab.
  struct State {
    // The hit-point bar sheet; other classes cut their 9 x 6 marks from it.
    ImagePtr arrowSheet;
    bool arrowSheetLoaded = false;
    // The special kinds' shadow.
    ImagePtr bigShadowImage;
    bool bigShadowLoaded = false;
    // Template ids in decimal in the order their data was loaded; an id may appear twice.
    std::vector<std::string> loadedTemplateIds;
    // Template ids in decimal met on the current map; the map loader clears it.
    std::vector<std::string> seenTemplateIds;
  };
  static State& state();
  // Loaded on first use; null when the picture is missing.
  static const ImagePtr& arrowSheet();
  static const ImagePtr& bigShadowImage();

  // The default values; the special kinds start from them, and the captcha feature uses a
  // bare monster as its marker.
  Monster();
  // The map record's monster: loads or asks for its template's data and chooses its frame
  // sequences.
  Monster(int32_t id, bool serverFlag1, bool rooted, bool serverFlag3, bool frozen, bool held,
          int32_t templateId, int32_t serverTagA, int64_t hp, int32_t serverTagB, int64_t maxHp,
          int16_t x, int16_t y, int8_t status, int8_t eliteLevel);
  explicit Monster(int32_t id, const MonsterRecord& r)
      : Monster(id, r.serverFlag1, r.rooted, r.serverFlag3, r.frozen, r.held, r.templateId,
                r.serverTagA, r.hp, r.serverTagB, r.maxHp, r.x, r.y, r.status, r.eliteLevel) {}
  ~Monster() override;

  // The map-entry record: the five flags, template, tag, hp, tag, max hp (hp values 64-bit
  // when longHp is set, else 32-bit), x, y, status, elite level and the big flag.
  static MonsterRecord readRecord(net::DataReader& r, bool longHp);
  // The monster of the map list's entry `index`: the record's ordinary monster with the map
  // entry's facing and spread, or the special kind it names (templates 70 to 72, the big
  // flag), built after the ordinary one has seen to the template's data.
  static std::shared_ptr<Monster> fromMapRecord(int32_t index, const MonsterRecord& r);

  // --- The map-object interface and this class's virtual operations ---
  int getX() const override { return x; }
  int getY() const override { return y; }
  int getWidth() const override { return width; }
  int getHeight() const override { return height; }
  // Approached as the player's target.
  void onTargeted() final { stopMoving(); }
  // A walking monster stops and stands for 50 ticks.
  virtual void stopMoving();
  bool isDead() const override { return status == kGone || status == kDying; }
  virtual void setSmallImage(int id);
  virtual void clearSmallImage();
  // One world tick.
  virtual void update();
  virtual void paint(DrawContext& g);

  // --- Driven from outside ---
  void attackCharacter(const std::shared_ptr<Char>& c);
  void attackMonster(const std::shared_ptr<Monster>& m);
  void die();
  // Knocked back into the injured state; nothing while dead, attacking or already hurt. The
  // caller sets hitBy.
  void startInjured();
  // To be called whenever hp or maxHp changes.
  void updateHpPercent();
  // Makes sure the template's data is present or asked for.
  void loadTemplateData();
  // Its animation from the start, with its template's data present or asked for: a pet that
  // follows its owner into a new map.
  void resetMonster();
  // Ten or more templates with data present: all of it is dropped.
  static void trimTemplateCache();
  // The template in the game data, or none for an id the table does not hold.
  std::shared_ptr<MonsterTemplate> monsterTemplate() const;
  // Asks the server for the template's data.
  void requestData() const;
  // The template and its data exist and the monster is not gone.
  bool isActive() const;
  // In the camera's view (30 pixels below it too), with its data and picture, not gone.
  bool isOnScreen() const;
  void clearHoldSkill() { holdSkillId = 0; }
  void endSkillStun() { skillStunned = false; }
  void endSkillHypnosis() { skillHypnotized = false; }
  // The bosses of templates 70 to 72 and the large monster; false for null.
  static bool isSpecialKind(const Monster* m);
  // The first monster of the kind in the game screen's monster list, or none.
  static std::shared_ptr<BigBoss> firstBigBoss();
  static std::shared_ptr<WalkerBoss> firstWalkerBoss();
  static std::shared_ptr<ShooterBoss> firstShooterBoss();
  // The large monster at that index of the monster list, or none.
  static std::shared_ptr<LargeMonster> bigMonsterAt(int index);
  static bool isTemplateSeen(const std::string& id);

  // --- Identity and template ---
  // The server's monster number and its index in the monster list; a pet's is the owner's
  // character id.
  int32_t id = 0;
  int32_t templateId = 0;
  int32_t serverTagA = 0;
  int32_t serverTagB = 0;
  // Above 0: an elite with an aura, whose darts carry the elite flag.
  int8_t eliteLevel = 0;
  bool isBig = false;
  // Belongs to a character; removed when its dying fall ends.
  bool isPet = false;
  // Set and cleared by the tutorial's guide arrow.
  bool isGuideTarget = false;

  // --- Position and size ---
  int32_t x = 0;
  int32_t y = 0;
  int32_t homeX = 0;
  int32_t homeY = 0;
  int32_t dir = 1;
  int32_t vDir = 1;
  int32_t width = 0;
  int32_t height = 0;
  // Where the monster is headed: the big boss's goal and ground line, the point an owner's
  // monster follows.
  int32_t xTo = 0;
  int32_t yTo = 0;

  // --- Hit points and bar ---
  int64_t hp = 0;
  int64_t maxHp = 0;
  int32_t hpPercent = 100;
  int32_t hpTrailPercent = 100;
  int32_t hpTrailStep = 0;
  int32_t hpBarWidth = 24;
  int32_t hpBarFill = 24;
  ImagePtr hpBarImage;

  // --- The server's five flags, cleared while dying ---
  bool serverFlag1 = false;
  bool rooted = false;
  bool serverFlag3 = false;
  bool frozen = false;
  bool held = false;

  // --- State ---
  int32_t status = kGone;
  int32_t aux1 = 0;
  int32_t aux2 = 0;
  int32_t aux3 = 0;
  int32_t standTicks = 0;
  int32_t injuredTicks = 0;
  bool fallFinished = false;
  bool killed = false;

  // --- Combat ---
  std::weak_ptr<Char> targetChar;
  std::weak_ptr<Monster> targetMob;
  int64_t damage = 0;
  int32_t damage2 = 0;
  bool hitPending = true;
  // Whose hit put the monster into the injured state; its facing decides the knock-back.
  std::weak_ptr<Char> hitBy;
  // Written by the character attack code; not read here.
  int64_t predictedDamage = 0;

  // --- Holds and timed states ---
  bool isStunned = false;
  int32_t stunSeconds = 0;
  int64_t stunTickTime = 0;
  int64_t stunStartTime = 0;
  // The hold skill holding the monster (32), 0 none.
  int32_t holdSkillId = 0;
  // Held by the stun skill (40) or the hypnosis skill (41) until the server ends it.
  bool skillStunned = false;
  bool skillHypnotized = false;
  // A skill effect holds the monster in its animation, drawn at (heldX, heldY).
  bool isHeldInEffect = false;
  // A timed hold of the skills 42 to 48: held, its seconds and when it began.
  bool skillHeld = false;
  int32_t heldSeconds = 0;
  int64_t holdStartA = 0;
  int64_t holdStartB = 0;
  int32_t heldX = 0;
  int32_t heldY = 0;
  bool hidden = false;
  bool useSmallImage = false;
  int16_t smallImageId = 0;

  // --- Animation ---
  int32_t frame = 0;
  int32_t frameIndex = 0;
  std::vector<int> standFrames;
  std::vector<int> walkFrames;
  std::vector<int> walkFramesSmall;
  std::vector<int> attackFramesNear;
  std::vector<int> attackFramesFar;
  std::vector<int> specialFrames;
  std::vector<std::vector<int>> ownSequences;
  bool sequencesPending = true;
  bool hoverUp = false;
  int32_t hoverStep = 0;
  int32_t hoverOffset = 0;
  int32_t auraKind = 0;

  // --- Shadow ---
  bool hasShadow = true;
  int32_t shadowX = 0;
  int32_t shadowY = 0;
  bool shadowFalling = false;
  int32_t shadowSteps = 0;

  // --- The automation's ---
  int64_t lastAutoAttackTime = 0;
  int32_t autoAttackCount = 0;

 protected:
  // frameIndex past the end wraps to 0; shows the entry and moves on.
  void advanceFrame(const std::vector<int>& sequence);
  // The frame of the sequence by the world tick, frameIndex untouched.
  void frameByTick(const std::vector<int>& sequence);
  // The end of the dying fall: back to (0, 0) with the template's hp, gone until revived; a
  // pet leaves the monster list.
  void finishDyingFall();
  // The standing figure or the small image at (px, py), as the held and body drawing do.
  void paintFigure(DrawContext& g, const EffectData* data, int figureFrame, int px, int py,
                   int smallImageLift) const;
  // The special kinds' bar: two bars side by side centred on x, filled left to right, with the
  // white trail of the falling hit points when trailStep is given.
  void paintWideHpBar(DrawContext& g, int32_t* trailStep);
  // The world view's clip again, after a shadow's clip.
  static void resetWorldClip(DrawContext& g);
  // The clip of a shadow at (sx, sy) by the walls and empty cells beside it.
  static void clipShadow(DrawContext& g, int sx, int sy);
  // The player's own character is the target.
  bool targetsPlayer() const;
  // Falling to the home line, then walking.
  void updateFalling();

 private:
  void chooseSequences();
  // The attack's common start towards (tx, ty); whether it is a near one.
  bool beginAttack(int tx, int ty);
  void loadOwnSequences();
  void updateShadow();
  void paintShadow(DrawContext& g);
  void paintHpBar(DrawContext& g);
  void updateAura();
  void landPendingHit();
  void updateDying();
  void updateStanding();
  void updateAttack();
  void updateResting();
  void updateWalkingStatus();
  void updateWalk();
  void walkStep(const MonsterTemplate& t);
  void flyStep(const MonsterTemplate& t);
  void landingFlyStep(const MonsterTemplate& t);
  void flightBounds(const MonsterTemplate& t);
  void updateInjured();
  void chargeVolley();
  void stunStep();
  // The hurt frame by the tick for templates that play a sequence for it; false otherwise.
  bool hurtFrameBySequence();
  // The hurt frames' toggle and closing frame, by template.
  void nextHurtFrame();
  bool onClosingHurtFrame() const;
  void showHurtFrame();
  bool holdActive() const { return holdSkillId != 0 || skillStunned || skillHypnotized; }
  bool isGroupB() const;
  // The point of the current target, when it has one.
  bool targetPoint(int& tx, int& ty) const;
};

}  // namespace game
