#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/object_table.h"
#include "core/action_listener.h"

namespace net {
class DataReader;
}

namespace game {

class DrawContext;

// One clan as the server describes it.
struct Clan {
  int32_t id = 0;
  int32_t emblemId = 0;
  std::string name;
  std::string slogan;
  int32_t founded = 0;
  std::string power;
  int32_t members = 0;
  int32_t maxMembers = 50;
  std::string leader;
  int32_t level = 0;
  int32_t capsules = 0;

  // A row of a clan list: id, name, slogan, emblem, power, leader, members, most members and
  // the founding date.
  static std::shared_ptr<Clan> readListEntry(net::DataReader& r);
  // A clan list: a byte count, then the rows. A negative count is an empty list.
  static std::vector<std::shared_ptr<Clan>> readList(net::DataReader& r);
  // The name as a list row shows it: the first 23 characters and "..." when longer.
  std::string listName() const;
};

// One member of a clan as the member list describes it.
struct ClanMember {
  int32_t id = 0;
  std::string name;
  // 0 leader, 1 deputy, 2 member.
  int8_t role = 2;
  std::string powerText;
  int32_t clanCapsules = 0;
  int32_t ownCapsules = 0;
  int32_t beansGiven = 0;
  int32_t beansReceived = 0;
  std::string joinedText;
  // Head, body and leg part ids.
  std::array<int, 3> parts{-1, -1, -1};
  // The face's small image; -1 draws the head part instead.
  int avatarId = -1;
};

// The caption of a clan member's rank: 0 leader, 1 deputy, 2 member, nothing for others.
std::string rankCaption(int rank);

// One emblem picture with its animation frames and prices.
struct ClanEmblem {
  int16_t id = 0;
  std::optional<std::string> name;
  // Small-image ids; none until the images arrive.
  std::optional<std::vector<int32_t>> frames;
  int32_t goldPrice = 0;
  int32_t gemPrice = 0;

  // "12 vàng", else "3 ngọc", else nothing.
  std::string priceText() const;

  struct State {
    std::vector<std::shared_ptr<ClanEmblem>> catalogue;
    // Emblem pictures worn as bags, by the bag id in decimal.
    ObjectTable<std::string, std::shared_ptr<ClanEmblem>> images;
  };
  static State& state();
  // Asks the server for the emblem and lists it in the catalogue.
  static void request(const std::shared_ptr<ClanEmblem>& emblem);
  static std::shared_ptr<ClanEmblem> find(int id);
  static bool contains(int id);
  // The catalogue message: emptied, then a byte count of emblems (id byte, name, gold and gem
  // prices); a known id is updated, a new one requested.
  static void readCatalogue(net::DataReader& r);
  // The picture of a worn bag: one with frames, or none. A bag id met for the first time gets
  // an empty entry at once and is asked for, so each id is asked for once.
  static std::shared_ptr<ClanEmblem> bagImage(int bagId);
  static void setBagFrames(int bagId, std::vector<int32_t> frames);
};

// One entry of the clan's message list: a chat line, a request for beans or to join.
struct ClanMessage : ActionListener {
  static constexpr std::size_t kMaxMessages = 20;
  enum Kind { kChat = 0, kBeans = 1, kJoin = 2 };

  int32_t id = 0;
  int32_t kind = 0;
  int32_t senderId = 0;
  std::string senderName;
  // 0 leader, 1 deputy, 2 member.
  int8_t senderRole = 0;
  // Seconds; the server's value + 1 000 000 000.
  int64_t time = 0;
  std::vector<std::string> lines;
  int8_t textHighlight = 0;
  int32_t age = 0;
  int32_t received = 0;
  int32_t wanted = 0;
  std::optional<std::vector<std::string>> buttons;
  // Set when reading the message raised the world screen's clan notice.
  bool raisesNotice = false;
  // A bean request moved to the top of the list.
  bool toTop = false;

  void perform(int, const ActionParam&) override {}

  // What the reader needs of the screen around it.
  struct Context {
    int32_t playerId = 0;
    int8_t playerRole = 0;
    // A chat line wider than lineWidth - 50 is split into lines of lineWidth.
    int lineWidth = 0;
  };
  // One message: kind, id, sender, role, time, then what its kind carries.
  static std::shared_ptr<ClanMessage> read(net::DataReader& r, const Context& context);

  bool isCompleteBeanRequest() const { return kind == kBeans && wanted != 0 && wanted == received; }
  void updateAge(int64_t nowMillis);
  // The two text lines of the row at (x, y), the age right-aligned at listWidth - 3.
  void paint(DrawContext& g, int x, int y, int listWidth) const;
  // "1p", "2p", "1h1'", "1d1h".
  static std::string ageText(int64_t seconds);

  struct State {
    std::vector<std::shared_ptr<ClanMessage>> messages;
  };
  static State& state();
  // A message with a listed id replaces it (at the top with toTop, else in place); otherwise it
  // is appended (position -1) or put first. Complete bean requests leave on the way; the list
  // keeps at most 20 entries.
  static void add(const std::shared_ptr<ClanMessage>& message, int position, bool toTop);
};

// The player's own clan, from its message: the clan fields (reusing the player's record, or
// none when the id is -1, which also empties the message list), the player's role, then the
// members for the panel (read by its caller) and the messages.
struct OwnClanReader {
  // Reads up to and including the level; returns false for "no clan".
  static bool readHeader(net::DataReader& r, std::shared_ptr<Clan>& clan, int8_t& roleInClan);
  // The closing message list: an unsigned byte count of messages, each appended.
  static void readMessages(net::DataReader& r, const ClanMessage::Context& context);
};

}  // namespace game
