// The downloaded game data: the block readers, the version handshake of the game-data channel,
// the general data, and what a later start takes from the store.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record_store.h"
#include "incoming/game_data_handlers.h"
#include "incoming/game_data_readers.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/handler_world.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"
#include "world/npc.h"
#include "world/player_lists.h"
#include "world/skill.h"

namespace incomingtest {
namespace {

using game::GameData;
using game::RecordStore;

class GameDataTest : public HandlerWorldTest {
 protected:
  // The game-data requests sent since the last call, as sub-command numbers (-87 as -87).
  std::vector<int> sentRequests() {
    std::vector<int> out;
    for (const auto& m : sent.take()) {
      if (m.command == -28 && !m.payload.empty()) out.push_back(m.payload[0]);
      if (m.command == -87) out.push_back(-87);
    }
    return out;
  }

  // Everything of the game data as a fresh start of the client finds it.
  void restart() {
    game::Tab& tab = game::Tab::current();
    tab.reset<GameData::State>();
    tab.reset<game::ItemTemplates::State>();
    tab.reset<game::Skill::State>();
    game::TileMap::state().mapNames.clear();
  }

  // A first start: every kind downloaded in answer to the announced versions.
  void downloadAll(int data, int map, int skill, int item) {
    auto version = versionMessage(data, map, skill, item);
    game::incoming::messageNotMap(game::World::instance(), version);
    auto general = generalDataMessage(data);
    game::incoming::generalData(game::World::instance(), general);
    auto m = gameData(6, mapBlock(map));
    game::incoming::messageNotMap(game::World::instance(), m);
    auto s = gameData(7, skillBlock(skill));
    game::incoming::messageNotMap(game::World::instance(), s);
    for (int kind : kItemKinds) {
      auto part = gameData(8, itemPart(item, kind));
      game::incoming::messageNotMap(game::World::instance(), part);
    }
  }
};

TEST_F(GameDataTest, TheBlockReadersFillEveryTable) {
  auto map = net::DataReader(mapBlock(3));
  game::incoming::readMapData(map);
  auto skill = net::DataReader(skillBlock(4));
  game::incoming::readSkillData(skill);
  for (int kind : kItemKinds) {
    auto part = net::DataReader(itemPart(5, kind));
    game::incoming::readItemData(part, false);
  }

  const auto& data = GameData::state();
  EXPECT_EQ(data.versions.mapVersion, 3);
  EXPECT_EQ(data.versions.skillVersion, 4);
  EXPECT_EQ(data.versions.itemVersion, 5);
  EXPECT_EQ(game::TileMap::state().mapNames, (std::vector<std::string>{"Làng Cỏ Mây", "Đồi Gió"}));
  ASSERT_EQ(data.npcTemplates.size(), 1u);
  EXPECT_EQ(data.npcTemplates[0]->name, "Bà Tư Lúa");
  // The parts come as head, body, leg.
  EXPECT_EQ(data.npcTemplates[0]->bodyPart, 12);
  EXPECT_EQ(data.npcTemplates[0]->legPart, 13);
  EXPECT_EQ(data.npcTemplates[0]->menuEntries,
            (std::vector<std::vector<std::string>>{{"Mua", "Bán"}}));
  ASSERT_EQ(data.monsterTemplates.size(), 1u);
  EXPECT_EQ(data.monsterTemplates[0]->name, "Sên Đá");
  EXPECT_EQ(data.monsterTemplates[0]->baseHp, 900);

  ASSERT_EQ(data.charClasses.size(), 1u);
  const auto& templ = data.charClasses[0]->skills.at(0);
  EXPECT_EQ(templ->name, "Sóng Ngầm");
  ASSERT_EQ(templ->levels.size(), 2u);
  const auto level2 = game::Skill::getSkill(502);
  ASSERT_TRUE(level2);
  EXPECT_EQ(level2->potentialNeeded, 2000);
  EXPECT_EQ(level2->caption, "cấp 2");
  EXPECT_EQ(level2->templ(), templ);
  EXPECT_EQ(data.skillOptionNames.at(0).optionTemplateText, "Tăng # sức đánh");

  ASSERT_EQ(game::ItemTemplates::state().optionTemplates.size(), 1u);
  EXPECT_EQ(game::ItemTemplates::state().optionTemplates[0]->type, 2);
  // Part 1 starts the table, part 2 adds from its first id.
  EXPECT_EQ(game::ItemTemplates::get(1)->name, "Quần Vải");
  EXPECT_EQ(game::ItemTemplates::get(2)->type, 8);
  EXPECT_EQ(data.animatedParts, (std::vector<std::vector<int32_t>>{{542, 543, 544}}));
}

// Counts larger than the bytes behind them end the reading before anything is sized by them,
// and what was read before stays.
TEST_F(GameDataTest, CountsBeyondTheDataFailWithoutAllocating) {
  const struct {
    const char* what;
    net::Bytes bytes;
    void (*read)(net::DataReader&);
  } cases[] = {
      {"map names", bytesOf([](net::DataWriter& w) {
         w.writeByte(1);
         w.writeByte(-1);  // 255 names
         w.writeUTF("Một");
       }),
       game::incoming::readMapData},
      {"skill levels", bytesOf([](net::DataWriter& w) {
         w.writeByte(1);
         w.writeByte(0);
         w.writeByte(1);
         w.writeUTF("Lớp");
         w.writeByte(127);
       }),
       game::incoming::readSkillData},
      {"negative NPC count", bytesOf([](net::DataWriter& w) {
         w.writeByte(1);
         w.writeByte(0);
         w.writeByte(-3);
       }),
       game::incoming::readMapData},
      {"item templates", bytesOf([](net::DataWriter& w) {
         w.writeByte(1);
         w.writeByte(1);
         w.writeShort(32000);
       }),
       [](net::DataReader& r) { game::incoming::readItemData(r, true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    net::DataReader r{std::span<const int8_t>(c.bytes)};
    EXPECT_THROW(c.read(r), net::ReadError);
  }
  // The failed item part stored nothing.
  EXPECT_FALSE(RecordStore::loadData("QZitem1"));
}

TEST_F(GameDataTest, AllVersionsEqualAsksOnlyForTheClientDataReadyOnce) {
  downloadAll(1, 2, 3, 4);
  sent.take();
  restart();
  // A later start reads the versions from the store.
  EXPECT_EQ(GameData::versions().mapVersion, 2);
  EXPECT_TRUE(game::TileMap::state().mapNames.empty());

  auto version = versionMessage(1, 2, 3, 4);
  game::incoming::messageNotMap(game::World::instance(), version);

  EXPECT_EQ(sentRequests(), std::vector<int>{13});
  EXPECT_EQ(game::TileMap::state().mapNames.size(), 2u);
  EXPECT_TRUE(game::Skill::getSkill(501));
  EXPECT_EQ(game::ItemTemplates::get(2)->name, "Thư Tay");
  EXPECT_EQ(GameData::state().levelThresholds, (std::vector<int64_t>{100, 2500}));
  const auto& wait = GameData::state().awaiting;
  EXPECT_FALSE(wait.generalData || wait.maps || wait.skills || wait.items);
}

TEST_F(GameDataTest, AMismatchRequestsStoresAndIsReadAgainAtTheNextStart) {
  downloadAll(1, 2, 3, 4);
  sent.take();
  restart();

  auto version = versionMessage(1, 7, 3, 4);
  game::incoming::messageNotMap(game::World::instance(), version);
  EXPECT_EQ(sentRequests(), std::vector<int>{6});
  EXPECT_TRUE(GameData::state().awaiting.maps);

  const net::Bytes block = mapBlock(7);
  auto m = gameData(6, block);
  game::incoming::messageNotMap(game::World::instance(), m);
  EXPECT_EQ(sentRequests(), std::vector<int>{13});
  const auto stored = RecordStore::loadData(GameData::kMapRecord);
  ASSERT_TRUE(stored);
  EXPECT_EQ(net::Bytes(stored->begin(), stored->end()), block);
  EXPECT_EQ(GameData::storedVersion(GameData::kMapVersionRecord), 7);

  restart();
  auto again = versionMessage(1, 7, 3, 4);
  game::incoming::messageNotMap(game::World::instance(), again);
  EXPECT_EQ(sentRequests(), std::vector<int>{13});
}

// What a download stopped between its records and its version leaves (written by this client,
// or by one that stored the version first): the kind is asked for again at the next start.
TEST_F(GameDataTest, StoredDataThatItsVersionDoesNotCoverIsAskedForAgain) {
  const auto keep = [](const std::string& record, const net::Bytes& b) {
    RecordStore::saveData(record, RecordStore::Bytes(b.begin(), b.end()));
  };
  const struct {
    const char* what;
    std::function<void()> leave;
    int asked;
  } cases[] = {
      {"item parts and version without the last part",
       [] { RecordStore::deleteRecord(GameData::itemPartRecord(100)); }, 8},
      {"item version without any part",
       [] {
         for (int kind : kItemKinds) RecordStore::deleteRecord(GameData::itemPartRecord(kind));
       },
       8},
      {"an item part of the next download",
       [&] { keep(GameData::itemPartRecord(1), itemPart(5, 1)); }, 8},
      {"skill version without its block", [] { RecordStore::deleteRecord(GameData::kSkillRecord); },
       7},
      {"the next download's map block under the old version",
       [&] { keep(GameData::kMapRecord, mapBlock(9)); }, 6},
      {"general data version without one block", [] { RecordStore::deleteRecord("QZ_image"); },
       -87},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordStore::clearAll();
    downloadAll(1, 2, 3, 4);
    sent.take();
    c.leave();
    restart();
    auto version = versionMessage(1, 2, 3, 4);
    game::incoming::messageNotMap(game::World::instance(), version);
    EXPECT_EQ(sentRequests(), std::vector<int>{c.asked});
  }
  // The last case's kind has no version until it comes again.
  EXPECT_EQ(GameData::versions().dataVersion, -1);
  EXPECT_TRUE(GameData::state().awaiting.generalData);
}

// The item version is stored with the last of its four parts, not with part 2: a kill -9 of a
// client that has stored parts 0 to 2 leaves the item data to be asked for again.
TEST_F(GameDataTest, AKillBeforeTheLastItemPartIsRecoveredAtTheNextStart) {
  downloadAll(1, 2, 3, 4);
  auto version = versionMessage(1, 2, 3, 5);
  game::incoming::messageNotMap(game::World::instance(), version);
  sent.take();

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    for (int kind : {0, 1, 2}) {
      auto part = gameData(8, itemPart(5, kind));
      game::incoming::messageNotMap(game::World::instance(), part);
    }
    const char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(1);
    for (;;) pause();
  }
  close(ready[1]);
  char done = 0;
  const bool partsStored = read(ready[0], &done, 1) == 1;
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(partsStored);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  // Parts 0 to 2 are the new ones; no version vouches for them.
  EXPECT_EQ(RecordStore::loadData(GameData::itemPartRecord(2))->at(0), 5);
  EXPECT_FALSE(RecordStore::loadData(GameData::kItemVersionRecord));
  for (int item : {5, 4}) {
    SCOPED_TRACE(item);
    restart();
    auto again = versionMessage(1, 2, 3, item);
    game::incoming::messageNotMap(game::World::instance(), again);
    EXPECT_EQ(sentRequests(), std::vector<int>{8});
  }

  // Part 2 ends the login's wait; the version comes with part 100.
  for (int kind : kItemKinds) {
    auto part = gameData(8, itemPart(4, kind));
    game::incoming::messageNotMap(game::World::instance(), part);
    EXPECT_EQ(sentRequests(), kind == 2 ? std::vector<int>{13} : std::vector<int>{});
    EXPECT_EQ(RecordStore::loadData(GameData::kItemVersionRecord).has_value(), kind == 100);
  }
  restart();
  auto stored = versionMessage(1, 2, 3, 4);
  game::incoming::messageNotMap(game::World::instance(), stored);
  EXPECT_EQ(sentRequests(), std::vector<int>{13});
}

// A block that cannot be stored (here a folder stands where its record goes) leaves no version
// behind, neither its own nor the one of the block it was to replace.
TEST_F(GameDataTest, ABlockThatIsNotStoredLeavesNoVersion) {
  const struct {
    const char* record;
    const char* versionRecord;
    bool GameData::State::Awaiting::*awaiting;
    std::function<void()> receive;
  } cases[] = {
      {GameData::kMapRecord, GameData::kMapVersionRecord, &GameData::State::Awaiting::maps,
       [] {
         auto m = gameData(6, mapBlock(7));
         game::incoming::messageNotMap(game::World::instance(), m);
       }},
      {"QZ_part", GameData::kDataVersionRecord, &GameData::State::Awaiting::generalData,
       [] {
         auto m = generalDataMessage(7);
         game::incoming::generalData(game::World::instance(), m);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record);
    downloadAll(1, 2, 3, 4);
    RecordStore::deleteRecord(c.record);
    std::filesystem::create_directory(RecordStore::storeDirectory() / c.record);
    GameData::state().awaiting.*c.awaiting = true;
    c.receive();
    EXPECT_FALSE(RecordStore::loadData(c.versionRecord));
    // What was read is in use all the same, and the login goes on.
    EXPECT_FALSE(GameData::state().awaiting.*c.awaiting);
    std::filesystem::remove(RecordStore::storeDirectory() / c.record);
  }
}

TEST_F(GameDataTest, GeneralDataStoresItsBlocksAndStopsAtOneThatIsCutShort) {
  RecordStore::saveData(GameData::kOldDataRecord, {1});
  GameData::state().awaiting.generalData = true;
  auto whole = messageOf(-87, [](net::DataWriter& w) {
    w.writeByte(9);
    for (int i = 0; i < 6; ++i) {
      w.writeInt(2);
      w.writeByte(i);
      w.writeByte(i + 1);
    }
  });
  game::incoming::generalData(game::World::instance(), whole);
  EXPECT_EQ(RecordStore::loadData("QZ_part"), (RecordStore::Bytes{4, 5}));
  EXPECT_FALSE(RecordStore::loadData(GameData::kOldDataRecord));
  EXPECT_EQ(GameData::storedVersion(GameData::kDataVersionRecord), 9);
  EXPECT_FALSE(GameData::state().awaiting.generalData);

  GameData::state().awaiting.generalData = true;
  auto cut = messageOf(-87, [](net::DataWriter& w) {
    w.writeByte(10);
    w.writeInt(1);
    w.writeByte(7);
    w.writeInt(100000);  // the arrow block claims more than follows
  });
  game::incoming::generalData(game::World::instance(), cut);
  EXPECT_EQ(RecordStore::loadData("QZ_dart"), (RecordStore::Bytes{7}));
  EXPECT_EQ(RecordStore::loadData("QZ_arrow"), (RecordStore::Bytes{1, 2}));
  // The old version no longer vouches for blocks of which one is new.
  EXPECT_FALSE(RecordStore::loadData(GameData::kDataVersionRecord));
  EXPECT_TRUE(GameData::state().awaiting.generalData);
}

TEST_F(GameDataTest, AFailingSubCommandEndsQuietly) {
  auto cut = messageOf(-28, [](net::DataWriter& w) {
    w.writeByte(4);
    w.writeByte(1);
  });
  EXPECT_NO_THROW(game::incoming::messageNotMap(game::World::instance(), cut));
  EXPECT_EQ(GameData::versions().serverDataVersion, 1);
  auto unknown = messageOf(-28, [](net::DataWriter& w) { w.writeByte(99); });
  EXPECT_NO_THROW(game::incoming::messageNotMap(game::World::instance(), unknown));
  EXPECT_TRUE(sentRequests().empty());
}

TEST_F(GameDataTest, TheSmallSubCommandsChangeTheirState) {
  game::ItemTemplates::add(
      std::make_shared<const game::ItemTemplate>(1, 8, 3, "Thư Tay", "", 1, 0, 9, -1, false));
  game::ItemTemplates::add(
      std::make_shared<const game::ItemTemplate>(2, 5, 3, "Gậy Tre", "", 1, 0, 9, -1, false));
  game::Char& player = game::Char::player();
  for (int16_t id : {1, 2, 1}) {
    auto item = std::make_shared<game::Item>();
    item->itemTemplate = game::ItemTemplates::get(id);
    game::World::instance().playerLists().bag.push_back(item);
  }
  auto& lists = game::World::instance().playerLists();
  lists.task = std::make_shared<game::TaskRecord>(
      int16_t{1}, 0, "n", "d", std::vector<std::optional<std::string>>{}, std::vector<int16_t>{},
      int16_t{0}, std::vector<std::optional<std::string>>{}, 200);
  const auto kept = lists.bag[1];
  kept->index = 1;
  auto npc = std::make_shared<game::Npc>(0, 1, 100, 100, 12, 0);
  npc->pointerAnim = 3;
  npc->pointerFrame = 2;
  game::World::instance().npcs = {npc, nullptr};
  auto clear = messageOf(-28, [](net::DataWriter& w) { w.writeByte(17); });
  game::incoming::messageNotMap(game::World::instance(), clear);
  // The task's letters leave empty slots; the stick keeps its place and its index.
  EXPECT_EQ(lists.bag, (std::vector<std::shared_ptr<game::Item>>{nullptr, kept, nullptr}));
  EXPECT_EQ(kept->index, 1);
  EXPECT_EQ(lists.task, nullptr);
  EXPECT_EQ(npc->pointerAnim, 0);
  EXPECT_EQ(npc->pointerFrame, -1);

  auto pk = messageOf(-28, [](net::DataWriter& w) {
    w.writeByte(20);
    w.writeByte(-5);
  });
  game::incoming::messageNotMap(game::World::instance(), pk);
  EXPECT_EQ(player.hostilityPoints, -5);

  auto byte36 = messageOf(-28, [](net::DataWriter& w) {
    w.writeByte(36);
    w.writeByte(3);
  });
  game::incoming::messageNotMap(game::World::instance(), byte36);
  EXPECT_EQ(GameData::state().unusedServerByte, 3);

  asked();
  auto rename = messageOf(-28, [](net::DataWriter& w) {
    w.writeByte(18);
    w.writeInt(4711);
  });
  game::incoming::messageNotMap(game::World::instance(), rename);
  EXPECT_EQ(asked(), std::vector<std::string>{"askNewCharacterName 4711"});
}

}  // namespace
}  // namespace incomingtest
