#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/image/image.h"
#include "world/character_status.h"
#include "world/effects/frame_image.h"
#include "world/game_records.h"
#include "world/name_crowd.h"
#include "world/targetable.h"

namespace game {

class ChatBubble;
struct Clan;
class Companion;
class DartProjectile;
class DrawContext;
class Effect;
class EffectData;
class MapItem;
class MapWaypoint;
class Monster;
class Npc;
class SkillOrb;
class TalkBox;
class TimedEffect;
class UiCommand;
struct CharClass;
struct PartTemplate;
struct FlagImage;
struct EffectHit;
struct Item;
struct Skill;
struct SkillAnimation;
struct SkillFrame;

// The record of one character on the map: the player, the player's two disciples, the other
// players, and through subclasses the non-player characters and the boss. The handlers, the
// world screen, the panels and the automation read and write its fields directly; the
// behaviour that works on them lives with the update, movement, skill and drawing code.
//
// Ownership: the record owns its lists; the tab's World owns the other objects of the map, so
// the focus, the targets and the holds are weak references that empty when their object
// leaves.
class Char : public Targetable, public std::enable_shared_from_this<Char> {
 public:
  // Values of `status`; 15 Hidden comes from the server (not painted, not focusable).
  enum StateId {
    kStand = 1,
    kRun = 2,
    kJump = 3,
    kFall = 4,
    kDying = 5,
    kWait = 6,
    kHop = 9,
    kFly = 10,
    kGlide = 12,
    kDead = 14,
    kHidden = 15,
    kPulled = 16,
  };

  // One body frame: the head, leg and body part frames with their offsets, and an extra anchor.
  struct PartFrame {
    int8_t frame;
    int8_t dx;
    int8_t dy;
  };
  using FrameLayout = std::array<PartFrame, 4>;
  static const std::array<FrameLayout, 33> frameLayouts;
  // The hat's offset per body frame; frame 32 has none.
  static const std::array<std::array<int8_t, 2>, 32> hatOffsets;
  // Blink sequences of the animated head: frame choices, -1 the normal head.
  static const std::vector<int8_t> blinkFramesA;
  static const std::vector<int8_t> blinkFramesB;
  static const std::vector<int8_t> blinkFramesStart;

  // Pictures shared by every character of a tab, loaded on first use; a missing file leaves
  // its picture empty and the painters skip it.
  struct Images {
    ImagePtr eyes;
    ImagePtr eyesVelani;
    // "thucuoi" 10, 20, 21, 30, 11, 22, 23, 31, then the dragon and its wing.
    std::array<ImagePtr, 10> mounts;
    // The red eyes, 14 x 10 frames.
    FrameImage redEye;
    // The flare over a dead character, the task pointer's arrow (its region 0, 0, 13, 16) and
    // hand.
    ImagePtr flare;
    ImagePtr pointerArrow;
    ImagePtr pointerHand;
    // The hit-point bar of the name line: its frame and the fills below 30 %, 60 % and above.
    ImagePtr hpBarBack;
    ImagePtr hpBarRed;
    ImagePtr hpBarYellow;
    ImagePtr hpBarGreen;
  };

  // Class-wide values, one set per tab.
  struct State {
    // The head-to-avatar table, replaced as a whole.
    std::vector<int16_t> avatarHeadIds;
    std::vector<int16_t> avatarIds;
    // The buff icons of the heads-up display's row, one per id, emptied by the player's full
    // load: the server's timed items; the automation reads them to use an item only once.
    std::vector<std::shared_ptr<TimedEffect>> timedIcons;
    // The server's timed lines of text under the icons.
    std::vector<std::shared_ptr<TimedEffect>> timedTexts;
    // No move of the player is sent while set.
    bool moveLocked = false;
    // The world screen ignores the player's input.
    bool inputLocked = false;
    // From the request of a new map (or the start of a map information message) until the map
    // has been set up: the wait of the map change. Characters are not drawn and the automation
    // waits while it is set.
    bool mapLoading = false;
    // A map change was asked for: no position goes out until the new map arrives. The second
    // flag marks the change through an entrance.
    bool mapChangePending = false;
    bool mapChangeEntered = false;
    // Set by the server's map clear until the player arrives in the new map.
    bool targetsCleared = false;
    // Set with targetsCleared; the arrival lifts it unless a status of the player forbids
    // targeting.
    bool suppressTargeting = false;
    // A character showing a part id of partMapFrom shows the entry at the same index of
    // partMapTo instead (the player's full load sends the table).
    std::vector<int16_t> partMapFrom;
    std::vector<int16_t> partMapTo;
    // The dispatcher holds its queued messages back; a position sent now would overtake them.
    bool messagesHeld = false;
    std::weak_ptr<TalkBox> activeTalkBox;
    int16_t mountIdBase = 30000;
    // Rows of head ids; a head that begins a row is animated through its row.
    std::vector<std::vector<int16_t>> animatedHeads{{542, 543}};
    // The display options "isPaintAura" and "isPaintAura2".
    bool isPaintAura = true;
    bool isPaintAura2 = true;
    // The focus was chosen by the player.
    bool focusManual = false;
    std::optional<Images> images;
    // Where the map's characters stood when the names were last placed.
    NameCrowd names;
  };
  static State& state();
  static const Images& images();

  // The player's own character, made on first use with isPlayer and cameraFollows set; every
  // caller reaches the player through here.
  static Char& player();
  static std::shared_ptr<Char> playerPtr();
  static Char& disciple();
  static Char& secondDisciple();
  // Forgets the player and his own lists: the next player() makes a fresh one.
  static void clearPlayer();

  Char();
  ~Char() override;

  // Targetable.
  int getX() const override { return x; }
  int getY() const override { return y; }
  int getWidth() const override { return 24; }
  int getHeight() const override { return 32; }
  void onTargeted() override {}
  bool isDead() const override { return false; }

  // Level and progress from power against the game screen's ascending level thresholds.
  void updateLevel(const std::vector<int64_t>& thresholds);
  // The level line: the name, "+", the progress with two decimals and "%"; an index beyond
  // the names is clamped and kept.
  std::string levelText();
  int headAvatar() const { return avatarForHead(head); }
  static int avatarForHead(int headId);
  // The first learned skill of the template, or none.
  std::shared_ptr<Skill> findSkill(int templateId) const;
  // The entrance of the map the character stands in, with the alternative flag or without it;
  // none while the first task's first steps keep the player on the map, or once a waypoint's
  // label is not shown.
  std::shared_ptr<MapWaypoint> enterWaypointHere() const;
  std::shared_ptr<MapWaypoint> mapChangeWaypointHere() const;
  // Whether the character touches an exit of the map: the bottom of the maps that are cut low,
  // or a waypoint's area (the high-exit maps test their areas by their own rule).
  bool touchesMapExit() const;
  // Whether the playing skill animation plays strike sounds.
  bool hasStrikeSound() const;
  // The update's sound step: the player's hover cue and the strike cue of a playing skill.
  void playSkillSounds() const;
  // The frames of the playing animation in its variant, or none.
  const std::vector<SkillFrame>* currentSkillFrames() const;
  // A focused monster, or a focused character that the player's current skill may aim at.
  bool hasAttackTarget() const;
  // Whether the player's current skill may aim at the target; the receiver plays no part.
  static bool canTarget(const Char* target);
  // Whether the player may attack the monster (none: no).
  static bool canAttackMonster(const Monster* monster);
  // The current skill never aims at a character.
  bool isSelfSkill() const;
  // The skill that has just reached its targets leaves its hit effects on them; the player
  // reports its targets to the server once per skill.
  void applySkillHits();
  // Run on the player after its skill hits.
  void afterSkillHit() {}
  // The charges end; the player may walk again unless it is dying or dead.
  void endCharge();
  // True when the game screen's flag-image table holds the flag id, or holds nothing at all.
  static bool hasFlagImage(int flagId, const std::vector<FlagImage>& flagImages);
  int64_t totalGems() const { return int64_t{gems} + rubies; }
  // A snapshot a skill effect keeps: position, facing, id and copies of the worn items.
  std::shared_ptr<Char> displayClone() const;
  bool hasDisguise(int templateId) const;
  void onAttackStart() {}

  // Drawing. The whole character with its layers; the non-player characters and the boss add
  // their own.
  virtual void paint(DrawContext& g);
  // The figure outside a skill animation.
  void paintBody(DrawContext& g);
  // The figure at the current skill frame with its effect layers; advances the skill frame.
  void paintSkillBody(DrawContext& g);
  void paintShadow(DrawContext& g);
  void paintEffectsBack(DrawContext& g);
  void paintEffectsHigh(DrawContext& g);
  void paintEffectsFront(DrawContext& g);
  void paintHitMarks(DrawContext& g);
  void paintPointer(DrawContext& g);
  // A skill animation is playing: its variant's frames exist and the skill frame is inside them.
  bool skillAnimationRunning() const;

  // The figure with its feet at (x, y) in a body frame 0..32; dir 1 faces right, any other value
  // left. withBag false leaves the bag out. Refreshes the shown parts, bodyHeight and headTopY.
  void paintParts(DrawContext& g, int x, int y, int dir, int frame, bool withBag);
  // A figure of three parts alone, facing right with its anchor at (x, y) in a body frame:
  // head, legs, then body, as the map draws a standing character. A part id outside the part
  // table draws nothing; a missing picture is asked for.
  static void paintFigure(DrawContext& g, int head, int body, int leg, int x, int y, int frame);
  // One frame of a bag from its small-image ids.
  void paintBag(DrawContext& g, const std::vector<int32_t>& imageIds, int x, int y, int dir,
                bool animated);
  // The head of frame 0 alone, anchored at its bottom left.
  void paintHead(DrawContext& g, int x, int y, int transform);
  // Tab 2's bubble: the head of frame 0 at (x, y), anchored at its right and middle.
  void paintHeadCentred(DrawContext& g, int x, int y, bool mirrored);
  int animatedHeadPart(int headId) const;
  bool isAnimatedHead(int headId) const;
  void paintRedEye(DrawContext& g, int x, int y, int transform, int anchor);
  void paintFlag(DrawContext& g);

  // The decorations around the figure (char_aura.cpp): the power glow at the feet, the aura
  // and the set effect behind and in front, the hat behind the head (and in front in the dead
  // pose). A character that moves shows no aura or glow until 1.5 s after it stands still.
  void paintPowerGlowBack(DrawContext& g);
  void paintPowerGlowFront(DrawContext& g);
  void paintAuraBack(DrawContext& g);
  void paintAuraFront(DrawContext& g);
  void paintSetEffectBack(DrawContext& g);
  void paintSetEffectFront(DrawContext& g);
  // x and dir of the figure, its body frame and the body's anchor height.
  void paintHatBack(DrawContext& g, int x, int dir, int frame, int y);
  void paintHatFront(DrawContext& g, int x, int dir, int frame, int y);
  // The name line above the head and the small hit-point bar (char_name_line.cpp); the bar's
  // top edge at y - 1, centred on x.
  void paintNameLine(DrawContext& g);
  void paintHpBar(DrawContext& g, int x, int y);
  // Hit points in percent of the maximum, 0 without a maximum.
  int64_t hpPercent() const;
  // The font style of the name; the player's clan mates are green.
  int nameFont() const;
  bool isSameClan() const;
  // The two mount layers (char_mount.cpp), behind and in front of the rider.
  void paintMountBack(DrawContext& g);
  void paintMountFront(DrawContext& g);
  // The mount of a character the server describes: its mount number, -1 none.
  void setMountFromServer(int mountNumber);
  // Template 50's monster form, which one mount is drawn with; made and asked for once.
  static std::shared_ptr<EffectData> mountForm();
  static void loadMountForm();
  void stepMountForm(const std::array<int8_t, 15>& frames);
  // Inside the camera's view (30 pixels below it too), not waiting for a move, not fusing.
  bool isOnScreen() const;

  // Reports the player's position when it differs from the last one sent and nothing holds
  // moves back: the move lock, the map clear, the dispatcher holding its messages, an
  // arrival, a ride, a skill carrying the character, or a character not yet placed. Over an
  // empty tile the report is an air move, which costs KI once the skills are unlocked and no
  // mount carries the character. True when a report went out.
  bool sendCharMove();

  // Kind -1 clears the character's effects; any other kind removes the first effect with the id.
  void removeEffect(int kind, int id);

  // --- The per-frame update and movement (char_update.cpp, char_ground.cpp, char_air.cpp,
  // char_walk.cpp). One call of update is one frame of the character.
  virtual void update();
  // The ground point below the character, for its shadow.
  void trackGround();
  void skillTargetsStep();
  void ownMonsterStep();
  void releaseHold();
  void runArrivalCommand();
  void startFly();
  bool isFightMode() const { return pkType == 3 || pkType == 4; }
  void startDying(int16_t deathX, int16_t deathY);
  void castStep();
  // The player's walk to currentMove; false when the update ends here (a map exit).
  bool walkStep();
  // Another character's walk along the moves the server reported.
  void followStep();
  void standStep();
  void runStep();
  void pressSpringyTiles();
  // 1 landing, 2 running, 3 take-off.
  void footEffect(int kind);
  float stepVolume() const;
  void levelAuraStep();
  void jumpStep();
  void fallStep();
  void flyStep();
  void glideStep();
  void hopStep();
  void hoverCheck();
  void mountCheck();
  void callMount(int dir, int mountRaceOf);
  void mountStep();
  // Force 1, or a point far away, puts the character there at once.
  void queueMoveTo(int tx, int ty, int force);
  void dyingStep();
  void pulledStep();
  // The server's reset point for the player.
  void resetPoint(int rx, int ry);
  // The cast's second form: its fields, and in phase 1 its skill effects.
  void startCastAt(int phase, int16_t skillId, std::weak_ptr<Targetable> target, int16_t delay,
                   int16_t param, int8_t level, std::vector<std::weak_ptr<Targetable>> targets,
                   int8_t extra, int8_t param2);
  // Points the server may queue for a character before the oldest are dropped.
  static constexpr std::size_t kMoveQueueLimit = 16;

  // --- Skill animations, targets, hits and small per-frame steps (char_skill.cpp,
  // char_damage.cpp, char_ops.cpp; the mount search in char_mount.cpp).
  // One frame of the playing animation: its layers, launches and, on the last frame, hits.
  void skillPaintStep();
  // A skill starts in the air unless the character stands on ground.
  bool standsInAir() const;
  // Turns towards a point's x (right when level).
  void faceTowards(int targetX) { direction = targetX < x ? -1 : 1; }
  // Uses the current skill with the animation: the player checks, pays and sends what the
  // skill's template asks; every character applies the animation's replacements.
  void useSkill(const std::shared_ptr<const SkillAnimation>& animation, bool airborne);
  // Starts the animation now, in a random variant; airborne plays its air frames.
  void startSkillPaint(const std::shared_ptr<const SkillAnimation>& animation, bool airborne);
  // The entry of the game screen's skill animations that the current skill plays.
  std::shared_ptr<const SkillAnimation> currentSkillAnimation() const;
  // Every 20th frame: the name shows unless the crowd gathered last covers it.
  void updateNameVisible();
  // Notes where the map's characters and NPCs stand, for the names of this frame's updates.
  static void gatherNames();
  static bool nameFrame();
  void updateEffects();
  void blinkStep();
  void headAnimStep();
  void showHit();
  // The mount kind from the equipped items; true when a mount item is worn.
  bool findMount();

  // --- The player's focus (char_focus.cpp). The automatic search, once per frame of the
  // player; the next target on screen; the nearest item within 48 pixels for a pick-up; a
  // target chosen by the player, the automation or the map travel.
  void updateFocus();
  void focusNext();
  void focusNearestItem();
  void setFocus(const std::shared_ptr<Targetable>& object);
  // Clears every focus but the one of the kind (0 monster, 1 non-player character, 2 character,
  // 3 item); another value clears none. Always ends the automation's focus lock.
  void keepFocusOnly(int kind);
  // The player's non-player character focus goes, and with it the conversation box unless the
  // menu shows.
  void clearNpcFocus();
  void showChat(const std::string& text);

  // The race's default body, leg and fourth part.
  static int defaultBody(int race);
  static int defaultLeg(int race);

  // Skill animations. The variant played for an asked animation id, from one draw of
  // 0..variantDraws(id) - 1 (no draw when that is 0).
  static int variantDraws(int animId);
  static int variantOf(int animId, int draw, bool monkeyForm);
  // The player's current skill with its own animation, in the air or on the ground.
  void playCurrentSkill();
  bool hasKind3Skill() const;
  bool hasKind4Skill() const;
  bool hasChargeSkill() const;
  void startCharge(bool inPlace);
  void useChargeSkill();
  // The skill request aimed at the player's focus.
  void sendSkillTowardsTarget(int skillId);
  // The skill-cast pose without a target; the second form is startCastAt.
  void startCast(int skillId, bool strong, int kind, int level, int dir, int delay, int extra,
                 int param);

  // Status changes the server orders.
  void endEnergyShield();
  void endStun();
  void endHitFlash();
  void endHypnosis();
  void clearStatusEffects();
  // A held-skill report on this character: mark 1 starts, 0 ends, 2 clears every status
  // first and then ends. The holder turns to a character bound by skill 32.
  void applyHeldSkill(int mark, int skillId, const std::shared_ptr<Char>& holder);
  void orderMove(int x, int y, int kind);
  void startFusion(int kind);
  void endFusion();
  // The panel's preview of other parts: -1 leaves a part as it is.
  void savePartsForRestore();
  void setParts(int newHead, int newBody, int newLeg, int newBag);
  void restoreParts();
  std::shared_ptr<Effect> findEffect(int effectId) const;
  void addEffect(std::shared_ptr<Effect> effect);
  void setCounterBar(const std::string& text, int value, int max, int seconds);
  // Applies the player's current task step: its text, the soft keys and menus it allows.
  static void updateTaskStep(bool showText);

  // Hits, damage and revival.
  void takeDamage(int64_t hpLost, int64_t kiLost, bool critical, bool showAlways);
  void revive();
  void setPendingDeath(int px, int py);
  void vanish();
  void appear();

  // Part defaults of the race for parts the server sent as -1; other races keep theirs.
  void setRaceDefaultParts();
  void defaultBody();
  void defaultLeg();
  void defaultExtraPart();
  bool isOutsideViewX() const;
  bool isInView() const;
  static bool isOnScreen(const Char& c);
  void holdChar(const std::shared_ptr<Char>& c);
  void holdMonster(const std::shared_ptr<Monster>& m);
  void setAfterImage(int px, int py, int frames);
  // Uses the first healing bean of the bag; false when there is none.
  bool useBean();

  // Identity and class.
  int32_t charId = 0;
  std::string name;
  // 0 Earth, 1 Velani, 2 Korru.
  int32_t race = 0;
  std::shared_ptr<const CharClass> charClass;
  bool isPlayer = false;
  bool cameraFollows = false;
  int32_t levelIndex = 0;
  // Hundredths of a percent, 0 to 10000.
  int64_t levelPercent = 0;
  std::shared_ptr<const std::vector<std::string>> levelNames;
  // The fight-mode byte; 5 marks the characters the automation overlay points at.
  int8_t pkType = 0;
  // 0 and -1 none, 8 against everyone; otherwise teamFlagImage is drawn above the head.
  int8_t teamFlag = 0;
  int32_t teamFlagImage = 0;
  // -1 no clan; -2 sets clanMarker.
  int32_t clanId = 0;
  bool clanMarker = false;
  std::shared_ptr<Clan> clan;
  int8_t roleInClan = 0;
  // The collection card the character shows, and its level.
  int16_t shownCardId = 0;
  int8_t shownCardLevel = 0;
  int32_t topRank = 0;
  int32_t avatarId = 0;
  // The decoration the server picked for the player (client extras).
  int16_t decorationId = 0;
  int8_t shownNumber = 0;
  int32_t progressStage = 0;
  // A disciple's level caption, as the server writes it.
  std::string levelCaption;

  // Position, size and movement.
  int32_t x = 24;
  int32_t y = 24;
  int32_t vx = 0;
  int32_t vy = 0;
  int32_t direction = 1;
  // The movement and action state (a StateId); named apart from the class's state().
  int32_t status = kWait;
  int32_t speed = 4;
  // Added to the running speed (either sign); flying needs canFly and KI.
  int32_t runBonus = 0;
  bool canFly = true;
  // The character keeps turning to the one it follows until a sideways key or a walk.
  bool facingTarget = false;
  int32_t stateTick = 0;
  int32_t destX = 0;
  int32_t destY = 0;
  int32_t stillTicks = 0;
  int32_t frame = 0;
  int32_t bodyWidth = 22;
  int32_t bodyHeight = 32;
  int32_t collisionHalfWidth = 11;
  int32_t collisionProbeHeight = 16;
  int32_t headTopY = 32;
  int32_t groundX = 0;
  int32_t groundY = 0;
  bool hasShadow = true;
  bool belowMapBottom = false;
  // Where the last position report put the character; written only by sendCharMove.
  int32_t lastSentX = 0;
  int32_t lastSentY = 0;
  int32_t lastSentDirection = 0;
  int32_t lastSentStatus = 0;
  // The moves still to walk, and the point being walked to (the player's walk target too).
  std::deque<MoveStep> moveQueue;
  std::optional<MoveStep> currentMove;
  bool pendingMove = false;
  int32_t pendingMoveTick = 0;
  int16_t pendingMoveX = 0;
  int16_t pendingMoveY = 0;
  int8_t pendingMoveKind = 0;
  bool inTransit = false;
  bool boardingShip = false;
  // Three shorts of a fast move.
  std::array<int16_t, 3> fastMove{};
  int64_t lastMoveTime = 0;

  // Appearance parts (-1 none unless said otherwise).
  int32_t head = 0;
  int32_t body = 0;
  int32_t leg = 0;
  int32_t bag = 0;
  int32_t extraPart = 0;
  int32_t savedHead = -1;
  int32_t savedBody = -1;
  int32_t savedLeg = -1;
  int32_t savedBag = -1;
  int16_t hatId = -1;
  int16_t auraId = -1;
  int16_t setEffectId = -1;
  std::string mountPrefix = "mount_";
  std::string auraPrefix = "aura_";
  std::string setEffectPrefix = "set_eff_";
  std::string hatBackPrefix = "hat_sau_";
  std::string hatFrontPrefix = "hat_truoc_";
  std::string hatSidePrefix = "ngang_";
  // 1 = monkey form ("Biến khỉ").
  int8_t transform = 0;
  bool inTransform = false;
  bool hasMount = false;
  bool mountLarge = false;
  std::array<int8_t, 8> mountFrames{0, 0, 1, 1, 2, 2, 1, 1};
  int32_t mountFrameIndex = 0;
  int32_t mountTick = 0;
  int32_t mountTransform = 0;
  int32_t mountRace = 0;
  int32_t mountX = 0;
  int32_t mountY = 0;
  int32_t mountDx = 0;
  int32_t mountDy = 0;
  int32_t mountAnchorX = 0;
  int32_t mountTravel = 0;
  int32_t mountSpeed = 0;
  bool mountArriving = false;
  bool mountCarrying = false;
  bool mountLeaving = false;
  int16_t mountId = -1;
  bool mountAltImages = false;
  bool mountMonsterForm = false;
  std::array<int8_t, 15> mountFormFrames{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 2, 2, 2};
  int32_t mountFormFrameIndex = 0;
  int32_t mountFormFrame = 0;
  std::shared_ptr<Companion> companion;
  // -1: the first head frame stands for the character in panel lists.
  int32_t listAvatar = -1;
  bool showParts = false;
  bool noVanishEffect = false;

  // Statistics.
  int64_t hp = 0;
  int64_t maxHp = 0;
  int64_t shownHp = 0;
  // The player's KI as the world screen last took it.
  int64_t shownKi = 0;
  // The last HP the server reported with the character's data.
  int64_t lastKnownHp = 0;
  // The hit points a monster's hit leaves, as the server reports them with the hit.
  int64_t hpAfterHit = 0;
  int64_t lastDamage = 0;
  int64_t currentKi = 0;
  int64_t maxKi = 0;
  int32_t hpRegen = 0;
  int32_t kiRegen = 0;
  int64_t power = 0;
  int64_t potential = 0;
  int64_t damage = 0;
  int32_t armor = 0;
  int32_t critical = 0;
  int32_t stamina = 0;
  int16_t maxStamina = 0;
  int64_t baseHp = 0;
  int64_t baseKi = 0;
  int64_t baseDamage = 0;
  int32_t baseArmor = 0;
  int32_t baseCritical = 0;
  int8_t hpPerPoint = 0;
  int8_t kiPerPoint = 0;
  int8_t damagePerPoint = 0;
  int8_t armorPerPoint = 1;
  int8_t criticalPerPoint = 1;
  int16_t damageCostFactor = 0;
  int32_t damageReduction = 0;
  int32_t damageReflect = 0;
  int32_t dodge = 0;
  int32_t hpDrain = 0;
  int32_t kiDrain = 0;
  int32_t freezeReduction = 0;
  int32_t freezeReductionSeconds = 0;
  bool freezeResist = false;
  bool coldResist = false;
  bool invisibleBonus = false;
  bool teleportBonus = false;
  bool skillsUnlocked = true;
  int8_t hostilityPoints = 0;
  int64_t activityPoints = 0;

  // Currencies.
  int64_t gold = 0;
  int32_t gems = 0;
  int32_t rubies = 0;
  std::string goldText;
  std::string gemText;
  std::string rubyText;
  // The three texts shown for the currencies, from their values.
  void refreshMoneyTexts();

  // Worn items and skills (the player's own lists are the World's playerLists()). Empty slots
  // are null.
  std::vector<std::shared_ptr<Item>> bodyItems;
  std::vector<std::shared_ptr<Skill>> skills;
  std::shared_ptr<Skill> currentSkill;
  // A disciple's slots; a locked slot holds a skill without template that carries its text.
  std::vector<std::shared_ptr<Skill>> skillSlots;
  std::vector<CharacterStatus> buffs;
  std::vector<std::shared_ptr<Effect>> effects;
  bool hasDisciple = false;
  bool hasSecondDisciple = false;
  bool hasPet = false;
  int8_t discipleStatus = 0;
  std::string discipleText;

  // Focus and targets: the objects belong to the World's lists.
  std::weak_ptr<Monster> targetMonster;
  std::weak_ptr<Char> targetChar;
  std::weak_ptr<Npc> targetNpc;
  std::weak_ptr<MapItem> targetItem;
  std::weak_ptr<Monster> ownMonster;
  std::vector<std::weak_ptr<Targetable>> focusCandidates;
  std::vector<std::weak_ptr<Monster>> targetMonsters;
  std::vector<std::weak_ptr<Char>> targetChars;
  int32_t duelPartnerId = -9999;
  int32_t duelPartnerId2 = -9999;
  int32_t focusHoldFrames = 0;

  // Status effects.
  int32_t bound = 0;
  bool energyShield = false;
  bool stunned = false;
  bool hypnotized = false;
  bool paralysed = false;
  bool hitFlashPending = false;
  bool holdingTarget = false;
  std::weak_ptr<Char> heldChar;
  std::weak_ptr<Monster> heldMonster;
  std::shared_ptr<Effect> bodyEffect;
  std::shared_ptr<Effect> bodyEffect2;
  bool freezeHit = false;
  int32_t freezeSecondsLeft = 0;
  bool invisible = false;
  bool fusing = false;
  int32_t fusionTick = 0;
  bool hasGlow = false;

  // The skill-cast visual.
  bool castActive = false;
  bool castStrong = false;
  int64_t castEndTime = 0;
  int8_t castKind = 0;
  int16_t castSkillId = 0;
  std::vector<int8_t> castFramesA;
  std::vector<int8_t> castFramesB;
  std::vector<int8_t> castFramesC;
  int32_t castTick = 0;
  int32_t castPhase = 0;
  int16_t castParam = 0;
  int8_t castLevel = 0;
  int8_t castExtra = 0;
  std::weak_ptr<Targetable> castTarget;
  int64_t castStartTime = 0;

  // The skill animation playing: the one asked for (skillPaintAlt) and the variant record
  // played (skillPaint), both entries of the game screen's table.
  std::shared_ptr<const SkillAnimation> skillPaintAlt;
  std::shared_ptr<const SkillAnimation> skillPaint;
  int32_t skillPaintVariant = 0;
  int32_t skillFrame = 0;
  // The update step at which the drawing last moved skillFrame on: the window may draw more
  // often than the game steps, and a frame skipped there would skip the skill's hit.
  int32_t skillFrameStep = -1;
  // Effect layers by 1-based number of the game screen's effect table, 0 none.
  int32_t skillLayer1 = 0;
  int32_t skillLayer2 = 0;
  int32_t skillLayer3 = 0;
  int32_t skillLayer1Frame = 0;
  int32_t skillLayer2Frame = 0;
  int32_t skillLayer3Frame = 0;
  int32_t skillLayer1X = 0;
  int32_t skillLayer2X = 0;
  int32_t skillLayer3X = 0;
  int32_t skillLayer1Y = 0;
  int32_t skillLayer2Y = 0;
  int32_t skillLayer3Y = 0;
  // The orb the character's skill has sent, drawn with the character.
  std::shared_ptr<SkillOrb> arrow;
  // The dart a ranged skill has sent, drawn and updated with the character.
  std::shared_ptr<DartProjectile> pendingSkill;
  // The dart's hit ends in the game screen's power flash.
  bool powerHit = false;
  std::vector<std::shared_ptr<EffectHit>> skillTargets;
  bool targetListSent = false;
  int32_t chargeSkillPaintId = 0;

  // Display.
  std::shared_ptr<ChatBubble> chatBubble;
  // The character fights a duel (the server marks it).
  bool duelFighter = false;
  bool nameVisible = true;
  bool footToggle = true;
  // One-shot animations by 1-based number of the game screen's effect table, 0 none.
  int32_t overlayAnimA = 0;
  int32_t overlayFrameA = -1;
  int32_t pointerAnim = 0;
  int32_t pointerFrame = -1;
  int32_t hpBarWidth = 24;
  int32_t hpBarFill = 0;
  // The KI percentage of another character, drawn as the second bar of the target display
  // (the server's MP percent); 100 until it is sent.
  int32_t hpBarScale = 100;
  std::string counterText;
  int16_t counterValue = 0;
  int16_t counterMax = 0;
  int16_t counterSeconds = 0;
  int64_t counterSecondTime = 0;
  // The tick badges the server gives the name; red wins over blue.
  bool blueTick = false;
  bool redTick = false;
  bool nameMarkedDollar = false;
  bool nameMarkedHash = false;
  ImagePtr hpBarImage;
  int16_t pointerX = 0;
  int16_t pointerY = 0;

  // State of the update, movement, skills and drawing.
  int16_t skillPoseTick = 0;
  bool skillPosed = false;
  int32_t skillPoseX = 0;
  int32_t skillPoseY = 0;
  bool moveReportsHeld = false;
  bool moveBlocked = false;
  bool chargingInPlace = false;
  bool chargingAloft = false;
  bool aloftReleased = false;
  bool chargeReleased = false;
  int32_t chargeTick = 0;
  int32_t riseTick = 0;
  int32_t skillDuration = 50000;
  int64_t skillTickTime = 0;
  int64_t freezeTickTime = 0;
  bool channelling = false;
  std::shared_ptr<UiCommand> menuCommand;
  std::shared_ptr<UiCommand> arrivalCommand;
  int32_t ownMonsterDelay = 0;
  int32_t flyStartY = 0;
  bool isRecovering = false;
  int32_t hopSpeed = 0;
  int32_t hoverTicks = 0;
  bool bobUp = false;
  int32_t bobTick = 0;
  int32_t bobOffset = 0;
  bool hiddenByEffect = false;
  bool hpBarHold = false;
  int32_t hpBarHoldTick = 0;
  int8_t hurtFrames = 0;
  int32_t stateBeforeQueue = 0;
  int32_t prevX = 0;
  int32_t prevY = 0;
  int32_t afterImageFrames = 0;
  bool pacingRight = false;
  int64_t blinkStart = 0;
  // The blink sequence playing: one of the three above, the first one at the start.
  const std::vector<int8_t>* blinkFrames = &blinkFramesStart;
  int32_t blinkIndex = 0;
  int32_t headAnimTick = 0;
  bool captured = false;
  // A teleport the server ordered: {counter, x, y}.
  std::optional<std::array<int16_t, 3>> pendingTeleport;
  int64_t glowReadyTime = 0;
  bool glowBurstFirst = false;
  bool glowBurstSecond = false;
  int32_t bagTick = 0;
  std::shared_ptr<const PartTemplate> shownHead;
  std::shared_ptr<const PartTemplate> shownLeg;
  std::shared_ptr<const PartTemplate> shownBody;
  std::optional<FrameImage> setEffectBackAnim;
  std::optional<FrameImage> setEffectFrontAnim;
  std::optional<FrameImage> hatBackAnim;
  std::optional<FrameImage> hatFrontAnim;
  std::optional<FrameImage> hatBackSideAnim;
  std::optional<FrameImage> hatFrontSideAnim;
  int16_t pendingDeathX = 0;
  int16_t pendingDeathY = 0;
  int64_t pendingDamage = 0;
  bool deathPending = false;
  // The player waits for revival (set and cleared by the server's death message): the game
  // screen then offers the revival menu.
  bool awaitingRevival = false;
  bool lastHitCritical = false;
  bool lastHitShowAlways = false;
  bool arrivalShown = false;
  int32_t stateDetail = 0;
  int32_t menuValue = 0;

  // The player's own load: the skills the player can use (sorted by template), the skill
  // chosen before the load, the marks beside the name, the transfer counter, the count of the
  // special bag item, and the aura level that draws the aura from 201 on.
  std::vector<std::shared_ptr<Skill>> usableSkills;
  int32_t selectedSkillTemplate = -1;
  bool markFlag = false;
  int32_t lockedMoneyTransfer = 0;
  int32_t specialItemCount = 0;
  int32_t partId4 = 0;

  // --- What the server's messages about characters and fights set.
  // Leaves the map in a landing ship, which removes it from the list.
  bool departing = false;
  // A timed hold of the skills 42 to 48: held, its seconds and when it began.
  bool skillHeld = false;
  int32_t heldSeconds = 0;
  int64_t holdStartA = 0;
  int64_t holdStartB = 0;
  // The player held by such a skill may not act.
  bool playerHeldMark = false;
  // Another character's charge: marked, under way, its seconds and its start.
  bool chargeMarked = false;
  bool chargeBusy = false;
  int32_t chargeSeconds = 0;
  int64_t chargeStartedAt = 0;
  // The point a multi-target skill aims at; castTarget only refers to it.
  std::shared_ptr<Targetable> castAim;
  // The player's two counters and its second gold counter.
  int32_t counterA = 0;
  int32_t counterB = 0;
  int32_t goldReserve = 0;

  // --- Position (char_load.cpp) ---
  // The server's correction: on the same row the character is put there at once, otherwise
  // it walks there.
  void resetPosition(int x, int y);
  // The dust of a landing at the character's feet.
  void playGroundArrivalEffect();

  // --- The panel's stat-choice page: per tab the rows the server sent.
  std::vector<std::vector<std::string>> statChoices;

 private:
  // The steps of update, in its order.
  // A skill effect holds the character in the hurt pose.
  void holdSkillPose();
  // The companion glides after the side the player faces.
  void moveCompanion();
  // The shown hit points hold after a hit, then fall by halves.
  void easeShownHp();
  void tickCounterSeconds();
  void continueCast();
  void updateTimedVisuals();
  // A move the server ordered takes the next update whole.
  void applyPendingMove();
  void freezeStep();
  void channelStep();
  void chargeInPlaceStep();
  void chargeAloftStep();
  // The "Menu" command over a close focused character.
  void updateMenuCommand();
  // The chat bubble, skill pictures, own monster, arrow and pending skill carried along.
  void updateCarried();
  // Held, bound, stunned and hypnotized characters do not move: true when the update ends.
  bool heldStill();
  void applyBuffsAndRegen();
  void followWithCamera();
  void dispatchState();
  void waitStep();
  void settleHurtAndDeath();
  void teleportStep();
  void recoverStep();
  void riseFromBelowMap();
  // The steps of useSkill; false when the use stops there.
  // The player's checks of the skill against its targets and its own state.
  bool playerMayUseSkill(int templateId);
  // The player pays the skill's KI and starts its cooldown.
  bool payForSkill(int templateId);
  // What the skill's template starts of its own: sounds, notices, a charge or a channel.
  bool startSkillTemplate(int templateId, int64_t now);
  // The animation the character's form or the skill's strike plays instead.
  void replaceSkillAnimation(std::shared_ptr<const SkillAnimation>& a);
  bool isStill() const;
  bool glowReady() const;
  void holdGlow();
  void glowBurst();
  void stepGlowBursts();
  bool auraShown(bool front) const;
  bool glowShown() const;
  void paintHatLayer(DrawContext& g, int x, int dir, int frame, int y, bool front);
  int headLift() const;
  int mountNumber() const;
  void applyMountNumber(int number);
  bool mountVisible() const;
  bool paintMountStrip(DrawContext& g, const char* suffix);
  void paintMountRegion(DrawContext& g, const ImagePtr& image, int frameW, int frameH);
  std::shared_ptr<MapWaypoint> entranceHere(bool alt) const;
  // The player in a map exit asks for the next map and locks its moves; true when it did.
  bool enterMapExit();
  void stopSkillPaint();
  // The steps of updateFocus. Each focus kind's step keeps its focus when still in reach (true:
  // the search ends) or notes the nearest candidate's distance in best. The items are sought
  // within the box of the last non-player character looked at.
  using FocusDistances = std::array<int64_t, 4>;
  // True when this frame does not search: a lock, a skill's hold, every other frame, or a
  // character focus still fit. A hidden character leaves a manual focus first.
  bool focusPaused();
  bool manualFocusInView() const;
  bool keepOrFindNpc(FocusDistances& best, int& lastTemplate);
  bool keepOrFindItem(FocusDistances& best, int npcTemplate);
  bool keepOrFindMonster(FocusDistances& best);
  bool keepOrFindCharacter(FocusDistances& best);
  // The nearest of the candidates; for the player in the fight mode a monster focus stays only
  // on a pet, and the non-player character and item focus go.
  void focusNearest(const FocusDistances& best);
};

}  // namespace game
