// Every picture of the packaged "/mainImage/" folder that the sources load is drawn and
// bundled: a path named in the code, or the start of one it builds, has its entries in the
// table, each drawn by the generator and kept under assets/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/pictures/source_literals.h"
#include "tools/pictures/catalog.h"

namespace {

using pictures::Origin;

constexpr std::string_view kFolder = "/mainImage/";

TEST(ShippedTest, EveryMainImagePictureTheSourcesLoadIsDrawnAndBundled) {
  const auto assets = picturestest::sourceDir() / "assets";
  int named = 0;
  for (const auto& [literal, file] : picturestest::sourceLiterals()) {
    if (!literal.starts_with(kFolder) || literal.size() == kFolder.size()) continue;
    ++named;
    int entries = 0;
    for (const auto& r : pictures::resources()) {
      if (!r.path.starts_with(literal)) continue;
      ++entries;
      EXPECT_EQ(r.origin, Origin::Drawn) << file << " loads " << r.path << ", which is not drawn";
      if (r.origin == Origin::Drawn) {
        EXPECT_TRUE(std::filesystem::is_regular_file(assets / pictures::storedFile(r)))
            << r.path << " is not under assets/: run make-pictures write assets";
      }
    }
    EXPECT_GT(entries, 0) << file << " loads \"" << literal << "\", which the table lacks";
  }
  EXPECT_GT(named, 40);
  // Nor does the table keep a picture of the folder undrawn that some later code may load.
  for (const auto& r : pictures::resources()) {
    if (r.path.starts_with(kFolder)) {
      EXPECT_EQ(r.origin, Origin::Drawn) << r.path;
    }
  }
}

}  // namespace
