// The table of resource paths against assets/ and against the sources, and the bundled
// pictures against what the generator draws.
#include "tools/pictures/catalog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/texture.h"
#include "tests/pictures/source_literals.h"

namespace {

namespace fs = std::filesystem;
using pictures::Origin;
using picturestest::sourceDir;
using picturestest::sourceLiterals;

// The match is by substring, so a literal that is just a fragment of a path counts as named, and
// an empty literal would match the first entry.
bool tableNames(const std::string& literal) {
  for (const auto& r : pictures::resources())
    if (r.path.find(literal) != std::string_view::npos) return true;
  return false;
}

TEST(CatalogTest, TheSourcesLoadNoPathTheTableLacksAndTheTableNoPathTheyDropped) {
  const auto found = sourceLiterals();
  // Without this stop an empty scan would let the first loop pass with nothing checked, and the
  // second would then report each table entry as unused.
  ASSERT_FALSE(found.empty());
  for (const auto& [literal, file] : found)
    EXPECT_TRUE(tableNames(literal))
        << file << " names \"" << literal
        << "\", which no entry of tools/pictures/catalog.cpp holds: add it there (drawn "
           "pictures with their painter, then run make-pictures write assets)";
  // The reverse direction: an entry counts as used once one literal from the sources occurs inside
  // its path.
  for (const auto& r : pictures::resources()) {
    bool named = false;
    for (const auto& [literal, file] : found)
      named = named || r.path.find(literal) != std::string_view::npos;
    EXPECT_TRUE(named) << "no source names " << r.path << " any more";
  }
}

TEST(CatalogTest, EveryDrawnPictureIsInTheAssetsAsTheGeneratorDrawsIt) {
  int drawn = 0;
  for (const auto& r : pictures::resources()) {
    if (r.origin != Origin::Drawn) continue;
    ++drawn;
    // The ASSERT checks leave the whole test at the first failure, so entries after it go
    // unchecked; the EXPECT checks carry on.
    ASSERT_TRUE(r.draw) << r.path;
    const fs::path file = sourceDir() / "assets" / pictures::storedFile(r);
    const auto stored = engine::files::readWhole(file);
    ASSERT_TRUE(stored) << file << " is missing: run make-pictures write assets";
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the contents of both pictures,
    // as EXPECT_EQ would try to do.
    EXPECT_TRUE(*stored == pictures::encode(r))
        << file << " is not what the generator draws: run make-pictures write assets";
    const auto texture = engine::Texture::decode(*stored);
    ASSERT_NE(texture, nullptr) << file;
    // The table's width and height are multiplied by the stored scale: an entry 10 wide with scale
    // 4 must decode to 40 pixels.
    const int scale = pictures::storedScale(r);
    EXPECT_EQ(texture->width(), r.width * scale) << file;
    EXPECT_EQ(texture->height(), r.height * scale) << file;
  }
  // Guards against a pass in which the loop skipped all entries.
  EXPECT_GT(drawn, 0);
}

TEST(CatalogTest, TheAssetsHoldOnlyWhatTheTableBundles) {
  // Holds the files still expected. Each one found on disk is erased, so whatever remains after
  // the walk is missing.
  std::set<fs::path> bundled;
  for (const auto& r : pictures::resources())
    if (r.origin == Origin::Drawn || r.origin == Origin::Written)
      bundled.insert(pictures::storedFile(r));
  const fs::path assets = sourceDir() / "assets";
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file()) continue;
    // Made relative to assets so that it compares equal to the paths from storedFile.
    const fs::path file = fs::relative(entry.path(), assets);
    EXPECT_TRUE(bundled.erase(file) == 1) << "assets/" << file.string() << " is in no entry";
  }
  for (const auto& missing : bundled)
    ADD_FAILURE() << "assets/" << missing.string() << " is missing";
}

// Pieces that the code repeats side by side must join without a seam: every column of a
// middle piece the same, and the end pieces meeting it with that column.
TEST(CatalogTest, RepeatedPiecesJoinWithoutSeams) {
  // An unknown path throws, which GoogleTest reports as a failure of this test.
  const auto picture = [](std::string_view path) {
    for (const auto& r : pictures::resources())
      if (r.path == path) return r.draw();
    throw std::logic_error("no entry " + std::string(path));
  };
  // Reads the pixels of column x from y0 up to but not including y1.
  const auto column = [](const pictures::Painter& p, int x, int y0, int y1) {
    std::vector<engine::Rgba> out;
    for (int y = y0; y < y1; ++y) out.push_back(p.at(x, y));
    return out;
  };
  const struct {
    const char* left;
    const char* middle;
    const char* right;
    int top, bottom;  // stored rows of the piece, for strips of several tiles
  } rows[] = {
      {"/mainImage/btn0left.png", "/mainImage/btn0mid.png", "/mainImage/btn0right.png", 0, 96},
      {"/mainImage/btn1left.png", "/mainImage/btn1mid.png", "/mainImage/btn1right.png", 0, 96},
      {"/mainImage/myTexture2dlineColor20.png", "/mainImage/myTexture2dlineColor21.png",
       "/mainImage/myTexture2dlineColor22.png", 0, 24},
      {"/mainImage/myTexture2dlineColor00.png", "/mainImage/myTexture2dlineColor01.png",
       "/mainImage/myTexture2dlineColor02.png", 0, 24},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.middle);
    const auto middle = picture(row.middle);
    // Column 0 of the middle piece is the yardstick: if its other columns and both neighbours'
    // touching edges equal it, any number of repeats joins cleanly.
    const auto reference = column(middle, 0, row.top, row.bottom);
    for (int x = 1; x < middle.width(); ++x)
      EXPECT_EQ(column(middle, x, row.top, row.bottom), reference) << "column " << x;
    const auto left = picture(row.left);
    EXPECT_EQ(column(left, left.width() - 1, row.top, row.bottom), reference);
    EXPECT_EQ(column(picture(row.right), 0, row.top, row.bottom), reference);
  }
  // The text field's middle tiles, resting and focused, with and without the hint, between
  // their end tiles.
  const auto tiles = picture("/mainImage/myTexture2dtf.png");
  // The picture stacks 12 tiles in four groups of three: left end, middle, right end. With a
  // height of 288, tileH is 24, and for first = 3 the left end covers rows 72 to 95, the middle 96
  // to 119 and the right end 120 to 143.
  const int tileH = tiles.height() / 12;
  for (const int first : {0, 3, 6, 9}) {
    const int mid = (first + 1) * tileH;
    const auto reference = column(tiles, 0, mid, mid + tileH);
    for (int x = 1; x < tiles.width(); ++x)
      EXPECT_EQ(column(tiles, x, mid, mid + tileH), reference) << "field column " << x;
    // The left end meets the middle with its last column, the right end with its column 0.
    EXPECT_EQ(column(tiles, tiles.width() - 1, first * tileH, (first + 1) * tileH), reference);
    EXPECT_EQ(column(tiles, 0, (first + 2) * tileH, (first + 3) * tileH), reference);
  }
}

}  // namespace
