#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "net/data_reader.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tests/fixtures/ascii_tile_map.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/counting_root.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/fixtures/temp_dir.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/game_links.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"

namespace worldtest {

using Kind = fixtures::RecordingRenderer::Kind;
using Call = fixtures::RecordingRenderer::Call;

// A picture filled with one colour and a one-pixel line of another along its top.
inline std::vector<std::uint8_t> pngOf(int w, int h, engine::Rgba fill,
                                       engine::Rgba top = {0, 0, 0, 0}) {
  auto t = engine::Texture::create(w, h, fill);
  if (top.a != 0) {
    for (int x = 0; x < w; ++x) t->setPixel(x, 0, top);
  }
  return t->encodePng();
}

// The source rectangle of a recorded texture call, in texture pixels with rows from the top
// (texture coordinates count rows from the bottom).
struct Source {
  int x, y, w, h;
  friend bool operator==(const Source&, const Source&) = default;
};
inline Source sourceOf(const Call& c) {
  const float tw = static_cast<float>(c.texture->width());
  const float th = static_cast<float>(c.texture->height());
  const int h = static_cast<int>(std::lround(c.uv.vh * th));
  return {static_cast<int>(std::lround(c.uv.u * tw)),
          static_cast<int>(std::lround(th - c.uv.v * th)) - h,
          static_cast<int>(std::lround(c.uv.uw * tw)), h};
}

// A tab with a canvas, packaged resources and a data folder of its own, a fake clock, and the
// tab's requests going to a recording connection: the world's frame scripts run on it, drawing
// into a recording renderer.
class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    engine::files::setResourceFolder(temp_.path() / "res");
    engine::files::setDataFolder(temp_.path() / "data");
    engine::resources::clearCache();
  }

  void SetUp() override {
    game::DrawContext::setZoom(1);
    game::AppObject::Config config;
    config.pixelWidth = 240;
    config.pixelHeight = 144;
    config.showStartupScreen = false;
    canvas = &game::AppObject::create(std::move(config)).canvas();
    // As the tab's root links them: a missing picture is asked for through the requests.
    game::installGameLinks();
    game::Requests::instance().useConnections({&sent, &sent});
  }
  void TearDown() override { game::Requests::instance().useConnections({}); }

  // A packaged file under the resource folder ("mymap/3").
  void addResource(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(engine::files::writeAtomically(temp_.path() / "res" / path, bytes));
    engine::resources::clearCache();
  }
  // A packaged picture, at the "/x4" size the canvas's loader shrinks to the zoom.
  void addPicture(const std::string& path, int w, int h, engine::Rgba fill,
                  engine::Rgba top = {0, 0, 0, 0}) {
    addResource("x4/" + path, pngOf(w * 4, h * 4, fill, top));
  }

  // Puts the drawn map in place as the map messages do: its layout, the tile type table of one
  // tile set, the flags marked; the camera shows it from its top-left.
  void loadMap(const fixtures::AsciiTileMap& map, int mapId,
               const std::vector<fixtures::TileTypeEntry>& tileTypes, int tileSetId = 1) {
    addResource("mymap/" + std::to_string(mapId), map.layoutBytes());
    std::vector<std::vector<fixtures::TileTypeEntry>> sets(static_cast<std::size_t>(tileSetId));
    sets.back() = tileTypes;
    const auto table = fixtures::tileTypeTableBytes(sets);
    net::DataReader r{std::span<const int8_t>(table)};
    game::TileMap::readTileTypes(r);
    auto& s = game::TileMap::state();
    s.mapId = mapId;
    s.tileSetId = tileSetId;
    game::TileMap::loadLayout(mapId);
    ASSERT_TRUE(game::TileMap::applyTileTypes(tileSetId));
    game::Camera::instance().setView(map.width() * game::TileMap::kTileSize,
                                     map.height() * game::TileMap::kTileSize);
    game::Camera::instance().moveTo(0, 0);
  }

  // One world tick of the canvas's counter.
  void tick(int n = 1) { canvas->frameCount += n; }

  fixtures::TempDir temp_;
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  int exits_ = 0;
  fixtures::CountingRoot root_{tab_, exits_};
  fixtures::FakeClock clock;
  fixtures::CapturingConnection sent;
  fixtures::RecordingRenderer renderer{{240, 144}};
  game::Canvas* canvas = nullptr;
};

}  // namespace worldtest
