// The screens after the game-data messages: the login screen asks for the character list once
// every kind of data is in place (the ready message went out with the data); a rename the
// server requires opens its dialog.
#include <gtest/gtest.h>

#include "incoming/game_data_handlers.h"
#include "tests/incoming/game_data_blocks.h"
#include "net/data_writer.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/canvas.h"
#include "ui/screens/login_screen.h"
#include "ui/widgets/input_dialog.h"
#include "world/game_data.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using LoginAfterGameDataTest = worldtest::WorldScreenTest;

TEST_F(LoginAfterGameDataTest, TheLoginScreenAsksForTheCharacterListOnceTheDataIsIn) {
  game::LoginScreen screen;
  // A first start: every kind downloaded in answer to the announced versions.
  auto version = versionMessage(1, 2, 3, 4);
  game::incoming::messageNotMap(game::World::instance(), version);
  auto general = generalDataMessage(1);
  game::incoming::generalData(game::World::instance(), general);
  auto map = gameData(6, mapBlock(2));
  game::incoming::messageNotMap(game::World::instance(), map);
  auto skills = gameData(7, skillBlock(3));
  game::incoming::messageNotMap(game::World::instance(), skills);
  for (int kind : kItemKinds) {
    auto part = gameData(8, itemPart(4, kind));
    game::incoming::messageNotMap(game::World::instance(), part);
  }
  sent.take();
  ASSERT_TRUE(game::GameData::state().awaiting.data);
  screen.update();
  const auto requests = sent.take();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].command, -38);
  screen.update();
  EXPECT_TRUE(sent.take().empty());
}

TEST_F(LoginAfterGameDataTest, ARequiredRenameOpensItsDialogOverAFrozenScreen) {
  game::InputDialog& dialog = game::InputDialog::install(*canvas);
  canvas->freezeScreen = true;
  net::DataWriter w;
  w.writeByte(18);
  w.writeInt(4711);
  net::Message rename(-28, w.toArray());
  game::incoming::messageNotMap(game::World::instance(), rename);
  EXPECT_FALSE(canvas->freezeScreen);
  EXPECT_EQ(canvas->currentDialog, &dialog);
  ASSERT_TRUE(dialog.rightCommand);
  EXPECT_EQ(dialog.rightCommand->actionId, game::Canvas::kRenameCharacter);
  EXPECT_EQ(game::paramInt(dialog.rightCommand->param), 4711);
}

}  // namespace
}  // namespace incomingtest
