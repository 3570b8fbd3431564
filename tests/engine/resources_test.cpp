/*
 * Checks how engine::resources turns a resource path into bytes, against a small folder tree built
 * afresh for each test. SetUp writes the files, points the engine's resource folder at them and
 * clears the match cache, because folder and cache are shared by the whole process. The tests then
 * read by path and compare text, covering lookup rules, confinement to the folder, caching and
 * logging.
 */
#include "engine/resources.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/files.h"
#include "engine/log.h"
#include "tests/fixtures/log_capture.h"
#include "tests/fixtures/temp_dir.h"

namespace {
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    put("mainImage/Logo.PNG", "logo");
    put("res/sound/0.ogg", "ogg");
    put("res/Mob/12", "mob");
    put("res/mymap/mapTable1", "table");
    put("Sub/x.png", "x");
    // Must come after the first put: ".." is resolved through root, so root has to exist on disk
    // already.
    put("../secret", "secret");  // beside the resource folder, not in it
    // The link leads back to the parent, so "/escape/secret" names a real file without using "..".
    fs::create_directory_symlink(temp.path(), root / "escape");
    engine::files::setResourceFolder(root);
    engine::resources::clearCache();
  }

  void put(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }

  std::string text(std::string_view path) {
    auto bytes = engine::resources::read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
  }

  fixtures::TempDir temp;
  // Initialised from temp, so it has to be declared after it.
  fs::path root = temp.path() / "assets";
};

TEST_F(ResourcesTest, PathsResolveExactlyThenIgnoringCaseThenWithoutExtension) {
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"/mainImage/Logo.PNG", "logo"},
      {"mainImage/Logo.PNG", "logo"},
      {"/mainimage/logo.png", "logo"},
      {"//MAINIMAGE/./logo.png", "logo"},
      {"res/sound/0", "ogg"},
      {"/RES/SOUND/0", "ogg"},
      {"res/Mob/12", "mob"},
      {"res/mymap/maptable1", "table"},
      {"/sub/X.png", "x"},
      {"res/sound/0.wav", "<none>"},
      {"res/sound/1", "<none>"},
      {"res/sound", "<none>"},  // a folder is not a resource
      {"", "<none>"},
      {"/", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.path), c.expected) << c.path;
}

TEST_F(ResourcesTest, NoPathLeavesTheResourceFolder) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the embedded NUL in the last path; as a plain C string it would end there
  // and name the existing Sub/x.png.
  for (std::string_view path :
       {"../secret"sv, "/mainImage/../../secret"sv, "res/.."sv, "/escape/secret"sv, "Sub\\x.png"sv,
        "Sub/x.png\n"sv, "Sub/x.png\0"sv}) {
    EXPECT_EQ(text(path), "<none>") << path;
  }
  EXPECT_FALSE(engine::resources::splitPath("a/../b").has_value());
  EXPECT_EQ(engine::resources::splitPath("a/b..c/./d"),
            (std::vector<std::string>{"a", "b..c", "d"}));
}

TEST_F(ResourcesTest, MatchesAreCachedUntilCleared) {
  // This miss is remembered too, which is why the file written next stays unseen until clearCache.
  EXPECT_EQ(text("res/sound/2"), "<none>");
  put("res/sound/2.wav", "wav");
  EXPECT_EQ(text("res/sound/2"), "<none>");
  engine::resources::clearCache();
  EXPECT_EQ(text("res/sound/2"), "wav");

  // Another resource folder starts from nothing.
  const fs::path other = temp.path() / "other";
  fs::create_directories(other / "res" / "sound");
  std::ofstream(other / "res" / "sound" / "2.ogg") << "other";
  engine::files::setResourceFolder(other);
  // No clearCache here: setting the folder must drop the old match by itself.
  EXPECT_EQ(text("res/sound/2"), "other");
}

TEST_F(ResourcesTest, MissingResourceIsLoggedOnceWhenDebugging) {
  fixtures::LogCapture capture(/*withDebug=*/true);
  text("/mainImage/none.png");
  text("/mainImage/none.png");
  engine::log::setDebugEnabled(false);
  // A new name, since none.png would stay silent anyway after its first report.
  text("/mainImage/other.png");
  EXPECT_EQ(capture.texts(), std::vector<std::string>{"Missing resource /mainImage/none.png"});
}

}  // namespace
