// The dispatcher fuzz target's seeds of the server's words in a loaded map: NPC menus and
// conversations, pop-ups, the server's menus, questions and input requests, notices, the world
// chat and the second dispatcher's tickers, number spin and form. Each seed is replayed here
// as the fuzz target replays it, after the world scenario's map entry; the committed seed files
// are the same bytes (CLIENT_WRITE_FUZZ_SEEDS=1 writes them again after the builders changed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "incoming/controller.h"
#include "incoming/game_data_readers.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/app/meadow_seed_test.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/fuzz_seeds.h"
#include "tests/incoming/world_dialog.h"
#include "tests/incoming/world_session.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/widgets/input_dialog.h"
#include "world/char.h"
#include "world/notice.h"
#include "world/world.h"

namespace incomingtest {
namespace {

// Messages are replayed in the order they are pushed. The test expects an active TalkBox after
// this seed, so anything appended here must leave it active.
std::vector<net::Message> npcWords() {
  std::vector<net::Message> m;
  m.push_back(keeperMenu());
  // The byte is the number of option strings that follow, here one, and the short comes after the
  // last of them. Adding an option means raising the byte as well.
  m.push_back(messageOf(32, [](net::DataWriter& w) {
    w.writeShort(9);
    w.writeUTF("Người lạ");
    w.writeByte(1);
    w.writeUTF("Hỏi đường");
    w.writeShort(1200);
  }));
  m.push_back(keeperSays(kKeeperTalk));
  // Laid out like command 32 but with no options: the short follows the text directly, with no
  // count between.
  m.push_back(messageOf(38, [](net::DataWriter& w) {
    w.writeShort(5);
    w.writeUTF("Bước tiếp theo");
    w.writeShort(1201);
  }));
  // Two strings with no count in front of them, so the payload itself does not state how many
  // entries it has.
  m.push_back(messageOf(33, [](net::DataWriter& w) {
    w.writeUTF("Nhận quà");
    w.writeUTF("Đổi điểm");
  }));
  m.push_back(messageOf(57, [](net::DataWriter& w) { w.writeUTF("Xem hàng"); }));
  // Command -70 is sent in both its forms: a byte of 1 is followed by two more strings, while the
  // 0 in the next message ends the payload. Keeping both covers both branches of the layout.
  m.push_back(messageOf(-70, [](net::DataWriter& w) {
    w.writeShort(55);
    w.writeUTF("Sự kiện mới");
    w.writeByte(1);
    w.writeUTF("https://lang-co-may.example/su-kien");
    w.writeUTF("Xem");
  }));
  m.push_back(messageOf(-70, [](net::DataWriter& w) {
    w.writeShort(55);
    w.writeUTF("Chỉ đóng");
    w.writeByte(0);
  }));
  return m;
}

std::vector<net::Message> serverQuestions() {
  std::vector<net::Message> m;
  // The byte 2 counts pairs of a string and a short: the first entry goes with 301, the second
  // with 302.
  m.push_back(messageOf(27, [](net::DataWriter& w) {
    w.writeUTF("Chọn làng");
    w.writeByte(2);
    w.writeUTF("Làng Cỏ");
    w.writeShort(301);
    w.writeUTF("Đồi Gió");
    w.writeShort(302);
  }));
  m.push_back(messageOf(-98, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeUTF("Nhận thưởng?");
    w.writeUTF("thuong");
  }));
  m.push_back(keeperAsks());
  m.push_back(messageOf(-43, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
    w.writeByte(0);
    w.writeUTF("Dùng vật phẩm?");
  }));
  m.push_back(messageOf(7, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeShort(2);
    w.writeUTF("Bán vật phẩm?");
  }));
  m.push_back(messageOf(-59, [](net::DataWriter& w) {
    w.writeByte(3);
    w.writeInt(6201);
    w.writeInt(0);
    w.writeUTF("Thách đấu?");
  }));
  // Has to stay the last message that opens a dialog, because the test expects the input dialog to
  // be the current one when the seed ends.
  m.push_back(messageOf(88, [](net::DataWriter& w) {
    w.writeUTF("Nhập mã quà");
    w.writeShort(15);
  }));
  return m;
}

std::vector<net::Message> noticesAndTickers() {
  std::vector<net::Message> m;
  // The byte must equal the number of ids in the loop. A third id would need a 3 here and a new
  // count in the test's check of the notices.
  m.push_back(messageOf(50, [](net::DataWriter& w) {
    w.writeByte(2);
    for (int id : {7, 8}) {
      w.writeShort(id);
      w.writeUTF("Tin mới");
      w.writeUTF("Làng mở hội.");
    }
  }));
  m.push_back(messageOf(92, [](net::DataWriter& w) {
    w.writeUTF("");
    w.writeUTF("Máy chủ bảo trì lúc 9 giờ");
  }));
  // The longer form of command 92: after its two strings come an int, five shorts and three bytes,
  // where the message before stops at the strings.
  m.push_back(messageOf(92, [](net::DataWriter& w) {
    w.writeUTF("Lan Anh");
    w.writeUTF("Ai đi săn không?");
    w.writeInt(6400);
    for (int part : {11, 0, 12, 0, 13}) w.writeShort(part);
    w.writeByte(0);
    w.writeByte(1);
    w.writeByte(0);
  }));
  m.push_back(messageOf(93, [](net::DataWriter& w) { w.writeUTF("!Boss Rồng Lửa xuất hiện"); }));
  m.push_back(messageOf(98, [](net::DataWriter& w) { w.writeUTF("Hội làng đã mở"); }));
  m.push_back(messageOf(-126, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(0);
    w.writeUTF("27a4");
    w.writeUTF("Số may mắn");
  }));
  // The byte 2 counts fields, each a string and a byte. The two fields carry 1 and 0, so both
  // values of that byte are replayed.
  m.push_back(messageOf(-125, [](net::DataWriter& w) {
    w.writeUTF("Đăng ký giải");
    w.writeByte(2);
    w.writeUTF("Tên đội");
    w.writeByte(1);
    w.writeUTF("Mã số");
    w.writeByte(0);
  }));
  return m;
}

// Pairs each name with the function that builds its messages. The test picks its check by these
// names, and one it does not recognise falls through to the check of the notices, so rename in
// both places.
std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds() {
  const std::pair<const char*, fuzzseeds::Session> parts[] = {
      {"world-npc-words", &npcWords},
      {"world-server-questions", &serverQuestions},
      {"world-notices-tickers", &noticesAndTickers},
  };
  return fuzzseeds::build(parts);
}

class DialogFuzzSeedTest : public fuzzseeds::MeadowSeedTest {
 protected:
  // TalkBox::state() is static and would outlast the test. GoogleTest calls TearDown after a fatal
  // failure too, so the box is also emptied when a replay stops early, and this happens before the
  // base fixture takes down its own part.
  void TearDown() override {
    game::TalkBox::state() = {};
    MeadowSeedTest::TearDown();
  }
};

TEST_F(DialogFuzzSeedTest, EverySeedReachesItsHandlersInTheMap) {
  expectEverySeed(
      seeds(),
      [&](const std::string& name) {
        // The last message of each seed leaves its mark.
        if (name == "world-npc-words") {
          EXPECT_TRUE(game::TalkBox::active());
        } else if (name == "world-server-questions") {
          // Compares identity, not kind: the open dialog must be the canvas's own inputDialog. The
          // cast turns that pointer into its SoftKeyDialog base for the comparison.
          EXPECT_EQ(canvas->currentDialog, static_cast<game::SoftKeyDialog*>(canvas->inputDialog));
        } else {
          // Two is the number of entries in command 50 at the head of this seed, so the messages
          // after it must leave the list as it is.
          EXPECT_EQ(game::Notice::state().notices.size(), 2u);
        }
      },
      [] {
        // Both states are shared, and the count of notices is exact, so entries left from an
        // earlier replay would make the check fail.
        game::TalkBox::state() = {};
        game::Notice::state().notices.clear();
      });
}

}  // namespace
}  // namespace incomingtest
