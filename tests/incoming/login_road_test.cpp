// Every handler of the login road and the session commands, reached from bytes through the
// tab's own dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/download_transform.h"
#include "core/format.h"
#include "core/record_store.h"
#include "incoming/controller.h"
#include "protocol/commands.h"
#include "tests/incoming/handler_world.h"
#include "tests/incoming/recording_automation_link.h"
#include "world/char.h"
#include "world/game_sound.h"
#include "world/image_source.h"
#include "world/server_data.h"
#include "world/world.h"

namespace {

using game::Command;
using game::RecordStore;

// Payload bytes, big-endian, the texts with their 16-bit length.
struct Bytes {
  std::vector<int8_t> bytes;
  Bytes& b(int v) {
    bytes.push_back(static_cast<int8_t>(v));
    return *this;
  }
  Bytes& s(int v) { return b(v >> 8).b(v); }
  Bytes& i(int32_t v) { return b(v >> 24).b(v >> 16).b(v >> 8).b(v); }
  Bytes& l(int64_t v) { return i(static_cast<int32_t>(v >> 32)).i(static_cast<int32_t>(v)); }
  Bytes& t(std::string_view text) {
    s(static_cast<int>(text.size()));
    for (const char c : text) b(c);
    return *this;
  }
};

using Calls = std::vector<std::string>;

constexpr const char* kList = "Brightmoor:127.0.0.1:14445:0,Saltmere:127.0.0.2:14446:0,0,0";

class IncomingHandlersTest : public incomingtest::HandlerWorldTest {
 protected:
  void SetUp() override {
    HandlerWorldTest::SetUp();
    game::DownloadTransform::setEnabled(false);
  }
  void TearDown() override {
    game::DownloadTransform::setEnabled(false);
    HandlerWorldTest::TearDown();
  }

  // One received message through the tab's dispatcher; what it sent is kept in requests.
  void receive(Command command, const Bytes& payload) {
    sent.take();
    net::Message m(static_cast<int>(command), net::Bytes(payload.bytes));
    game::Controller::instance().onMessage(m);
    requests = sent.take();
  }
  // The last line the display was told.
  std::string lastToldLine() const {
    return events.calls.empty() ? std::string() : events.calls.back();
  }
  bool sentCommand(int command, int firstByte = 1000) const {
    for (const auto& r : requests)
      if (r.command == command &&
          (firstByte == 1000 || (!r.payload.empty() && r.payload[0] == firstByte)))
        return true;
    return false;
  }
};

struct Case {
  const char* name;
  Command command;
  Bytes payload;
  std::function<void()> check;
};

TEST_F(IncomingHandlersTest, EachCommandReachesItsHandler) {
  const std::vector<Case> cases = {
      {"character list", Command::CHARACTER_LIST,
       Bytes().b(2).i(11).t("Orla").s(1).s(2).s(3).l(500).i(12).t("Bram").s(4).s(5).s(6).l(9),
       [this] {
         EXPECT_EQ(this->asked(),
                   (Calls{"loginAnswered", "showCharacterList 11:Orla 1,2,3 500 12:Bram 4,5,6 9"}));
       }},
      {"login refused", Command::LOGIN_RESULT, Bytes().b(0).t("Sai mật khẩu"),
       [this] { EXPECT_EQ(this->asked(), (Calls{"loginAnswered", "loginRefused Sai mật khẩu"})); }},
      {"guest kept", Command::LOGIN_RESULT, Bytes().b(1),
       [this] { EXPECT_EQ(this->asked(), (Calls{"loginAnswered", "loginRestored"})); }},
      {"create character", Command::CREATE_CHARACTER, Bytes(),
       [this] { EXPECT_EQ(this->asked(), (Calls{"loginAnswered", "openCharacterCreation"})); }},
      {"decoration", Command::CLIENT_EXTRAS, Bytes().b(0).s(77),
       [this] { EXPECT_EQ(game::Char::player().decorationId, 77); }},
      {"banner", Command::CLIENT_EXTRAS, Bytes().b(2).i(41).b(5).s(3),
       [this] { EXPECT_EQ(this->asked(), Calls{"characterBanner 41 3,5"}); }},
      {"extra text", Command::CLIENT_EXTRAS, Bytes().b(4).t("ghi chú"),
       [this] { EXPECT_EQ(this->asked(), Calls{"addExtraText ghi chú"}); }},
      {"extras cut short", Command::CLIENT_EXTRAS, Bytes().b(2).i(41),
       [this] { EXPECT_EQ(this->asked(), Calls{}); }},
      {"delete option", Command::ACCOUNT_DELETE_OPTION, Bytes().b(-3),
       [this] {
         // The game menu offers the deletion from this flag.
         EXPECT_TRUE(game::GameSound::instance().deleteAccountOption);
       }},
      {"server list screen", Command::SHOW_SERVER_LIST, Bytes(),
       [this] { EXPECT_EQ(this->asked(), Calls{"showServerList"}); }},
      {"server dialog", Command::SERVER_DIALOG, Bytes().t(""),
       [this] {
         EXPECT_EQ(this->asked(),
                   (Calls{"connectionAnswered", "loginAnswered", "showServerText "}));
         const auto& told = incomingtest::recordingLink().calls;
         EXPECT_EQ(std::count(told.begin(), told.end(), "statsAtMaximum"), 1);
         EXPECT_EQ(this->lastToldLine(), "infoLine Chỉ số đã đạt tối đa");
       }},
      {"info message", Command::INFO_MESSAGE, Bytes().t("Bạn nhận được 5 ngọc"),
       [this] { EXPECT_EQ(this->lastToldLine(), "infoLine Bạn nhận được 5 ngọc"); }},
      {"info ticker", Command::INFO_TICKER_TEXT, Bytes().t("Máy chủ bảo trì lúc 9h"),
       [this] { EXPECT_EQ(this->lastToldLine(), "infoLine Máy chủ bảo trì lúc 9h"); }},
      {"client type", Command::CLIENT_TYPE, Bytes().b(4),
       [this] {
         EXPECT_EQ(game::DeviceInfo::state().typeClient, 4);
         EXPECT_EQ(RecordStore::loadByte("clienttype"), 4);
       }},
      {"server list pushed", Command::SERVER_SETTINGS, Bytes().b(2).t(kList).b(1).b(0),
       [this] {
         EXPECT_EQ(this->asked(), Calls{std::string("loadServerList ") + kList});
         EXPECT_TRUE(game::World::instance().pushedServerListFlag);
         EXPECT_EQ(RecordStore::loadByte("AdminLink"), 0);
       }},
      // Controller2's share of -128 comes first: a sub-command of no effect on a character.
      {"download transform", Command::CHAR_EFFECT, Bytes().b(3).b(4).b(1),
       [this] { EXPECT_TRUE(game::DownloadTransform::enabled()); }},
      {"login again", Command::RESOURCE_UPDATE_2, Bytes().b(1),
       [this] { EXPECT_EQ(this->asked(), Calls{"loginWithStoredAccount"}); }},
      {"no login again", Command::RESOURCE_UPDATE_2, Bytes().b(0),
       [this] {
         EXPECT_EQ(this->asked(), Calls{});
         EXPECT_TRUE(this->requests.empty());
       }},
      {"guest account", Command::GUEST_ACCOUNT, Bytes().t("khach123"),
       [this] { EXPECT_EQ(this->asked(), Calls{"loginAsGuest khach123"}); }},
      {"login wait", Command::LOGIN_WAIT, Bytes().s(30),
       [this] { EXPECT_EQ(this->asked(), Calls{"loginCountdown 30"}); }},
      {"registration form", Command::REGISTER_FORM, Bytes().b(0),
       [this] { EXPECT_EQ(this->asked(), Calls{"openRegistrationForm 0"}); }},
      {"switch server", Command::SWITCH_SERVER, Bytes().b(1),
       [this] { EXPECT_EQ(this->asked(), Calls{"switchToServer 1"}); }},
      {"ping 1", Command::PING_ECHO_1, Bytes(), [this] { EXPECT_TRUE(this->sentCommand(-120)); }},
      {"ping 2", Command::PING_ECHO_2, Bytes(), [this] { EXPECT_TRUE(this->sentCommand(-121)); }},
      {"server switch", Command::SERVER_SWITCH, Bytes().b(1),
       [this] { EXPECT_EQ(this->asked(), Calls{"setServerSwitch 1"}); }},
      {"advert values", Command::ADVERT_SETTINGS, Bytes().t("x").b(3).b(4),
       [this] { EXPECT_EQ(game::Format::adverts().advertFlagR, 4); }},
      {"advert ids", Command::ADVERT_ID, Bytes().t("pub-1").t("sec-2"),
       [this] { EXPECT_EQ(game::Format::adverts().advertSecondId, "sec-2"); }},
      {"server data kept", Command::SERVER_DATA, Bytes().b(0).i(905).s(3).b(7).b(8).b(9),
       [this] {
         EXPECT_EQ(RecordStore::loadBytes("905"), (RecordStore::Bytes{7, 8, 9}));
       }},
      {"server data asked", Command::SERVER_DATA, Bytes().b(1).i(905),
       [this] {
         ASSERT_EQ(this->requests.size(), 1u);
         EXPECT_EQ(this->requests[0].payload, (net::Bytes{1, 0, 0, 3, -119, 0, 3, 7, 8, 9}));
       }},
      {"server data missing", Command::SERVER_DATA, Bytes().b(1).i(906),
       [this] {
         ASSERT_EQ(this->requests.size(), 1u);
         EXPECT_EQ(this->requests[0].payload, (net::Bytes{1, -1, -1, -1, -1}));
       }},
      {"image sources", Command::IMAGE_SOURCE_LIST, Bytes().s(1).t("tiles").b(2),
       [this] {
         ASSERT_EQ(game::ImageSource::state().received.size(), 1u);
         EXPECT_EQ(game::ImageSource::state().received[0].ID, "tiles");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked();
    events.calls.clear();
    receive(c.command, c.payload);
    c.check();
  }
}

// The server's data blocks stop at a count of records and at the size a block's 16-bit length
// can carry: past the count a new key is not kept and its fetch answers "none"; a known key is
// still rewritten.
TEST_F(IncomingHandlersTest, TheServersDataBlocksStopAtTheirCountAndSize) {
  using game::ServerData;
  const auto store = [this](int32_t key, const std::vector<int>& block) {
    Bytes b = Bytes().b(0).i(key).s(static_cast<int>(block.size()));
    for (int v : block) b.b(v);
    receive(Command::SERVER_DATA, b);
  };
  const auto fetch = [this](int32_t key) {
    receive(Command::SERVER_DATA, Bytes().b(1).i(key));
    EXPECT_EQ(requests.size(), 1u);
    return requests.empty() ? net::Bytes() : requests[0].payload;
  };
  const net::Bytes none = {1, -1, -1, -1, -1};

  // The longest block goes and comes back whole.
  store(-5, std::vector<int>(ServerData::kMaxBlockBytes, 6));
  const net::Bytes longest = fetch(-5);
  ASSERT_EQ(longest.size(), 7 + ServerData::kMaxBlockBytes);
  EXPECT_EQ(net::Bytes(longest.begin(), longest.begin() + 7),
            (net::Bytes{1, -1, -1, -1, -5, 0x7F, -1}));
  // A record longer than any block (a damaged or foreign file) is not sent as one.
  RecordStore::saveData("77", RecordStore::Bytes(ServerData::kMaxBlockBytes + 1, 1));
  EXPECT_EQ(fetch(77), none);

  // A notice's read mark counts too: the names are shared.
  RecordStore::saveByte("12", 1);
  for (int32_t key = 1000; RecordStore::countNumberedRecords() < ServerData::kMaxRecords; ++key)
    store(key, {key & 0x7F});
  store(999, {1, 2});
  EXPECT_FALSE(RecordStore::loadData("999"));
  EXPECT_EQ(fetch(999), none);
  EXPECT_EQ(RecordStore::countNumberedRecords(), ServerData::kMaxRecords);
  store(1000, {3, 4});
  EXPECT_EQ(RecordStore::loadData("1000"), (RecordStore::Bytes{3, 4}));
  EXPECT_EQ(fetch(1000), (net::Bytes{1, 0, 0, 3, -24, 0, 2, 3, 4}));

  // A length below zero ends the message before anything is stored.
  RecordStore::deleteRecord("1001");
  receive(Command::SERVER_DATA, Bytes().b(0).i(1001).s(-1).b(1));
  EXPECT_FALSE(RecordStore::loadData("1001"));
}

// A message restarts the countdown the canvas shows while it waits for the server.
TEST_F(IncomingHandlersTest, EveryMessageRestartsTheWaitCountdown) {
  receive(static_cast<Command>(99), Bytes().b(1));
  EXPECT_EQ(ui.calls, Calls{"restartWaitCountdown 15"});
}

// A list the server locked stays: a later list is not applied, and its two bytes after the
// text are not read.
TEST_F(IncomingHandlersTest, ALockedServerListIgnoresLaterLists) {
  receive(Command::SERVER_SETTINGS, Bytes().b(2).t(kList).b(0).b(1));
  ASSERT_EQ(RecordStore::loadByte("AdminLink"), 1);
  EXPECT_EQ(asked(), Calls{std::string("loadServerList ") + kList});
  const std::string other = "Ashfen:10.0.0.9:15000:0,0,0";
  net::Message later(static_cast<int>(Command::SERVER_SETTINGS),
                     net::Bytes(Bytes().b(2).t(other).b(1).b(0).bytes));
  game::Controller::instance().onMessage(later);
  EXPECT_EQ(later.reader().remaining(), 2u);
  EXPECT_EQ(asked(), Calls{});
  EXPECT_FALSE(game::World::instance().pushedServerListFlag);
  EXPECT_EQ(RecordStore::loadByte("AdminLink"), 1);

  // Unlocked, the next list is applied; cut after its flag, the flag stays set and the lock
  // is not written.
  RecordStore::saveByte("AdminLink", 0);
  receive(Command::SERVER_SETTINGS, Bytes().b(2).t(other).b(1));
  EXPECT_EQ(asked(), Calls{"loadServerList " + other});
  EXPECT_TRUE(game::World::instance().pushedServerListFlag);
  EXPECT_EQ(RecordStore::loadByte("AdminLink"), 0);
}

// Without a resource version the client type clears the downloaded data and asks for a
// restart; the player's account and settings stay. With one, nothing is cleared.
TEST_F(IncomingHandlersTest, TheClientTypeClearsOnlyDownloadedData) {
  for (const bool hasVersion : {false, true}) {
    SCOPED_TRACE(hasVersion);
    RecordStore::saveString("acc", "keeper7");
    RecordStore::saveByte("isPlaySound", 1);
    RecordStore::saveBytes("QZ_skill", {1, 2, 3});
    if (hasVersion) RecordStore::saveString("ResVersion", "12");
    asked();
    receive(Command::CLIENT_TYPE, Bytes().b(3));
    EXPECT_EQ(RecordStore::loadString("acc"), "keeper7");
    EXPECT_EQ(RecordStore::loadByte("isPlaySound"), 1);
    EXPECT_EQ(RecordStore::loadBytes("QZ_skill").has_value(), hasVersion);
    EXPECT_EQ(RecordStore::loadByte("clienttype"), 3);
    // Without a version the player is asked to restart.
    EXPECT_EQ(asked(), hasVersion ? Calls{} : Calls{"askRestartForData"});
  }
}

}  // namespace
