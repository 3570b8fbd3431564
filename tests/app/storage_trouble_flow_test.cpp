// A first start on a full disk, or with a data folder that refuses writes, as the player sees
// it: the window says so in the game's words, and the login still goes out with the account
// typed, which the session keeps in memory since the disk does not take it. Then the stored
// login across starts: a disk that takes no key file, a damaged password record, a key file
// others can read. Each message is saved as test-frames/storage_<case>_message.png (in a
// window, window_storage_...).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "core/record_store.h"
#include "engine/files.h"
#include "engine/key_store.h"
#include "net/data_reader.h"
#include "tests/app/client_flow_fixture.h"
#include "tests/fixtures/failing_writes.h"
#include "tests/fixtures/fake_game_server.h"
#include "ui/canvas.h"
#include "ui/screens/login_screen.h"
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
  ASSERT_NO_FATAL_FAILURE(expectLogin(server, before, "tai.khoan", "MatKhau1"));

  // Nothing reached the disk, neither the account nor a key file.
  inTab([] {
    EXPECT_TRUE(engine::files::list(game::RecordStore::storeDirectory()).empty());
    EXPECT_FALSE(engine::files::exists(engine::files::keyFile()));
  });
}

INSTANTIATE_TEST_SUITE_P(Storage, StorageTroubleFlowTest,
                         ::testing::Values(Trouble{"full", ENOSPC}, Trouble{"read_only", EROFS}),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored login across starts: the account and its password are remembered together or not
// at all, and one that cannot be opened is dropped with a word.
class StoredLoginFlowTest : public flow::ClientFlowTest {
 protected:
  // The message over the screen, its lines joined without the spaces the wrapping moves.
  std::string message() {
    return inTab([] {
      std::string text;
      const Canvas& c = Canvas::instance();
      if (c.currentDialog != c.messageDialog.get()) return text;
      for (const std::string& line : c.messageDialog->lines) text += line;
      text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
      return text;
    });
  }
  static std::string withoutSpaces(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
  }
  // Waits for the message, saves it, and dismisses it with its OK.
  void readAndDismiss(const std::string& expected, const std::string& frame) {
    ASSERT_TRUE(runUntil([] {
      const Canvas& c = Canvas::instance();
      return c.currentDialog == c.messageDialog.get();
    })) << "no message showed";
    EXPECT_EQ(message(), withoutSpaces(expected));
    save(frame);
    tap(*inTab([] { return Canvas::instance().messageDialog->centerCommand; }));
    ASSERT_TRUE(runUntil([] { return Canvas::instance().currentDialog == nullptr; }));
  }
  void connectTo(const fixtures::FakeGameServer& server) {
    ASSERT_NO_FATAL_FAILURE(chooseServer(server));
    ASSERT_TRUE(runUntil([] {
      return dynamic_cast<game::ServerListScreen*>(Canvas::instance().currentScreen) &&
             game::ServerListState::instance().connectionState == 2 &&
             !Canvas::instance().currentDialog;
    })) << "the server list never connected";
  }
  // The client starts again on the same data folder, its list naming the server.
  void startAgain(const fixtures::FakeGameServer& server) {
    restart();
    eng().runFrames(1);
    inTab([&] {
      game::ServerListState& list = game::ServerListState::instance();
      list.listText = "Thử:" + server.host() + ":" + std::to_string(server.port()) + ":0,0,0";
      list.builtInList = list.listText;
    });
  }
  std::optional<game::RecordStore::Bytes> stored(const char* name) {
    return inTab(
        [name] { return engine::files::readWhole(game::RecordStore::storeDirectory() / name); });
  }
};

// The disk takes the records but not the key file that would seal the password: the account
// name is not stored alone, and the next start opens on a fresh form rather than on the name
// with an empty password.
TEST_F(StoredLoginFlowTest, ADiskThatTakesNoKeyFileRemembersNeitherTheNameNorThePassword) {
  fixtures::FakeGameServer server;
  fixtures::FailingWrites failing(engine::files::keyFile(), ENOSPC);
  ASSERT_NO_FATAL_FAILURE(connectTo(server));
  ASSERT_NO_FATAL_FAILURE(logIn("tai.khoan", "MatKhau1"));
  ASSERT_NO_FATAL_FAILURE(readAndDismiss(Canvas::kStorageFullText, "storage_no_key_message.png"));
  // The session keeps both: the login goes out with them.
  const std::size_t before = server.received().size();
  tap(*listCommand("Chơi TK: tai.khoan"));
  ASSERT_NO_FATAL_FAILURE(expectLogin(server, before, "tai.khoan", "MatKhau1"));
  EXPECT_FALSE(stored("acc"));
  EXPECT_FALSE(stored("pass"));

  failing.end();
  ASSERT_NO_FATAL_FAILURE(startAgain(server));
  ASSERT_TRUE(runUntil([] { return Canvas::instance().loginScreen != nullptr; }));
  inTab([] {
    auto* login = dynamic_cast<game::LoginScreen*>(Canvas::instance().loginScreen.get());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->accountField.text(), "") << "the name was remembered without its password";
    EXPECT_EQ(login->passwordField.text(), "");
  });
  EXPECT_FALSE(inTab([] { return game::RecordStore::loadString("acc"); }));
  EXPECT_FALSE(inTab([] { return game::RecordStore::loadString("pass"); }));
}

// A stored password whose record was damaged between two starts: the player is told, and the
// form waits with the name kept and the password to be typed again.
TEST_F(StoredLoginFlowTest, ADamagedStoredPasswordIsDroppedWithAWord) {
  fixtures::FakeGameServer server;
  ASSERT_NO_FATAL_FAILURE(connectTo(server));
  ASSERT_NO_FATAL_FAILURE(logIn("tai.khoan", "MatKhau1"));
  std::optional<game::RecordStore::Bytes> pass = stored("pass");
  ASSERT_TRUE(pass && !pass->empty());
  pass->back() ^= 0x01;
  ASSERT_TRUE(inTab([&] {
    return engine::files::writeAtomically(game::RecordStore::storeDirectory() / "pass", *pass);
  }));
  // The next start dials this server, as it would one its list had named.
  ASSERT_TRUE(inTab(
      [] { return game::ServerListState::storeText(game::ServerListState::instance().listText); }));

  ASSERT_NO_FATAL_FAILURE(startAgain(server));
  // The start goes to the form with the stored name; the word comes over it.
  ASSERT_NO_FATAL_FAILURE(
      readAndDismiss(Canvas::kPasswordLostText, "storage_password_lost_message.png"));
  ASSERT_TRUE(runUntil([] {
    return dynamic_cast<game::LoginScreen*>(Canvas::instance().currentScreen) != nullptr;
  })) << "the login form never showed";
  auto* login = shown<game::LoginScreen>();
  EXPECT_EQ(login->accountField.text(), "tai.khoan");
  EXPECT_EQ(login->passwordField.text(), "");
  save("storage_password_lost_form.png");
}

// A key file that others can read is not used: the window says so at once, the game plays on
// with the password in memory, and the key file is left as it was for the player to mend.
TEST_F(StoredLoginFlowTest, AKeyFileOthersCanReadIsRefusedAndThePlayGoesOn) {
  fixtures::FakeGameServer server;
  const std::filesystem::path key = engine::files::keyFile();
  const game::RecordStore::Bytes keyBytes(32, 0x5A);
  ASSERT_TRUE(engine::files::writeAtomically(key, keyBytes));
  ASSERT_EQ(::chmod(key.c_str(), 0644), 0);

  ASSERT_NO_FATAL_FAILURE(
      readAndDismiss(std::string(Canvas::kKeyRefusedText) + key.string() + Canvas::kKeyRefusedEnd,
                     "storage_key_refused_message.png"));
  ASSERT_NO_FATAL_FAILURE(connectTo(server));
  ASSERT_NO_FATAL_FAILURE(logIn("tai.khoan", "MatKhau1"));
  const std::size_t before = server.received().size();
  tap(*listCommand("Chơi TK: tai.khoan"));
  ASSERT_NO_FATAL_FAILURE(expectLogin(server, before, "tai.khoan", "MatKhau1"));

  EXPECT_FALSE(stored("acc"));
  EXPECT_FALSE(stored("pass"));
  EXPECT_FALSE(stored("accManager"));
  EXPECT_EQ(engine::files::readWhole(key), keyBytes);
  struct stat st {};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

}  // namespace

// A key file of the wrong length is never written over: it is kept beside, a fresh key is
// made, and the window says at once that the stored passwords are lost; new ones are kept.
TEST_F(StoredLoginFlowTest, ADamagedKeyFileIsSetAsideAndThePlayerIsTold) {
  fixtures::FakeGameServer server;
  const std::filesystem::path key = engine::files::keyFile();
  const std::filesystem::path aside = key.string() + engine::KeyStore::kSetAsideTag + "1";
  const game::RecordStore::Bytes damaged(20, 0x3C);
  ASSERT_TRUE(engine::files::writeAtomically(key, damaged));

  ASSERT_NO_FATAL_FAILURE(readAndDismiss(std::string(Canvas::kKeyReplacedText) + key.string() +
                                             Canvas::kKeyReplacedMiddle + aside.string() +
                                             Canvas::kKeyReplacedEnd,
                                         "storage_key_replaced_message.png"));
  EXPECT_EQ(engine::files::readWhole(aside), damaged);
  struct stat st {};
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 32);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  ASSERT_NO_FATAL_FAILURE(connectTo(server));
  ASSERT_NO_FATAL_FAILURE(logIn("tai.khoan", "MatKhau1"));
  EXPECT_TRUE(stored("acc"));
  EXPECT_TRUE(stored("pass"));
  EXPECT_FALSE(inTab([] { return Canvas::instance().currentDialog; })) << "told twice";
}
