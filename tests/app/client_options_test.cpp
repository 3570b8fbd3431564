/*
 * Pins three parts of the client's start: how parseClientOptions turns arguments into options or
 * an error, which resource folders resourceFolderProblem accepts, and that the window title
 * matches the loaded game title. Both functions report trouble as a returned string, and an empty
 * one means success. The folder test builds its trees on disk, and its last check needs
 * CLIENT_SOURCE_DIR set in the environment.
 */
#include "app/client_options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/client_start.h"
#include "core/text_table.h"
#include "tab/tab.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using game::parseClientOptions;

TEST(ClientOptions, GoodCommandLines) {
  // No arguments is a valid command line. A frame count of 0 here means the option was absent, and
  // an explicit 0 is refused in the table of bad lines, so the two cannot be confused.
  const auto none = parseClientOptions({});
  EXPECT_TRUE(none.error.empty());
  EXPECT_FALSE(none.options.help);
  EXPECT_FALSE(none.options.resources);
  EXPECT_EQ(none.options.headlessFrames, 0);

  // Both spellings are covered: the value as the next argument and the value after an equals sign.
  // The space in "res dir" stays in the path, because the arguments arrive already split.
  const auto all = parseClientOptions({"--resources", "res dir", "--data=/tmp/d", "--headless-frames", "60"});
  ASSERT_TRUE(all.error.empty()) << all.error;
  EXPECT_EQ(all.options.resources, std::filesystem::path("res dir"));
  EXPECT_EQ(all.options.data, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(all.options.headlessFrames, 60);

  // Asking for help is a flag beside the others: the 5 given before -h is still kept.
  const auto quit = parseClientOptions({"--quit-after-frames=5", "-h"});
  ASSERT_TRUE(quit.error.empty()) << quit.error;
  EXPECT_EQ(quit.options.quitAfterFrames, 5);
  EXPECT_TRUE(quit.options.help);
  EXPECT_EQ(quit.options.topUpHost, "");

  // Letters of both cases, digits, dots and an inner hyphen are accepted, and the host comes back
  // unchanged, capitals included.
  for (const char* host : {"pay.example", "10.0.0.7", "Nap-Tien.vn"}) {
    const auto topUp = parseClientOptions({"--top-up-host", host});
    ASSERT_TRUE(topUp.error.empty()) << topUp.error;
    EXPECT_EQ(topUp.options.topUpHost, host);
  }
}

TEST(ClientOptions, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each row sits on an edge: "12x" starts with a number but does not end as one, twenty nines
  // overflow 64 bits, the two frame options are each valid alone, and 64 letters are one more than
  // a DNS label may have.
  const Case cases[] = {
      {{"--frames", "3"}, "unknown option --frames"},
      {{"resources"}, "unknown option resources"},
      {{"--data"}, "--data needs a value"},
      {{"--data="}, "--data needs a folder"},
      {{"--headless-frames", "0"}, "--headless-frames needs a whole number"},
      {{"--headless-frames", "-4"}, "--headless-frames needs a whole number"},
      {{"--headless-frames", "12x"}, "--headless-frames needs a whole number"},
      {{"--headless-frames", "99999999999999999999"}, "--headless-frames needs a whole number"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--headless-frames", "2", "--quit-after-frames", "2"}, "cannot be used together"},
      // Only a host: nothing of it may reach the address's path, query, user or port.
      {{"--top-up-host"}, "--top-up-host needs a value"},
      {{"--top-up-host="}, "--top-up-host needs a bare host name"},
      {{"--top-up-host", "pay.example/x"}, "--top-up-host needs a bare host name"},
      {{"--top-up-host", "pay.example?u=1"}, "--top-up-host needs a bare host name"},
      {{"--top-up-host", "me@pay.example"}, "--top-up-host needs a bare host name"},
      {{"--top-up-host", "pay example"}, "--top-up-host needs a bare host name"},
      {{"--top-up-host", "pay.example:8080"}, "--top-up-host needs a bare host name"},
      {{"--top-up-host", "pay..example"}, "--top-up-host needs a bare host name"},
      {{"--top-up-host", "-pay.example"}, "--top-up-host needs a bare host name"},
      {{"--top-up-host", std::string(64, 'a') + ".vn"}, "--top-up-host needs a bare host name"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseClientOptions(c.args);
    // Searching for a fragment lets the full message say more than the table does. The failure
    // text reads args[0], so each row needs at least one argument.
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.args[0] << " gave: " << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

// A missing folder and one without the client's pictures are refused alike, each in one line
// that names the folder; a folder with them is taken.
TEST(ClientOptions, AResourceFolderWithoutTheClientsPicturesIsRefused) {
  namespace fs = std::filesystem;
  const fixtures::TempDir temp;
  const fs::path empty = temp.path() / "empty";
  const fs::path other = temp.path() / "other";
  const fs::path hollow = temp.path() / "hollow";
  const fs::path good = temp.path() / "good";
  fs::create_directories(empty);
  // This tree has a picture folder and a PNG under another name, so neither the folder nor just
  // any picture is enough to be accepted.
  fs::create_directories(other / "x4" / "mainImage");
  std::ofstream(other / "x4" / "mainImage" / "khac.png") << "x";
  std::ofstream(other / "protocol.conf") << "x";
  // create_directories makes the last path component a folder too, so a bare existence test would
  // wrongly take this one.
  fs::create_directories(hollow / game::kAlwaysNeededPicture);  // a folder of that name
  // Only the parent is created, since ofstream makes the file but not the folders above it.
  fs::create_directories((good / game::kAlwaysNeededPicture).parent_path());
  // One letter is no real picture, yet the folder must be accepted: the check looks for the file
  // and does not decode it.
  std::ofstream(good / game::kAlwaysNeededPicture) << "x";
  const struct {
    fs::path folder;
    std::string problem;
  } cases[] = {
      {temp.path() / "missing", "the resource folder does not exist: "},
      {empty, "the resource folder holds none of the client's pictures: "},
      {other, "the resource folder holds none of the client's pictures: "},
      {hollow, "the resource folder holds none of the client's pictures: "},
      {good, ""},
  };
  for (const auto& c : cases) {
    const std::string problem = game::resourceFolderProblem(c.folder);
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "") << c.folder;
      continue;
    }
    // rfind with position 0 can match only at the start, so this asks whether the message begins
    // with the problem followed by the folder.
    EXPECT_EQ(problem.rfind(c.problem + c.folder.string(), 0), 0u) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
  }
  // The shipped folder has them.
  EXPECT_EQ(game::resourceFolderProblem(fs::path(std::getenv("CLIENT_SOURCE_DIR")) / "assets"), "");
}

// The window is named as the game names itself in its own texts, not by a generic word.
TEST(ClientWindow, IsTitledWithTheGamesName) {
  game::Tab tab(1);
  game::TabScope scope(tab);
  game::TextTable& texts = game::TextTable::instance();
  texts.loadTexts(game::TextTable::kLanguageVietnamese);
  // Comparing the two names alone would also pass if both were wrong in the same way, so the
  // literal in the next check fixes the name itself.
  EXPECT_EQ(std::string(game::kWindowTitle), texts.gameTitle);
  EXPECT_EQ(texts.gameTitle, "Brennmark");
}

}  // namespace
