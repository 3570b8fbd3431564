/*
 * Checks how server list text becomes entries, counts per kind and a default index, how the text
 * is stored and read back, and which servers isTrusted accepts. Both parse and parseStored fill
 * the same list object; on unusable text they return false and the entries from the last good call
 * stay. The fixture points the data folder at a temporary directory, so stored records go there.
 */
#include "ui/screens/server_list_state.h"

#include <gtest/gtest.h>

#include "tab/tab.h"
#include "core/record_store.h"
#include "core/text_cipher.h"
#include "engine/files.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using game::ServerListState;
using Entry = ServerListState::Entry;

class ServerListStateTest : public ::testing::Test {
 protected:
  ServerListStateTest() { engine::files::setDataFolder(temp_.path() / "data"); }
  fixtures::TempDir temp_;
  game::Tab tab_{1};
  // Declared after tab_, so it is built on a live tab and destroyed before it.
  game::TabScope scope_{tab_};
  ServerListState list;
};

TEST_F(ServerListStateTest, ReadsServersGroupsAndDefault) {
  // The last two elements are the language and the default index; those before them are servers.
  // Spaces around a name or a number are dropped, but the host keeps its own, so " h2 " stays as
  // written. 65535 is the highest port accepted.
  ASSERT_TRUE(list.parse("  A:h1:1:0 , B: h2 :65535: 1 ,0,-1  "));
  EXPECT_EQ(list.entries, (std::vector<Entry>{{"A", "h1", 1, 0}, {"B", " h2 ", 65535, 1}}));
  EXPECT_EQ(list.kindCounts, (std::array<int32_t, 3>{1, 1, 0}));
  EXPECT_EQ(list.defaultServer, -1);
  EXPECT_EQ(ServerListState::languageOf("A:h1:1:0,2,-1"), 2);
}

TEST_F(ServerListStateTest, ClampsTheDefaultIndexIntoTheList) {
  // With two servers the last index is 1, so a default of 5 becomes 1; anything below -1, such as
  // -7, becomes -1.
  for (const auto& [text, expected] : std::vector<std::pair<std::string, int>>{
           {"A:h:1:0,B:h:2:0,0,1", 1}, {"A:h:1:0,B:h:2:0,0,5", 1}, {"A:h:1:0,0,-7", -1}}) {
    ASSERT_TRUE(list.parse(text)) << text;
    EXPECT_EQ(list.defaultServer, expected) << text;
  }
}

TEST_F(ServerListStateTest, AMalformedListKeepsThePreviousOne) {
  ASSERT_TRUE(list.parse("Good:127.0.0.1:14445:0,0,0"));
  // Set so that the loop can tell whether a failed parse also leaves the tried flags alone.
  list.tried[0] = true;
  const char* bad[] = {
      "",
      "0,0",                 // no server
      "A:h:1,0,0",           // three fields
      "A:h:0:0,0,0",         // port 0
      "A:h:65536:0,0,0",     // port too large
      "A:h:-5:0,0,0",        // negative port
      "A:h:x:0,0,0",         // port not a number
      "A:h:1:3,0,0",         // kind out of range
      "A:h:1:-1,0,0",        // negative kind
      "A:h:1:0,x,0",         // language not a number
      "A:h:1:0,0,300",       // default beyond a byte
      "A:h:1:0,B:h:2:0:,0",  // a server element taken as the language
  };
  for (const char* text : bad) {
    EXPECT_FALSE(list.parse(text)) << text;
    ASSERT_EQ(list.entries.size(), 1u) << text;
    EXPECT_EQ(list.entries[0].name, "Good");
    EXPECT_TRUE(list.tried[0]);
  }
  std::string tooMany;
  // The loop includes kMaxServers itself, so the text holds one server more than the limit.
  for (int i = 0; i <= ServerListState::kMaxServers; ++i) tooMany += "S:h:1:0,";
  EXPECT_FALSE(list.parse(tooMany + "0,0"));
}

TEST_F(ServerListStateTest, TheStoredFormRoundTripsAKindZeroList) {
  const std::string text = "Mot:10.1.2.3:14445:0,Hai:host.example:7:0,0,1";
  ASSERT_TRUE(ServerListState::storeText(text));
  // Kept enciphered, never as the plain text.
  EXPECT_NE(game::RecordStore::loadString("QZlink2"), text);
  const auto stored = ServerListState::readStoredText();
  // Must stop the test on a mismatch, since the next line dereferences the optional.
  ASSERT_EQ(stored, text);
  ASSERT_TRUE(list.parseStored(*stored));
  EXPECT_EQ(list.entries,
            (std::vector<Entry>{{"Mot", "10.1.2.3", 14445, 0}, {"Hai", "host.example", 7, 0}}));
  EXPECT_EQ(list.kindCounts, (std::array<int32_t, 3>{2, 0, 0}));
  // The text ends in 1, which parse would take as the default, yet after parseStored the default
  // is 0.
  EXPECT_EQ(list.defaultServer, 0);
}

TEST_F(ServerListStateTest, TheStoredFormReadsCustomServersAndLosesOtherKinds) {
  ASSERT_TRUE(list.parseStored("IP:192.0.2.9:4000:0,0,0"));
  EXPECT_EQ(list.entries, (std::vector<Entry>{{"IP", "192.0.2.9", 4000, 0}}));
  // A kind-1 server is read as kind 0 and swallows the one after it.
  ASSERT_TRUE(list.parseStored("A:h1:1:0,B:h2:2:1,C:h3:3:0,0,0"));
  EXPECT_EQ(list.entries, (std::vector<Entry>{{"A", "h1", 1, 0}, {"B", "h2", 2, 0}}));
}

TEST_F(ServerListStateTest, AnUnreadableStoredFormKeepsTheList) {
  ASSERT_TRUE(list.parse("Good:h:1:0,0,0"));
  for (const char* text : {"", "no separator", "A:h:0:0,0,0", "A:h:99999:0,0,0", ":0:0"})
    EXPECT_FALSE(list.parseStored(text)) << text;
  EXPECT_EQ(list.entries[0].name, "Good");
  game::RecordStore::saveString("QZlink2", "zz-not-hex");
  // Text that is not hex cannot be deciphered and gives no value rather than an empty string.
  EXPECT_EQ(ServerListState::readStoredText(), std::nullopt);
}

TEST_F(ServerListStateTest, OnlyTheBuiltInServersAndThePlayersChoiceAreTrusted) {
  list.builtInList = "Home:127.0.0.1:14445:0,0,0";
  // Host and port must both match a built-in entry, while the name plays no part: port 14446 or
  // another host fails even under the name Home.
  EXPECT_TRUE(list.isTrusted({"any name", "127.0.0.1", 14445, 0}));
  EXPECT_FALSE(list.isTrusted({"Home", "127.0.0.1", 14446, 0}));
  EXPECT_FALSE(list.isTrusted({"Home", "203.0.113.5", 14445, 0}));
  list.playerChoice = {{"203.0.113.5", 14445}};
  EXPECT_TRUE(list.isTrusted({"Other", "203.0.113.5", 14445, 0}));
}

}  // namespace
