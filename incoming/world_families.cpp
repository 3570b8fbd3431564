// The dispatch entries of the map and player families (their handlers are in map_handlers.cpp,
// player_handlers.cpp and item_handlers.cpp).
#include "incoming/handler_families.h"
#include "incoming/item_handlers.h"
#include "incoming/map_handlers.h"
#include "incoming/player_handlers.h"

namespace game {

// Two functions return constant tables whose rows tie a command to a dispatch stage, a handler
// function and the command's name as text. Every row here is for Stage::First, while the map
// display handlers register theirs for Stage::Controller2. No message is read here; the tables
// only say which function is to run.
std::span<const HandlerEntry> mapHandlers() {
  using namespace incoming;
  // Static storage keeps the table alive after the return; the span refers to these rows and owns
  // nothing.
  static constexpr HandlerEntry kEntries[] = {
      {Command::MAP_INFO, Stage::First, &mapInfo, "MAP_INFO"},
      {Command::MAP_CLEAR, Stage::First, &mapClear, "MAP_CLEAR"},
      {Command::LOAD_STEP, Stage::First, &loadStep, "LOAD_STEP"},
      {Command::RESET_SELECTION, Stage::First, &resetSelection, "RESET_SELECTION"},
      {Command::OPEN_UIZONE, Stage::First, &zoneList, "OPEN_UIZONE"},
      {Command::NPC_AURAS, Stage::First, &npcAuras, "NPC_AURAS"},
      {Command::GROUND_ITEM_REMOVE, Stage::First, &groundItemRemove, "GROUND_ITEM_REMOVE"},
      {Command::MAP_CHOICE_LIST, Stage::First, &mapChoiceList, "MAP_CHOICE_LIST"},
      {Command::DRAGON_SUMMON, Stage::First, &dragonSummon, "DRAGON_SUMMON"},
      {Command::RESET_POINT, Stage::First, &resetPoint, "RESET_POINT"},
  };
  return kEntries;
}

std::span<const HandlerEntry> playerHandlers() {
  using namespace incoming;
  // A handler's name need not follow its command: ME_POINTS runs playerPoints. The text in the
  // last field repeats the command's name, so change the two together.
  static constexpr HandlerEntry kEntries[] = {
      {Command::CHARACTER_SUB_COMMAND, Stage::First, &characterSubCommand, "CHARACTER_SUB_COMMAND"},
      {Command::ME_POINTS, Stage::First, &playerPoints, "ME_POINTS"},
      {Command::ME_MAX_STAMINA, Stage::First, &playerMaxStamina, "ME_MAX_STAMINA"},
      {Command::ME_STAMINA, Stage::First, &playerStamina, "ME_STAMINA"},
      {Command::MONEY, Stage::First, &money, "MONEY"},
      {Command::LEVEL_CAPTIONS, Stage::First, &levelCaptions, "LEVEL_CAPTIONS"},
      {Command::BODY_ITEMS, Stage::First, &bodyItems, "BODY_ITEMS"},
      {Command::BAG_ITEMS, Stage::First, &bagItems, "BAG_ITEMS"},
      {Command::BOX_ITEMS, Stage::First, &boxItems, "BOX_ITEMS"},
      {Command::TASK_GET, Stage::First, &taskGet, "TASK_GET"},
  };
  return kEntries;
}

}  // namespace game
