// The table of resource paths against assets/ and against the sources, and the bundled
// pictures against what the generator draws.
#include "tools/pictures/catalog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/texture.h"

namespace {

namespace fs = std::filesystem;
using pictures::Origin;

fs::path sourceDir() {
  const char* dir = std::getenv("CLIENT_SOURCE_DIR");
  return dir && *dir ? fs::path(dir) : fs::path(".");
}

// The string literals of a C++ source, comments left out.
std::vector<std::string> literals(const std::string& code) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (code[i] == '\'') {
      // A character literal, perhaps '"' or '\''.
      for (++i; i < code.size() && code[i] != '\''; ++i)
        if (code[i] == '\\') ++i;
    } else if (code[i] == '"') {
      std::string text;
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) ++i;
        text += code[i];
      }
      out.push_back(text);
    }
  }
  return out;
}

// A literal that names a resource or a piece of one's path: a folder of the resource tree
// ("/mainImage/..."), the game's data folder ("res"), the faces' folder, a settings file.
bool namesResource(const std::string& s) {
  if (s.size() >= 2 && s[0] == '/' && std::isalpha(static_cast<unsigned char>(s[1])))
    return s.find(' ') == std::string::npos;
  return s == "res" || s.starts_with("res/") || s.starts_with("FontSys/") || s.ends_with(".conf");
}

// Pieces of paths that the picture loader adds itself, not paths of their own.
const std::set<std::string> kLoaderParts = {"/x4", "/x"};

// The resource literals of the client's own code (the engine only resolves what it is given).
std::vector<std::pair<std::string, std::string>> sourceLiterals() {
  std::vector<std::pair<std::string, std::string>> found;
  for (const char* folder :
       {"tab", "core", "net", "protocol", "world", "ui", "automation", "app"}) {
    const fs::path root = sourceDir() / folder;
    if (!fs::is_directory(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const auto bytes = engine::files::readWhole(entry.path());
      if (!bytes) continue;
      for (const auto& s : literals(std::string(bytes->begin(), bytes->end())))
        if (namesResource(s) && !kLoaderParts.contains(s))
          found.emplace_back(s, fs::relative(entry.path(), sourceDir()).string());
    }
  }
  return found;
}

bool tableNames(const std::string& literal) {
  for (const auto& r : pictures::resources())
    if (r.path.find(literal) != std::string_view::npos) return true;
  return false;
}

TEST(CatalogTest, TheSourcesLoadNoPathTheTableLacksAndTheTableNoPathTheyDropped) {
  const auto found = sourceLiterals();
  ASSERT_FALSE(found.empty());
  for (const auto& [literal, file] : found)
    EXPECT_TRUE(tableNames(literal))
        << file << " names \"" << literal
        << "\", which no entry of tools/pictures/catalog.cpp holds: add it there (drawn "
           "pictures with their painter, then run make-pictures write assets)";
  for (const auto& r : pictures::resources()) {
    bool named = false;
    for (const auto& [literal, file] : found)
      named = named || r.path.find(literal) != std::string_view::npos;
    EXPECT_TRUE(named) << "no source names " << r.path << " any more";
  }
}

TEST(CatalogTest, EveryDrawnPictureIsInTheAssetsAsTheGeneratorDrawsIt) {
  int drawn = 0;
  for (const auto& r : pictures::resources()) {
    if (r.origin != Origin::Drawn) continue;
    ++drawn;
    ASSERT_NE(r.draw, nullptr) << r.path;
    const fs::path file = sourceDir() / "assets" / pictures::storedFile(r);
    const auto stored = engine::files::readWhole(file);
    ASSERT_TRUE(stored) << file << " is missing: run make-pictures write assets";
    EXPECT_TRUE(*stored == pictures::encode(r))
        << file << " is not what the generator draws: run make-pictures write assets";
    const auto texture = engine::Texture::decode(*stored);
    ASSERT_NE(texture, nullptr) << file;
    const int scale = pictures::storedScale(r);
    EXPECT_EQ(texture->width(), r.width * scale) << file;
    EXPECT_EQ(texture->height(), r.height * scale) << file;
  }
  EXPECT_GT(drawn, 0);
}

TEST(CatalogTest, TheAssetsHoldOnlyWhatTheTableBundles) {
  std::set<fs::path> bundled;
  for (const auto& r : pictures::resources())
    if (r.origin == Origin::Drawn || r.origin == Origin::Written)
      bundled.insert(pictures::storedFile(r));
  const fs::path assets = sourceDir() / "assets";
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file()) continue;
    const fs::path file = fs::relative(entry.path(), assets);
    EXPECT_TRUE(bundled.erase(file) == 1) << "assets/" << file.string() << " is in no entry";
  }
  for (const auto& missing : bundled)
    ADD_FAILURE() << "assets/" << missing.string() << " is missing";
}

// Pieces that the code repeats side by side must join without a seam: every column of a
// middle piece the same, and the end pieces meeting it with that column.
TEST(CatalogTest, RepeatedPiecesJoinWithoutSeams) {
  const auto picture = [](std::string_view path) {
    for (const auto& r : pictures::resources())
      if (r.path == path) return r.draw();
    throw std::logic_error("no entry " + std::string(path));
  };
  const auto column = [](const pictures::Painter& p, int x, int y0, int y1) {
    std::vector<engine::Rgba> out;
    for (int y = y0; y < y1; ++y) out.push_back(p.at(x, y));
    return out;
  };
  const struct {
    const char* left;
    const char* middle;
    const char* right;
    int top, bottom;  // stored rows of the piece, for strips of several tiles
  } rows[] = {
      {"/mainImage/btn0left.png", "/mainImage/btn0mid.png", "/mainImage/btn0right.png", 0, 96},
      {"/mainImage/btn1left.png", "/mainImage/btn1mid.png", "/mainImage/btn1right.png", 0, 96},
      {"/mainImage/myTexture2dlineColor20.png", "/mainImage/myTexture2dlineColor21.png",
       "/mainImage/myTexture2dlineColor22.png", 0, 24},
      {"/mainImage/myTexture2dlineColor00.png", "/mainImage/myTexture2dlineColor01.png",
       "/mainImage/myTexture2dlineColor02.png", 0, 24},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.middle);
    const auto middle = picture(row.middle);
    const auto reference = column(middle, 0, row.top, row.bottom);
    for (int x = 1; x < middle.width(); ++x)
      EXPECT_EQ(column(middle, x, row.top, row.bottom), reference) << "column " << x;
    const auto left = picture(row.left);
    EXPECT_EQ(column(left, left.width() - 1, row.top, row.bottom), reference);
    EXPECT_EQ(column(picture(row.right), 0, row.top, row.bottom), reference);
  }
  // The text field's middle tiles, resting and focused, between their end tiles.
  const auto tiles = picture("/mainImage/myTexture2dtf.png");
  const int tileH = tiles.height() / 6;
  for (const int first : {0, 3}) {
    const int mid = (first + 1) * tileH;
    const auto reference = column(tiles, 0, mid, mid + tileH);
    for (int x = 1; x < tiles.width(); ++x)
      EXPECT_EQ(column(tiles, x, mid, mid + tileH), reference) << "field column " << x;
    EXPECT_EQ(column(tiles, tiles.width() - 1, first * tileH, (first + 1) * tileH), reference);
    EXPECT_EQ(column(tiles, 0, (first + 2) * tileH, (first + 3) * tileH), reference);
  }
}

}  // namespace
