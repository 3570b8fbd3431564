// The dispatcher fuzz target's seeds of the two-sided panel pages: a trade with a visitor from
// invitation to end, the combine page through every step, the intrinsic groups, a worn item's
// extra values and the second disciple. Each seed is replayed in the loaded map as the fuzz
// target does; CLIENT_WRITE_FUZZ_SEEDS=1 writes the committed seed files again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "incoming/controller.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fuzz/dispatch_input.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/fuzz_seeds.h"
#include "tests/incoming/meadow_model_seed.h"
#include "tests/incoming/world_session.h"
#include "world/char.h"
#include "world/world.h"

namespace incomingtest {
namespace {

// Each builder plays one panel page from its first message to its last, and seeds() gives each
// list the name the test branches on. The trade depends on its order, since the visitor must be in
// the map before a trade with this id can open. The checks mostly read the last recorded screen
// call of a kind, so adding a message at the end of a list can change what they see.
constexpr int32_t kVisitor = 6311;

// Ends a combine message: NPC template 0, then a place. The place 60,357 counts only when the map
// has no such NPC.
void anchor(net::DataWriter& w) {
  w.writeShort(0);
  w.writeShort(60);
  w.writeShort(357);
}

std::vector<net::Message> tradeSession() {
  std::vector<net::Message> m;
  OtherCharacter visitor;
  visitor.id = kVisitor;
  // The arrival comes first because opening a trade with an unknown id does nothing.
  m.push_back(characterArrives(visitor));
  // The invitation (0) and the opening (1) have the same fields, an id after the step.
  for (int step : {0, 1}) {
    m.push_back(messageOf(-86, [step](net::DataWriter& w) {
      w.writeByte(step);
      w.writeInt(kVisitor);
    }));
  }
  m.push_back(messageOf(-86, [](net::DataWriter& w) {
    w.writeByte(2);
    w.writeByte(0);
  }));
  // The partner offers 300 and one item of template 0 with the single option (0, 5). An unknown
  // template would end the message before the offer is shown.
  m.push_back(messageOf(-86, [](net::DataWriter& w) {
    w.writeByte(6);
    w.writeInt(300);
    w.writeByte(1);
    w.writeShort(0);
    w.writeInt(1);
    w.writeByte(1);
    w.writeByte(0);
    w.writeShort(5);
  }));
  m.push_back(messageOf(-86, [](net::DataWriter& w) { w.writeByte(7); }));
  return m;
}

std::vector<net::Message> combineSession() {
  std::vector<net::Message> m;
  m.push_back(messageOf(-81, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeUTF("Nâng cấp");
    w.writeUTF("Đặt vật phẩm vào ô");
    anchor(w);
  }));
  m.push_back(messageOf(-81, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(1);
    w.writeByte(0);
    anchor(w);
  }));
  // Steps 4 to 7 carry an icon and step 6 a second one, so step 6 sends 40 and 41. Step 9 carries
  // just the anchor and starts no effect, which leaves step 8 as the last result.
  for (int step = 2; step <= 9; ++step) {
    m.push_back(messageOf(-81, [step](net::DataWriter& w) {
      w.writeByte(step);
      if (step >= 4 && step <= 7) w.writeShort(40);
      if (step == 6) w.writeShort(41);
      anchor(w);
    }));
  }
  return m;
}

std::vector<net::Message> itemsAndDisciple() {
  std::vector<net::Message> m;
  m.push_back(messageOf(112, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeShort(3);
    w.writeUTF("Tăng 5% sức đánh");
  }));
  // Two groups: the first has a two-line name and one row, the second no rows. The empty group
  // still counts towards the two expected choices.
  m.push_back(messageOf(112, [](net::DataWriter& w) {
    w.writeByte(1);
    w.writeByte(2);
    w.writeUTF("Nội\nlực");
    w.writeByte(1);
    w.writeShort(300);
    w.writeUTF("Sức đánh +3%");
    w.writeUTF("Khí");
    w.writeByte(0);
  }));
  // The pairs of option id and value have no count in front; they run to the end of the message,
  // here one pair, (0, 8).
  m.push_back(messageOf(90, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeInt(12);
    w.writeByte(1);
    w.writeByte(0);
    w.writeShort(8);
  }));
  m.push_back(messageOf(3, [](net::DataWriter& w) { w.writeByte(1); }));
  m.push_back(messageOf(3, [](net::DataWriter& w) {
    w.writeByte(2);
    // Base health, ki and damage. The order of all fields here is fixed, since nothing in the
    // record labels them.
    for (int64_t v : {1000, 800, 120}) w.writeNum(v);
    w.writeInt(15);
    w.writeInt(4);
    w.writeShort(31);
    // Two worn slots follow; the second has id -1, which is an empty slot with no further fields.
    w.writeByte(2);
    writeItem(w, 0);
    writeItem(w, -1);
    // Current and maximum health, current and maximum ki, then damage.
    for (int64_t v : {900, 1000, 700, 800, 150}) w.writeNum(v);
    w.writeUTF("Bạch Vân");
    w.writeUTF("Tân binh");
    w.writeLong(2500000);
    w.writeLong(4000);
    w.writeByte(2);
    w.writeShort(70);
    w.writeShort(100);
    w.writeByte(5);
    w.writeShort(30);
    // One skill slot, whose id of -1 stands for a locked skill, so a caption follows it.
    w.writeByte(1);
    w.writeShort(-1);
    w.writeUTF("Mở khi đạt 1 triệu sức mạnh");
  }));
  return m;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds() {
  const std::pair<const char*, fuzzseeds::Session> parts[] = {
      {"panel-trade", &tradeSession},
      {"panel-combine", &combineSession},
      {"panel-intrinsic-items-disciple", &itemsAndDisciple},
  };
  return fuzzseeds::build(parts);
}

class TradeFuzzSeedTest : public fuzzseeds::MeadowModelSeedTest {
 protected:
  // With no characters left over, the trade can open only through the visitor that the seed brings
  // in.
  void clearBeforeSeed() override { game::World::instance().characters.clear(); }
};

TEST_F(TradeFuzzSeedTest, EverySeedReachesThePanelPagesInTheMap) {
  expectEverySeed(seeds(), [this](const std::string& name) {
    if (name == "panel-trade") {
      EXPECT_TRUE(askedFor("openTrade"));
      EXPECT_EQ(lastAsked("showPartnerOffer"), "showPartnerOffer 300");
    } else if (name == "panel-combine") {
      EXPECT_TRUE(askedFor("openCombinePage"));
      EXPECT_EQ(lastAsked("startCombineEffect"), "startCombineEffect 1 kind 4 result -1")
          << "the last result step ran";
    } else {
      EXPECT_EQ(game::Char::player().statChoices.size(), 2u);
      EXPECT_EQ(game::Char::secondDisciple().name, "Bạch Vân");
    }
  });
}

}  // namespace
}  // namespace incomingtest
