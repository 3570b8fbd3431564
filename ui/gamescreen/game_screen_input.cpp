// The game screen's key input: the soft keys and pop-ups over the world, the prompt's link
// lines, typed letters and hot keys, repeated firing and the movement keys by the player's
// state.
#include <cstdlib>
#include <string>

#include "core/device_info.h"
#include "core/platform_services.h"
#include "core/util.h"
#include "protocol/requests.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/message_bubble.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/invitation_box.h"
#include "ui/widgets/scroll_controller.h"
#include "world/char.h"
#include "world/monsters/captcha_companion.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {

namespace {

// The slowed state: walking at two pixels less.
constexpr int kSlowed = 7;
constexpr int kRepeatFireTicks = 10;
// The limit is inclusive: a second press 799 ms after the first still counts as double, one after
// 800 ms does not.
constexpr int64_t kDoublePressMs = 799;

bool desktop() { return DeviceInfo::state().isPC; }
const DirectionKeys& keys() { return directionKeys(desktop()); }
InputState& in() { return Canvas::instance().input(); }
bool pressed(KeySlot k) { return in().keyPressed[k]; }
bool held(KeySlot k) { return in().keyDown[k]; }
bool anyPressed() {
  for (bool b : in().keyPressed)
    if (b) return true;
  return false;
}
bool chatBoxOpen() { return Screen::state().chatBoxOpen; }
bool menuShown(const Canvas& c) { return c.menu && c.menu->isShowing(); }

// The top notice holds the player's input while it waits for the server; the map's name after
// an arrival does not.
bool topNoticeWaits(const Canvas& c) { return c.noticeBox && c.noticeBox->holdsInput(); }

// Faces the other way when turned away, else sets the horizontal speed; false when it turned.
bool turnOrMove(Char& p, int dir, int vx) {
  // A turn uses up the whole call. With direction 1 and left held, the first pass only sets
  // direction to -1 and leaves vx alone; the next pass, with the key still held, sets the speed.
  if (p.direction != dir) {
    p.direction = dir;
    return false;
  }
  p.vx = vx;
  return true;
}

// Callers run this before they change speed and status, so the position reported is the one the
// player takes off from.
void reportIfMoved(Char& p) {
  if (p.x != p.lastSentX || p.y != p.lastSentY) p.sendCharMove();
}

// Up in the air once more: the position goes out only after a long way since the last report.
void jumpAgain(Char& p) {
  World::instance().fight.autoFightArmed = false;
  // Both limits are strict: with lastSentX at 100, an x of 196 sends nothing and 197 does. Either
  // axis alone is enough.
  if (std::abs(p.x - p.lastSentX) > 96 || std::abs(p.y - p.lastSentY) > 24) p.sendCharMove();
  p.vy = -10;
  p.status = Char::kJump;
  p.stateTick = 0;
}

// A falling player moving sideways for long enough starts to fly.
void glideCheck(Char& p) {
  // stateTick grows in fallKeys on each pass that pushes the way the player faces, and jumpAgain
  // sets it back to 0. It takes a count of at least 6 and a downward speed of at least 7 to change
  // state; clearing vy then stops the drop.
  if (p.stateTick > 5 && p.vy > 6) {
    p.status = Char::kFly;
    p.stateTick = 0;
    p.vy = 0;
  }
}

// A targeted character decides alone, and the monster is looked at only when there is none. A
// target that no longer exists locks to null, so with neither left the answer is false.
bool canFireRepeatedly(const Char& p) {
  const std::shared_ptr<Monster> monster = p.targetMonster.lock();
  const std::shared_ptr<Char> character = p.targetChar.lock();
  if (character) return Char::canTarget(character.get());
  return monster && monster->status != Monster::kGone && monster->status != Monster::kDying;
}

// A skill cooling down is paused for repeated firing.
bool skillPaused(const std::shared_ptr<Skill>& skill) {
  // No skill counts as paused, so callers need no null check of their own. With a cooldown of 500
  // and a last use at 1000, the skill is paused at 1499 and ready at 1500.
  return !skill || PlatformServices::nowMillis() - skill->lastUse < skill->cooldown;
}

void performIfPresent(const UiCommandPtr& command) {
  // The parameter refers to the caller's own pointer, such as screen.centre, which the action may
  // reset or replace. The local copy keeps the command alive until performAction returns.
  if (UiCommandPtr keep = command) keep->performAction();
}

// The soft keys and the pop-ups over the world; the first that applies takes the frame's keys.
void updatePopupCommands(GameScreen& screen) {
  InputState& input = in();
  const KeySlot fire = keys().fire;
  // An open talk box ends the function even when nothing was pressed, so the chat box and the
  // screen's soft keys stay out of reach beneath it. A box without commands yields null and lets
  // them through.
  if (UiCommandPtr next = GameScreen::talkPopupCommand()) {
    if (input.keyPressed[fire] || Screen::isCommandTouched(next.get())) {
      input.pointerReleased = false;
      input.keyPressed[fire] = false;
      Screen::state().pressedWorldButton = -1;
      next->performAction();
    }
    return;
  }
  // While the chat box is open its three commands stand in for the screen's left, right and centre
  // ones, which are not tested at all.
  if (chatBoxOpen()) {
    ChatBox& box = ChatBox::instance();
    if (input.keyPressed[KeySlot::kLeftSoft] || Screen::isCommandTouched(box.okCommand.get()))
      performIfPresent(box.okCommand);
    if (input.keyPressed[KeySlot::kRightSoft] || Screen::isCommandTouched(box.deleteCommand.get()))
      performIfPresent(box.deleteCommand);
    if (input.keyPressed[fire] || Screen::isCommandTouched(box.centreCommand.get()))
      performIfPresent(box.centreCommand);
    return;
  }
  int& touched = Screen::state().pressedWorldButton;
  // The key and pointer flags are cleared before the action runs, so neither the action nor a
  // later step of this pass sees the same press again. The three commands are tested one after
  // another, not as alternatives.
  if (screen.left &&
      (input.keyPressed[KeySlot::kLeftSoft] || Screen::isCommandTouched(screen.left.get()))) {
    input.pointerPressed = false;
    input.pointerReleased = false;
    input.keyPressed[KeySlot::kLeftSoft] = false;
    touched = -1;
    performIfPresent(screen.left);
  }
  if (screen.right &&
      (input.keyPressed[KeySlot::kRightSoft] || Screen::isCommandTouched(screen.right.get()))) {
    input.pointerPressed = false;
    input.pointerReleased = false;
    input.keyPressed[KeySlot::kRightSoft] = false;
    touched = -1;
    performIfPresent(screen.right);
  }
  // Taking the fire press here also keeps it from takeFirePress later in the pass; otherwise
  // choosing the centre command would attack as well.
  if (screen.centre && (input.keyPressed[fire] || Screen::isCommandTouched(screen.centre.get()))) {
    input.pointerReleased = false;
    input.keyPressed[fire] = false;
    touched = -1;
    performIfPresent(screen.centre);
  }
}

// The digits 1 to 9 and 0 choose the key slots 0 to 9; true when a digit was pressed.
bool selectKeySlot() {
  GameScreen::State& s = GameScreen::state();
  for (int i = 0; i < GameScreen::kSkillSlotCount; ++i) {
    // Slot 0 answers to digit 1, slot 8 to digit 9, and slot 9 to digit 0, since 10 % 10 is 0.
    const int digit = (i + 1) % 10;
    if (!pressed(digitSlot(digit))) continue;
    // An empty slot, or one whose skill is gone, selects nothing, yet the digit still counts as
    // used and is not passed on as a hot key.
    if (std::shared_ptr<Skill> skill = s.keySkillSlots[static_cast<std::size_t>(i)].lock())
      GameScreen::selectSkill(skill, true);
    return true;
  }
  return false;
}

bool inputGateClosed() {
  const Char::State& cs = Char::state();
  return cs.mapLoading || cs.inputLocked || Char::player().captured ||
         topNoticeWaits(Canvas::instance());
}

}  // namespace

void GameScreen::updateKeys() { updateInput(); }

void GameScreen::keyTyped(int code) {
  if (chatBoxOpen()) ChatBox::instance().keyPress(code);
}

// With a left and a right command but no centre one, fire runs the left, while a tap on the right
// one runs the right. The result is null when no box is active or the box has no command.
UiCommandPtr GameScreen::talkPopupCommand() {
  const std::shared_ptr<TalkBox> box = TalkBox::active();
  if (!box) return nullptr;
  // A tap names the one it hit; fire takes the box's first, as the box itself orders them.
  for (const UiCommandPtr& command : {box->centreCommand, box->leftCommand, box->rightCommand})
    if (command && Screen::isCommandTouched(command.get())) return command;
  if (box->centreCommand) return box->centreCommand;
  return box->leftCommand ? box->leftCommand : box->rightCommand;
}
// The result tells acceptInvitation whether there was anything to answer; on false, a typed 'y'
// stays available as an ordinary hot key.
bool GameScreen::openAnswerableMessage() {
  if (!state().secondNoticeBubble.answerable()) return false;
  MessageBubble::openMessagePage();
  return true;
}

bool GameScreen::pressAnswerableMessageAt(int screenX, int screenY) {
  return state().secondNoticeBubble.pressAt(screenX, screenY);
}

bool GameScreen::isPromptOpen() { return state().promptOpen; }

bool GameScreen::acceptInvitation() {
  State& s = state();
  // An invitation goes before an answerable message. It reports true even when the box has no
  // accept command, so the key is spent either way.
  if (s.invitationBox) {
    if (UiCommandPtr yes = s.invitationBox->acceptCommand) yes->performAction();
    return true;
  }
  return openAnswerableMessage();
}

// Negative vy is upward. The caller's vx replaces the present one, so 0 gives a straight jump and
// -4 or 4 a diagonal one.
void GameScreen::jump(int vx) {
  Char& p = Char::player();
  reportIfMoved(p);
  p.vy = -10;
  p.vx = vx;
  p.status = Char::kJump;
  p.stateTick = 0;
}

void GameScreen::typeChallengeLetter(int code) {
  std::string& typed = CaptchaCompanion::state().typedLetters;
  char letter = code == 0 || code == '\n' ? '-' : static_cast<char>(code);
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  // The letters form a sliding window of fixed length: "ABC" followed by a typed 'd' becomes
  // "BCD". Only an empty string grows, to one letter.
  if (!typed.empty()) typed.erase(0, 1);
  typed.push_back(letter);
  // The step through unsigned char matters where char is signed: a byte of 0xE9 goes out as 233
  // instead of being sign-extended to a huge value.
  Requests::instance().sendCaptchaChar(static_cast<char32_t>(static_cast<unsigned char>(letter)));
}

// The order matters: repeated firing, pop-ups and prompt links see the presses first and may take
// them, then come the hot keys and the world, and the movement keys get what is left before the
// final clearing.
void GameScreen::updateInput() {
  if (inputGateClosed()) return;
  Canvas& c = Canvas::instance();
  InputState& input = c.input();
  State& s = state();
  Char& p = Char::player();
  GameScreen& screen = instance();

  if (c.viewport().isTouch && !chatBoxOpen() && !menuShown(c)) updateTouchControls();
  updateAutoFire();
  updatePopupCommands(screen);
  updatePromptLinks();
  // A new press cancels the current move; a key merely held does not, nor does a press that an
  // earlier step has already taken.
  if (p.currentMove && anyPressed()) p.currentMove.reset();

  // The box has had the typed key already (keyTyped); it is no hot key.
  if (chatBoxOpen() && input.lastCharKey != 0) {
    input.lastCharKey = 0;
    return;
  }
  // Held keys are cleared along with the presses, so neither is left to move the player once the
  // prompt stops blocking.
  if (s.promptBlocksInput) {
    c.clearKeyDownStates();
    c.clearKeyPressedStates();
    return;
  }
  if (menuShown(c) || Char::state().mapChangePending) return;
  // A desktop has no soft key for the main panel (its right soft key focuses the next target):
  // Escape opens it, as the menu button does, and closes it again from the panel.
  if (!chatBoxOpen() && input.keyPressed[KeySlot::kBack]) {
    input.keyPressed[KeySlot::kBack] = false;
    openMainPanel();
  }

  if (input.keyPressed[KeySlot::kStar]) {
    input.keyPressed[KeySlot::kStar] = false;
    useBean();
    c.clearKeyPressedStates();
  }
  // During the letter challenge this key and 'y' do not accept invitations, because a typed 'y'
  // must reach typeChallengeLetter as a letter.
  if (input.keyPressed[KeySlot::kHash] && !CaptchaCompanion::state().letterChallenge) {
    GameScreen::acceptInvitation();
    input.keyPressed[KeySlot::kHash] = false;
    c.clearKeyPressedStates();
  }
  // Space is spent at once. A 'y' is spent only if acceptInvitation found something to accept;
  // otherwise it goes on to the hot keys below.
  if (input.lastCharKey == ' ') {
    useBean();
    input.lastCharKey = 0;
    c.clearKeyPressedStates();
  } else if (input.lastCharKey == 'y' && !CaptchaCompanion::state().letterChallenge &&
             GameScreen::acceptInvitation()) {
    input.lastCharKey = 0;
    c.clearKeyPressedStates();
  }

  updateWorldDrag();
  if (!p.stunned) updateWorldTap();
  if (UiCommandPtr menu = p.menuCommand; menu && Screen::isCommandTouched(menu.get()))
    menu->performAction();
  // During a skill animation neither hot keys nor movement keys act. This return also skips the
  // clearing at the end, so the presses and the typed key stay as they are.
  if (p.skillAnimationRunning()) return;

  // The challenge comes first, so digits typed during it are letters and do not change the skill.
  // Whichever branch runs, the typed key is zeroed afterwards and acts once.
  if (input.lastCharKey != 0) {
    if (CaptchaCompanion::state().letterChallenge) {
      typeChallengeLetter(input.lastCharKey);
    } else if (!selectKeySlot()) {
      if (input.lastCharKey == 'r') {
        ChatBox::instance().open(&s.textInput, "");
      } else {
        AutomationHooks::get().shortcutKey(input.lastCharKey);
      }
    }
    input.lastCharKey = 0;
  }
  applyMovementKeys();
  if (input.keyPressed[keys().down]) {
    input.keyPressed[keys().down] = false;
    p.hoverTicks = 0;
  }
  c.clearKeyPressedStates();
  // The flag is dropped only after standKeys has seen it; a pass that returned earlier leaves it
  // set for the next one.
  s.skipStandInputOnce = false;
}

void GameScreen::applyMovementKeys() {
  Char& p = Char::player();
  const DirectionKeys& k = keys();
  // The diagonal jumps are the keypad's keys 1 and 3 in every state, as the key table has it
  // (a desktop has none). Read the other way (a held 1 jumping left from a run on a desktop, a
  // held fire jumping right from a stand on a keypad, 1 and 3 steering a desktop jump), one
  // press would act twice: on a desktop the digits choose the key slots in the same pass, and
  // a fire held after its attack would turn into a jump.
  const bool keypad = !desktop();
  const bool diagonals = keypad && !CaptchaCompanion::state().letterChallenge;
  const bool upLeft = diagonals && held(KeySlot::kDigit1);
  const bool upRight = diagonals && held(KeySlot::kDigit3);
  // The state is read once per pass: a jump begun in standKeys gets its steering from jumpKeys on
  // the next pass, not on this one.
  switch (p.status) {
    case Char::kStand:
      standKeys(p, k, upLeft, upRight);
      return;
    case Char::kRun:
      runKeys(p, k, upLeft, upRight);
      return;
    case Char::kJump:
      jumpKeys(p, k, upLeft, upRight);
      return;
    case Char::kFall:
      fallKeys(p, k);
      return;
    case Char::kFly:
      flyKeys(p, k);
      return;
    case kSlowed:
      slowedKeys(p, k);
      return;
    default:
      return;
  }
}

// Taking the press makes one attack out of one key stroke, however long the key is then held.
bool GameScreen::takeFirePress() {
  InputState& input = in();
  const DirectionKeys& k = keys();
  if (!input.keyPressed[k.fire]) return false;
  input.keyPressed[k.fire] = false;
  return true;
}

void GameScreen::disarmAutoFight() { World::instance().fight.autoFightArmed = false; }

void GameScreen::standKeys(Char& p, const DirectionKeys& k, bool upLeft, bool upRight) {
  State& s = state();
  if (s.skipStandInputOnce) return;
  if (takeFirePress()) {
    fire(false);
  } else if (held(k.up)) {
    if (!p.moveBlocked) jump(0);
  } else if (upLeft) {
    // A blocked player still turns to the side of the diagonal; only the take-off is withheld.
    p.direction = -1;
    if (!p.moveBlocked) jump(-4);
  } else if (upRight) {
    p.direction = 1;
    if (!p.moveBlocked) jump(4);
  } else if (held(k.left) || held(k.right)) {
    // Left wins when both keys are held.
    const int dir = held(k.left) ? -1 : 1;
    disarmAutoFight();
    if (p.direction != dir) {
      p.direction = dir;
    } else if (!p.moveBlocked) {
      if (p.x != p.lastSentX) p.sendCharMove();
      p.status = Char::kRun;
      p.vx = dir * p.speed;
    }
    p.facingTarget = false;
  }
}

void GameScreen::runKeys(Char& p, const DirectionKeys& k, bool upLeft, bool upRight) {
  if (takeFirePress()) {
    fire(true);
  } else if (held(k.up)) {
    reportIfMoved(p);
    // jump is not used here because it would overwrite vx; a straight jump from a run keeps the
    // running speed.
    p.vy = -10;
    p.status = Char::kJump;
    p.stateTick = 0;
  } else if (upLeft || upRight) {
    const int dir = upLeft ? -1 : 1;
    reportIfMoved(p);
    p.direction = dir;
    p.vy = -10;
    p.vx = 4 * dir;
    p.status = Char::kJump;
    p.stateTick = 0;
  } else if (held(k.left)) {
    disarmAutoFight();
    turnOrMove(p, -1, p.runBonus - p.speed);
  } else if (held(k.right)) {
    disarmAutoFight();
    turnOrMove(p, 1, p.speed + p.runBonus);
  }
}

void GameScreen::jumpKeys(Char& p, const DirectionKeys& k, bool upLeft, bool upRight) {
  disarmAutoFight();
  if (takeFirePress()) fire(true);
  if (held(k.left) || upLeft) {
    turnOrMove(p, -1, -p.speed);
  } else if (held(k.right) || upRight) {
    turnOrMove(p, 1, p.speed);
  }
  // The lift waits until the first push of -10 has slowed to -3 or weaker, then sets -7 again.
  // Each lift adds a tick and ticks 0 to 7 pass, so holding the key cannot climb without end.
  if ((held(k.up) || upLeft || upRight) && p.canFly && p.currentKi > 0 && p.stateTick <= 7 &&
      p.vy >= -3) {
    ++p.stateTick;
    p.vy = -7;
  }
}

void GameScreen::fallKeys(Char& p, const DirectionKeys& k) {
  if (takeFirePress()) fire(true);
  // The sideways part below still runs after a new jump, but glideCheck cannot act then: stateTick
  // has restarted from 0 and vy is -10.
  if (held(k.up) && p.currentKi > 0 && p.canFly) jumpAgain(p);
  if (held(k.left) || held(k.right)) {
    const int dir = held(k.left) ? -1 : 1;
    disarmAutoFight();
    if (p.direction != dir) {
      p.direction = dir;
    } else {
      ++p.stateTick;
      p.vx = dir * p.speed;
      glideCheck(p);
    }
  }
}

void GameScreen::flyKeys(Char& p, const DirectionKeys& k) {
  if (takeFirePress()) fire(true);
  // Fire works without ki, but climbing and steering need both the ability to fly and some ki
  // left.
  if (!p.canFly || p.currentKi <= 0) return;
  if (held(k.up)) {
    jumpAgain(p);
  } else if (held(k.left)) {
    disarmAutoFight();
    turnOrMove(p, -1, -(p.speed + 1));
  } else if (held(k.right)) {
    disarmAutoFight();
    turnOrMove(p, 1, p.speed + 1);
  }
}

void GameScreen::slowedKeys(Char& p, const DirectionKeys& k) {
  // The press is taken and dropped: a slowed player does not attack.
  takeFirePress();
  if (held(k.left)) {
    disarmAutoFight();
    // Equal to -(speed - 2): a speed of 5 gives -3 to the left and 3 to the right.
    turnOrMove(p, -1, 2 - p.speed);
  } else if (held(k.right)) {
    disarmAutoFight();
    turnOrMove(p, 1, p.speed - 2);
  }
}

void GameScreen::updateAutoFire() {
  State& s = state();
  InputState& input = in();
  const DirectionKeys& k = keys();
  Char& p = Char::player();
  // Only a fresh press of a direction ends repeated firing; a key already held down when it starts
  // does not.
  if (input.keyPressed[k.up] || input.keyPressed[k.right] || input.keyPressed[k.left] ||
      input.keyPressed[KeySlot::kDigit1] || input.keyPressed[KeySlot::kDigit3]) {
    World::instance().fight.autoFireTicks = 0;
    World::instance().fight.autoFightArmed = false;
  }
  if (input.keyPressed[k.fire] && !isPromptOpen()) {
    const int64_t now = PlatformServices::nowMillis();
    // A fire press during repeated firing stops it. The press itself is not taken, so it still
    // counts as an ordinary one later in the pass.
    if (World::instance().fight.autoFireTicks != 0) {
      World::instance().fight.autoFireTicks = 0;
      input.keyPressed[k.right] = false;
      input.keyPressed[k.left] = false;
    } else if (now - s.lastFirePressTime <= kDoublePressMs && isSkillReady() &&
               p.hasAttackTarget()) {
      Util::log("a double press fires again at the target");
      World::instance().fight.autoFireTicks = kRepeatFireTicks;
      // The second press is taken here, so it does not also trigger a pop-up command or a single
      // attack in the same pass.
      input.keyPressed[k.fire] = false;
    }
    s.lastFirePressTime = now;
  }
  if (Canvas::instance().frameCount % 5 == 0 && World::instance().fight.autoFireTicks > 0 &&
      !p.currentMove) {
    const std::shared_ptr<Skill>& skill = p.currentSkill;
    const std::shared_ptr<SkillTemplate> t = skill ? skill->templ() : nullptr;
    const bool buff = t && t->kind == 3;
    if (!buff && !(skill && skillPaused(skill)) && canFireRepeatedly(p) && !skillPaused(skill))
      fire(true);
  }
  // The counter runs from 10 down to 1 and rests there, never reaching 0 by itself. Firing
  // therefore goes on, tried every fifth frame, until a direction or fire press sets it to 0.
  if (World::instance().fight.autoFireTicks > 1) --World::instance().fight.autoFireTicks;
}

void GameScreen::updatePromptLinks() {
  State& s = state();
  Canvas& c = Canvas::instance();
  if (!s.promptOpen || c.currentDialog) return;
  InputState& input = c.input();
  const int n = static_cast<int>(s.promptLines.size());
  bool stepped = false;
  if (input.keyPressed[KeySlot::kDigit8]) {
    s.promptLine = s.promptLine + 1 >= n ? 0 : s.promptLine + 1;
    stepped = true;
  } else if (input.keyPressed[KeySlot::kDigit2]) {
    s.promptLine = s.promptLine - 1 < 0 ? n - 1 : s.promptLine - 1;
    stepped = true;
  }
  if (stepped) {
    s.chatScroller.scrollTo(s.promptLine * s.chatScroller.itemSize);
    // Without this, the same 2 or 8 would go on to choose a key slot or move the player.
    c.clearKeyDownStates();
    c.clearKeyPressedStates();
  } else if (const ScrollResult tap =
                 c.viewport().isTouch ? s.chatScroller.updatePointer() : ScrollResult{};
             tap.clicked) {
    s.promptLine = tap.selectedIndex;
  } else {
    return;
  }
  if (s.promptLine < 0 || s.promptLine >= n) return;
  const std::string line = s.promptLines[static_cast<std::size_t>(s.promptLine)];
  GameScreen& screen = instance();
  ChatBox& box = ChatBox::instance();
  // The previous line's link and commands go first, so a line with neither a link nor a name
  // leaves nothing to press.
  s.linkName.clear();
  s.linkUrl.clear();
  screen.centre.reset();
  box.centreCommand.reset();
  const bool touch = c.viewport().isTouch;
  if (const std::size_t at = line.find("http://"); at != std::string::npos) {
    Util::log("chat line with a link: " + line);
    s.linkUrl = line.substr(at);
    screen.centre = std::make_shared<UiCommand>("Mở link", &s.actions, kOpenLink);
    // Without touch the chat box gets its own copy, since updatePopupCommands tests the box's
    // commands instead of the screen's while the box is open.
    if (!touch) box.centreCommand = std::make_shared<UiCommand>("Mở link", &s.actions, kOpenLink);
    return;
  }
  if (line.find('@') == std::string::npos) return;
  std::string rest = line.size() > 2 ? line.substr(2) : std::string();
  const std::size_t first = rest.find_first_not_of(' ');
  const std::size_t last = rest.find_last_not_of(' ');
  rest = first == std::string::npos ? std::string() : rest.substr(first, last - first + 1);
  const std::size_t at = rest.find('@');
  // Searched again because the only '@' may have been in the two characters just cut off.
  if (at == std::string::npos) return;
  // From "xx @abc hi" the rest is "@abc hi" and the name "abc". With no space after the name, find
  // gives npos and the count becomes huge, which substr cuts to the end of the text.
  const std::string name = rest.substr(at + 1, rest.find(' ', at + 1) - (at + 1));
  if (name.empty() || name == Char::player().name) return;
  s.linkName = name;
  screen.centre = std::make_shared<UiCommand>("Chọn", &s.actions, kChooseName, ActionParam{name});
  if (!touch)
    box.centreCommand =
        std::make_shared<UiCommand>("Chọn", &s.actions, kChooseName, ActionParam{name});
}

}  // namespace game
