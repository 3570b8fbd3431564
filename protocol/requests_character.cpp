// Skills, attacks, the player's character, its disciple and pet, and the lucky wheel.
#include <stdexcept>
#include <string>

#include "core/debug_log.h"
#include "protocol/request_frame.h"

namespace game {

using F = RequestFrame;
using Fail = Requests::OnFailure;

// The player's name serves the log line only; the message carries just the skill's template id.
void Requests::selectSkill(int32_t templateId, std::string_view playerName) {
  DebugLog::logMarked(std::string(playerName) + " selects skill " + std::to_string(templateId));
  F::run(*this, "selectSkill", Request::SELECT_SKILL, Fail::Log,
         [&](net::DataWriter& w) { w.writeShort(templateId); });
}

void Requests::sendClassInfo(int classId) {
  F::run(*this, "sendClassInfo", Request::LEVEL_CAPTIONS, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(classId); });
}

// The sub-command is ordinary payload here: a plain Request head makes RequestHead::make write no
// message prefix, whereas the SkillRequest head of useSkillAtPoint does write one when it is set.
void Requests::skillChargeEvent(int subCommand) {
  F::run(*this, "skillChargeEvent", Request::SKILL_CHARGE, Fail::Log,
         [&](net::DataWriter& w) { w.writeByte(subCommand); });
}

// The wire order differs from the parameter order: the character's own position comes before the
// facing, and the target point comes last.
void Requests::useSkillAtPoint(int value, int facing, int x, int y, int32_t charX, int32_t charY) {
  F::run(*this, "useSkillAtPoint", SkillRequest::SKILL_AT_POINT, Fail::Log,
         [&](net::DataWriter& w) {
           w.writeByte(value);
           w.writeShort(charX);
           w.writeShort(charY);
           w.writeByte(facing);
           w.writeShort(x);
           w.writeShort(y);
         });
}

void Requests::requestCharacterInfo(int32_t charId) {
  F::run(*this, "requestCharacterInfo", Request::CHARACTER_INFO, Fail::Silent,
         [&](net::DataWriter& w) { w.writeInt(charId); });
}

void Requests::friendAction(int action, int32_t charId) {
  DebugLog::logInfo("friend action " + std::to_string(action));
  F::run(*this, "friendAction", Request::FRIEND, Fail::Log, [&](net::DataWriter& w) {
    w.writeByte(action);
    // -1 stands for no character: the message is then the action byte alone, with no int after it.
    if (charId != -1) w.writeInt(charId);
  });
}

// The three attack forms: monsters only, characters only, or both (the command then tells
// the server whether the focus was a monster or a character).
void Requests::sendAttack(std::span<const std::optional<AttackMonster>> monsters,
                          std::span<const std::optional<int32_t>> characters, int32_t mode,
                          int32_t facing) {
  if (mode == 0) return;
  const bool withMonsters = !monsters.empty();
  const bool withCharacters = !characters.empty();
  if (!withMonsters && !withCharacters) return;
  Request command;
  // The mode picks the command only when both lists have entries: 1 and 2 choose one each, and
  // another value sends nothing. With a single list any mode but 0 will do, so mode 3 with
  // monsters alone still attacks.
  if (withMonsters && withCharacters) {
    if (mode == 1) {
      command = Request::PLAYER_ATTACK_N_P;
    } else if (mode == 2) {
      command = Request::PLAYER_ATTACK_P_N;
    } else {
      return;
    }
  } else {
    command = withMonsters ? Request::PLAYER_ATTACK_MONSTER : Request::PLAYER_ATTACK_PLAYER;
  }
  F::run(*this, "sendAttack", command, Fail::Silent, [&](net::DataWriter& w) {
    if (withMonsters && withCharacters) {
      // Two lists follow, so the monster count marks where the first one ends; the characters run
      // up to the facing byte. Monsters 5 and 7 with character 900 give the bytes 2, 5, 7, then
      // the int 900, then the facing.
      w.writeByte(static_cast<int>(monsters.size()));
      for (const auto& m : monsters) w.writeByte(present(m, "monster").monsterId);
      // An empty character entry is sent as -1 here, while an empty monster entry makes present()
      // throw, and F::run then drops the whole attack.
      for (const auto& c : characters) w.writeInt(c.value_or(-1));
    } else if (withMonsters) {
      for (const auto& m : monsters) {
        const AttackMonster& monster = present(m, "monster");
        // The byte -1 announces that a character's id follows as an int: an owned monster 70000
        // goes out as -1, 70000, a plain monster 5 as the single byte 5.
        if (monster.ownedByCharacter) {
          w.writeByte(-1);
          w.writeInt(monster.monsterId);
        } else {
          w.writeByte(monster.monsterId);
        }
      }
    } else {
      // Unlike in the mixed form, one empty entry cancels the attack, and Fail::Silent keeps that
      // out of the log.
      for (const auto& c : characters) w.writeInt(present(c, "character"));
    }
    w.writeByte(facing);
  });
}

void Requests::pickItem(int32_t itemId) {
  F::run(*this, "pickItem", Request::PICK_ITEM, Fail::Log,
         [&](net::DataWriter& w) { w.writeShort(itemId); });
}

// Shares its command with selectCharacter; the empty payload is what makes it a request for the
// list instead of a choice.
void Requests::requestCharacterList() {
  F::runEmpty(*this, "requestCharacterList", Request::CHARACTER_SELECT, Fail::Log);
}

void Requests::selectCharacter(int32_t charId) {
  F::run(*this, "selectCharacter", Request::CHARACTER_SELECT, Fail::Silent,
         [&](net::DataWriter& w) { w.writeInt(charId); });
}

void Requests::requestFusion(int kind) {
  DebugLog::logInfo("fusion " + std::to_string(kind) + " requested");
  F::run(*this, "requestFusion", Request::CHAR_FUSION, Fail::Silent,
         [&](net::DataWriter& w) { w.writeByte(kind); });
}

void Requests::requestDiscipleInfo() {
  F::runEmpty(*this, "requestDiscipleInfo", Request::DISCIPLE_INFO, Fail::Silent);
}

void Requests::setDiscipleStatus(int status) {
  F::run(*this, "setDiscipleStatus", Request::DISCIPLE_STATUS, Fail::Silent,
         [&](net::DataWriter& w) { w.writeByte(status); });
}

// Both pet requests use one command, told apart by the first byte: 0 asks for the information, 1
// sets the status that follows.
void Requests::requestSecondPetInfo() {
  F::run(*this, "requestSecondPetInfo", Request::SECOND_PET, Fail::Silent,
         [&](net::DataWriter& w) { w.writeByte(0); });
}

void Requests::setSecondPetStatus(int status) {
  F::run(*this, "setSecondPetStatus", Request::SECOND_PET, Fail::Silent, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(status);
  });
}

// The caller supplies the sub-command as a number, hence the two-int head. The message prefix, if
// set, and the sub-command byte still come before the stat index and amount.
void Requests::increaseStat(int32_t subCommand, int32_t statIndex, int32_t amount) {
  F::run(*this, "increaseStat", RequestHead(static_cast<int>(Request::PLAYER), subCommand),
         Fail::Log, [&](net::DataWriter& w) {
           w.writeByte(statIndex);
           w.writeShort(amount);
         });
}

void Requests::requestBeans() {
  F::runEmpty(*this, "requestBeans", Request::BEANS_REQUEST, Fail::Silent);
}

void Requests::spinLuckyWheel(int action, int count) {
  F::run(*this, "spinLuckyWheel", Request::LUCKY_WHEEL, Fail::Silent, [&](net::DataWriter& w) {
    w.writeByte(action);
    // A count of 0 is left out rather than written: action 1 with count 0 is one byte, with count
    // 10 two.
    if (count != 0) w.writeByte(count);
  });
}

void Requests::saveSkillShortcuts(std::span<const int8_t> slots) {
  F::run(*this, "saveSkillShortcuts", Request::SKILL_SHORTCUTS, Fail::Silent,
         [&](net::DataWriter& w) {
           // Checked before the loop indexes the span: nine slots throw, and F::run then sends
           // nothing. Of a longer layout only the first kSkillSlots entries go out, so twelve
           // slots are cut to ten.
           if (slots.size() < kSkillSlots)
             throw std::invalid_argument("skill layout shorter than the skill bar");
           for (std::size_t i = 0; i < kSkillSlots; ++i) w.writeByte(slots[i]);
         });
}

}  // namespace game
