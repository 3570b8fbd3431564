// A first start on a full disk, or with a data folder that refuses writes, as the player sees
// it: the window says so in the game's words, and the login still goes out with the account
// typed, which the session keeps in memory since the disk does not take it. Each message is
// saved as test-frames/storage_<case>_message.png (in a window, window_storage_...).

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "core/record_store.h"
#include "engine/files.h"
#include "net/data_reader.h"
#include "tests/app/client_flow_fixture.h"
#include "tests/fixtures/failing_writes.h"
#include "tests/fixtures/fake_game_server.h"
#include "ui/canvas.h"
#include "ui/widgets/message_dialog.h"

namespace {

using game::Canvas;

struct Trouble {
  const char* name;
  int error;
};

class StorageTroubleFlowTest : public flow::ClientFlowTest,
                               public ::testing::WithParamInterface<Trouble> {
 protected:
  // The text the player should read; the dialog wraps it into lines.
  std::string expectedText() {
    if (GetParam().error == ENOSPC) return Canvas::kStorageFullText;
    return std::string(Canvas::kStorageUnwritableText) +
           inTab([] { return game::RecordStore::storeDirectory().string(); }) +
           Canvas::kStorageUnwritableEnd;
  }
  static std::string withoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  }
};

TEST_P(StorageTroubleFlowTest, ThePlayerIsToldAndTheLoginStillGoesOut) {
  fixtures::FakeGameServer server;
  fixtures::FailingWrites failing(data.path(), GetParam().error);

  // The first start's first saves fail; the message shows over the first screen.
  ASSERT_TRUE(runUntil([] {
    const Canvas& c = Canvas::instance();
    return c.currentScreen && c.currentDialog == c.messageDialog.get();
  })) << "no message showed";
  const std::string text = inTab([] {
    std::string text;
    for (const std::string& line : Canvas::instance().messageDialog->lines) text += line;
    return text;
  });
  EXPECT_EQ(withoutSpaces(text), withoutSpaces(expectedText()));
  save(std::string("storage_") + GetParam().name + "_message.png");
  const game::UiCommand ok = *inTab([] { return Canvas::instance().messageDialog->centerCommand; });
  EXPECT_EQ(ok.caption, "OK");
  tap(ok);
  ASSERT_TRUE(runUntil([] { return Canvas::instance().currentDialog == nullptr; }));

  // Playing goes on: the account typed at OK is the one that logs in.
  ASSERT_NO_FATAL_FAILURE(chooseServer(server));
  ASSERT_TRUE(runUntil([] {
    return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) &&
           game::ServerListState::instance().connectionState == 2 &&
           !Canvas::instance().currentDialog;
  })) << "the server list never connected";
  ASSERT_NO_FATAL_FAILURE(logIn("tai.khoan", "MatKhau1"));
  const std::size_t before = server.received().size();
  tap(*listCommand("Chơi TK: tai.khoan"));
  const auto request = awaitLogin(server, before);
  ASSERT_TRUE(request) << "no login request reached the server";
  net::DataReader r(std::span<const uint8_t>(request->payload));
  r.readByte();
  EXPECT_EQ(r.readUTF(), "tai.khoan");
  EXPECT_EQ(r.readUTF(), "MatKhau1");

  // Nothing reached the disk, neither the account nor a key file.
  inTab([] {
    EXPECT_TRUE(engine::files::list(game::RecordStore::storeDirectory()).empty());
    EXPECT_FALSE(engine::files::exists(engine::files::keyFile()));
  });
}

INSTANTIATE_TEST_SUITE_P(Storage, StorageTroubleFlowTest,
                         ::testing::Values(Trouble{"full", ENOSPC}, Trouble{"read_only", EROFS}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
