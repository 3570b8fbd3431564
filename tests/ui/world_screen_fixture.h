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
#include "tests/ui/game_wiring.h"
#include "tests/world/world_fixture.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/game_links.h"
#include "world/map/camera.h"
#include "world/map/tile_map.h"

namespace worldtest {

// For what the game screen shows of the world: a tab with a whole canvas, packaged resources
// and a data folder of its own, a fake clock, and the tab's requests going to a recording
// connection: the world's frame scripts run on it, drawing into a recording renderer.
class WorldScreenTest : public WorldFolders {
 protected:
  void SetUp() override {
    game::DrawContext::setZoom(1);
    game::AppObject::Config config;
    config.pixelWidth = 240;
    config.pixelHeight = 144;
    config.showStartupScreen = false;
    uitest::wireGame();
    canvas = &game::AppObject::create(std::move(config)).canvas();
    // As the tab's root links them: a missing picture is asked for through the requests.
    game::installGameLinks();
    game::Requests::instance().useConnections({&sent, &sent});
  }
  void TearDown() override { game::Requests::instance().useConnections({}); }

  // One world tick of the canvas's counter.
  void tick(int n = 1) { canvas->frameCount += n; }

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
