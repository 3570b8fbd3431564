// A returning player: the whole client enters the world session's map from a fresh install,
// quits, and starts again on the same data folder. The second start skips the game data
// download, so the server announces no small images; the player, the NPC and a drop on the
// ground must still be drawn, from the pictures the first start stored, without asking the
// server for them again. The second start's character choice and arrival are saved as
// test-frames/world_restart_choice.png and world_restart.png (in a window, with "window_"
// before the name).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/image/image_store.h"
#include "core/record_store.h"
#include "net/data_reader.h"
#include "protocol/commands.h"
#include "tests/app/world_entry_fixture.h"
#include "tests/fixtures/headless_frame.h"
#include "tests/incoming/world_session.h"
#include "ui/canvas.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/server_list_state.h"
#include "world/char.h"

namespace {

using game::Canvas;
using incomingtest::asFrame;

class WorldRestartTest : public flow::WorldEntryTest {
 protected:
  // The answer to the choice of the character: the meadow with the scenario's drop lying
  // next to the player.
  static std::vector<fixtures::FakeGameServer::Frame> arrivalWithADrop() {
    incomingtest::WorldCharacter hero;
    hero.skillId = incomingtest::kWorldSkillId;
    incomingtest::WorldMap map = incomingtest::meadowMap();
    map.groundItems = {
        {incomingtest::kWorldDropId, 0, incomingtest::kWorldDropX, map.playerY, -1, 0}};
    return {asFrame(incomingtest::playerLoadAll(hero)),
            asFrame(incomingtest::playerPoints(500, 300)), asFrame(incomingtest::tileTypes()),
            asFrame(incomingtest::mapInfo(map))};
  }

  // The small-image ids the server was asked for in the messages from `from` on.
  std::vector<int> smallImagesAskedFrom(std::size_t from) const {
    std::vector<int> ids;
    const auto all = server.received();
    for (std::size_t i = from; i < all.size(); ++i) {
      if (all[i].command != static_cast<int8_t>(game::Request::SMALL_IMAGE)) continue;
      net::DataReader r{std::span<const uint8_t>(all[i].payload)};
      ids.push_back(r.readInt());
    }
    return ids;
  }
};

TEST_F(WorldRestartTest, TheSecondStartDrawsThePlayerTheNpcAndTheDropFromStoredPictures) {
  // Both starts choose the character; each is answered with the map and its drop.
  server.scriptOnce(static_cast<int8_t>(game::Request::CHARACTER_SELECT), 0, arrivalWithADrop());
  server.scriptOnce(static_cast<int8_t>(game::Request::CHARACTER_SELECT), 0, arrivalWithADrop());
  ASSERT_NO_FATAL_FAILURE(enterTheWorld());
  ASSERT_TRUE(runUntil([] {
    return game::RecordStore::loadData(
               game::ImageStore::smallRecordName(incomingtest::kWorldItemIcon))
        .has_value();
  })) << "the drop's picture never came";

  restart();
  const std::size_t firstStart = server.received().size();
  runFrames(1);
  inTab([&] {
    game::ServerListState& list = game::ServerListState::instance();
    list.listText = "Thử:" + server.host() + ":" + std::to_string(server.port()) + ":0,0,0";
    list.builtInList = list.listText;
  });
  // The account is remembered: its play button shows at once.
  ASSERT_TRUE(runUntil([this] { return listCommand("Chơi TK: co.may") != nullptr; }))
      << "the returning player's play button never showed";
  tap(*listCommand("Chơi TK: co.may"));
  ASSERT_TRUE(runUntil(
      [] {
        return dynamic_cast<game::CharSelectScreen*>(Canvas::instance().currentScreen) &&
               !game::CharSelectScreen::state().characters.empty();
      },
      3000))
      << "the character choice never showed";
  const auto parts = incomingtest::worldParts();
  engine::HeadlessRenderer* frame = eng().headlessRenderer();
  const auto shows = [frame](engine::Rgba colour) {
    const std::vector<engine::Rgba> pixels = frame->pixels();
    return std::any_of(pixels.begin(), pixels.end(),
                       [&](engine::Rgba p) { return fixtures::near(p, colour, 8); });
  };
  // The character stands on its plate in the stored shirt.
  if (frame) {
    EXPECT_TRUE(runUntil([&] { return shows(parts[1].colour); }))
        << "the character choice shows no figure";
  }
  save("world_restart_choice.png");
  auto* choice = shown<game::CharSelectScreen>();
  ASSERT_GE(choice->commands.size(), 2u);
  tap(*choice->commands[1]);
  ASSERT_TRUE(runUntil(flow::inTheMap, 3000)) << "the player never arrived in the map";

  // Frames until the pictures are read (a stored one as it is first drawn) and show.
  const auto read = [&parts] {
    std::vector<int> ids{incomingtest::kWorldItemIcon};
    for (const incomingtest::WorldPart& part : parts) ids.push_back(part.imageId);
    return std::all_of(ids.begin(), ids.end(), [](int id) {
      const auto small = game::ImageStore::smallImage(id);
      return small && small->image && small->image->width() > 1;
    });
  };
  const auto drawn = [&] {
    return shows(parts[1].colour) && shows(parts[4].colour) &&
           shows(incomingtest::kWorldItemColour);
  };
  EXPECT_TRUE(runUntil([&] { return read() && (!frame || drawn()); }))
      << "pictures read " << inTab(read) << "; in the frame: player "
      << (frame && shows(parts[1].colour)) << ", NPC " << (frame && shows(parts[4].colour))
      << ", drop " << (frame && shows(incomingtest::kWorldItemColour));
  save("world_restart.png");

  // The restart skipped the download, and every picture it drew was one the first start had
  // stored: none is asked for again.
  const auto all = server.received();
  EXPECT_TRUE(std::none_of(all.begin() + static_cast<std::ptrdiff_t>(firstStart), all.end(),
                           [](const fixtures::FakeGameServer::Received& r) {
                             return r.command == static_cast<int8_t>(game::Request::UPDATE_DATA);
                           }));
  const std::vector<int> asked = smallImagesAskedFrom(firstStart);
  for (const incomingtest::WorldPart& part : parts)
    EXPECT_EQ(std::count(asked.begin(), asked.end(), part.imageId), 0) << part.imageId;
  EXPECT_EQ(std::count(asked.begin(), asked.end(), incomingtest::kWorldItemIcon), 0);
}

}  // namespace
