#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/picture_requests.h"
#include "core/image/picture_screen.h"
#include "core/platform_services.h"
#include "engine/files.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "net/data_reader.h"
#include "protocol/request_screens.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "tab/tab_link.h"
#include "tests/fixtures/ascii_tile_map.h"
#include "tests/fixtures/capturing_connection.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/fixtures/recording_renderer.h"
#include "tests/fixtures/recording_world_events.h"
#include "tests/fixtures/settable_world_view.h"
#include "tests/fixtures/temp_dir.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"
#include "world/world.h"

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

// Resource and data folders of the test's own, and the packaged files and maps it puts there.
class WorldFolders : public ::testing::Test {
 protected:
  WorldFolders() {
    engine::files::setResourceFolder(temp_.path() / "res");
    engine::files::setDataFolder(temp_.path() / "data");
    engine::resources::clearCache();
  }

  // A packaged file under the resource folder ("mymap/3").
  void addResource(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    ASSERT_TRUE(engine::files::writeAtomically(temp_.path() / "res" / path, bytes));
    engine::resources::clearCache();
  }
  // A packaged picture, at the "/x4" size the picture loader shrinks to the zoom.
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
    game::Camera& cam = game::Camera::instance();
    cam.setView(map.width() * game::TileMap::kTileSize, map.height() * game::TileMap::kTileSize);
    // A view as large as the map is wider than the camera's range, which puts it a column left
    // of the map; the pictures are drawn as the view stands past the first column.
    cam.cameraX = game::TileMap::kTileSize;
    cam.cameraY = 0;
    cam.updateTilesInView();
  }

  fixtures::TempDir temp_;
};

// The pictures read the test's display; a missing one is asked for through the requests.
class ViewPictureScreen : public game::PictureScreen {
 public:
  explicit ViewPictureScreen(const fixtures::SettableWorldView& view) : view_(view) {}
  std::int64_t clockMillis() override { return game::PlatformServices::nowMillis(); }
  std::int64_t frameCount() override { return view_.frame; }
  bool lowGraphics() override { return view_.low; }
  bool worldScreenCurrent() override { return view_.gameScreen; }

 private:
  const fixtures::SettableWorldView& view_;
};
class SentPictureRequests : public game::PictureRequests {
 public:
  void requestSmallImage(int id) override { game::Requests::instance().requestSmallImage(id); }
  void requestImageByName(const std::string& name) override {
    game::Requests::instance().requestImageByName(name);
  }
};
class NoRequestScreens : public game::RequestScreens {
 public:
  void ensureMainConnected() override {}
  void showWaitBox() override {}
};

// A tab's world with no screen: the display is a settable view and a recording of the world's
// events, the pictures come from the test's folders, the requests go to a recording connection
// and the clock is a fake one. The world's objects update and paint into a recording renderer.
class WorldTest : public WorldFolders {
 protected:
  WorldTest() {
    auto v = std::make_unique<fixtures::SettableWorldView>();
    view = v.get();
    game::TabLink<game::WorldView>::set(std::move(v));
    game::TabLink<game::PictureScreen>::set(std::make_unique<ViewPictureScreen>(*view));
    game::TabLink<game::PictureRequests>::set(std::make_unique<SentPictureRequests>());
    game::TabLink<game::RequestScreens>::set(std::make_unique<NoRequestScreens>());
    game::World::instance().setEvents(&events);
  }
  void SetUp() override {
    game::DrawContext::setZoom(1);
    game::Requests::instance().useConnections({&sent, &sent});
  }
  void TearDown() override { game::Requests::instance().useConnections({}); }

  // One world tick of the display's counter.
  void tick(int n = 1) { view->frame += n; }

  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  fixtures::FakeClock clock;
  fixtures::CapturingConnection sent;
  fixtures::RecordingRenderer renderer{{240, 144}};
  fixtures::RecordingWorldEvents events;
  // The tab owns it.
  fixtures::SettableWorldView* view = nullptr;
};

}  // namespace worldtest
