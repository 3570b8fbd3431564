// The ten skill slots of the number keys and of the on-screen bar: filled from the server's
// lists (one template id per slot, -1 for an empty one), by default from the usable skills,
// and sent back whenever they change; and the menus that put a skill into a slot.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/text_table.h"
#include "protocol/requests.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/widgets/text_field.h"
#include "world/char.h"
#include "world/skill.h"

namespace game {

namespace {

// The slots and the current skill take only skills the player can use: a passive skill on a
// key would cast nothing.
void fillFromList(GameScreen::SkillSlots& slots, const std::vector<int8_t>& bytes) {
  // Cleared first, so -1, an id the player cannot use and positions past the end of a short list
  // all leave an empty slot. The bytes 5, -1, 7 fill slots 0 and 2; bytes beyond the last slot are
  // ignored.
  slots = {};
  const auto& skills = Char::player().usableSkills;
  const std::size_t n = std::min(bytes.size(), slots.size());
  for (std::size_t j = 0; j < n; ++j) {
    for (const auto& skill : skills) {
      if (skill && skill->templateId() == bytes[j]) {
        slots[j] = skill;
        break;
      }
    }
  }
}

void fillByDefault(GameScreen::SkillSlots& slots) {
  slots = {};
  const auto& skills = Char::player().usableSkills;
  for (std::size_t j = 0; j < slots.size() && j < skills.size(); ++j) slots[j] = skills[j];
}

void send(const GameScreen::SkillSlots& slots) {
  std::array<int8_t, GameScreen::kSkillSlotCount> bytes{};
  for (std::size_t j = 0; j < slots.size(); ++j) {
    // Slots hold weak pointers, so a skill that no longer exists reads as empty and is sent as -1.
    // Template ids have to fit a signed byte.
    const std::shared_ptr<Skill> skill = slots[j].lock();
    bytes[j] = skill ? static_cast<int8_t>(skill->templateId()) : int8_t{-1};
  }
  Requests::instance().saveSkillShortcuts(bytes);
}

void openSlotMenu(int templateId, int action, const std::vector<std::string>& captions,
                  const GameScreen::SkillSlots* marks) {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->menu) return;
  const std::shared_ptr<Skill> skill = Char::player().findSkill(templateId);
  // The menu offers one skill for every slot, so without that skill there is nothing to show.
  if (!skill) return;
  ActionListener* listener = &GameScreen::state().actions;
  std::vector<UiCommandPtr> entries;
  for (int k = 0; k < GameScreen::kSkillSlotCount; ++k) {
    const std::size_t slot = static_cast<std::size_t>(k);
    // Each entry carries the skill and its slot index, which is what the action receives. A
    // caption list that is too short gives blank captions.
    auto entry = std::make_shared<UiCommand>(slot < captions.size() ? captions[slot] : "", listener,
                                             action, GameScreen::SkillSlotChoice{skill, k});
    // Marks the slots already taken; the key menu passes no marks.
    if (marks) entry->isMarked = !(*marks)[slot].expired();
    entries.push_back(std::move(entry));
  }
  canvas->menu->show(std::move(entries), 0);
}

}  // namespace

void GameScreen::receiveScreenSkills(const std::optional<std::vector<int8_t>>& bytes) {
  DebugLog::logInfo("screen skill slots received");
  state().screenSkillSlots = {};
  // No list at all means defaults, which are also sent back to the server. An empty list is
  // different: it leaves the slots empty and sends nothing.
  if (!bytes) {
    loadDefaultScreenSkills();
    return;
  }
  fillFromList(state().screenSkillSlots, *bytes);
}

void GameScreen::receiveKeySkills(const std::optional<std::vector<int8_t>>& bytes) {
  DebugLog::logInfo("key skill slots received");
  state().keySkillSlots = {};
  if (!bytes) {
    loadDefaultKeySkills();
    return;
  }
  fillFromList(state().keySkillSlots, *bytes);
}

void GameScreen::receiveCurrentSkill(const std::optional<std::vector<int8_t>>& bytes) {
  DebugLog::logInfo("current skill received");
  Char& p = Char::player();
  if (bytes && !bytes->empty()) {
    // An id that matches no usable skill leaves the current skill as it was, and that one is then
    // reported below. A missing or empty list picks the first usable skill.
    for (const auto& skill : p.usableSkills) {
      if (skill && skill->templateId() == bytes->front()) {
        p.currentSkill = skill;
        break;
      }
    }
  } else if (!p.usableSkills.empty()) {
    p.currentSkill = p.usableSkills.front();
  }
  if (p.currentSkill) Requests::instance().selectSkill(p.currentSkill->templateId(), p.name);
}

// Points the slots at the new level's object, since their weak pointers still refer to the old
// one. The template id stays the same, so the saved shortcuts remain valid and nothing is sent.
// The level must not be null.
void GameScreen::replaceSkillLevel(const std::shared_ptr<Skill>& level) {
  const int templateId = level->templateId();
  for (SkillSlots* slots : {&state().keySkillSlots, &state().screenSkillSlots}) {
    for (auto& slot : *slots) {
      const std::shared_ptr<Skill> held = slot.lock();
      if (held && held->templateId() == templateId) {
        slot = level;
        break;
      }
    }
  }
}

void GameScreen::loadDefaultScreenSkills() {
  DebugLog::logInfo("screen skill slots set to their defaults");
  // Fill before sending, as the send reads the slots from the shared state.
  fillByDefault(state().screenSkillSlots);
  sendScreenSkills();
}

void GameScreen::loadDefaultKeySkills() {
  DebugLog::logInfo("key skill slots set to their defaults");
  fillByDefault(state().keySkillSlots);
  sendKeySkills();
}

void GameScreen::sendScreenSkills() { send(state().screenSkillSlots); }

void GameScreen::sendKeySkills() { send(state().keySkillSlots); }

void GameScreen::chooseScreenSlot(int templateId) {
  std::vector<std::string> captions;
  // Captions count from 1 and slots from 0, so the entry numbered 1 fills slot 0.
  for (int k = 1; k <= kSkillSlotCount; ++k)
    captions.push_back(TextTable::instance().toSlotPrefix + std::to_string(k));
  openSlotMenu(templateId, kScreenSlotChoice, captions, &state().screenSkillSlots);
}

void GameScreen::chooseKeySlot(int templateId) {
  const TextTable& texts = TextTable::instance();
  // The keyboard layout decides which key names label the slots; the slot indices are the same for
  // both.
  openSlotMenu(templateId, kKeySlotChoice,
               TextField::state().fullKeyboard ? texts.shortcutKeyNames : texts.shortcutKeyNamesAlt,
               nullptr);
}

}  // namespace game
