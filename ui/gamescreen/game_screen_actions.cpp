// The game screen's command table, the server's invitations and the lookups of map objects.
#include <algorithm>
#include <memory>

#include "core/text_table.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/app_object.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/chat_box.h"
#include "ui/widgets/invitation_box.h"
#include "world/char.h"
#include "world/effects/short_effect.h"
#include "world/game_records.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/notice.h"
#include "world/npc.h"
#include "world/skill.h"
#include "world/small_records.h"
#include "world/world.h"

namespace game {

namespace {

// A command's character: the one it names if it is still on the map (a command keeps only a
// weak reference, so a character that left reads as none).
std::shared_ptr<Char> characterArg(const ActionParam& param) {
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an empty
  // parameter or one holding something else falls through to nullptr. The held type must match
  // exactly, which is why the weak and the shared form are tested separately.
  if (const auto* weak = std::any_cast<std::weak_ptr<Char>>(&param)) return weak->lock();
  if (const auto* shared = std::any_cast<std::shared_ptr<Char>>(&param)) return *shared;
  return nullptr;
}

// Works as characterArg does: a weak reference whose character is gone and a parameter of another
// type both come back as null, so callers have a single test to make.
std::shared_ptr<Npc> npcArg(const ActionParam& param) {
  if (const auto* weak = std::any_cast<std::weak_ptr<Npc>>(&param)) return weak->lock();
  if (const auto* shared = std::any_cast<std::shared_ptr<Npc>>(&param)) return *shared;
  return nullptr;
}

std::shared_ptr<Skill> skillArg(const ActionParam& param) {
  if (const auto* shared = std::any_cast<std::shared_ptr<Skill>>(&param)) return *shared;
  if (const auto* weak = std::any_cast<std::weak_ptr<Skill>>(&param)) return weak->lock();
  return nullptr;
}

// Lets a reply go out even when its character is gone; -1 then stands in for the id.
int32_t idOrNone(const std::shared_ptr<Char>& c) { return c ? c->charId : -1; }

// Resolved when a command runs, not when its menu was built, so the result is null if the target
// has gone in the meantime.
std::shared_ptr<Char> focusedCharacter() { return Char::player().targetChar.lock(); }

// The open dialog closes and the wait notice with it.
void endDialog() {
  if (Canvas* canvas = Canvas::instanceOrNull()) canvas->closeDialog();
  GameScreen::hideWaitNotice();
}

// The skill leaves every slot and takes the one asked for; false for a slot out of range.
bool placeSkill(GameScreen::SkillSlots& slots, const GameScreen::SkillSlotChoice& choice) {
  // An expired skill is refused before the slots are touched, so a failed call leaves the table as
  // it was.
  const std::shared_ptr<Skill> skill = choice.skill.lock();
  if (!skill || choice.slot < 0 || choice.slot >= static_cast<int>(slots.size())) return false;
  // Clearing has to come before the write, or the new entry would be wiped too. Moving a skill
  // from slot 1 to slot 3 empties slot 1 and overwrites whatever slot 3 held; the two are not
  // swapped. Choosing the slot it already occupies clears and refills it, and still returns true.
  for (auto& slot : slots) {
    if (slot.lock() == skill) slot.reset();
  }
  slots[static_cast<std::size_t>(choice.slot)] = skill;
  return true;
}

// A skill becomes the current one without being used (the slot key of the touch bar).
void chooseWithoutUse(const std::shared_ptr<Skill>& skill) {
  // Dropped before the null test, so choosing an empty slot also ends the pending slot selection.
  GameScreen::state().selectedSlot = -1;
  if (!skill) return;
  Char& p = Char::player();
  const auto t = skill->templ();
  Requests::instance().selectSkill(t ? t->templateId : -1, p.name);
  GameScreen::resetForShow();
  p.currentSkill = skill;
}

// Only characters in the world's list can be found, and the first with an equal name wins. With no
// match nothing opens and the previous chat target stays.
void openPrivateChat(const std::string& name) {
  for (const std::shared_ptr<Char>& c : World::instance().characters) {
    if (!c || c->name != name) continue;
    GameScreen::state().privateChatTarget = c->charId;
    ChatBox::instance().open(&GameScreen::state().textInput, ChatBox::kPrivateTarget);
    return;
  }
}

// The choice of a non-player character's menu; the popup effects go whatever it is.
void answerNpcMenu(const ActionParam& param) {
  ShortEffect::clearPopups();
  const std::shared_ptr<Npc> npc = npcArg(param);
  if (!npc) return;
  Canvas* canvas = Canvas::instanceOrNull();
  Requests& requests = Requests::instance();
  // Without a canvas or a menu the choice counts as 0, the first entry.
  const int chosen = canvas && canvas->menu ? canvas->menu->selectedIndex() : 0;
  if (npc->confirmAction != 0) {
    // The question's speaker carries what its "Có" confirms; any other answer says no.
    if (chosen == 0) requests.pickItem(npc->confirmAction);
  } else {
    requests.chooseNpcOption(npc->templateId(), chosen);
  }
}

void goToSelectedZone() {
  const int zone = GameScreen::state().selectedZone;
  // Choosing the current zone only adds an info line; no request is sent, so no wait notice is
  // raised either.
  if (TileMap::state().zoneId == zone) {
    GameScreen::addInfoLine(TextTable::instance().alreadyInZone);
  } else {
    Requests::instance().changeZone(zone);
    GameScreen::showWaitNotice();
  }
}

}  // namespace

// Commands built in this file carry a pointer to state().actions as their listener, so their
// choices enter here and continue into the static dispatcher.
void GameScreen::Actions::perform(int action, const ActionParam& param) {
  GameScreen::perform(action, param);
}

void GameScreen::perform(int action, const ActionParam& param) {
  // The hook runs ahead of the dispatch and so sees every action, including those no handler
  // knows.
  AutomationHooks::get().gameScreenAction(action, param);
  // Each group returns true when the action is one of its own, even if it then had nothing to do,
  // for example because the target is gone. True means claimed, not succeeded; only unclaimed
  // actions reach the switch below.
  if (performPlayerCommand(action, param) || performSkillCommand(action, param) ||
      performDialogCommand(action, param)) {
    return;
  }
  Requests& requests = Requests::instance();
  Canvas* canvas = Canvas::instanceOrNull();
  switch (action) {
    case kFireOnArrival:
      fire(true);
      if (canvas) {
        canvas->clearKeyDownStates();
        canvas->clearKeyPressedStates();
      }
      break;
    case kMenu:
    case kOpenPanel:
      openMainPanel();
      break;
    case kFocus:
      Char::player().focusNext();
      break;
    case kPanelKey:
      Panel::itemAction();
      break;
    case kExhausted:
      showDeathMenu();
      break;
    case kGoHome:
      requests.returnTownAfterDeath();
      break;
    case kReviveNow:
      requests.reviveInPlace();
      break;
    case kNpcMenuChoice:
      answerNpcMenu(param);
      break;
    case kGoToZone:
      goToSelectedZone();
      break;
    case kOpenLink:
      requests.clanIconAction(1, -1, "");
      break;
    default:
      break;
  }
}

bool GameScreen::performDialogCommand(int action, const ActionParam& param) {
  Requests& requests = Requests::instance();
  Canvas* canvas = Canvas::instanceOrNull();
  switch (action) {
    case kCloseDialog:
    case kDeclineFusion:
    case kCloseDialog3:
      endDialog();
      break;
    case kHideMenu:
    case kHideMenu2:
      if (canvas && canvas->menu) canvas->menu->hide();
      break;
    case kLogOutKey:
      // The key variant first closes the dialog and the wait notice, then shares the log out step.
      endDialog();
      [[fallthrough]];
    case kLogOut:
      // Only this tab goes back to its start; the other tab's session plays on.
      if (AppObject* app = AppObject::instanceOrNull()) app->returnToStart();
      break;
    case kCloseQuestion:
      closeInvitationBox();
      break;
    case kQuestionYes:
    case kQuestionNo:
      endDialog();
      // A parameter that holds no ServerQuestion sends no answer, but the dialog and the box close
      // all the same.
      if (const auto* question = std::any_cast<ServerQuestion>(&param))
        question->answer(action == kQuestionYes ? ServerQuestion::kYes : ServerQuestion::kNo);
      closeInvitationBox();
      break;
    case kRegionChoice:
      if (canvas) {
        if (Screen* screen = canvas->ensureRegionSelectScreen()) screen->switchTo();
      }
      endDialog();
      break;
    case kConfirmDisciple:
      requests.setDiscipleStatus(5);
      endDialog();
      break;
    case kConfirmSecondPet:
      requests.setSecondPetStatus(5);
      endDialog();
      break;
    default:
      return false;
  }
  return true;
}

bool GameScreen::performPlayerCommand(int action, const ActionParam& param) {
  Requests& requests = Requests::instance();
  // In the playerInvite calls below the first argument is 0 to offer, 1 to accept and 2 to end,
  // and the second is 3 for a duel or 4 for practice, the same kinds askDuel receives. The trade
  // calls likewise use 0 to offer and 1 to accept.
  switch (action) {
    case kAcceptDuel: {
      closeInvitationBox();
      endDialog();
      const std::shared_ptr<Char> c = characterArg(param);
      // The acceptance is sent even if the challenger has left, with -1 as the id; the player's
      // move is sent only when the challenger is still there.
      requests.playerInvite(1, 3, idOrNone(c));
      if (c) Char::player().sendCharMove();
      break;
    }
    case kChallenge:
      // endDialog also hides the wait notice, so it must run before showWaitNotice or the new
      // notice would vanish at once.
      endDialog();
      if (const auto c = focusedCharacter()) {
        showWaitNotice();
        requests.playerInvite(0, 3, c->charId);
      }
      break;
    case kPractice:
      endDialog();
      if (const auto c = focusedCharacter()) requests.playerInvite(0, 4, c->charId);
      break;
    case kAcceptPractice:
      endDialog();
      closeInvitationBox();
      requests.playerInvite(1, 4, idOrNone(characterArg(param)));
      break;
    case kEndPractice:
      endDialog();
      if (const auto c = focusedCharacter()) requests.playerInvite(2, 4, c->charId);
      break;
    case kViewCharacter:
      if (const auto c = focusedCharacter()) {
        showWaitNotice();
        Panel& panel = Panel::main();
        // The actions are built only when the panel's list is empty; a list that already has
        // entries is kept.
        if (panel.commandList.count() == 0) buildCharacterActions(c);
        panel.showCharacterMenu(c);
        panel.show();
        requests.requestCharacterInfo(c->charId);
        requests.requestPlayerView(c->charId);
      }
      break;
    case kAddFriend:
      if (const auto c = characterArg(param)) requests.friendAction(1, c->charId);
      break;
    case kOfferTrade:
      if (const auto c = characterArg(param)) requests.trade(0, c->charId, -1, -1);
      break;
    case kAcceptTrade:
      closeInvitationBox();
      endDialog();
      if (const auto c = characterArg(param)) requests.trade(1, c->charId, -1, -1);
      break;
    case kCharacterAction:
      if (const auto c = focusedCharacter()) {
        showWaitNotice();
        // A parameter without a CharacterActionChoice falls back to the menu value stored on the
        // focused character.
        const auto* entry = std::any_cast<CharacterActionChoice>(&param);
        requests.playerViewAction(c->charId, entry ? entry->value : c->menuValue);
      }
      break;
    case kChooseName:
      if (const auto name = paramText(param)) openPrivateChat(*name);
      break;
    case kInviteToClan:
      if (const auto c = focusedCharacter()) requests.clanInvite(0, c->charId, -1, -1);
      break;
    default:
      return false;
  }
  return true;
}

bool GameScreen::performSkillCommand(int action, const ActionParam& param) {
  State& s = state();
  switch (action) {
    case kSkillSlotKey:
      // The range test guards the index, since selectedSlot is -1 when nothing is selected. An
      // empty slot passes on a null skill, which just clears the selection.
      if (s.selectedSlot >= 0 && s.selectedSlot < kSkillSlotCount) {
        chooseWithoutUse(s.screenSkillSlots[static_cast<std::size_t>(s.selectedSlot)].lock());
      }
      if (GameScreen* screen = instanceOrNull()) screen->centre.reset();
      break;
    case kScreenSlotChoice:
    case kKeySlotChoice: {
      const auto* choice = std::any_cast<SkillSlotChoice>(&param);
      // Leaves the switch, not the function: the action still counts as handled, though no slot
      // changes.
      if (!choice) break;
      if (action == kScreenSlotChoice) {
        // The server is told of the new layout only if the skill was really placed; a bad slot or
        // an expired skill sends nothing.
        if (placeSkill(s.screenSkillSlots, *choice)) sendScreenSkills();
      } else if (placeSkill(s.keySkillSlots, *choice)) {
        sendKeySkills();
      }
      break;
    }
    case kSkillOnCharacter:
      useChosenSkill(skillArg(param));
      break;
    default:
      return false;
  }
  return true;
}

void GameScreen::openMainPanel() {
  Panel& panel = Panel::main();
  panel.showMain();
  panel.show();
}

void GameScreen::showDeathMenu() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->menu) return;
  const auto& texts = TextTable::instance().deathMenu;
  ActionListener* listener = &state().actions;
  std::vector<UiCommandPtr> entries;
  // The order must match the texts: actions[i] is labelled by texts[i + 1], so texts[0] is never
  // used as an entry.
  const int actions[] = {kDeathWait, kGoHome, kReviveNow};
  // Writing the bound as i + 1 < size avoids subtracting from an unsigned size, which would wrap
  // on an empty list. With three texts the loop stops after i = 1 and the menu gets two entries.
  for (std::size_t i = 0; i < 3 && i + 1 < texts.size(); ++i) {
    entries.push_back(std::make_shared<UiCommand>(texts[i + 1], listener, actions[i]));
  }
  canvas->menu->show(std::move(entries), 3);
}

void GameScreen::askDuel(int32_t characterId, int32_t /*unused*/, const std::string& text,
                         int kind) {
  // Kind 3 asks for a duel and 4 for practice; any other kind is dropped without showing a box.
  if (kind != 3 && kind != 4) return;
  const std::shared_ptr<Char> c = World::instance().character(characterId);
  if (!c) return;
  const TextTable& texts = TextTable::instance();
  ActionListener* listener = &state().actions;
  // Held weakly so that a waiting box does not keep a departed character alive. The type matters
  // as well: characterArg recognises exactly this weak_ptr when the answer comes back.
  const std::weak_ptr<Char> who = c;
  showYesNoDialog(text,
                  std::make_shared<UiCommand>(texts.okLabel, listener,
                                              kind == 3 ? kAcceptDuel : kAcceptPractice, who),
                  std::make_shared<UiCommand>(texts.closeLabel, listener, kCloseQuestion, who));
}

void GameScreen::askTrade(int32_t characterId) {
  const std::shared_ptr<Char> c = World::instance().character(characterId);
  if (!c) return;
  const TextTable& texts = TextTable::instance();
  ActionListener* listener = &state().actions;
  // Weak as in askDuel, but if the character leaves before the yes, kAcceptTrade sends nothing at
  // all, whereas a duel acceptance still goes out with -1.
  const std::weak_ptr<Char> who = c;
  showYesNoDialog(c->name + texts.wantsToTradeSuffix,
                  std::make_shared<UiCommand>(texts.yesLabel, listener, kAcceptTrade, who),
                  std::make_shared<UiCommand>(texts.noLabel, listener, kCloseQuestion, who));
}

void GameScreen::showHeadIcon(int32_t characterId, int iconId) {
  // An empty icon list goes straight to the request at the end. With a filled list, an unknown
  // character ends the call without a request, and an icon missing from the list is requested.
  const std::vector<FlagImage>& icons = state().headIcons;
  if (!icons.empty()) {
    const std::shared_ptr<Char> c = World::instance().characterOrPlayer(characterId);
    if (!c) return;
    const FlagImage* found = nullptr;
    for (const FlagImage& icon : icons) {
      // The id is narrowed to a signed byte before comparing, so 200 is looked up as -56. The loop
      // does not stop at a match, so the last of several equal entries wins.
      if (icon.cflag == static_cast<int8_t>(iconId)) found = &icon;
    }
    if (found) {
      c->teamFlagImage = found->IDimageFlag;
      return;
    }
  }
  // The request carries the icon id but not the character, and this call leaves the character's
  // image unchanged.
  Requests::instance().requestFlagImage(2, iconId);
}

void GameScreen::showYesNoDialog(const std::string& text, UiCommandPtr yes, UiCommandPtr no) {
  // Keeps at most one invitation open. The old box must leave the canvas layers before
  // state().invitationBox is overwritten, because that pointer is what closeInvitationBox uses to
  // find it.
  closeInvitationBox();
  auto box = std::make_shared<InvitationBox>();
  box->setInvitation(text, std::move(yes), std::move(no));
  state().invitationBox = box;
  if (Canvas* canvas = Canvas::instanceOrNull()) canvas->topLayers.push_back(box);
}

void GameScreen::askYesNo(const std::string& text, int32_t first, int32_t second) {
  // Both commands carry their own copy of the question; which action comes back, kQuestionYes or
  // kQuestionNo, decides the answer sent.
  const ServerQuestion question{first, second};
  ActionListener* listener = &state().actions;
  const TextTable& texts = TextTable::instance();
  showYesNoDialog(text,
                  std::make_shared<UiCommand>(texts.yesLabel, listener, kQuestionYes, question),
                  std::make_shared<UiCommand>(texts.noLabel, listener, kQuestionNo, question));
}

void GameScreen::closeInvitationBox() {
  auto& box = state().invitationBox;
  // With no box open this does nothing, so callers may close without checking first.
  if (!box) return;
  // The layer is found by comparing pointers, and box refers to the state's own pointer, so the
  // erase has to precede the reset.
  if (Canvas* canvas = Canvas::instanceOrNull()) std::erase(canvas->topLayers, box);
  box.reset();
}

bool GameScreen::isAnyDialogOpen() {
  const State& s = state();
  // An open invitation box does not count here; it is tracked separately in the state.
  return s.promptOpen || s.keyboardPromptOpen || s.listDialogOpen;
}

bool GameScreen::isNearView(int x, int y, int marginX, int marginY) {
  const Camera& camera = Camera::instance();
  const Canvas* canvas = Canvas::instanceOrNull();
  // Without a canvas the camera's own view size is used instead of the viewport's.
  const int w = canvas ? canvas->viewport().screenWidth : camera.viewWidth;
  const int h = canvas ? canvas->viewport().screenHeight : camera.viewHeight;
  // Edges are inclusive, and the bottom margin is one and a half times the top one. With cameraY
  // 100, h 240 and marginY 20, y passes from 80 to 370. Multiplying before halving keeps the
  // precision: a margin of 15 gives 22, not 21.
  return camera.cameraX - marginX <= x && x <= camera.cameraX + w + marginX &&
         camera.cameraY - marginY <= y && y <= camera.cameraY + h + 3 * marginY / 2;
}

}  // namespace game
