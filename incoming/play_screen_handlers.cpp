// The messages of the screens of play beside the world: the trip, the lucky draw, the card
// collection and the bean tree.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/debug_log.h"
#include "incoming/handler_families.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/screens/collection_card.h"
#include "ui/screens/lucky_draw_screen.h"
#include "ui/screens/radar_screen.h"
#include "ui/screens/transport_screen.h"
#include "world/bean_tree.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/world.h"

namespace game {

namespace {

// A byte count, then that many 16-bit small-image ids.
std::vector<int16_t> readIcons(net::DataReader& r) {
  const int n = r.checkCount(r.readByte(), 2);
  std::vector<int16_t> icons;
  icons.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) icons.push_back(r.readShort());
  return icons;
}

// Controller2 -105: the trip's length in seconds and the vehicle.
void spaceshipTravel(World&, net::Message& m) {
  net::DataReader& r = m.reader();
  const int seconds = r.readShort();
  const int kind = r.readByte();
  TransportScreen::instance().startTrip(seconds, kind);
}

// Controller2 -127: a draw's balls, or its prizes.
void luckyWheel(World&, net::Message& m) {
  net::DataReader& r = m.reader();
  switch (r.readByte()) {
    case 0: {
      const std::vector<int16_t> icons = readIcons(r);
      const int8_t kind = r.readByte();
      const int32_t price = r.readInt();
      const int16_t ticket = r.readShort();
      if (!icons.empty()) LuckyDrawScreen::instance().open(icons, kind, price, ticket);
      break;
    }
    case 1:
      LuckyDrawScreen::instance().showResult(readIcons(r));
      break;
    default:
      break;
  }
}

std::shared_ptr<CollectionCard> readCard(net::DataReader& r, int number) {
  auto card = std::make_shared<CollectionCard>();
  const int16_t id = r.readShort();
  const int16_t icon = r.readShort();
  const int8_t kind = r.readByte();
  const int8_t amount = r.readByte();
  const int8_t amountGoal = r.readByte();
  const int8_t isCharacter = r.readByte();
  std::shared_ptr<Char> look;
  int monsterTemplate = -1;
  if (isCharacter != 0) {
    const int head = r.readShort();
    const int body = r.readShort();
    const int leg = r.readShort();
    const int bag = r.readShort();
    look = CollectionCard::makeFigure(head, body, leg, bag);
  } else {
    monsterTemplate = r.readShort();
  }
  std::string name = r.readUTF();
  std::string info = r.readUTF();
  const int8_t level = r.readByte();
  const int8_t inUse = r.readByte();
  const int optionCount = r.checkCount(r.readByte(), 4);
  std::optional<std::vector<ItemOption>> options;
  if (optionCount > 0) {
    options.emplace();
    for (int i = 0; i < optionCount; ++i) {
      const int optionId = r.readUnsignedByte();
      const int param = r.readUnsignedShort();
      ItemOption option(optionId, param);
      option.level = r.readByte();
      options->push_back(std::move(option));
    }
  }
  card->setUp(id, number, icon, kind, isCharacter, monsterTemplate, std::move(name),
              std::move(info), std::move(look), std::move(options));
  card->setLevel(level);
  card->setInUse(inUse);
  card->setProgress(amount, amountGoal);
  return card;
}

// Controller2 127: the card collection, or a change of one card.
void cardCollection(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  RadarScreen::State& radar = RadarScreen::state();
  switch (r.readByte()) {
    case 0: {
      const int count = r.checkCount(r.readShort(), 14);
      RadarScreen::CardList cards;
      cards.reserve(static_cast<std::size_t>(count));
      int owned = 0;
      for (int i = 0; i < count; ++i) {
        cards.push_back(readCard(r, i + 1));
        if (cards.back()->level > 0) ++owned;
      }
      RadarScreen& screen = RadarScreen::instance();
      screen.setCards(std::move(cards), owned, count);
      screen.switchTo();
      break;
    }
    case 1: {
      const int id = r.readShort();
      const int8_t inUse = r.readByte();
      if (const auto card = CollectionCard::findCard(&radar.allCards, id)) card->setInUse(inUse);
      RadarScreen::rebuildUsedList();
      break;
    }
    case 2: {
      const int id = r.readShort();
      const int8_t level = r.readByte();
      int owned = 0;
      for (const auto& card : radar.allCards) {
        if (card && card->cardId == id) card->setLevel(level);
        if (card && card->level > 0) ++owned;
      }
      RadarScreen::setCounts(owned, static_cast<int>(radar.allCards.size()));
      if (const auto used = CollectionCard::findCard(&radar.usedCards, id)) used->setLevel(level);
      break;
    }
    case 3: {
      const int id = r.readShort();
      const int8_t amount = r.readByte();
      const int8_t goal = r.readByte();
      for (const auto* list : {&radar.allCards, &radar.usedCards})
        if (const auto card = CollectionCard::findCard(list, id)) card->setProgress(amount, goal);
      break;
    }
    case 4: {
      const int32_t charId = r.readInt();
      const int16_t cardId = r.readShort();
      const std::shared_ptr<Char> c = world.characterOrPlayer(charId);
      if (!c) break;
      c->shownCardId = cardId;
      c->shownCardLevel = r.readByte();
      break;
    }
    default:
      break;
  }
}

// -34: the bean tree's state, a menu of its commands, or a harvest's result.
void magicTree(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const int action = r.readByte();
  DebugLog::logInfo("bean tree action " + std::to_string(action));
  const std::shared_ptr<BeanTree> tree = world.beanTree.lock();
  switch (action) {
    case 0: {
      if (!tree) return;
      const int16_t image = r.readShort();
      std::string name = r.readUTF();
      r.readShort();
      r.readShort();
      r.readByte();
      const int beans = r.readShort();
      const int most = r.readShort();
      DebugLog::logInfo("bean tree holds " + std::to_string(beans) + " beans");
      r.readUTF();
      const int32_t seconds = r.readInt();
      const int places = r.checkCount(r.readByte(), 2);
      std::vector<int> xs;
      std::vector<int> ys;
      for (int i = 0; i < places; ++i) {
        xs.push_back(r.readByte());
        ys.push_back(r.readByte());
      }
      const bool upgrading = r.readBoolean();
      tree->setState(image, name.empty() ? std::nullopt : std::optional(std::move(name)), beans,
                     most, seconds, std::move(xs), std::move(ys), upgrading);
      break;
    }
    case 1: {
      Canvas& canvas = Canvas::instance();
      std::vector<UiCommandPtr> commands;
      try {
        while (r.available() > 0)
          commands.push_back(
              std::make_shared<UiCommand>(r.readUTF(), &canvas, Canvas::kMenuOfFour));
      } catch (const net::ReadError& e) {
        DebugLog::logMarked(std::string("bean tree menu: ") + e.what());
      }
      if (canvas.menu) canvas.menu->show(std::move(commands), 3);
      break;
    }
    case 2: {
      if (!tree) throw net::ReadError("no bean tree on the map");
      const int target = r.readShort();
      const int32_t seconds = r.readInt();
      tree->setHarvest(target, seconds);
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::span<const HandlerEntry> playScreenHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::SPACESHIP_TRAVEL, Stage::Controller2, &spaceshipTravel, "SPACESHIP_TRAVEL"},
      {Command::LUCKY_WHEEL, Stage::Controller2, &luckyWheel, "LUCKY_WHEEL"},
      {Command::CARD_COLLECTION, Stage::Controller2, &cardCollection, "CARD_COLLECTION"},
      {Command::MAGIC_TREE, Stage::First, &magicTree, "MAGIC_TREE"},
  };
  return kEntries;
}

}  // namespace game
