// The small shared records: body parts, character slots, name entries and points.
#include "world/small_records.h"

#include <gtest/gtest.h>

#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/data_writer.h"

namespace {

// The kind alone fixes how many pieces a part has; an unknown or negative kind gets none instead
// of failing.
TEST(SmallRecordsTest, PartsHaveTheirKindsPieceCount) {
  for (const auto& [kind, pieces] : std::vector<std::pair<int, std::size_t>>{
           {0, 3}, {1, 17}, {2, 14}, {3, 2}, {7, 0}, {-1, 0}}) {
    EXPECT_EQ(game::PartTemplate(kind).pieces.size(), pieces) << kind;
  }
  // Two parts are announced. The first, of kind 3, has two pieces, each an image number as a short
  // and two signed offset bytes.
  net::DataWriter w;
  w.writeShort(2);
  w.writeByte(3);
  for (int i = 0; i < 2; ++i) {
    w.writeShort(500 + i);
    w.writeByte(-4);
    w.writeByte(7);
  }
  w.writeByte(9);  // a kind without pieces: it stays, and the reading stops there
  net::DataReader r(w.toByteArray());
  std::vector<std::shared_ptr<const game::PartTemplate>> table;
  EXPECT_THROW(game::PartTemplate::readTable(r, table), net::ReadError);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0]->pieces[1].imageId, 501);
  EXPECT_EQ(table[0]->pieces[1].dx, -4);
  EXPECT_TRUE(table[1]->pieces.empty());

  // A count of 20000 with no bytes behind it must fail as a read error.
  net::DataWriter lying;
  lying.writeShort(20000);
  net::DataReader l(lying.toByteArray());
  EXPECT_THROW(game::PartTemplate::readTable(l, table), net::ReadError);
}

TEST(SmallRecordsTest, NamesAndDottedNumbers) {
  // The cut counts characters, not UTF-8 bytes: ten are shortened to eight, while nine stay whole.
  game::PlayerEntry e;
  e.setName("Nguyễn Hà ");  // ten characters
  EXPECT_EQ(e.shortName, "Nguyễn H");
  e.setName("Lâm Khê Vũ");  // ten
  EXPECT_EQ(e.shortName, "Lâm Khê ");
  e.setName("Lâm KhêVũ");  // nine
  EXPECT_EQ(e.shortName, "Lâm KhêVũ");
  // Dots part groups of three digits, and inner groups keep their zeros: 1005 gives 1.005. Three
  // digits or fewer get no dot, with or without a minus sign.
  const std::pair<int, const char*> numbers[] = {
      {1234567, "1.234.567"}, {1000, "1.000"}, {1005, "1.005"}, {12345678, "12.345.678"},
      {999, "999"},           {-5, "-5"},      {-999, "-999"},  {-1000, ""}};
  for (const auto& [n, text] : numbers) {
    e.setNumber(n);
    EXPECT_EQ(e.numberText, text) << n;
  }
  const game::CharacterSlot slot(1, "Khê", 1, 2, 3, 1500);
  EXPECT_EQ(slot.slotText(), "Khê\nĐiểm sức mạnh 1500");
}

TEST(SmallRecordsTest, ASpotApproachesItsTargetByHalves) {
  game::Spot s(0, 0);
  // Half of the 100 is covered and 50 remain, more than 100 / 5, so the answer is 1. From 98 the
  // last step lands on the target and gives 0; a spot already there gives -1.
  EXPECT_EQ(s.approachTarget(100, 0, 100), 1);
  EXPECT_EQ(s.x, 50);
  EXPECT_EQ(s.approachTarget(100, 0, 500), 2);  // 25 left, within 500 / 5
  EXPECT_EQ(s.x, 75);
  s.x = 98;
  EXPECT_EQ(s.approachTarget(100, 0, 100), 0);
  EXPECT_EQ(s.x, 100);
  EXPECT_EQ(s.approachTarget(100, 0, 100), -1);
  EXPECT_EQ(game::Spot().frame, -1);
}

}  // namespace
