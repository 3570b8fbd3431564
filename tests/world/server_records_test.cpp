// The records read from server messages and kept in the store: image sources, notices and the
// question's answer, and the clan records.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/record_store.h"
#include "core/text_table.h"
#include "engine/files.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "net/data_writer.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/temp_dir.h"
#include "world/clan.h"
#include "world/image_source.h"
#include "world/notice.h"

namespace {

using game::ClanEmblem;
using game::ClanMessage;
using game::ImageSource;
using game::Notice;
using game::RecordStore;

// The constructor body runs after the members are built, so temp_ has its folder and sent_ its
// address by then. scope_ takes tab_, so tab_ must stay declared before it.
class ServerRecordsTest : public ::testing::Test {
 protected:
  ServerRecordsTest() {
    engine::files::setDataFolder(temp_.path() / "data");
    // The same connection fills both places, so a request lands in sent_ whichever of the two it
    // goes through.
    game::Requests::instance().useConnections({&sent_, &sent_});
  }
  // The reader starts at the first byte of what the writer holds at this moment. A test may go on
  // writing to the same writer and make a second reader for the longer message, as the own-clan
  // test does.
  static net::DataReader readerOf(const net::DataWriter& w) {
    return net::DataReader(w.toByteArray());
  }
  // A short count, then for each source its id as a UTF string and one version byte. {"a", 1},
  // {"b", 2} takes 2 + 4 + 4 = 10 bytes. The count comes from the list itself, so tests that need
  // a wrong count write the message by hand.
  static net::DataWriter sources(const std::vector<std::pair<std::string, int>>& list) {
    net::DataWriter w;
    w.writeShort(static_cast<int>(list.size()));
    for (const auto& [id, version] : list) {
      w.writeUTF(id);
      w.writeByte(version);
    }
    return w;
  }

  fixtures::TempDir temp_;
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  fixtures::CapturingConnection sent_;
};

TEST_F(ServerRecordsTest, ImageSourcesKeepThePreviousAnnouncement) {
  net::DataReader none = readerOf(sources({}));
  ImageSource::onImageSources(none);
  // An empty announcement is stored too, as its two count bytes, and not left out of the store.
  EXPECT_EQ(RecordStore::loadData("ImageSource"), (RecordStore::Bytes{0, 0}));
  auto answers = sent_.take();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].payload, (net::Bytes{0, 0}));  // the answer is always empty

  net::DataReader first = readerOf(sources({{"đá", 3}, {"cỏ", 1}, {"đá", 9}}));
  ImageSource::onImageSources(first);
  net::DataReader second = readerOf(sources({{"mây", 2}}));
  ImageSource::onImageSources(second);
  // Each announcement first loads the stored list for lookups and then overwrites it. After the
  // second call the lookups therefore answer from the first list, while "mây" is in the store and
  // still reads as version -1.
  EXPECT_EQ(ImageSource::storedVersion("đá"), 3);  // the first of two
  EXPECT_TRUE(ImageSource::isStored("cỏ"));
  EXPECT_EQ(ImageSource::storedVersion("mây"), -1);
  // UTF-8 with its byte count: "mây" is four bytes.
  EXPECT_EQ(RecordStore::loadData("ImageSource"),
            (RecordStore::Bytes{0, 1, 0, 4, 'm', 0xC3, 0xA2, 'y', 2}));

  // Damaged data keeps the records before the damage.
  net::Bytes damaged = sources({{"a", 1}, {"b", 2}}).toByteArray();
  // Dropping 2 of the 10 bytes takes the letter and the version of "b". Its string still announces
  // one byte and none follows, while "a" is complete.
  damaged.resize(damaged.size() - 2);
  // The two byte vectors differ in element type: -1 fits one and 0xC3 the other. The contents are
  // therefore copied through iterators.
  RecordStore::saveData("ImageSource", RecordStore::Bytes(damaged.begin(), damaged.end()));
  ImageSource::loadStored();
  EXPECT_EQ(ImageSource::storedVersion("a"), 1);
  EXPECT_FALSE(ImageSource::isStored("b"));

  net::DataWriter huge;
  // The count promises 30000 sources and no byte follows. Stored data cut short is tolerated, but
  // a message cut short throws.
  huge.writeShort(30000);
  net::DataReader r = readerOf(huge);
  EXPECT_THROW(ImageSource::onImageSources(r), net::ReadError);
}

// A count of 0 or less announces no source: the stored list is still read and answered, and the
// empty announcement replaces the stored one.
TEST_F(ServerRecordsTest, ANegativeImageSourceCountIsAnEmptyAnnouncement) {
  for (const int count : {0, -1, -32768}) {
    SCOPED_TRACE(count);
    // Sent again in each round, because the round before left an empty list in the store. Without
    // it "gió" would be known in the first round only.
    net::DataReader earlier = readerOf(sources({{"gió", 4}}));
    ImageSource::onImageSources(earlier);
    // Taking the requests empties the capture, so the count at the end of the round belongs to the
    // second call alone.
    sent_.take();
    net::DataWriter w;
    w.writeShort(count);
    w.writeUTF("bụi");  // not read
    w.writeByte(1);
    net::DataReader r = readerOf(w);
    ImageSource::onImageSources(r);
    EXPECT_TRUE(ImageSource::state().received.empty());
    EXPECT_EQ(ImageSource::storedVersion("gió"), 4);
    EXPECT_EQ(RecordStore::loadData("ImageSource"), (RecordStore::Bytes{0, 0}));
    EXPECT_EQ(sent_.take().size(), 1u);
  }
}

TEST_F(ServerRecordsTest, NoticesRememberWhatWasRead) {
  // A notice's read mark is a byte stored under its id in decimal, so 17 counts as read before the
  // list arrives.
  RecordStore::saveByte("17", 1);
  net::DataWriter w;
  // The count is a single byte here, not a short as for image sources. Each notice is a short id
  // and two strings.
  w.writeByte(2);
  w.writeShort(17);
  w.writeUTF("Bảo trì");
  w.writeUTF("Máy chủ nghỉ lúc 9 giờ");
  w.writeShort(18);
  w.writeUTF("Sự kiện");
  w.writeUTF("...");
  net::DataReader r = readerOf(w);
  Notice::readList(r);
  auto& list = Notice::state().notices;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0]->read);
  EXPECT_FALSE(list[1]->read);
  EXPECT_TRUE(Notice::anyUnread());
  // Marking notice 18 writes its record at once. As 17 was read from the start, nothing unread
  // remains.
  list[1]->markRead();
  EXPECT_EQ(RecordStore::loadByte("18"), 1);
  EXPECT_FALSE(Notice::anyUnread());
}

// A new list replaces the old one from its first byte: an empty list empties it, and a list cut
// short keeps only the notices read before the cut.
TEST_F(ServerRecordsTest, ANoticeListReplacesTheOldOneEvenWhenCutShort) {
  // One message and its outcome. The ids are what the list must hold afterwards, and they are
  // compared whether or not reading throws.
  struct Row {
    const char* name;
    std::function<void(net::DataWriter&)> write;
    bool fails;
    std::vector<int16_t> ids;
  };
  const std::vector<Row> rows = {
      {"none", [](net::DataWriter& w) { w.writeByte(0); }, false, {}},
      {"negative count", [](net::DataWriter& w) { w.writeByte(-3); }, false, {}},
      {"count 100 with nothing behind", [](net::DataWriter& w) { w.writeByte(100); }, true, {}},
      {"second notice cut",
       [](net::DataWriter& w) {
         // Two notices are announced, but 22 ends after its first string. Only 21 is complete, so
         // only 21 stays when the read throws.
         w.writeByte(2);
         w.writeShort(21);
         w.writeUTF("Quà tặng");
         w.writeUTF("Nhận ở làng");
         w.writeShort(22);
         w.writeUTF("Giải đấu");
       },
       true,
       {21}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto& list = Notice::state().notices;
    // Old entries are put in first so that a list which is not cleared shows up. Without them the
    // rows that expect no ids could pass on a list that was empty anyway.
    list.assign(3, std::make_shared<Notice>());
    net::DataWriter w;
    row.write(w);
    net::DataReader r = readerOf(w);
    if (row.fails) {
      EXPECT_THROW(Notice::readList(r), net::ReadError);
    } else {
      Notice::readList(r);
    }
    std::vector<int16_t> ids;
    for (const auto& n : list) ids.push_back(n->id);
    EXPECT_EQ(ids, row.ids);
  }
}

TEST_F(ServerRecordsTest, AnsweringAQuestionSendsTheIdsInTheirOrder) {
  const game::ServerQuestion q{7, -3};
  q.answer(game::ServerQuestion::kNo);
  auto out = sent_.take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].command, -57);
  // One byte, then two ints with the high byte first: 7 is 0, 0, 0, 7, and -3 is 0xFFFFFFFD, which
  // reads as -1, -1, -1, -3 in signed bytes.
  EXPECT_EQ(out[0].payload, (net::Bytes{2, 0, 0, 0, 7, -1, -1, -1, -3}));
}

// Each call makes a new object, so when the same id is added twice the list can match the two only
// by id, not by pointer.
std::shared_ptr<ClanMessage> message(int id, int kind = ClanMessage::kChat) {
  auto m = std::make_shared<ClanMessage>();
  m->id = id;
  m->kind = kind;
  return m;
}

std::vector<int> ids() {
  std::vector<int> out;
  for (const auto& m : ClanMessage::state().messages) out.push_back(m->id);
  return out;
}

// Position -1 appends and position 0 puts the message in front. A known id keeps its place when
// the last argument is false and moves to the front when it is true; neither adds a second entry.
TEST_F(ServerRecordsTest, TheClanMessageList) {
  for (int id = 1; id <= 7; ++id) ClanMessage::add(message(id), -1, false);
  ClanMessage::add(message(6), -1, false);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  ClanMessage::add(message(6), -1, true);
  EXPECT_EQ(ids(), (std::vector<int>{6, 1, 2, 3, 4, 5, 7}));

  auto done = message(50, ClanMessage::kBeans);
  done->wanted = 5;
  done->received = 5;
  // Put in directly, since the test needs it at index 1. A request with received equal to wanted
  // is finished, and the next add drops it: 6, 50, 1, ... becomes 8, 6, 1, ...
  ClanMessage::state().messages.insert(ClanMessage::state().messages.begin() + 1, done);
  ClanMessage::add(message(8), 0, false);
  EXPECT_EQ(ids(), (std::vector<int>{8, 6, 1, 2, 3, 4, 5, 7}));

  // Eight entries and 13 new ones make 21, one more than the list keeps, so one falls off the
  // back.
  for (int id = 100; id < 113; ++id) ClanMessage::add(message(id), 0, false);
  EXPECT_EQ(ClanMessage::state().messages.size(), 20u);
  EXPECT_EQ(ids().back(), 5);  // 7, the oldest, left

  // The entry that moves into a finished request's place is matched too: no second copy.
  ClanMessage::state().messages = {done, message(60), message(61)};
  ClanMessage::add(message(60), 0, false);
  EXPECT_EQ(ids(), (std::vector<int>{60, 61}));
}

TEST_F(ServerRecordsTest, ClanMessagesFromBytes) {
  const ClanMessage::Context context{42, 0, 1000};
  // Writes the head that the kinds share, then lets the caller add what its kind needs: a text and
  // a byte for kind 0, three bytes for kind 1, nothing for kind 2.
  auto bytesOf = [](int kind, int sender, auto&& tail) {
    net::DataWriter w;
    w.writeByte(kind);
    w.writeInt(9);
    w.writeInt(sender);
    w.writeUTF("Lâm Khê");
    w.writeByte(2);
    w.writeInt(5);
    tail(w);
    return w;
  };
  net::DataReader chat = readerOf(bytesOf(0, 7, [](net::DataWriter& w) {
    w.writeUTF("chào cả bang");
    w.writeByte(1);
  }));
  auto m = ClanMessage::read(chat, context);
  // The message carries 5; reading adds 1,000,000,000 to it.
  EXPECT_EQ(m->time, 1'000'000'005);
  EXPECT_EQ(m->lines, (std::vector<std::string>{"chào cả bang"}));
  EXPECT_EQ(m->textHighlight, 1);
  EXPECT_TRUE(m->raisesNotice);

  // Varies only what decides the button: it is offered while received is below wanted and the
  // sender is not 42, the player in the context.
  auto beans = [&](int sender, int received, int wanted) {
    net::DataReader r = readerOf(bytesOf(1, sender, [&](net::DataWriter& w) {
      w.writeByte(received);
      w.writeByte(wanted);
      w.writeByte(0);
    }));
    return ClanMessage::read(r, context);
  };
  EXPECT_EQ(beans(7, 2, 5)->buttons, (std::vector<std::string>{"Cho"}));
  // No button means no value at all, which is not the same as an empty list.
  EXPECT_FALSE(beans(7, 5, 5)->buttons.has_value());
  EXPECT_FALSE(beans(42, 2, 5)->buttons.has_value());  // the player's own request
  EXPECT_FALSE(beans(7, 2, 5)->raisesNotice);

  net::DataReader join = readerOf(bytesOf(2, 7, [](net::DataWriter&) {}));
  EXPECT_EQ(ClanMessage::read(join, context)->buttons, (std::vector<std::string>{"Hủy", "Nhận"}));
  // Kind 1 needs three bytes after the head and gets one, so the read throws instead of returning
  // a half-filled message.
  net::DataReader cut = readerOf(bytesOf(1, 7, [](net::DataWriter& w) { w.writeByte(1); }));
  EXPECT_THROW(ClanMessage::read(cut, context), net::ReadError);
}

TEST_F(ServerRecordsTest, RankCaptionsComeFromTheTextTable) {
  // The expected captions are in this language, so it is loaded first. Ranks outside 0 to 2 give
  // an empty text.
  game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
  const std::pair<int, const char*> ranks[] = {
      {0, "Bang chủ"}, {1, "Phó bang"}, {2, "Thành viên"}, {3, ""}, {-1, ""}};
  for (const auto& [rank, text] : ranks) EXPECT_EQ(game::rankCaption(rank), text) << rank;
}

TEST_F(ServerRecordsTest, AgeTextsAndListNames) {
  // Less than a minute still shows as 1. 3700 is one hour and 100 seconds, so one full minute is
  // left; 90000 is 86400 + 3600, one day and one hour.
  const std::pair<int, const char*> ages[] = {
      {59, "1p"}, {60, "1p"}, {125, "2p"}, {3700, "1h1'"}, {90000, "1d1h"}};
  for (const auto& [s, text] : ages) EXPECT_EQ(ClanMessage::ageText(s), text) << s;
  game::Clan c;
  c.name = "Hội Những Người Đi Biển!";  // 24 characters
  // The first 23 characters stay and the dots replace the rest. Length is counted in characters:
  // the shorter name below has 17 and stays whole, though it takes more than 23 bytes.
  EXPECT_EQ(c.listName(), "Hội Những Người Đi Biển...");
  c.name = "Hội Người Đi Biển";
  EXPECT_EQ(c.listName(), "Hội Người Đi Biển");
}

TEST_F(ServerRecordsTest, EmblemsAndBagPicturesAreAskedForOnce) {
  net::DataWriter w;
  w.writeByte(2);
  for (int id : {4, 9}) {
    w.writeByte(id);
    w.writeUTF("Rồng " + std::to_string(id));
    // Emblem 4 has its price in the first int and emblem 9 in the second; the one that is not 0
    // decides the currency shown.
    w.writeInt(id == 4 ? 100 : 0);
    w.writeInt(id == 4 ? 0 : 20);
  }
  net::DataReader r = readerOf(w);
  ClanEmblem::readCatalogue(r);
  ASSERT_EQ(ClanEmblem::state().catalogue.size(), 2u);
  EXPECT_EQ(ClanEmblem::find(4)->priceText(), "100 vàng");
  EXPECT_EQ(ClanEmblem::find(9)->priceText(), "20 ngọc");
  EXPECT_TRUE(ClanEmblem::contains(9));
  EXPECT_EQ(sent_.take().size(), 2u);

  EXPECT_EQ(ClanEmblem::bagImage(12), nullptr);
  // The first call asks for the picture and returns null. The second also returns null but must
  // not ask again, so one request is counted below.
  EXPECT_EQ(ClanEmblem::bagImage(12), nullptr);
  EXPECT_EQ(sent_.take().size(), 1u);
  ClanEmblem::setBagFrames(12, {301, 302});
  ASSERT_NE(ClanEmblem::bagImage(12), nullptr);
  EXPECT_EQ(ClanEmblem::bagImage(12)->frames->size(), 2u);
}

TEST_F(ServerRecordsTest, TheOwnClanIsReadIntoACopy) {
  auto clan = std::make_shared<game::Clan>();
  clan->name = "cũ";
  // A value the message does not carry as the role, so a role written before the read fails would
  // show.
  int8_t role = 5;
  net::DataWriter w;
  w.writeInt(3);
  w.writeUTF("Sóng Bạc");
  net::DataReader cut = readerOf(w);
  EXPECT_THROW(game::OwnClanReader::readHeader(cut, clan, role), net::ReadError);
  EXPECT_EQ(clan->name, "cũ");
  EXPECT_EQ(role, 5);

  // Continues the message that was cut above; the next reader starts again at its first byte.
  w.writeUTF("Ra khơi");
  // As a signed byte 200 would read as -56.
  w.writeByte(200);  // emblem, unsigned
  w.writeUTF("1.2Tr");
  w.writeUTF("Hạ Vũ");
  w.writeByte(12);
  w.writeByte(50);
  w.writeByte(1);
  w.writeInt(77);
  w.writeByte(3);
  net::DataReader full = readerOf(w);
  // A second owner of the old object. A successful read must fill that object in place, so that
  // others who hold it see the new values.
  const auto same = clan;
  EXPECT_TRUE(game::OwnClanReader::readHeader(full, clan, role));
  EXPECT_EQ(clan, same);
  EXPECT_EQ(clan->emblemId, 200);
  EXPECT_EQ(clan->capsules, 77);
  EXPECT_EQ(clan->level, 3);
  EXPECT_EQ(role, 1);

  ClanMessage::add(message(1), -1, false);
  net::DataWriter gone;
  // An id of -1 means the player has no clan: the pointer is reset, the message list emptied and
  // false returned, with the role not needed from the message.
  gone.writeInt(-1);
  net::DataReader g = readerOf(gone);
  EXPECT_FALSE(game::OwnClanReader::readHeader(g, clan, role));
  EXPECT_EQ(clan, nullptr);
  EXPECT_TRUE(ClanMessage::state().messages.empty());
}

}  // namespace
