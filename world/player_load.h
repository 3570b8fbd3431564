#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct CharClass;
struct Item;
struct Skill;

// The player's whole record as the full load brings it, in the message's order. A message that
// breaks off still loads the steps before the one it broke off in; of that step it loads the
// list read so far (skills, bag, box, part map) and none of its single values.
struct PlayerLoad {
  enum class Step : uint8_t {
    Identity,
    Class,
    Skills,
    Money,
    Worn,
    Bag,
    Box,
    PartMap,
    OwnParts,
    Marks,
    Whole,
  };
  // The step the message broke off in (Whole: it held the main part).
  Step endedIn = Step::Identity;
  bool begun(Step step) const { return endedIn >= step; }
  bool readWhole(Step step) const { return endedIn > step; }

  // ---- Identity.
  int32_t charId = 0;
  int8_t progressStage = 0;
  int8_t race = 0;
  int16_t head = 0;
  std::string name;
  int8_t hostilityPoints = 0;
  int8_t pkType = 0;
  int64_t power = 0;
  int16_t hpRegen = 0;
  int16_t kiRegen = 0;
  // ---- The class (a number the game data does not hold breaks the record off).
  std::shared_ptr<const CharClass> charClass;

  // ---- The skill levels known, in the server's order.
  std::vector<std::shared_ptr<Skill>> skills;

  // ---- Money.
  int64_t gold = 0;
  int32_t rubies = 0;
  int32_t gems = 0;

  // ---- Items. The worn list ends at an item that does not read; none when its count was
  // refused (the worn items stay). The bag and box are none until their count is accepted.
  std::optional<std::vector<std::shared_ptr<Item>>> worn;
  std::optional<std::vector<std::shared_ptr<Item>>> bag;
  std::optional<std::vector<std::shared_ptr<Item>>> box;

  // ---- The characters' part map (from, to); none until its count is accepted.
  std::optional<std::vector<std::pair<int16_t, int16_t>>> partMap;
  // The three parts of the world's own NPC for the player's class.
  std::array<int16_t, 3> ownParts{};

  // ---- Marks and the server's clock.
  bool markFlag = false;
  int32_t serverSeconds = 0;
  int8_t mode = 0;

  // ---- What an older server leaves out: none keeps the player's value.
  struct Attachments {
    int16_t aura = -1;
    int16_t setEffect = -1;
    int16_t hat = -1;
  };
  std::optional<Attachments> attachments;
  std::optional<bool> redTick;
};

}  // namespace game
