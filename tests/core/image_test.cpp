/*
 * Exercises how pictures are made from resource files, encoded bytes, raw pixels, regions of other
 * pictures and plain sizes, and how their logical size depends on the zoom. The fixture points the
 * engine at a temporary resource folder, makes a tab current and resets the zoom, so a test starts
 * from the same state. Small PNGs encoded on the spot stand in for real art. The last two tests
 * run worker threads that ask for pictures through a single hand-over slot, which the test's own
 * thread must keep serving until they are answered.
 */
#include "core/image/image.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include "tab/tab.h"
#include "core/draw_context.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "tests/fixtures/eventually.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using game::DrawContext;
using game::Image;

// Fills the texture with one colour and repaints only row 0, so a decoder that flips the rows is
// caught by the colour it returns. With the defaults the top row is red and the rest blue.
std::vector<std::uint8_t> pngOf(int w, int h, engine::Rgba top = {255, 0, 0, 255},
                                engine::Rgba rest = {0, 0, 255, 255}) {
  auto t = engine::Texture::create(w, h, rest);
  for (int x = 0; x < w; ++x) t->setPixel(x, 0, top);
  return t->encodePng();
}

class ImageTest : public ::testing::Test {
 protected:
  // The members below are built before this body runs, so the folder exists and the tab is already
  // current when the zoom is set. The cache is cleared because it could still hold pictures from
  // an earlier test's folder.
  ImageTest() {
    engine::files::setResourceFolder(temp_.path());
    engine::resources::clearCache();
    DrawContext::setZoom(1);
  }
  // Clears the cache after writing, so an earlier lookup cannot hide the new file. A failed write
  // ends only this helper, since ASSERT returns from the function it stands in; the test itself
  // goes on.
  void addResource(const std::string& path, int w, int h) {
    ASSERT_TRUE(engine::files::writeAtomically(temp_.path() / path, pngOf(w, h)));
    engine::resources::clearCache();
  }

  fixtures::TempDir temp_;
  game::Tab tab_{1};
  // Declared after tab_ so that it is destroyed first, while the tab it refers to still exists.
  game::TabScope scope_{tab_};
};

TEST_F(ImageTest, ScaledResourcesShrinkFromFourTimesToTheZoom) {
  addResource("mainImage/a.png", 100, 60);
  addResource("mainImage/b.png", 101, 61);
  addResource("tx1/c.png", 100, 60);
  struct Case {
    int zoom;
    const char* path;
    int w, h, logicalW;
  };
  // Under mainImage the files count as four times the logical size, so width is file width * zoom
  // / 4, rounded down: 101 at zoom 3 gives 75, and 61 gives 45. Logical width is that result
  // divided by the zoom. The tx1 file is not shrunk, so 100 pixels at zoom 2 are 50 logical ones.
  // One path has no extension and must still be found.
  const Case cases[] = {
      {1, "/mainImage/a.png", 25, 15, 25},  {2, "/mainImage/a.png", 50, 30, 25},
      {3, "/mainImage/a", 75, 45, 25},      {3, "/mainImage/b.png", 75, 45, 25},
      {4, "/mainImage/a.png", 100, 60, 25}, {2, "/tx1/c.png", 100, 60, 50},
      {2, "/MAINIMAGE/A.png", 50, 30, 25},  // the case-insensitive fallback
  };
  for (const Case& c : cases) {
    DrawContext::setZoom(c.zoom);
    const auto image = Image::fromResourceScaled(c.path);
    ASSERT_TRUE(image) << c.path;
    EXPECT_EQ(image->width(), c.w) << c.zoom << " " << c.path;
    EXPECT_EQ(image->height(), c.h) << c.zoom << " " << c.path;
    EXPECT_EQ(image->logicalWidth(), c.logicalW) << c.zoom << " " << c.path;
    EXPECT_EQ(image->texture()->filter(), engine::Filter::Point);
  }
  DrawContext::setZoom(2);
  // The unscaled loader keeps the file's 101 pixels, where the scaled one would have cut them to
  // 50 at this zoom.
  EXPECT_EQ(Image::fromResource("/mainImage/b.png")->logicalWidth(), 50);  // 101 / 2
  try {
    Image::fromResource("/mainImage/missing.png");
    // Reached only when the call above did not throw; without it a silent success would pass the
    // test.
    ADD_FAILURE() << "a missing resource must fail";
  } catch (const game::ImageError& e) {
    EXPECT_EQ(std::string(e.what()),
              "NULL POINTER EXCEPTION AT Image __createImage /mainImage/missing.png");
  }
}

TEST_F(ImageTest, BytesDecodeOnlyWhenTheyAreAPicture) {
  const auto png = pngOf(3, 2);
  // One stray byte goes in front of the PNG, so decoding works only if the offset of 1 is
  // respected.
  std::vector<std::uint8_t> framed{7};
  framed.insert(framed.end(), png.begin(), png.end());
  EXPECT_TRUE(Image::fromSignedBytes(std::span<const std::uint8_t>(framed), 1,
                                     static_cast<std::int64_t>(png.size())));
  const std::vector<std::uint8_t> fourteen(14, 0);
  // The range 5 + 10 ends at 15, one past the 14 bytes available. The next line starts before the
  // data.
  EXPECT_FALSE(Image::fromSignedBytes(std::span<const std::uint8_t>(fourteen), 5, 10));
  EXPECT_FALSE(Image::fromSignedBytes(std::span<const std::uint8_t>(fourteen), -1, 2));
  // A range whose end does not fit 64 bits is outside too, not wrapped round into it.
  constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
  EXPECT_FALSE(Image::fromSignedBytes(std::span<const std::uint8_t>(framed), 1, kHuge));
  EXPECT_FALSE(Image::fromSignedBytes(std::span<const std::uint8_t>(framed), kHuge, 2));
  EXPECT_FALSE(Image::fromBytes({}));
  // Damaged bytes are a failure, never an empty image passed off as loaded.
  std::vector<std::uint8_t> damaged(png.begin(), png.begin() + 30);
  // A PNG's signature and header chunk take 33 bytes, so a cut at 30 ends inside the header chunk,
  // before any pixel data.
  EXPECT_FALSE(Image::fromBytes(damaged));
}

TEST_F(ImageTest, PixelsAddressRowsFromTheBottom) {
  // fromPixels: element i goes to column i % w of texture row i / w counted from the bottom.
  const std::int32_t pixels[] = {0x00FF8000, 0x000000FF, static_cast<std::int32_t>(0xFF00FF00),
                                 0x00FFFFFF};
  const auto image = Image::fromPixels(pixels, 2, 2);
  ASSERT_TRUE(image);
  const auto& t = *image->texture();
  // Element 0 lands in the bottom row, which is y = 1 in a texture of height 2. A full channel of
  // 255 comes back as 254 here, while 0 and 128 are unchanged, so the expected values are not
  // simply the input bytes.
  EXPECT_EQ(t.pixel(0, 1), (engine::Rgba{254, 128, 0, 255}));  // bottom-left, rows from the top
  EXPECT_EQ(t.pixel(1, 0), (engine::Rgba{254, 254, 254, 255}));
  EXPECT_EQ(t.pixel(0, 0).a, 255);  // the top byte never makes it transparent

  // readPixels with top-down coordinates: the top-left of a picture whose top row is red.
  const auto picture = Image::fromBytes(pngOf(4, 3));
  // Decoded bytes keep the full 255, unlike the pixels above. The result also has a clear top
  // byte, although the pixel is opaque.
  EXPECT_EQ(picture->pixelRgb(0, 0), 0xFF0000);
  EXPECT_EQ(picture->pixelRgb(2, 2), 0x0000FF);

  EXPECT_EQ(Image::fromPixels(std::vector<std::int32_t>{0}, 1, 1)->pixelRgb(0, 0), 0);
}

TEST_F(ImageTest, RegionCopiesMirrorColumns) {
  std::vector<std::int32_t> px(16 * 4);
  for (int i = 0; i < 16 * 4; ++i)
    px[static_cast<std::size_t>(i)] = (i % 16) * 10;  // column in blue
  const auto source = Image::fromPixels(px, 16, 4);
  // The region covers columns 10 to 12. Mirrored, column j shows source column 12 - j, so the
  // blues run 120, 110, 100; the plain copy runs 100, 110, 120. The comparisons below allow a
  // difference of 1 because a channel can shift slightly on its way through a texture.
  const auto mirrored = Image::fromRegion(*source, 10, 1, 3, 2, DrawContext::TRANS_MIRROR);
  const auto plain = Image::fromRegion(*source, 10, 1, 3, 2, 0);
  ASSERT_TRUE(mirrored && plain);
  EXPECT_EQ(mirrored->width(), 3);
  // A region no texture could hold is refused, not read into memory first.
  EXPECT_FALSE(Image::fromRegion(*source, 0, 0, 1 << 20, 1 << 20, 0));
  // Here only the width is too large, and the mirrored path must refuse it as well.
  EXPECT_FALSE(Image::fromRegion(*source, 0, 0, 1 << 20, 1, DrawContext::TRANS_MIRROR));
  for (int j = 0; j < 3; ++j) {
    const int blue = [](std::int32_t v) { return v & 0xFF; }(mirrored->pixelRgb(j, 0));
    EXPECT_NEAR(blue, (12 - j) * 10, 1) << j;
    EXPECT_NEAR(plain->pixelRgb(j, 1) & 0xFF, (10 + j) * 10, 1) << j;
  }
}

TEST_F(ImageTest, LogicalSizeFollowsTheTabsZoom) {
  // The image keeps its pixel size and works out the logical size on request, so changing the zoom
  // later changes the answer. At zoom 3, 50 / 3 gives 16, and at zoom 2, 75 / 2 gives 37.
  const auto image = Image::createOfSize(75, 50);
  DrawContext::setZoom(3);
  EXPECT_EQ(image->logicalWidth(), 25);
  EXPECT_EQ(image->logicalHeight(), 16);
  DrawContext::setZoom(2);
  EXPECT_EQ(image->logicalWidth(), 37);
  const auto blank = Image::createBlank();
  EXPECT_EQ(blank->width(), 0);
  // A blank picture reports no width, yet still has a texture one pixel wide behind it.
  EXPECT_EQ(blank->texture()->width(), 1);
}

TEST_F(ImageTest, HandOverSlotMakesPicturesOnTheMainThread) {
  const auto png = pngOf(6, 4);
  std::atomic<bool> done{false};
  game::ImagePtr fromBytes, ofSize, missing;
  std::thread::id madeOn;
  auto worker = tab_.startThread("image-requester", [&] {
    fromBytes = Image::requestFromBytes(png);
    ofSize = Image::requestOfSize(5, 7);
    missing = Image::requestFromResource("/nowhere.png");
    done = true;
  });
  // The worker's requests return only once this thread has served them, so joining before this
  // loop would leave them unanswered. The flag is atomic because both threads use it; the pictures
  // are read only after the join.
  while (!done) {
    Image::servePendingRequest();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker->join();
  ASSERT_TRUE(fromBytes);
  EXPECT_EQ(fromBytes->width(), 6);
  ASSERT_TRUE(ofSize);
  EXPECT_EQ(ofSize->height(), 7);
  EXPECT_FALSE(missing);  // a failed creation answers at once with nothing
}

TEST_F(ImageTest, HandOverSlotRefusesASecondRequestWhileOneWaits) {
  game::ImagePtr first, second;
  auto a = tab_.startThread("first", [&] { first = Image::requestOfSize(3, 3); });
  // The second request may start only once the first occupies the slot. Otherwise the two would
  // race and either could be the one refused.
  ASSERT_TRUE(fixtures::eventually([] { return Image::hasPendingRequest(); }));
  auto b = tab_.startThread("second", [&] { second = Image::requestOfSize(4, 4); });
  // This join works without serving the slot, which shows that the refused caller does not wait.
  b->join();
  EXPECT_FALSE(second);  // refused at once, not queued
  while (!a->finished()) {
    Image::servePendingRequest();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  a->join();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 3);
}

}  // namespace
