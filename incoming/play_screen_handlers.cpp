// The messages of the screens of play beside the world: the trip, the lucky draw, the card
// collection and the bean tree.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/debug_log.h"
#include "incoming/handler_families.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "world/bean_tree.h"
#include "world/char.h"
#include "world/game_ui.h"
#include "world/items/item.h"
#include "world/world.h"

namespace game {

namespace {

// A byte count, then that many 16-bit small-image ids.
std::vector<int16_t> readIcons(net::DataReader& r) {
  // Two is the size in bytes of one id, given so that the count can be checked against the message
  // before anything is reserved. The cast in the reserve call needs a count that is not negative.
  const int n = r.checkCount(r.readByte(), 2);
  std::vector<int16_t> icons;
  icons.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) icons.push_back(r.readShort());
  return icons;
}

// Controller2 -105: the trip's length in seconds and the vehicle.
void spaceshipTravel(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  const int seconds = r.readShort();
  const int kind = r.readByte();
  world.gameUi().startTrip(seconds, kind);
}

// Controller2 -127: a draw's balls, or its prizes.
void luckyWheel(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  switch (r.readByte()) {
    case 0: {
      // The four values are read in message order before the list is tested. A draw without icons
      // opens no screen, though its kind, price and ticket have been read.
      const std::vector<int16_t> icons = readIcons(r);
      const int8_t kind = r.readByte();
      const int32_t price = r.readInt();
      const int16_t ticket = r.readShort();
      if (!icons.empty()) world.gameUi().openLuckyDraw(icons, kind, price, ticket);
      break;
    }
    case 1:
      world.gameUi().showLuckyDrawResult(readIcons(r));
      break;
    default:
      break;
  }
}

// The number is the card's place in the list, given by the caller; the message does not carry it.
CollectionCardValues readCard(net::DataReader& r, int number) {
  CollectionCardValues card;
  card.number = number;
  card.id = r.readShort();
  card.icon = r.readShort();
  card.kind = r.readByte();
  card.amount = r.readByte();
  card.amountGoal = r.readByte();
  card.isCharacter = r.readByte();
  // The flag decides how many bytes follow: one short for each part of the figure, or a single
  // short for the monster. Taking the wrong branch would shift the name and every field after it.
  if (card.isCharacter != 0) {
    for (int& part : card.figure) part = r.readShort();
  } else {
    card.monsterTemplate = r.readShort();
  }
  card.name = r.readUTF();
  card.info = r.readUTF();
  card.level = r.readByte();
  card.inUse = r.readByte();
  // An option takes four bytes: one for the id, two for the parameter, one for the level.
  const int optionCount = r.checkCount(r.readByte(), 4);
  if (optionCount > 0) {
    // The list is created only when there are options, so a card without them leaves it unset
    // rather than empty.
    card.options.emplace();
    for (int i = 0; i < optionCount; ++i) {
      const int optionId = r.readUnsignedByte();
      const int param = r.readUnsignedShort();
      ItemOption option(optionId, param);
      option.level = r.readByte();
      card.options->push_back(std::move(option));
    }
  }
  return card;
}

// Controller2 127: the card collection, or a change of one card.
void cardCollection(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  GameUi& ui = world.gameUi();
  switch (r.readByte()) {
    case 0: {
      // Fourteen is a lower bound for one card: eight bytes up to the flag, at least one short,
      // and two empty texts of two bytes each.
      const int count = r.checkCount(r.readShort(), 14);
      std::vector<CollectionCardValues> cards;
      cards.reserve(static_cast<std::size_t>(count));
      // Numbers start at 1 and follow the message order, so the first card read is number 1.
      for (int i = 0; i < count; ++i) cards.push_back(readCard(r, i + 1));
      ui.showCardCollection(std::move(cards));
      break;
    }
    case 1: {
      // The id is read in a statement of its own because C++ does not fix the order in which
      // arguments are evaluated. Two reads inside one call could swap the fields.
      const int id = r.readShort();
      ui.cardInUse(id, r.readByte());
      break;
    }
    case 2: {
      const int id = r.readShort();
      ui.cardLevel(id, r.readByte());
      break;
    }
    case 3: {
      const int id = r.readShort();
      const int8_t amount = r.readByte();
      ui.cardProgress(id, amount, r.readByte());
      break;
    }
    case 4: {
      const int32_t charId = r.readInt();
      const int16_t cardId = r.readShort();
      const std::shared_ptr<Char> c = world.characterOrPlayer(charId);
      // When the character is not found, the level byte stays unread and nothing changes.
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
  // The world holds the tree weakly. Locking it once keeps it alive until the handler returns, and
  // gives null on a map without one.
  const std::shared_ptr<BeanTree> tree = world.beanTree.lock();
  switch (action) {
    case 0: {
      // A state for a missing tree is dropped with the rest of the message unread, while a harvest
      // result for a missing tree is raised as a read error below.
      if (!tree) return;
      const int16_t image = r.readShort();
      std::string name = r.readUTF();
      // The tree's place, level and information text (and a total time equal to the countdown)
      // are not kept: the tree stands where the map put it and nothing shows the others.
      r.readShort();
      r.readShort();
      r.readByte();
      const int beans = r.readShort();
      const int most = r.readShort();
      DebugLog::logInfo("bean tree holds " + std::to_string(beans) + " beans");
      r.readUTF();
      const int32_t seconds = r.readInt();
      // Each place is two bytes, x then y, so the two lists stay equal in length.
      const int places = r.checkCount(r.readByte(), 2);
      std::vector<int> xs;
      std::vector<int> ys;
      for (int i = 0; i < places; ++i) {
        xs.push_back(r.readByte());
        ys.push_back(r.readByte());
      }
      const bool upgrading = r.readBoolean();
      // An empty name is passed on as no name at all.
      tree->setState(image, name.empty() ? std::nullopt : std::optional(std::move(name)), beans,
                     most, seconds, std::move(xs), std::move(ys), upgrading);
      break;
    }
    case 1: {
      // The menu has no count: captions are read until the message is used up. A caption that
      // breaks off is logged, and those before it are still shown.
      std::vector<std::string> captions;
      try {
        while (r.available() > 0) captions.push_back(r.readUTF());
      } catch (const net::ReadError& e) {
        DebugLog::logMarked(std::string("bean tree menu: ") + e.what());
      }
      world.gameUi().showBeanTreeMenu(std::move(captions));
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
  // The table is static because the returned span only points at it and must stay valid after the
  // return.
  static constexpr HandlerEntry kEntries[] = {
      {Command::SPACESHIP_TRAVEL, Stage::Controller2, &spaceshipTravel, "SPACESHIP_TRAVEL"},
      {Command::LUCKY_WHEEL, Stage::Controller2, &luckyWheel, "LUCKY_WHEEL"},
      {Command::CARD_COLLECTION, Stage::Controller2, &cardCollection, "CARD_COLLECTION"},
      {Command::MAGIC_TREE, Stage::First, &magicTree, "MAGIC_TREE"},
  };
  return kEntries;
}

}  // namespace game
