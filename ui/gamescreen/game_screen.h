#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/action_listener.h"
#include "core/image/image.h"
#include "core/image/image_cache.h"
#include "core/random_source.h"
#include "ui/gamescreen/message_bubble.h"
#include "ui/notice_ticker.h"
#include "ui/screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/joystick.h"
#include "ui/widgets/scroll_controller.h"
#include "world/character_list.h"
#include "world/effects/dart_template.h"
#include "world/effects/small_animation.h"
#include "world/skill_orb.h"
#include "world/small_records.h"
#include "world/targetable.h"
#include "world/world.h"

namespace net {
class DataReader;
}

namespace game {

class BattlefieldEvent;
class BeanTree;
class Char;
class DrawContext;
struct DirectionKeys;
class InvitationBox;
class Joystick;
class MapItem;
class Monster;
class Npc;
struct Skill;
class TimedEffect;
struct SkillAnimation;
struct PartTemplate;
class UiCommand;

// The world screen of a tab: the screen the player plays in. One per tab (instance()), made on
// first use and dropped by the return to the login screen; the world around the player (lists,
// camera, game data, skill slots, display state) lives in the tab's State and outlives it.
class GameScreen : public Screen {
 public:
  // The game screen's action ids.
  enum Action {
    kCloseDialog = 1,
    kHideMenu = 2,
    kAcceptDuel = 2000,
    kDeclineFusion = 2001,  // "Không" of the question before a fusion with the disciple
    kChallenge = 2003,
    kPractice = 2004,
    kAcceptPractice = 2005,
    kEndPractice = 2006,
    kLogOutKey = 2007,
    kCloseQuestion = 2009,
    kFireOnArrival = 8002,
    kMenu = 11000,
    kFocus = 11001,
    kEmptyAction = 11021,
    kPanelKey = 11002,
    kExhausted = 11038,
    kNpcMenuChoice = 11057,
    kSkillSlotKey = 11059,
    kGoToZone = 11067,
    kPromptLeft = 11068,
    kPromptRight = 11069,
    kNumberPromptLeft = 11074,
    kNumberPromptRight = 11075,
    kViewCharacter = 11111,
    kAddFriend = 11112,
    kOfferTrade = 11113,
    kAcceptTrade = 11114,
    kCharacterAction = 11115,
    kScreenSlotChoice = 11120,
    kKeySlotChoice = 11121,
    kOpenLink = 12000,
    kCloseDialog3 = 12001,
    kQuestionYes = 12002,
    kQuestionNo = 12003,
    kSkillOnCharacter = 12004,
    kRegionChoice = 12005,
    kLogOut = 12006,
    kChooseName = 12009,
    kOpenPanel = 110001,
    kHideMenu2 = 110004,
    kDeathWait = 110381,
    kGoHome = 110382,
    kReviveNow = 110383,
    kInviteToClan = 110391,
    kConfirmDisciple = 888351,
    kConfirmSecondPet = 888352,
  };

  // The argument of an entry of the server's action list for a character (11115).
  struct CharacterActionChoice {
    int16_t value = 0;
  };

  static constexpr int kSkillSlotCount = 10;
  using SkillSlots = std::array<std::weak_ptr<Skill>, kSkillSlotCount>;
  // What an entry of the slot-choice menus carries: the skill and the slot it goes into.
  struct SkillSlotChoice {
    std::weak_ptr<Skill> skill;
    int slot = 0;
  };

  // The listener of the game screen's own commands.
  struct Actions final : ActionListener {
    void perform(int action, const ActionParam& param) override;
  };
  // The listener of the chat box while the game screen is shown.
  struct TextInput final : ChatListener {
    void onChatSubmit(const std::string& text, const std::string& kind) override;
    void onChatCancel() override;
  };

  struct State {
    // The question or invitation shown over the world, none when no box is open.
    std::shared_ptr<InvitationBox> invitationBox;
    Actions actions;
    // What the task step sets for the login screen and the panel: the login's task flag, the
    // panel's task-begun flag and whether it shows the full menu table (from step 12) or the
    // short one.
    bool loginTaskFlag = false;
    bool panelTaskBegun = false;
    bool panelFullMenu = false;
    // The map of the running map event, while one runs.
    std::optional<int> eventMapId;
    // Frames the view still shakes.
    int shakeFrames = 0;
    // A pop-up of the world screen waits.
    bool popupPending = false;
    // The lucky draw is shown over the world.
    bool luckyDrawShown = false;

    // ---- Lifecycle, layout and camera, game data, skill slots.
    // Set by the player's full load: the stored view choice of the character, the mode byte.
    bool storedViewChoice = false;
    int8_t playerLoadMode = 0;
    // The skill choice menu is open; its selected row.
    bool skillSelectMode = false;
    int skillSelectIndex = -1;

    // The tab's screen object (instance()); none after the return to the login screen.
    std::shared_ptr<GameScreen> sharedInstance;
    // Another full screen (lucky wheel, mini-map) borrows the world: the camera stands still.
    bool otherScreenActive = false;
    // This tab's scene is the one painted.
    bool sceneActive = true;
    // The full heads-up controls take the player's commands (off while the first task runs or
    // the player is down).
    bool controlsEnabled = false;
    // -1 while the player's task index is at most 3, else 1.
    int tutorialStage = 0;
    // Side of an item cell in the item grids: 20 on small screens.
    int itemCellSize = 28;
    std::array<int, 4> shakeOffsetsX{1, -1, 1, -1};
    std::array<int, 4> shakeOffsetsY{1, -1, -1, 1};
    // The centred dialog box.
    int dialogX = 0;
    int dialogY = 0;
    int dialogWidth = 140;
    int dialogHeight = 160;
    int dialogLine = 0;
    // One of the screen's list dialogs is open; a dialog in list mode with entries keeps the
    // width it asks for (the dialogs that show lists set these).
    bool listDialogOpen = false;
    bool listMode = false;
    int listEntryCount = 0;
    // The on-screen controls: skill bar and its slots (x offsets from skillBarX, absolute y),
    // bean, chat, fire and focus buttons, the letter keys' width.
    int skillSlotSize = 30;
    int skillBarX = 0;
    int skillBarY = 0;
    std::array<int, kSkillSlotCount> skillSlotX{};
    std::array<int, kSkillSlotCount> skillSlotY{};
    int beanButtonX = 0;
    int beanButtonY = 0;
    int chatButtonX = 0;
    int chatButtonY = 0;
    int fireButtonX = 0;
    int fireButtonY = 0;
    int focusButtonX = 0;
    int focusButtonY = 0;
    int letterKeyWidth = 40;
    // The analog stick of touch devices: used at all, and the stick (sized by the canvas).
    bool analogEnabled = false;
    std::optional<Joystick> analogStick;
    // The skills on the number keys and on the on-screen bar; a slot refers to one of the
    // player's skills and never owns it.
    SkillSlots keySkillSlots;
    SkillSlots screenSkillSlots;
    // The heads-up pictures, none when they did not load.
    bool imagesLoaded = false;
    struct Images {
      FrameStrip eventBarCells, eventBarFrame;
      ImagePtr versus, charLife, lifeHp, lifeFrame;
      ImagePtr button, buttonFocused, button2, buttonFocused2, panel, panel2;
      ImagePtr hp, special, hpLost, mpLost, mp;
      ImagePtr skillSlot, skillSlot2;
      ImagePtr menu, focus;
      std::array<ImagePtr, 4> teamMarks;
      ImagePtr arrow, arrow2, chat, chat2, focus2;
      std::array<ImagePtr, 4> bean;
      ImagePtr analog1, analog2, fireButton0, fireButton1, modButton;
      ImagePtr nut, nutFocused;
      ImagePtr edgeArrow, dim, stat;
      std::array<ImagePtr, 6> lineColours;
      std::array<ImagePtr, 3> sparkles;
    } images;

    // ---- Frame update and timed displays.
    // The message bubbles near the player: notices, and other characters' chat lines.
    MessageBubble noticeBubble;
    MessageBubble secondNoticeBubble;
    // The character the map entry set besides the player; updated when it is another one.
    std::weak_ptr<Char> extraCharacter;
    // The portrait bars' trailing hit points and KI; a hold freezes a trail for 20 frames.
    int64_t hpTrail = 0;
    int64_t mpTrail = 0;
    bool hpTrailHold = false;
    bool mpTrailHold = false;
    int hpTrailHoldFrames = 0;
    int mpTrailHoldFrames = 0;
    // The move-timing report: position messages counted, and the times at counts 1 and 100.
    int64_t moveCountStart = 0;
    int64_t moveCountEnd = 0;
    // Frames until the dispatcher's move lock is lifted.
    int moveLockFrames = 0;
    int blinkPhase = 0;
    // Flying texts: five slots, a free one travels -1.
    static constexpr int kFlySlots = 5;
    std::array<std::string, kFlySlots> flyText;
    std::array<int, kFlySlots> flyX{};
    std::array<int, kFlySlots> flyY{};
    std::array<int, kFlySlots> flyDX{};
    std::array<int, kFlySlots> flyDY{};
    std::array<int, kFlySlots> flyTravel{-1, -1, -1, -1, -1};
    std::array<int, kFlySlots> flyLimit{};
    std::array<int, kFlySlots> flyHold{};
    std::array<int, 8> flyColor{};
    // Hit sparks: two slots, a free one's frame is -1.
    std::array<int, 2> sparkFrame{-1, -1};
    std::array<int, 2> sparkX{};
    std::array<int, 2> sparkY{};
    std::array<int, 2> sparkDir{};
    std::array<int, 2> sparkPicture{};
    // The long list's smooth scroll; selection -1 switches it off.
    int listSelection = -1;
    int listScrollY = 0;
    int listScrollTarget = 0;
    int listScrollFraction = 0;
    int listScrollStep = 0;
    int listScrollMax = 0;
    // The lucky number: per digit the drawn digit, the one on display, its slowing step (-1
    // settled), the frames since it last moved and its extra delay; the digit being settled,
    // the frames of display left (0 hidden), the result message and the one-second timer.
    std::vector<int> luckyDigits;
    std::vector<int> luckyShown;
    std::vector<int> luckyStep;
    std::vector<int> luckySpare;
    std::vector<int> luckyTurns;
    int luckyIndex = 0;
    int luckyDisplay = 0;
    std::string luckyMessage;
    int64_t luckyTimer = 0;
    int64_t luckyTick = 0;
    int luckySeconds = 0;
    // The text block at the top left, and its lines.
    std::string topText;
    std::vector<std::string> topTextLines;
    // The server ticker along the bottom edge; the highlight of a "!" notice dims the world and
    // lights the fireworks while it runs.
    NoticeTicker serverTicker{0};
    // The dragon's white flash runs and ends in a summon (dragonAppearing) or a dismissal.
    bool dragonTransitionPending = false;
    bool dragonAppearing = false;
    // The power wave: a ring spreading from a point relative to the camera.
    bool powerWaveActive = false;
    int powerWaveRadius = 0;
    int powerWaveSpeed = 0;
    int powerWaveCenterX = 0;
    int powerWaveCenterY = 0;

    // A dragon was summoned in this map and zone (dragonSummoned), the sky darkened for one
    // elsewhere (dragonShown), the big dragon, and where it stands.
    bool dragonSummoned = false;
    bool dragonShown = false;
    bool secondDragonKind = false;
    int dragonX = 0;
    int dragonY = 0;
    // The sky colour painted while the dragon is shown.
    int32_t dragonSkyColor = 0;

    // ---- Fight decisions, skill use, commands and text input.
    // The server asked to leave the zone while the fight was armed; cleared at map entry.
    bool autoFightSuspended = false;
    // When the last bean was eaten (clock ms); 0 lets the first go at once.
    int64_t beanUseTime = 0;
    // The skill last chosen; choosing another one only tells the server.
    std::shared_ptr<Skill> lastUsedSkill;
    // Frames before the next talk request to a non-player character.
    int npcTalkCooldown = 0;
    // Fire presses handled, counted for the automation.
    int attackCount = 0;
    // The zone the zone list's page has selected.
    int selectedZone = 0;
    // The head icons the server has sent: icon id and its small image.
    std::vector<FlagImage> headIcons;
    // The id of the player whose private chat is open.
    int32_t privateChatTarget = -1;
    // The prompt form and the keyboard prompt that borrows the chat box.
    bool promptOpen = false;
    bool keyboardPromptOpen = false;
    bool promptBlocksInput = false;
    std::string promptTitle;
    std::vector<std::string> promptLines;
    TextInput textInput;
    // The stand-in speaker of the pick-up question; the menu's answers refer to it weakly.
    std::shared_ptr<Npc> pickupSpeaker;
    // The beans in the bag.
    int beanCount = 0;

    // ---- Input: keys, on-screen controls, world taps.
    // The skill slot that blinks after a touch (-1 none); the touch bar's slots in use.
    int selectedSlot = -1;
    int usedSlotCount = 0;
    // The standing state skips its input once after a skill started a fire.
    bool skipStandInputOnce = false;
    // A world tap waits to be resolved at (tapX, tapY); the focus mark's frames of rest.
    bool tapPending = false;
    int tapX = 0;
    int tapY = 0;
    int focusMarkCooldown = 0;
    // When fire was last pressed (clock ms); two presses within 799 ms start repeated firing.
    int64_t lastFirePressTime = 0;
    // The chosen line of the prompt's text (-1 none) and the link or player name it offers.
    int promptLine = -1;
    std::string linkUrl;
    std::string linkName;
    // The letters the challenge offers, one key each, and each key's mark (1 under the finger).
    std::string challengeLetters;
    std::vector<int> letterKeyStates;
    // The skill slot under the finger this frame, -1 none.
    int highlightedSlot = -1;
    // The top-left corner was tapped; its mark shows for the frames left.
    bool menuPressMark = false;
    int menuPressFrames = 0;
    // A touch followed for dragging the camera: where it began and where it was last frame.
    bool dragPending = false;
    bool dragging = false;
    int dragStartX = 0;
    int dragStartY = 0;
    int dragLastX = 0;
    int dragLastY = 0;
    // A release still to be resolved next frame (clock ms, 0 none), whether it already acted
    // on an object, and the camera at that moment.
    int64_t releaseTime = 0;
    bool releaseHitObject = false;
    int releaseCameraX = 0;
    int releaseCameraY = 0;
    // A tap on the ground opens a 300 ms window for a second tap.
    bool doubleTapWindowOpen = false;
    int64_t firstTapTime = 0;
    // Scrolls the prompt's lines on touch screens; it reports the line tapped.
    ScrollController chatScroller;

    // ---- Painting and the heads-up display.
    // Lengths of the portrait's bars and its text column, set for each map.
    int64_t hpBarLength = 66;
    int mpBarLength = 59;
    int specialBarLength = 61;
    int portraitTextWidth = 84;
    int secondBarLength = 52;
    int secondBarHeight = 10;
    int secondBarX = 0;
    // The white flash's frame; the celebration of the map-120 event's end;
    // the boss bar of maps 127 and 128 (0 to 50 pixels); the client-type-5 picture.
    int flashFrame = 0;
    bool celebrationActive = false;
    int celebrationFrames = 0;
    int bossBarWidth = 0;
    ImagePtr clientBackground;
    // The duel's countdown and its last tick (ms); a private message waits to be read.
    int duelSeconds = 0;
    int64_t duelTickTime = 0;
    bool newMessageMark = false;
    // The server's time at login (ms of its clock, less the local clock then), for the corner
    // clock.
    int64_t serverClockOffset = 0;
    // The beans of the home's bean tree, shown with its target line.
    int beanTreeCount = 0;
    int beanTreeMax = 0;
    // The map event's celebration scatters its effects with it.
    RandomSource random;
    // Called with each layer's name before it paints (tests and tools; nothing by default).
    std::function<void(const char* layer, DrawContext& g)> paintHook;
  };
  static State& state();

  // ---- The screen object, showing it, the map's set-up.
  // The tab's screen, made on first use; instanceOrNull makes none.
  static GameScreen& instance();
  static GameScreen* instanceOrNull();
  // Forgets the screen (the return to the login screen); the next instance() makes a fresh one.
  static void dropInstance();
  GameScreen();
  ~GameScreen() override;
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // Makes the game screen current: the screen's show.
  static void show();
  void switchTo() override;
  // Focus, lists and chat back to their rest; the controls follow whether the player is down.
  static void resetForShow();
  // After the player is placed in a map: sparkles, trigonometry tables, bar lengths.
  static void prepareMap();
  // A map's arrival, around the world's own (arrival kind as the server sends it): the view laid
  // out on the player, or on the landing point of a ship; then the screen shown, its controls,
  // background and KI bar reset.
  static void layoutForArrival(int8_t kind);
  static void showArrival();
  // Closes the map's special view.
  static void leaveSpecialView();
  // The player's full load: what the screen keeps of his record (the KI shown, the bag's
  // type-6 total, the stored view choice, the class's own NPC parts, the server's clock).
  static void playerLoaded(const PlayerLoad& load);

  // ---- Pictures.
  // The heads-up pictures, the stored data versions and the analog stick: once per tab, before
  // the first screen object is made.
  static void loadImages();
  // The sparkle pictures on the first call; every call frees the sparkle slots.
  static void loadSparkleImages();
  static void loadWaterTiles();
  // A bar of 15-pixel pieces, clipped to the visible width, the clip then back on the view.
  static void paintThreeSliceBar(DrawContext& g, const ImagePtr& left, const ImagePtr& middle,
                                 const ImagePtr& right, float x, float y, int width,
                                 float visibleWidth);

  // ---- Layout and camera.
  // The view, camera, tiles in view and controls for the canvas size; (-1, -1) puts the camera
  // on the player, else on the point (x, y).
  static void layoutScreen(bool resetting, int x, int y);
  static void layoutSkillBar();
  static void layoutAnalogButtons();
  // One frame of the camera towards its target.
  static void stepCamera();
  // The centred dialog box of the given size.
  static void layoutDialogBox(int width, int height);

  // ---- Skill slots.
  // The server's slot lists (none: the record is empty); bytes are skill template ids.
  static void receiveScreenSkills(const std::optional<std::vector<int8_t>>& bytes);
  static void receiveKeySkills(const std::optional<std::vector<int8_t>>& bytes);
  static void receiveCurrentSkill(const std::optional<std::vector<int8_t>>& bytes);
  // In each bar, the first slot of the level's template takes the level.
  static void replaceSkillLevel(const std::shared_ptr<Skill>& level);
  static void loadDefaultScreenSkills();
  static void loadDefaultKeySkills();
  static void sendScreenSkills();
  static void sendKeySkills();
  // The menu that puts the player's skill of the template into a slot.
  static void chooseScreenSlot(int templateId);
  static void chooseKeySlot(int templateId);
  // The menu of an npc's choices.
  static void showNpcMenu(const std::vector<std::string>& captions,
                          const std::shared_ptr<Npc>& npc);
  // ---- What the server has npcs say (game_screen_dialogs.cpp).
  // The npc's speech in its conversation box, beside its menu.
  static void showNpcSpeech(const std::string& text, const std::shared_ptr<Npc>& npc);
  // The npc's words page by page ("Tiếp tục", then "Đóng"); the main panel steps back.
  static void showNpcTalk(const std::string& text, const std::shared_ptr<Npc>& npc);
  // A face's pop-up: buttons 0 gives "Đóng" alone, 1 also the server's link button, which
  // opens the address only when the player taps it and is left out when the address is not
  // plain http or https; other values give no button.
  static void showNpcPopup(int avatar, const std::string& text, int buttons,
                           const std::string& link, const std::string& caption);
  // A chat line of the world from its speaker; the message page recounts its rows.
  static void addWorldChat(const std::string& text, const std::shared_ptr<Char>& speaker,
                           bool plain);

  // The soft keys of the screen: the menu button, the focus button (keyboard devices) and the
  // revival command of a player who is down.
  UiCommandPtr menuCommand;
  UiCommandPtr focusCommand;
  UiCommandPtr exhaustedCommand;
  // A command without a handler of its own.
  UiCommandPtr emptyCommand;
  // The row chosen in the screen's list views.
  int listChoiceIndex = -1;

  // ---- Painting: the frame's layers and the heads-up display.
  void paint(DrawContext& g) override;
  void relayout() override;
  // The tab's world is shown again after the other tab's: the view is laid out afresh on the
  // player, and a drag the switch cut short ends.
  static void shownAgain();
  // No translation, clipped to the screen and 200 pixels above it.
  static void resetClip(DrawContext& g);
  static void paintClientBackground(DrawContext& g);
  static void paintHitSparks(DrawContext& g);
  static void paintLuckyNumberBox(DrawContext& g);
  static void paintWorldEffects(DrawContext& g);
  static void paintMapObjects(DrawContext& g, int layer);
  static void paintBackgroundOverlay(DrawContext& g);
  static void paintInfoBar(DrawContext& g);
  static void paintPortrait(DrawContext& g, bool leftAligned, const Char* c);
  static void paintPortraitBars(DrawContext& g, const Char* c);
  static void paintCompactInfo(DrawContext& g, int x, int y, const Char* c);
  static void paintHud(DrawContext& g);
  static void paintExtraButtons(DrawContext& g);
  static void paintChatButton(DrawContext& g);
  static void paintTaskArrow(DrawContext& g);
  static void paintExpStrip(DrawContext& g);
  static void paintServerTicker(DrawContext& g);
  static void paintEventBar(DrawContext& g, int centreX, int y, int width);
  static void paintBarCells(DrawContext& g, int cells, int leftFilled, int leftX, int rightFilled,
                            int rightX, int y);
  static void paintFlyingTexts(DrawContext& g);
  static void startDuelCountdown();
  static bool isDuelView();
  static bool isEventMapActive();
  static bool isNarrowScreen();
  static std::shared_ptr<Char> firstFighter();
  static std::shared_ptr<Char> secondFighter();
  // A bar's filled width: value x length / max in 64 bits, 0 for a maximum of 0.
  static int barWidth(int64_t value, int64_t max, int length);
  // The bean's cool-down fill after `elapsed` ms (0 once it is ready).
  static int beanFill(int64_t elapsed);
  // The hash key and the letter y accept the question over the world, or open the answerable
  // chat message; false when there was nothing to accept.
  static bool acceptInvitation();

  // ---- Frame update and timed displays.
  // One frame of the world, in its fixed order.
  void update() override;
  // A rising (dySign < 0) or sinking text in the first free of five slots; dropped when all
  // are busy. A rising text within 20 pixels of another that would cover it goes 10 higher.
  static void addFlyingText(const std::string& text, int x, int y, int dx, int dySign, int color);
  // Every slot free: the texts and sparks of a map left stand at its points, not the next one's.
  static void clearFlyingTexts();
  // A hit spark in slot 0, else slot 1; whether one was free.
  static bool addHitSpark(int x, int y, int dir);
  // Restart the trails' holds.
  static void holdHpMpBars();
  static void holdKiBar();
  // A server line for the ticker; a leading "!" highlights it. Boss notices also go to the
  // automation's list.
  static void addServerNotice(const std::string& text);
  static void startLuckyNumber(const std::string& digits, const std::string& message);
  static void setTopText(const std::string& text);
  // The server's words in a conversation box of their own, closed with "Đóng".
  static void showServerDialog(const std::string& text);
  // The summon: the white flash (the effect at the player when the player summoned), its
  // dismissal, the dark sky, the dragon at a point, its removal.
  static void startDragonTransition(bool withEffect);
  static void startDragonDismissal();
  static void darkenSky();
  static void summonDragonAt(int x, int y);
  static void removeDragon();
  static bool isDragonSummoned() { return state().dragonSummoned; }
  // The power wave from a world point; nothing while one runs.
  static void startPowerWave(int x, int y);
  // The frame steps of update.
  static void stepFlyingTexts();
  static void stepHitSparks();
  static void stepListScroll();
  static void stepLuckyNumber();
  static void stepServerTicker();
  static void stepTrails();
  static void releaseOldImages();

 private:
  // Steps 7 to 31 of update, under its guard.
  static void updateWorld();

 public:
  // ---- Input: keys, on-screen controls, world taps (game_screen_input.cpp,
  // game_screen_touch.cpp).
  void updateKeys() override;
  // Each typed key as it comes: an open chat box takes them all, whatever the script, so that
  // none waits for the frame's one typed-character slot.
  void keyTyped(int code) override;
  // The per-frame input pass: soft keys, typed keys and hot keys, touches, then movement.
  static void updateInput();
  static void updateAutoFire();
  static void updatePromptLinks();
  // The movement keys by the player's state.
  static void applyMovementKeys();
  static void jump(int vx);
  static bool isPromptOpen();
  // The letter challenge takes one more letter: the entry keeps five, and the server hears it.
  static void typeChallengeLetter(int code);
  static void updateTouchControls();
  static bool areTouchControlsOff();
  static bool isOnLetterBar();
  static void updateLetterKeys();
  static void updateHover();
  // The menu command is the right soft key and the bar draws it (a touch screen's menu at x 0
  // is not a place of its own for the right key): it is hovered, tapped and marked there.
  static bool menuKeyInBar();
  static void updateAnalogButtons();
  static void paintLetterBar(DrawContext& g);
  // The pointer is used up: no tap, no drag.
  static void consumePointer();
  static void updateWorldDrag();
  static void updateWorldTap();
  // What lies under a world point: the nearest object, but a non-player character at once
  // when no monster was hit before it.
  static std::shared_ptr<Targetable> objectAt(int x, int y);
  static std::shared_ptr<Monster> monsterAt(int x, int y);
  // Edges included.
  static bool pointInRect(int px, int py, int x, int y, int w, int h);
  static void walkTo(int x, int y);
  static bool tapWorldPopup(int x, int y);
  static bool tapNoticeBubble(int x, int y);
  // Counts the focus mark's rest down and shows the tap's mark where no object stands.
  static void updateTapMarker();
  // The command of the current talk box (a conversation, the server's words, a pop-up): the one
  // a tap hit, else the one fire performs; none without a box or when it has no command.
  static UiCommandPtr talkPopupCommand();
  // Another character's chat line in the second notice bubble can be answered: the first
  // opens the panel's message page at once ("#", "y"), the second presses the line's box at a
  // screen point, which opens the page a few frames later. Both answer false when there is
  // no such line (or the point misses it).
  static bool openAnswerableMessage();
  static bool pressAnswerableMessageAt(int screenX, int screenY);

  // ---- Fight: the fire decision and skill use (game_screen_fight.cpp).
  // What a fire press means for the focus: true attacks from here; false when the decision
  // walked, talked, picked up or opened a list itself, or nothing is to be done.
  static bool decideFire();
  // The current skill can be used now; the first reports why not, the second is silent.
  static bool isSkillUsable();
  static bool isSkillReady();
  // A ceiling lies between the player and a target above him.
  static bool isBlockedAbove(const Targetable* target);
  // Makes a skill current from a slot, a key or the automation; fireNow goes on to fire.
  static void selectSkill(const std::shared_ptr<Skill>& skill, bool fireNow);
  static void approachFocusedItem();
  static void askPickupConfirmation();
  // The fire action; skipWaypoint ignores the waypoint the player stands in.
  static void fire(bool skipWaypoint);
  // Focuses nothing new: stops the player and fires at the object. The automation walks to its
  // targets without the kill-list warning.
  static void focusAndAct(const std::shared_ptr<Targetable>& object,
                          bool warnOutsideKillList = true);
  static void showFocusMark(const Targetable* object, bool anyObject);
  static void useKind3Skill(const std::shared_ptr<Skill>& skill);
  static void useChosenSkill(const std::shared_ptr<Skill>& skill);
  // The player's skills by template id, ascending.
  static void sortSkills();
  static void useBean();
  // One step of the automatic fight, every 20th frame while it is armed.
  static void autoFightStep();
  // The player can do nothing of his own: charging, casting, held, or the power wave runs.
  static bool isPlayerDisabled();
  // Fills the panel's action list for a friendly character once.
  static void buildCharacterActions(const std::shared_ptr<Char>& character);

  // ---- Commands, invitations and lookups (game_screen_actions.cpp).
  // The game screen's command handler: the automation sees every command first.
  static void perform(int action, const ActionParam& param);
  static void openMainPanel();
  static void showDeathMenu();
  // The server's invitations: a duel (kinds 3 and 4) and a trade, for a character on the map.
  static void askDuel(int32_t characterId, int32_t unused, const std::string& text, int kind);
  static void askTrade(int32_t characterId);
  // The icon over a character's head from the table, or asked for when the table lacks it.
  static void showHeadIcon(int32_t characterId, int iconId);
  // A new box with the text and the two commands replaces any open one.
  static void showYesNoDialog(const std::string& text, UiCommandPtr yes, UiCommandPtr no);
  // The server's yes/no question: "Có" and "Không" carry its two ids back.
  static void askYesNo(const std::string& text, int32_t first, int32_t second);
  static void closeInvitationBox();
  // The map id of the task's current step (-1 without a task or past the table).
  static int taskStepValue();
  static std::shared_ptr<Npc> findTaskNpc();
  // One of the game screen's own dialogs is open.
  static bool isAnyDialogOpen();
  // Whether a point lies near the camera's view.
  static bool isNearView(int x, int y, int marginX, int marginY);

  // ---- Text input and the zone list (game_screen_text.cpp).
  // The chat box's confirm and close: chat, private chat and the automation's number prompts.
  static void onTextEntered(const std::string& text, const std::string& kind);
  static void onTextInputClosed();
  // The prompt form over the world; no command of this screen answers its keys.
  static void showPromptDialog(const std::string& leftCaption, const std::string& rightCaption,
                               const ActionParam& leftArgument, const std::string& title,
                               const std::string& message);
  static void showNumberPromptDialog(const std::string& leftCaption,
                                     const std::string& rightCaption, int number,
                                     const std::string& secondText, const std::string& title,
                                     const std::string& message);
  // The title box of the dialog, with the breathing arrows on its first line.
  static void paintDialogTitle(DrawContext& g, const std::string& title, bool arrows);
  // The notice "Xin chờ" while the server answers, and its end.
  static void showWaitNotice();
  // A line of the notice bubble near the player (noticeBubble.showMessage with kind 0).
  static void addInfoLine(std::string_view text);
  static void hideWaitNotice();

  // Map entry.

  // The player's dying glide has ended.
  static void onPlayerDown();

 private:
  // The frame's steps.
  static void paintMark(DrawContext& g, const char* layer);
  static bool paintWhiteFlash(DrawContext& g);
  void paintWorld(DrawContext& g);
  // The steps of paintWorld, back to front.
  void paintBackdrop(DrawContext& g);
  // The camera's offset, shaken by a hit and the power wave.
  void translateToCamera(DrawContext& g);
  // The map's tiles, objects behind the characters, the ships' craters and the NPCs.
  void paintGroundLayer(DrawContext& g);
  // Shadows, monsters, ships, characters, their skill animations and the items on the ground.
  void paintActors(DrawContext& g);
  void paintOverActors(DrawContext& g);
  void paintChatBubbles(DrawContext& g);
  void paintFrontLayers(DrawContext& g);
  void paintScreenLayers(DrawContext& g);
  static void paintEventProgress(DrawContext& g);
  static void paintClanMembers(DrawContext& g);
  static void paintPowerWave(DrawContext& g);
  static void paintTimedIcons(DrawContext& g);
  static void paintCharacterFlashes(DrawContext& g);
  static void paintTargetLine(DrawContext& g);
  static bool hudHidden();
  static void paintKeyBean(DrawContext& g, int countY);
  static void paintTouchBean(DrawContext& g);
  static void paintSkillBar(DrawContext& g);
  // The command families of perform; false when the command is not of the family.
  static bool performPlayerCommand(int action, const ActionParam& param);
  static bool performSkillCommand(int action, const ActionParam& param);
  static bool performDialogCommand(int action, const ActionParam& param);
  // The fire decision by the focus's kind: the answer of decideFire, after a walk towards the
  // target when it is out of reach.
  static bool decideFireAtMonster(const std::shared_ptr<Monster>& monster,
                                  const std::shared_ptr<Char>& character,
                                  const std::shared_ptr<Skill>& skill, int templateId);
  static bool decideFireAtNpc(const std::shared_ptr<Npc>& npc);
  static bool decideFireAtCharacter(const std::shared_ptr<Char>& character,
                                    const std::shared_ptr<Skill>& skill, int templateId);
  // The movement keys by the player's state, the steps of applyMovementKeys; upLeft and
  // upRight are the keypad's diagonals.
  static void standKeys(Char& p, const DirectionKeys& k, bool upLeft, bool upRight);
  static void runKeys(Char& p, const DirectionKeys& k, bool upLeft, bool upRight);
  static void jumpKeys(Char& p, const DirectionKeys& k, bool upLeft, bool upRight);
  static void fallKeys(Char& p, const DirectionKeys& k);
  static void flyKeys(Char& p, const DirectionKeys& k);
  static void slowedKeys(Char& p, const DirectionKeys& k);
  // A fire press of this frame, taken so that no other step reads it; false when none.
  static bool takeFirePress();
  // Sideways keys stop the automatic fight.
  static void disarmAutoFight();
};

}  // namespace game
