/*
 * Checks the words a player can type as chat to steer the automation. ModController::chat returns
 * true when it has used up the line and false when the line is ordinary text, and the tests then
 * look at the requests, the on-screen messages, the stored records and the feature states it
 * touched. Some words flip a switch, so those tests either type the word twice or compare with the
 * value read beforehand. The last test enters through the chat box, where the words get the line
 * before it can go out as chat.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "automation/behaviours/auto_attack.h"
#include "automation/behaviours/chat_words.h"
#include "automation/behaviours/lucky_wheel.h"
#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "core/automation_log.h"
#include "core/record_store.h"
#include "net/message.h"
#include "protocol/commands.h"
#include "tests/automation/targets_fixture.h"
#include "tests/fixtures/counting_root.h"
#include "ui/gamescreen/game_screen.h"

namespace targetstest {
namespace {

using game::ModController;
using uitest::code;
using uitest::Payload;

class ChatWordsTest : public TargetsTest {
 protected:
  // Reads the saved record and not the state in memory, so a test can check that a word changed
  // both.
  std::optional<std::string> record(const char* name) {
    return game::RecordStore::loadString(name);
  }
};

TEST_F(ChatWordsTest, ZoneWordsSendOnlyAZoneThatFitsAndAlwaysUseUpTheLine) {
  // Every "k " is taken out before the number is read, not just the first: "k 1k 2" leaves "12",
  // so zone 12 is asked for. The zone travels as one signed byte, which is why 128 is refused like
  // a negative number or a word.
  const struct {
    const char* line;
    int zone;  // -1: nothing goes out
  } cases[] = {{"k 5", 5},   {"k 0", 0},   {"k k 7", 7}, {"k 1k 2", 12},
               {"k -1", -1}, {"k ba", -1}, {"k ", -1},   {"k 128", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // True even for a refused zone; otherwise a mistyped "k ba" would be said aloud to the other
    // players.
    EXPECT_TRUE(ModController::chat(c.line));
    const auto out = requests();
    if (c.zone < 0) {
      EXPECT_TRUE(out.empty());
      continue;
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].first, code(game::Request::ZONE_CHANGE));
    EXPECT_EQ(out[0].second, Payload().b(c.zone).bytes);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(ChatWordsTest, SpeedWordsSetTheEngineTimeScaleFromOneToThree) {
  // The rows run on one engine and build on each other. A refused line leaves the scale alone, so
  // the three bad rows expect the 3 set by the row before them; reordering the table changes the
  // expected values.
  engine_->setTimeScale(1.5);
  const struct {
    const char* line;
    double scale;
    const char* message;
  } cases[] = {{"s 2", 2, "Tốc độ game: 2"},
               {"s s 3", 3, "Tốc độ game: 3"},
               {"s 4", 3, "Chỉ nhập số từ 1 đến 3"},
               {"s 0", 3, "Chỉ nhập số từ 1 đến 3"},
               {"s nhanh", 3, "Chỉ nhập số từ 1 đến 3"},
               {"s 1", 1, "Tốc độ game: 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(ModController::chat(c.line));
    EXPECT_DOUBLE_EQ(engine_->timeScale(), c.scale);
    EXPECT_EQ(lastMessage(), c.message);
  }
  EXPECT_TRUE(requests().empty());
}

TEST_F(ChatWordsTest, AutoChatWordsStoreEachTextUnderItsOwnRecord) {
  // The lead is removed wherever it stands, so the second "atc " in the middle of the text
  // disappears too.
  EXPECT_TRUE(ModController::chat("atc ghé quán atc Mây Xanh"));
  EXPECT_EQ(game::chatwords::state().autoChatText, "ghé quán Mây Xanh");
  EXPECT_EQ(record(ModController::kAutoChatRecord), "ghé quán Mây Xanh");
  EXPECT_FALSE(record(ModController::kAutoWorldChatRecord));

  // "atctg " is no "atc " line: the local text stays.
  EXPECT_TRUE(ModController::chat("atctg bán đá lửa"));
  EXPECT_EQ(game::chatwords::state().autoWorldChatText, "bán đá lửa");
  EXPECT_EQ(record(ModController::kAutoWorldChatRecord), "bán đá lửa");
  EXPECT_EQ(record(ModController::kAutoChatRecord), "ghé quán Mây Xanh");
  EXPECT_TRUE(requests().empty());
}

TEST_F(ChatWordsTest, ExactWordsSwitchAndSayTheirNewState) {
  EXPECT_TRUE(ModController::chat("ukhu"));
  EXPECT_EQ(lastMessage(), "Tự động cập nhật khu: Bật");
  EXPECT_TRUE(ModController::chat("ukhu"));
  EXPECT_EQ(lastMessage(), "Tự động cập nhật khu: Tắt");
  EXPECT_FALSE(hub().autoZoneUpdate);

  EXPECT_TRUE(ModController::chat("vqmm"));
  EXPECT_EQ(lastMessage(), "Auto VQMM: Bật");
  hub().wheelChestFull = true;
  game::luckywheel::State& wheel = game::luckywheel::state();
  // Values other than zero are planted so that the reset shows: switching the wheel off has to
  // clear its timers, its step and the full-chest flag, or the next start would carry on from the
  // old run.
  wheel.lastWheelTick = wheel.lastWheelStep = 9;
  wheel.wheelStep = 3;
  EXPECT_TRUE(ModController::chat("vqmm"));
  EXPECT_EQ(lastMessage(), "Auto VQMM: Tắt");
  EXPECT_FALSE(hub().wheelChestFull);
  EXPECT_EQ(wheel.lastWheelTick + wheel.lastWheelStep + wheel.wheelStep, 0);

  // The starting value is read, not assumed, so the test holds whichever way the flag stands.
  const bool debug = game::AutomationLog::debugMode();
  EXPECT_TRUE(ModController::chat("debug"));
  EXPECT_EQ(game::AutomationLog::debugMode(), !debug);
  EXPECT_EQ(lastMessage(), std::string("Debugging Mode: ") + (debug ? "OFF" : "ON"));

  EXPECT_TRUE(ModController::chat("ak"));
  EXPECT_TRUE(game::autoattack::state().autoAttack);
  EXPECT_EQ(lastMessage(), "Tự đánh [Bật]");
  EXPECT_TRUE(ModController::chat("ts"));
  EXPECT_EQ(lastMessage(), "Tàn sát [Bật]");

  // The words are whole lines, in their own case.
  clearMessages();
  // Near misses: another case, a space before or after, an extra letter. Each must come back false
  // and raise no message, so that it stays ordinary chat.
  for (const char* line : {"Debug", "ukhu ", " ak", "vqmmm", "loadskill!", "xin chào"})
    EXPECT_FALSE(ModController::chat(line)) << line;
  EXPECT_TRUE(messages().empty());
}

TEST_F(ChatWordsTest, TheWideValuesWordIsStoredAndAsksForARestart) {
  const bool wide = net::Message::longAsInt();
  EXPECT_TRUE(ModController::chat("_rint_"));
  EXPECT_EQ(net::Message::longAsInt(), !wide);
  EXPECT_EQ(record(ModController::kSettingsRecord), ModController::settingsText());
  EXPECT_EQ(shownText(), "Có lỗi xảy ra, xin vui lòng khởi động lại game.");

  // Tab 2's messages read the width tab 1 chose.
  game::Tab second{2};
  game::TabScope scope{second};
  // The same eight bytes tell the widths apart. The first four alone are -2; all eight are -2 *
  // 4294967296 + 5 = -8589934587. The variable wide holds the value from before the switch, so
  // true there means the long form is read now.
  net::Message m(-84, net::Bytes{-1, -1, -1, -2, 0, 0, 0, 5});
  EXPECT_EQ(m.readNum(), wide ? int64_t{-8589934587} : int64_t{-2});
}

TEST_F(ChatWordsTest, TabTwoHasThePlayerMassacreWordButNoDebugMenuOrWideValues) {
  game::Tab second{2};
  game::TabScope scope{second};
  int exits = 0;
  fixtures::CountingRoot secondRoot{second, exits};
  makePlainApp();
  const bool debug = game::AutomationLog::debugMode();
  const bool wide = net::Message::longAsInt();
  // False means the word was not taken, so in tab 2 these three lines are plain text and the two
  // shared switches must stand as they were.
  for (const char* line : {"debug", "menu", "_rint_"}) EXPECT_FALSE(ModController::chat(line));
  EXPECT_EQ(game::AutomationLog::debugMode(), debug);
  EXPECT_EQ(net::Message::longAsInt(), wide);
  EXPECT_TRUE(ModController::chat("tsnguoi"));
  EXPECT_TRUE(game::TrainingSettings::state().slaughterCharacters);
}

// A word typed into the chat box never reaches the server as chat; other lines do.
TEST_F(ChatWordsTest, TheChatBoxHandsItsLinesToTheWordsFirst) {
  game::GameScreen::instance();
  game::GameScreen::onTextEntered("k 3", "");
  game::GameScreen::onTextEntered("s 2", "");
  game::GameScreen::onTextEntered("chào cả khu", "");
  const auto out = requests();
  // Three lines but two requests: "s 2" acts on the engine alone, so the chat line comes straight
  // after the zone change.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].first, code(game::Request::ZONE_CHANGE));
  EXPECT_EQ(out[1].first, code(game::Request::CHAT));
  EXPECT_EQ(out[1].second, Payload().t("chào cả khu").bytes);
  EXPECT_DOUBLE_EQ(engine_->timeScale(), 2);
}

}  // namespace
}  // namespace targetstest
