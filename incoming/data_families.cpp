// The dispatch entries of the game-data and resource families (their handlers are in
// game_data_handlers.cpp and resource_handlers.cpp).
#include "incoming/game_data_handlers.h"
#include "incoming/handler_families.h"
#include "incoming/resource_handlers.h"

namespace game {

// Lists rows that a lookup matches by command and stage together. For a TILE_TYPES message, the
// Controller2 lookup matches no row here, then the Stage::First lookup yields tileTypes.
std::span<const HandlerEntry> gameDataHandlers() {
  using namespace incoming;
  // Static storage keeps the array alive after the return; the span only points at it, so an
  // ordinary local would leave the caller with a dangling view.
  static constexpr HandlerEntry kEntries[] = {
      {Command::GENERAL_DATA, Stage::First, &generalData, "GENERAL_DATA"},
      {Command::NOT_MAP, Stage::First, &messageNotMap, "NOT_MAP"},
      {Command::TILE_TYPES, Stage::First, &tileTypes, "TILE_TYPES"},
      {Command::SMALL_IMAGE_SIZES, Stage::First, &smallImageSizes, "SMALL_IMAGE_SIZES"},
      {Command::BACKGROUND_IMAGE_SIZES, Stage::First, &backgroundImageSizes,
       "BACKGROUND_IMAGE_SIZES"},
      {Command::BACKGROUND_TEMPLATES, Stage::First, &backgroundTemplates, "BACKGROUND_TEMPLATES"},
      {Command::BACKGROUND_IMAGE, Stage::First, &backgroundImage, "BACKGROUND_IMAGE"},
  };
  // The span takes its length from the array, 7 here, so a new row needs no separate count.
  return kEntries;
}

// Each row names Stage::First, so these handlers run after any Controller2 share of the message
// and before a second-stage one.
std::span<const HandlerEntry> resourceHandlers() {
  using namespace incoming;
  // RESOURCE_UPDATE_2's first-stage share is UPDATE_RESOURCE's handler (HandlerTable).
  static constexpr HandlerEntry kEntries[] = {
      {Command::UPDATE_RESOURCE, Stage::First, &updateResource, "UPDATE_RESOURCE"},
      {Command::SMALL_IMAGE, Stage::First, &smallImage, "SMALL_IMAGE"},
      {Command::EFFECT_DATA, Stage::First, &effectData, "EFFECT_DATA"},
      {Command::MONSTER_TEMPLATE, Stage::First, &monsterTemplate, "MONSTER_TEMPLATE"},
      {Command::PART_FRAMES, Stage::First, &partFrames, "PART_FRAMES"},
      {Command::CLAN_IMAGE_FRAMES, Stage::First, &clanImageFrames, "CLAN_IMAGE_FRAMES"},
      {Command::IMAGE_BY_NAME, Stage::First, &imageByName, "IMAGE_BY_NAME"},
  };
  return kEntries;
}

}  // namespace game
