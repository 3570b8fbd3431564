// The clans: a clan's information, its members and their changes, its messages, the search
// results and the clans' pictures.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/format.h"
#include "incoming/handler_families.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/game_ui.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

// Id, four parts, name, role, power, three counts and the join time; the full form adds the
// member's own capsules.
constexpr std::size_t kShortMemberBytes = 4 + 4 * 2 + 2 + 1 + 2 + 3 * 4 + 4;
constexpr std::size_t kFullMemberBytes = kShortMemberBytes + 4;
// Id, name, slogan, emblem, power, leader, two counts and the founding date.
constexpr std::size_t kListClanBytes = 4 + 2 + 2 + 1 + 2 + 2 + 1 + 1 + 4;

bool onWorldScreen() { return canvasView::gameScreenShown(); }

std::shared_ptr<ClanMember> readMember(net::DataReader& r, bool withOwnCapsules) {
  auto m = std::make_shared<ClanMember>();
  m->id = r.readInt();
  m->parts[0] = r.readShort();
  m->avatarId = r.readShort();
  m->parts[1] = r.readShort();
  m->parts[2] = r.readShort();
  m->name = r.readUTF();
  m->role = r.readByte();
  m->powerText = r.readUTF();
  m->beansGiven = r.readInt();
  m->beansReceived = r.readInt();
  m->clanCapsules = r.readInt();
  if (withOwnCapsules) m->ownCapsules = r.readInt();
  m->joinedText = Format::formatDateHour(r.readInt());
  return m;
}

// A list of count members, each handed over as read, so that a cut keeps the members before
// it.
template <class Add>
void readMembers(net::DataReader& r, int count, bool full, Add add) {
  const int fit = r.fitCount(count, full ? kFullMemberBytes : kShortMemberBytes);
  for (int i = 0; i < fit; ++i) add(readMember(r, full));
  net::DataReader::failAfterFit(fit, count);
}

// One clan message into the tab's list (position -1 appends, any other puts it first), with
// the world screen's clan notice. A message cut short is not stored; false then.
bool readClanMessage(net::DataReader& r, int position) {
  const Char& player = Char::player();
  World& world = World::instance();
  GameUi& ui = world.gameUi();
  const ClanMessage::Context context{player.charId, player.roleInClan, ui.panelWidth() - 10};
  std::shared_ptr<ClanMessage> message;
  try {
    message = ClanMessage::read(r, context);
  } catch (const net::ReadError&) {
    return false;
  }
  if (message->kind == ClanMessage::kBeans) ui.showClanBeans(message->received, message->wanted);
  // Nobody to tell: the world is not on screen, or the player reads the clan tab already.
  world.social.setClanNews(message->raisesNotice && onWorldScreen() && !ui.clanTabOpen());
  ClanMessage::add(message, position, message->toTop);
  return true;
}

void clanInfo(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  world.events().hideWaitNotice();
  Char& player = Char::player();
  GameUi& ui = world.gameUi();
  if (!OwnClanReader::readHeader(r, player.clan, player.roleInClan)) {
    world.social.emptyClanMembers();
    world.social.emptyViewedClanMembers();
    if (onWorldScreen()) ui.refreshClanPage();
    return;
  }
  ui.closeClanEmblemChoice();
  world.social.startClanMembers();
  readMembers(r, player.clan->members, true,
              [&](std::shared_ptr<ClanMember> m) { world.social.addClanMember(std::move(m)); });
  const int messages = r.readUnsignedByte();
  for (int i = 0; i < messages; ++i) {
    // What follows a broken message is no message.
    if (!readClanMessage(r, -1)) break;
  }
  ui.refreshClanViews();
}

void clanMemberUpdate(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  switch (r.readByte()) {
    case 0: {
      world.social.addClanMember(readMember(r, false));
      world.gameUi().clanMemberAdded();
      break;
    }
    case 1: {
      world.social.removeClanMemberAt(r.readByte());
      world.gameUi().clanMemberRemoved();
      break;
    }
    case 2: {
      std::shared_ptr<ClanMember> member = readMember(r, false);
      const int32_t id = member->id;
      const int8_t role = member->role;
      Char& player = Char::player();
      if (world.social.replaceClanMember(std::move(member)) && id == player.charId)
        player.roleInClan = role;
      break;
    }
    default:
      break;
  }
}

void clanMessage(World& world, net::Message& message) {
  world.events().hideWaitNotice();
  readClanMessage(message.reader(), 0);
  world.gameUi().refreshClanMessages();
}

void clanMembers(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  world.events().hideWaitNotice();
  world.social.startViewedClanMembers();
  const int count = r.readByte();
  readMembers(r, count, false, [&](std::shared_ptr<ClanMember> m) {
    world.social.addViewedClanMember(std::move(m));
  });
  world.gameUi().showViewedClanMembers(count);
}

void clanSearch(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  world.events().hideWaitNotice();
  const int count = r.checkCount(r.readByte(), kListClanBytes);
  std::vector<std::shared_ptr<Clan>> found;
  found.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) found.push_back(Clan::readListEntry(r));
  world.gameUi().showClanSearch(std::move(found));
}

void clanImages(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  world.events().hideWaitNotice();
  const int kind = r.readByte();
  Char& player = Char::player();
  if (kind == 1 || kind == 3) {
    world.gameUi().closeDialog();
    ClanEmblem::readCatalogue(r);
    if (player.clan) world.gameUi().openClanEmblemChoice();
  } else if (kind == 4) {
    const int emblem = r.readUnsignedByte();
    std::string slogan = r.readUTF();
    if (!player.clan) throw net::ReadError("a clan emblem without a clan");
    player.clan->emblemId = emblem;
    player.clan->slogan = std::move(slogan);
  }
}

}  // namespace

std::span<const HandlerEntry> clanHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::CLAN_INFO, Stage::First, &clanInfo, "CLAN_INFO"},
      {Command::CLAN_MEMBER_UPDATE, Stage::First, &clanMemberUpdate, "CLAN_MEMBER_UPDATE"},
      {Command::CLAN_MESSAGE, Stage::First, &clanMessage, "CLAN_MESSAGE"},
      {Command::CLAN_MEMBERS, Stage::First, &clanMembers, "CLAN_MEMBERS"},
      {Command::CLAN_SEARCH, Stage::First, &clanSearch, "CLAN_SEARCH"},
      {Command::CLAN_IMAGES, Stage::First, &clanImages, "CLAN_IMAGES"},
  };
  return kEntries;
}

}  // namespace game
