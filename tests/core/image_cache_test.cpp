#include "core/image/image_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/image/picture_requests.h"
#include "core/image/picture_screen.h"
#include "core/record_store.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "tab/tab.h"
#include "tab/tab_link.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using game::DrawContext;
using game::ImageCache;
using game::ImageStore;
using game::RecordStore;
using Bytes = std::vector<std::uint8_t>;

// Encoded by the engine, so it decodes again, and the same size gives the same bytes, which lets
// tests compare a stored record with a second call.
Bytes pngOf(int w, int h) { return engine::Texture::create(w, h, {9, 9, 9, 255})->encodePng(); }

// What a picture test stands in for: the screen (its clock, frame, settings) and the server
// (what is asked for is kept).
struct Surroundings {
  std::int64_t nowMs = 5'000'000;
  std::int64_t frame = 1;
  bool lowGraphics = false;
  bool onWorldScreen = false;
  // Names in the order asked for, repeats included, so the tests can count how often a picture was
  // requested.
  std::vector<std::string> named;
  std::vector<int> small;
};

// Holds a reference, so a change to the Surroundings is seen by the very next call.
class StandInScreen : public game::PictureScreen {
 public:
  explicit StandInScreen(Surroundings& s) : s_(s) {}
  std::int64_t clockMillis() override { return s_.nowMs; }
  std::int64_t frameCount() override { return s_.frame; }
  bool lowGraphics() override { return s_.lowGraphics; }
  bool worldScreenCurrent() override { return s_.onWorldScreen; }

 private:
  Surroundings& s_;
};

class StandInServer : public game::PictureRequests {
 public:
  explicit StandInServer(Surroundings& s) : s_(s) {}
  void requestSmallImage(int id) override { s_.small.push_back(id); }
  void requestImageByName(const std::string& name) override { s_.named.push_back(name); }

 private:
  Surroundings& s_;
};

void standIn(Surroundings& s) {
  game::TabLink<game::PictureScreen>::set(std::make_unique<StandInScreen>(s));
  game::TabLink<game::PictureRequests>::set(std::make_unique<StandInServer>(s));
}

// A tab with its data folder, its clock and the requests it sends.
class ImageCacheTest : public ::testing::Test {
 protected:
  ImageCacheTest() {
    engine::files::setDataFolder(temp_.path() / "data");
    engine::files::setResourceFolder(temp_.path() / "assets");
    engine::resources::clearCache();
    startTab();
  }
  // Simulates a restart: tables, zoom and links start afresh, while the folder and around_ carry
  // over. Tests that count requests after a restart therefore clear requests_ themselves.
  void startTab() {
    // The old scope refers to the old tab, so it has to end before the next line destroys that
    // tab.
    scope_.reset();
    tab_ = std::make_unique<game::Tab>(1);
    scope_ = std::make_unique<game::TabScope>(*tab_);
    DrawContext::setZoom(2);
    standIn(around_);
  }

  // Declared first, hence destroyed last: the folder outlives the tab that keeps records in it.
  fixtures::TempDir temp_;
  std::unique_ptr<game::Tab> tab_;
  std::unique_ptr<game::TabScope> scope_;
  Surroundings around_;
  // Short names for fields of around_; writing to nowMs_ moves the clock the cache reads.
  std::int64_t& nowMs_ = around_.nowMs;
  std::vector<std::string>& requests_ = around_.named;
};

TEST_F(ImageCacheTest, MissingPictureIsAskedForAtOnceThenEvery200thLookup) {
  // Requests go out on lookups 1, 201 and 401.
  for (int i = 1; i <= 401; ++i) ImageCache::get("banner_5");
  EXPECT_EQ(requests_, (std::vector<std::string>{"banner_5", "banner_5", "banner_5"}));
  requests_.clear();
  ImageCache::get("banner_5");
  ImageCache::get("banner_5");
  EXPECT_TRUE(requests_.empty());
  // The request on lookup 401 set the countdown to 200, and this is the third lookup since, so 197
  // remain.
  EXPECT_EQ(ImageCache::get("banner_5")->retryCountdown, 197);
}

TEST_F(ImageCacheTest, ReceivedPictureIsStoredAndFoundAfterTheTabRestarts) {
  ImageCache::get("Skills_1_2_3");
  ASSERT_TRUE(ImageCache::receive("Skills_1_2_3", 3, pngOf(20, 90)));
  // The leading 2 is the zoom. The record holds the frame count in its first byte and the
  // untouched PNG after it.
  const auto stored = RecordStore::loadData("2ImgByName_Skills_1_2_3");
  ASSERT_TRUE(stored);
  EXPECT_EQ((*stored)[0], 3);
  EXPECT_EQ(Bytes(stored->begin() + 1, stored->end()), pngOf(20, 90));

  startTab();
  requests_.clear();
  const auto entry = ImageCache::get("Skills_1_2_3");
  ASSERT_TRUE(entry->image);
  EXPECT_EQ(entry->frameCount, 3);
  // 90 pixels at zoom 2 are 45 logical units.
  EXPECT_EQ(entry->image->logicalHeight(), 45);
  EXPECT_TRUE(requests_.empty());

  // Another zoom reads other records, so the picture is asked for again.
  startTab();
  DrawContext::setZoom(3);
  requests_.clear();
  EXPECT_FALSE(ImageCache::get("Skills_1_2_3")->image);
  EXPECT_EQ(requests_.size(), 1u);
}

TEST_F(ImageCacheTest, FrameStripsSplitThePictureByItsFrameCount) {
  // Zoom 1 keeps logical sizes equal to pixels, so 90 / 3 gives a frame height of 30.
  DrawContext::setZoom(1);
  ASSERT_TRUE(ImageCache::receive("walk", 3, pngOf(20, 90)));
  ASSERT_TRUE(ImageCache::receive("flat", 0, pngOf(20, 90)));
  EXPECT_EQ(ImageCache::frameStrip("walk")->frameHeight, 30);
  EXPECT_EQ(ImageCache::frameStrip("walk")->width, 20);
  // A frame count of 0 must not lead to a division by zero; the strip falls back to a height of 1.
  EXPECT_EQ(ImageCache::frameStrip("flat")->frameHeight, 1);
  EXPECT_FALSE(ImageCache::frameStrip("missing"));
}

TEST_F(ImageCacheTest, TheSecondTabHasItsOwnTableAndRecords) {
  ASSERT_TRUE(ImageCache::receive("banner_7", 1, pngOf(4, 4)));
  game::Tab second(2);
  game::TabScope scope(second);
  DrawContext::setZoom(2);
  Surroundings secondAround;
  secondAround.nowMs = 0;
  standIn(secondAround);
  EXPECT_FALSE(ImageCache::get("banner_7")->image);
  EXPECT_EQ(secondAround.named, (std::vector<std::string>{"banner_7"}));
  EXPECT_TRUE(requests_.empty());
}

TEST_F(ImageCacheTest, ServerNamesBecomeSafeRecordNames) {
  const Bytes png = pngOf(4, 4);
  ASSERT_TRUE(ImageCache::receive("../../evil/name", 1, png));
  for (const auto& file : engine::files::list(RecordStore::storeDirectory())) {
    EXPECT_EQ(file.find('/'), std::string::npos);
  }
  EXPECT_FALSE(engine::files::exists(temp_.path() / "evil"));
  startTab();
  // The cleaned record name must come out the same each time, or the picture could not be found
  // after a restart.
  EXPECT_TRUE(ImageCache::get("../../evil/name")->image);
}

TEST_F(ImageCacheTest, UndecodablePictureIsKeptWithoutImageStoredAndAskedForAgain) {
  // The result reports whether an image could be made, not whether the bytes were kept: entry,
  // frame count and record all exist despite the false.
  EXPECT_FALSE(ImageCache::receive("broken", 4, Bytes{1, 2, 3, 4, 5}));
  ASSERT_TRUE(ImageCache::images().contains("broken"));
  EXPECT_EQ(ImageCache::images().at("broken")->frameCount, 4);
  EXPECT_EQ(RecordStore::loadData(ImageCache::recordName("broken")), (Bytes{4, 1, 2, 3, 4, 5}));
  requests_.clear();
  EXPECT_FALSE(ImageCache::get("broken")->image);
  // An entry without an image does not count as found, so the first lookup after the failed
  // delivery asks at once.
  EXPECT_EQ(requests_.size(), 1u);
}

TEST_F(ImageCacheTest, FilterWorksOnACopyAndStoredBytesStayAsReceived) {
  int filtered = 0;
  game::ImageLoader::setImageFilter([&](const Bytes& b) {
    ++filtered;
    return b;
  });
  const Bytes png = pngOf(8, 8);
  ASSERT_TRUE(ImageCache::receive("icon", 1, png));
  EXPECT_EQ(filtered, 1);
  // A filter that blanks pictures hides them from drawing but never from the store.
  game::ImageLoader::setImageFilter([](const Bytes&) { return Bytes{}; });
  // The blanked copy cannot be decoded, hence false, yet the record checked below holds the
  // original PNG.
  EXPECT_FALSE(ImageCache::receive("hidden", 1, png));
  const auto stored = RecordStore::loadData(ImageCache::recordName("hidden"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(Bytes(stored->begin() + 1, stored->end()), png);
}

// The limit is in minutes and an entry exactly at it stays. With the clock at 1000 s and a limit
// of 10, an entry used at 400 s is 600 s old and kept, while one used at 399 s is 601 s old and
// dropped.
TEST_F(ImageCacheTest, SweepDropsEntriesUnusedForLongerThanTheLimit) {
  auto& table = ImageCache::images();
  for (int second : {399, 400, 1000}) {
    nowMs_ = std::int64_t{second} * 1000;
    ImageCache::get("at" + std::to_string(second));
  }
  ImageCache::put("downloaded", nullptr, 1);  // lastUse 0 until looked up
  nowMs_ = 1'000'000;
  ImageCache::checkDelHash(table, 10, false);
  EXPECT_FALSE(table.contains("at399"));
  EXPECT_FALSE(table.contains("downloaded"));
  EXPECT_TRUE(table.contains("at400"));
  EXPECT_TRUE(table.contains("at1000"));
  // With the last argument true, age no longer matters and the table is emptied.
  ImageCache::checkDelHash(table, 10, true);
  EXPECT_TRUE(table.empty());
}

// --- the numbered image store ---

class ImageStoreTest : public ImageCacheTest {
 protected:
  // The placeholder belongs to the tab, so a test that calls startTab again has to create it
  // again.
  ImageStoreTest() { ImageStore::createPlaceholder(); }
  std::size_t draws() { return rec_.callsOf(fixtures::RecordingRenderer::Kind::Texture).size(); }
  // Builds the image table record: a two-byte entry count, then nine bytes per entry, one for the
  // sheet and two for each of x, y, w and h, high byte first. Negative values come out in two's
  // complement, so -5 becomes FF FB. The cut removes bytes from the end but leaves the count as it
  // was, which imitates a truncated record.
  static Bytes table(const std::vector<std::array<int, 5>>& entries, std::size_t cut = 0) {
    Bytes b{static_cast<std::uint8_t>(entries.size() >> 8),
            static_cast<std::uint8_t>(entries.size())};
    for (const auto& e : entries) {
      b.push_back(static_cast<std::uint8_t>(e[0]));
      for (int i = 1; i < 5; ++i) {
        b.push_back(static_cast<std::uint8_t>(e[i] >> 8));
        b.push_back(static_cast<std::uint8_t>(e[i]));
      }
    }
    b.resize(b.size() - cut);
    return b;
  }

  bool& onWorldScreen_ = around_.onWorldScreen;
  bool& lowGraphics_ = around_.lowGraphics;
  std::int64_t& frame_ = around_.frame;
  std::vector<int>& smallRequests_ = around_.small;
  fixtures::RecordingRenderer rec_;
};

TEST_F(ImageStoreTest, OutOfRangeIdsAndSheetsDrawNothingAndAskNothing) {
  DrawContext g(rec_);
  // Four slots make ids 0 to 3 valid, so 4 is the first one past the end.
  ImageStore::setSmallImageChecks({}, 4);
  ASSERT_TRUE(RecordStore::saveData("QZ_image", table({{7, 0, 0, 8, 8}, {0, 0, 0, 8, 8}})));
  ImageStore::reloadImageTable();
  for (int id : {-1, 4, 1000}) {
    ImageStore::drawImageById(g, id, 0, 0, 0, 0);
    ImageStore::drawFrameById(g, id, 2, 0, 0, 8, 8, 0, 0);
  }
  ImageStore::loadBigImages();                  // no sheet files: every sheet is empty
  ImageStore::drawImageById(g, 0, 0, 0, 0, 0);  // sheet 7 does not exist
  ImageStore::drawImageById(g, 1, 0, 0, 0, 0);  // sheet 0 failed to load: nothing, no request
  EXPECT_EQ(draws(), 0u);
  EXPECT_TRUE(smallRequests_.empty());
}

TEST_F(ImageStoreTest, StoredCopyFailingItsCheckByteIsRequestedOnce) {
  DrawContext g(rec_);
  const Bytes png = pngOf(8, 8);
  ASSERT_TRUE(RecordStore::saveData("2Small3", png));
  // The check byte is the file size modulo 127, which always fits a signed byte; adding 1 to the
  // size makes it differ.
  std::vector<std::int8_t> checks(5, static_cast<std::int8_t>((png.size() + 1) % 127));
  ImageStore::setSmallImageChecks(checks, 5);
  ImageStore::drawImageById(g, 3, 0, 0, 0, 0);
  ImageStore::drawImageById(g, 3, 0, 0, 0, 0);
  // The second draw sends nothing, as the request for this id is already pending.
  EXPECT_EQ(smallRequests_, (std::vector<int>{3}));
  // With a matching check byte (or none) the stored copy is used.
  checks[3] = static_cast<std::int8_t>(png.size() % 127);
  // Setting the checks again starts a fresh cache, so the load below reads the record instead of
  // the pending slot.
  ImageStore::setSmallImageChecks(checks, 5);
  ImageStore::loadSmallImage(3);
  EXPECT_EQ(ImageStore::smallImage(3)->image->width(), 8);
  EXPECT_EQ(smallRequests_.size(), 1u);
}

TEST_F(ImageStoreTest, ReceivedSmallImageReplacesThePlaceholder) {
  DrawContext::setZoom(2);
  DrawContext g(rec_);
  ImageStore::setSmallImageChecks({}, 10);
  ImageStore::drawImageById(g, 7, 0, 0, 0, 0);
  ASSERT_EQ(smallRequests_.size(), 1u);
  EXPECT_EQ(ImageStore::smallImage(7)->image->width(), 1);  // the placeholder
  // With the sheets loaded, frames of a pending image draw nothing, at any zoom.
  ImageStore::state().bigImages.emplace();
  rec_.clear();
  for (int frame : {0, 1}) ImageStore::drawFrameById(g, 7, frame, 10, 10, 16, 10, 0, 0);
  EXPECT_TRUE(rec_.callsOf(fixtures::RecordingRenderer::Kind::Texture).empty());
  ImageStore::state().bigImages.reset();
  EXPECT_FALSE(ImageStore::receiveSmallImage(7, {1, 2, 3}));
  EXPECT_FALSE(ImageStore::smallImage(7));  // emptied: asked for again at its next draw
  ASSERT_TRUE(ImageStore::receiveSmallImage(7, pngOf(64, 40)));
  const auto stored = RecordStore::loadData("2Small7");
  EXPECT_TRUE(stored);
  // Bytes that do not decode leave the good copy stored; an id outside the cache stores nothing.
  EXPECT_FALSE(ImageStore::receiveSmallImage(7, {1, 2, 3}));
  // Only bytes that decode may overwrite the record, otherwise one bad delivery would destroy a
  // usable copy.
  EXPECT_EQ(RecordStore::loadData("2Small7"), stored);
  // Ten slots end at id 9.
  EXPECT_FALSE(ImageStore::receiveSmallImage(10, pngOf(4, 4)));
  EXPECT_FALSE(RecordStore::loadData("2Small10"));
  // Delivered once more because a failed delivery empties the slot, and the frame below needs a
  // decoded picture.
  ASSERT_TRUE(ImageStore::receiveSmallImage(7, pngOf(64, 40)));
  rec_.clear();
  ImageStore::drawFrameById(g, 7, 2, 10, 10, 16, 10, 0, 0);
  const auto calls = rec_.callsOf(fixtures::RecordingRenderer::Kind::Texture);
  ASSERT_EQ(calls.size(), 1u);
  // Frame 2 of 16 x 10 frames stacked with a step of the width: logical (0, 32, 16, 10).
  EXPECT_EQ(calls[0].uv, engine::UvRect::fromPixels(64, 40, 0, 64, 32, 20));
}

// A restarted tab whose server skips the game data (and with it the images' announcement)
// still draws what an earlier session stored, and asks for the rest.
TEST_F(ImageStoreTest, BeforeAnyAnnouncementStoredCopiesDrawAndMissingOnesAreAskedFor) {
  ImageStore::setSmallImageChecks({}, 20);
  ASSERT_TRUE(ImageStore::receiveSmallImage(17, pngOf(12, 8)));
  startTab();
  ImageStore::createPlaceholder();
  DrawContext g(rec_);
  ImageStore::drawImageById(g, 17, 0, 0, 0, 0);  // loads the stored copy
  ImageStore::drawImageById(g, 17, 0, 0, 0, 0);
  // The first draw only loads the stored copy and the second one paints it, so two draws give one
  // call.
  EXPECT_EQ(draws(), 1u);
  EXPECT_TRUE(smallRequests_.empty());
  ImageStore::drawImageById(g, 4000, 0, 0, 0, 0);
  ImageStore::drawImageById(g, 4000, 0, 0, 0, 0);
  EXPECT_EQ(smallRequests_, (std::vector<int>{4000}));
  ASSERT_TRUE(ImageStore::receiveSmallImage(4000, pngOf(6, 6)));
  // Ids that no 16-bit id reaches hold nothing and ask nothing.
  for (int id : {-1, ImageStore::kMaxSmallImageId + 1, 1 << 30}) {
    ImageStore::drawImageById(g, id, 0, 0, 0, 0);
    EXPECT_FALSE(ImageStore::receiveSmallImage(id, pngOf(6, 6))) << id;
  }
  EXPECT_EQ(smallRequests_.size(), 1u);
  // Before an announcement the cache grows to fit the highest id used, so id 4000 needs 4001
  // slots.
  EXPECT_EQ(ImageStore::state().smallImages.size(), 4001u);
  // The announcement, when it comes, sizes the cache afresh and holds it to its size.
  ImageStore::setSmallImageChecks({}, 10);
  ImageStore::loadSmallImage(17);
  // Id 17 was loaded after the announcement of 10 and must not make the cache grow again.
  EXPECT_EQ(ImageStore::state().smallImages.size(), 10u);
}

TEST_F(ImageStoreTest, ImageTableReadsWhatTheRecordHolds) {
  ASSERT_TRUE(RecordStore::saveData(
      "QZ_image", table({{0, 1, 2, 3, 4}, {1, -5, 6, 256, 8}, {2, 9, 10, 11, 12}}, 2)));
  ImageStore::readImageTable();
  const auto& t = ImageStore::state().imageTable;
  ASSERT_TRUE(t);
  ASSERT_EQ(t->size(), 3u);
  EXPECT_EQ((*t)[0], (std::array<int, 5>{0, 1, 2, 3, 4}));
  EXPECT_EQ((*t)[1], (std::array<int, 5>{1, -5, 6, 256, 8}));
  EXPECT_EQ((*t)[2], (std::array<int, 5>{2, 9, 10, 11, 0}));  // cut inside its last field

  ASSERT_TRUE(RecordStore::saveData("QZ_image", table({})));
  ImageStore::readImageTable();
  // An empty table is still present. That differs from no table at all, which drawing treats as
  // not loaded yet.
  EXPECT_TRUE(ImageStore::state().imageTable->empty());
}

TEST_F(ImageStoreTest, SheetEntriesDrawFromTheirSheetUnlessACoordinateIsAbove255) {
  DrawContext g(rec_);
  ImageStore::setSmallImageChecks({}, 3);
  // The negative x of the first entry does not count as above 255, so it still draws from its
  // sheet.
  ASSERT_TRUE(RecordStore::saveData("QZ_image", table({{0, -4, 2, 8, 8}, {0, 0, 0, 256, 8}})));
  ImageStore::reloadImageTable();
  ImageStore::state().bigImages.emplace();
  (*ImageStore::state().bigImages)[0] = game::Image::fromBytes(pngOf(64, 64));
  ImageStore::drawImageById(g, 0, 0, 0, 0, 0);
  EXPECT_EQ(draws(), 1u);
  EXPECT_TRUE(smallRequests_.empty());
  ImageStore::drawImageById(g, 1, 0, 0, 0, 0);  // w = 256: a small image of its own
  EXPECT_EQ(smallRequests_, (std::vector<int>{1}));

  // Sheets loaded but no table yet: nothing on the game screen, the small cache elsewhere.
  ImageStore::state().imageTable.reset();
  onWorldScreen_ = true;
  ImageStore::drawImageById(g, 2, 0, 0, 0, 0);
  EXPECT_EQ(smallRequests_.size(), 1u);
  onWorldScreen_ = false;
  ImageStore::drawImageById(g, 2, 0, 0, 0, 0);
  EXPECT_EQ(smallRequests_.size(), 2u);
}

// Trimming needs all three at once: low graphics, more than 200 loaded images and a frame number
// divisible by 1000. Each later row breaks exactly one of them.
TEST_F(ImageStoreTest, TrimDropsALargeCacheOnLowGraphicsEvery1000Frames) {
  struct Case {
    int loaded;
    bool lowGraphics;
    std::int64_t frame;
    bool dropped;
  };
  const Case cases[] = {{201, true, 2000, true},
                        {200, true, 2000, false},
                        {201, false, 2000, false},
                        {201, true, 2001, false}};
  for (const Case& c : cases) {
    ImageStore::setSmallImageChecks({}, 300);
    // Nothing is stored for these ids, yet each load fills its slot, which is why the rows without
    // a drop expect a non-null image.
    for (int id = 0; id < c.loaded; ++id) ImageStore::loadSmallImage(id);
    lowGraphics_ = c.lowGraphics;
    frame_ = c.frame;
    ImageStore::trimSmallImages();
    EXPECT_EQ(ImageStore::smallImage(0) == nullptr, c.dropped) << c.loaded;
    // Trimming empties the slots but keeps their number, so ids stay valid and can be loaded
    // again.
    EXPECT_EQ(ImageStore::state().smallImages.size(), 300u);
  }
}

}  // namespace
