// What the game screen keeps of the player's full load.
#include "core/int32.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "ui/gamescreen/game_screen.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/player_load.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kBagTotalType = 6;

}  // namespace

void GameScreen::playerLoaded(const PlayerLoad& load) {
  using Step = PlayerLoad::Step;
  State& s = state();
  const Char& player = Char::player();
  if (!load.readWhole(Step::Class)) return;
  Char::player().shownKi = player.currentKi;

  if (!load.begun(Step::Bag)) return;
  s.bagTypeSixTotal = 0;
  if (!load.readWhole(Step::Bag)) return;
  if (load.bag) {
    for (const auto& item : *load.bag) {
      if (item && item->type() == kBagTotalType)
        s.bagTypeSixTotal = int32::addSaturated32(s.bagTypeSixTotal, item->quantity);
    }
  }

  if (!load.readWhole(Step::Box)) return;
  s.storedViewChoice = RecordStore::loadByte(player.name + "vci") >= 1;

  if (!load.readWhole(Step::PartMap)) return;
  for (auto& parts : s.classNpcParts) parts = {0, 0, 0};
  if (!load.readWhole(Step::OwnParts)) return;
  if (load.race >= 0 && static_cast<std::size_t>(load.race) < s.classNpcParts.size())
    s.classNpcParts[static_cast<std::size_t>(load.race)] = load.ownParts;

  if (!load.readWhole(Step::Marks)) return;
  World::instance().serverTimeBase =
      PlatformServices::nowMillis() - int64_t{load.serverSeconds} * 1000;
  s.playerLoadMode = load.mode;
}

}  // namespace game
