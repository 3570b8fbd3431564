// The disciple's presence and description, its base stats, the activity points and the skill
// cooldowns, from bytes through the tab's dispatcher.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/game_data_blocks.h"
#include "tests/incoming/handler_world.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/skill.h"

namespace incomingtest {
namespace {

using game::Char;

// The description of a disciple wearing the shirt (template 0, body part 57) in the middle of
// three slots, with a learnt skill, a locked slot and a skill the table lacks.
net::Message discipleDescription(bool complete = true) {
  return messageOf(-107, [&](net::DataWriter& w) {
    w.writeByte(2);
    w.writeShort(31);
    w.writeByte(3);
    w.writeShort(-1);
    writeItem(w, 0, 1, {{0, 12}});
    w.writeShort(-1);
    if (!complete) return;
    for (int64_t v : {900, 1200, 300, 450, 75}) w.writeLong(v);
    w.writeUTF("Tí Hon");
    w.writeUTF("Sơ cấp");
    w.writeLong(5'000'000);
    w.writeLong(42'000);
    w.writeByte(2);
    w.writeShort(480);
    w.writeShort(1000);
    w.writeByte(7);
    w.writeShort(33);
    w.writeByte(3);
    w.writeShort(501);
    w.writeShort(-1);
    w.writeUTF("Mở ở sức mạnh 1 tỷ");
    w.writeShort(999);
  });
}

class DiscipleMessagesTest : public HandlerWorldTest {
 protected:
  void SetUp() override {
    HandlerWorldTest::SetUp();
    readStoredGameData();
    net::Message::setLongAsInt(false);
  }
  void TearDown() override {
    net::Message::setLongAsInt(wide_);
    HandlerWorldTest::TearDown();
  }

 private:
  // The process-wide setting as the other tests find it.
  bool wide_ = net::Message::longAsInt();
};

TEST_F(DiscipleMessagesTest, TheKindSaysWhetherThePlayerHasADisciple) {
  Char& p = Char::player();
  for (const auto& [kind, before, after] :
       {std::tuple{1, false, true}, {0, true, false}, {3, true, true}, {3, false, false}}) {
    SCOPED_TRACE(kind);
    p.hasDisciple = before;
    receive(messageOf(-107, [&](net::DataWriter& w) { w.writeByte(kind); }));
    EXPECT_EQ(p.hasDisciple, after);
  }
}

TEST_F(DiscipleMessagesTest, TheDescriptionFillsTheDiscipleWithoutOpeningAPageNobodyAskedFor) {
  receive(discipleDescription());
  const Char& d = Char::disciple();
  EXPECT_EQ(d.head, 31);
  ASSERT_EQ(d.bodyItems.size(), 3u);
  EXPECT_FALSE(d.bodyItems[0]);
  ASSERT_TRUE(d.bodyItems[1]);
  ASSERT_TRUE(d.bodyItems[1]->options);
  EXPECT_EQ(d.bodyItems[1]->options->size(), 1u);
  EXPECT_FALSE(d.bodyItems[2]);
  EXPECT_EQ(d.body, 57);
  EXPECT_EQ(d.maxHp, 1200);
  EXPECT_EQ(d.damage, 75);
  EXPECT_EQ(d.name, "Tí Hon");
  EXPECT_EQ(d.levelCaption, "Sơ cấp");
  EXPECT_EQ(d.potential, 42'000);
  EXPECT_EQ(d.discipleStatus, 2);
  EXPECT_EQ(d.maxStamina, 1000);
  EXPECT_EQ(d.critical, 7);
  EXPECT_EQ(d.armor, 33);
  ASSERT_EQ(d.skillSlots.size(), 3u);
  ASSERT_TRUE(d.skillSlots[0]);
  EXPECT_EQ(d.skillSlots[0]->skillId, 501);
  ASSERT_TRUE(d.skillSlots[1]);
  EXPECT_FALSE(d.skillSlots[1]->templ());
  EXPECT_EQ(d.skillSlots[1]->caption, "Mở ở sức mạnh 1 tỷ");
  EXPECT_FALSE(d.skillSlots[2]);
  // The answer ends the wait; no page was asked for, so none opens.
  EXPECT_EQ(asked(), (std::vector<std::string>{"endWaiting"}));
}

TEST_F(DiscipleMessagesTest, TheAnswerToThePagesRequestOpensTheDisciplePageOnce) {
  ui.disciplePageAsked = true;
  receive(discipleDescription());
  EXPECT_EQ(asked(), (std::vector<std::string>{"endWaiting", "openDisciplePage"}));
  EXPECT_FALSE(ui.disciplePageAsked);

  // The next description, unasked (the automation's own request), opens nothing.
  receive(discipleDescription());
  EXPECT_EQ(asked(), (std::vector<std::string>{"endWaiting"}));
}

TEST_F(DiscipleMessagesTest, AShortDescriptionKeepsWhatCameAndOpensNothing) {
  ui.disciplePageAsked = true;
  Char::disciple().name = "Cũ";
  receive(discipleDescription(false));
  EXPECT_EQ(Char::disciple().body, 57);
  EXPECT_EQ(Char::disciple().name, "Cũ");
  EXPECT_TRUE(ui.disciplePageAsked);
  EXPECT_EQ(asked(), (std::vector<std::string>{"endWaiting"}));
}

TEST_F(DiscipleMessagesTest, BaseStatsAreTwentyBytesWithThirtyTwoBitNumbersAndThirtyTwoWithout) {
  for (bool narrow : {true, false}) {
    SCOPED_TRACE(narrow);
    net::Message::setLongAsInt(narrow);
    net::Message m = messageOf(-109, [&](net::DataWriter& w) {
      for (int64_t v : {1100, 2200, 330})
        narrow ? w.writeInt(static_cast<int32_t>(v)) : w.writeLong(v);
      w.writeInt(44);
      w.writeInt(5);
    });
    EXPECT_EQ(m.reader().available(), narrow ? 20 : 32);
    receive(m);
    const Char& d = Char::disciple();
    EXPECT_EQ(d.baseHp, 1100);
    EXPECT_EQ(d.baseKi, 2200);
    EXPECT_EQ(d.baseDamage, 330);
    EXPECT_EQ(d.baseArmor, 44);
    EXPECT_EQ(d.baseCritical, 5);
    Char::disciple().baseHp = 0;
  }
}

TEST_F(DiscipleMessagesTest, ActivityPoints) {
  receive(messageOf(-97, [](net::DataWriter& w) { w.writeInt(2'000'000'000); }));
  EXPECT_EQ(Char::player().activityPoints, 2'000'000'000);
}

TEST_F(DiscipleMessagesTest, CooldownsRestartSoThatWhatIsLeftRemains) {
  auto skill = [](int16_t id, int32_t cooldown) {
    auto s = std::make_shared<game::Skill>();
    s->skillId = id;
    s->cooldown = cooldown;
    s->lastUse = 7;
    return s;
  };
  Char& p = Char::player();
  // Two entries of one id, a short cooldown, an id not in the message and an empty place.
  p.skills = {skill(-2, 5000), skill(-2, 8000), skill(3, 1000), skill(4, 5000), nullptr};
  const int64_t now = clock.millis();
  receive(messageOf(-94, [](net::DataWriter& w) {
    w.writeShort(-2);  // ids compare as the server's 16 bits
    w.writeInt(4000);
    w.writeShort(3);
    w.writeInt(1000);
    w.writeShort(-2);
    w.writeInt(0);
    w.writeShort(4);  // cut in the middle of its time
    w.writeShort(0);
  }));
  // The later pair of an id wins; 0 left is ready at once.
  EXPECT_EQ(p.skills[0]->lastUse, now - 5000);
  EXPECT_EQ(p.skills[1]->lastUse, now - 8000);
  // A cooldown no longer than what is left keeps its own timing.
  EXPECT_EQ(p.skills[2]->lastUse, 7);
  EXPECT_EQ(p.skills[3]->lastUse, 7);

  receive(messageOf(-94, [](net::DataWriter&) {}));
  EXPECT_EQ(p.skills[0]->lastUse, now - 5000);
}

}  // namespace
}  // namespace incomingtest
