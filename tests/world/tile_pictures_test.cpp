// The bundled resources hold every tile the tile map loads, for each client type and zoom a
// desktop window takes, at the size it is drawn: a map from any server has its ground.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/platform_services.h"
#include "tests/world/world_fixture.h"

namespace worldtest {
namespace {

using game::TileMap;

// The sets the bundle draws (tools/pictures/tiles.h).
constexpr int kBundledTileSets = 30;

// Unlike tests that register made-up pictures, this fixture points the loader at the real assets
// folder, so a failure here means a picture is absent or has the wrong size.
class TilePicturesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // When the variable is unset or empty the path becomes "./assets", so the test then depends on
    // the working directory.
    const char* dir = std::getenv("CLIENT_SOURCE_DIR");
    engine::files::setResourceFolder(std::filesystem::path(dir && *dir ? dir : ".") / "assets");
    // Cleared after the folder changes, so that nothing cached earlier answers for the new folder.
    engine::resources::clearCache();
  }
  // Client type and zoom are set through static calls and outlive the test object; left at 3 and 2
  // they would change what later tests load.
  void TearDown() override {
    game::PlatformServices::setClientType(game::PlatformServices::kDefaultClientType);
    game::DrawContext::setZoom(1);
    WorldTest::TearDown();
  }
};

TEST_F(TilePicturesTest, EveryTileOfEveryBundledSetLoadsAtItsDrawnSize) {
  for (const int clientType : {game::PlatformServices::kDefaultClientType, 3}) {
    for (const int zoom : {1, 2}) {
      SCOPED_TRACE("client type " + std::to_string(clientType) + ", zoom " + std::to_string(zoom));
      game::PlatformServices::setClientType(clientType);
      game::DrawContext::setZoom(zoom);
      for (int set = 1; set <= kBundledTileSets; ++set) {
        auto& s = TileMap::state();
        s.tileSetId = set;
        TileMap::loadTileImages();
        // True when both comparisons agree: client type 3 at zoom 1, or the default type at zoom
        // 2. The other two pairings expect separate tile pictures.
        const bool oneStrip = (clientType == 3) == (zoom == 1);
        if (oneStrip) {
          ASSERT_EQ(s.tileImages.size(), 1u) << "set " << set;
          ASSERT_TRUE(s.tileImages[0]) << "set " << set << ": no strip";
          EXPECT_EQ(s.tileImages[0]->logicalWidth(), TileMap::kTileSize) << "set " << set;
          // Logical sizes don't grow with the zoom, so one expectation serves both zooms.
          EXPECT_EQ(s.tileImages[0]->logicalHeight(), TileMap::kTileSize * TileMap::kTileImageCount)
              << "set " << set;
          continue;
        }
        ASSERT_EQ(s.tileImages.size(), static_cast<std::size_t>(TileMap::kTileImageCount));
        for (int n = 1; n <= TileMap::kTileImageCount; ++n) {
          // Tiles are numbered from 1 but stored from 0, so tile 1 is at index 0.
          const auto& image = s.tileImages[static_cast<std::size_t>(n - 1)];
          ASSERT_TRUE(image) << "set " << set << " tile " << n << " is not bundled";
          EXPECT_EQ(image->logicalWidth(), TileMap::kTileSize) << "set " << set << " tile " << n;
          EXPECT_EQ(image->logicalHeight(), TileMap::kTileSize) << "set " << set << " tile " << n;
        }
      }
    }
  }
}

}  // namespace
}  // namespace worldtest
