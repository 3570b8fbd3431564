/*
 * Checks the tile map: how cells and flags are filled, how they are queried by cell or by pixel,
 * and which map ids belong to which group. Most tests load a small ledge map or feed raw bytes to
 * a reader, then look at the shared TileMap state that the static functions read and write. Tiles
 * are 24 pixels wide and high, so pixel positions in the tests are multiples of 24 plus an offset.
 * Input that fails to parse must raise a read error, and for negative sizes and bad type tables
 * the loaded map has to stay as it was.
 */
#include "world/map/tile_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

#include "core/debug_log.h"
#include "tests/fixtures/log_capture.h"
#include "tests/world/world_fixture.h"
#include "world/battlefield_event.h"
#include "world/map/bg_item.h"
#include "world/world.h"

namespace worldtest {
namespace {

using game::TileMap;
constexpr int G = TileMap::TILE_GROUND;
constexpr int WL = TileMap::TILE_WALL_LEFT_FACE;
constexpr int WR = TileMap::TILE_WALL_RIGHT_FACE;

// A ledge over a pit: tile 1 is ground, tile 2 a wall face, tile 3 ground and wall both.
const fixtures::AsciiTileMap kLedge{
    "......",
    ".1123.",
    ".2..2.",
};
// Each entry pairs a flag mask with the tile numbers that get it. A tile listed twice collects
// both masks, which is how tile 3 becomes ground and wall.
const std::vector<fixtures::TileTypeEntry> kLedgeTypes{{G, {1, 3}}, {WL | WR, {2, 3}}};

class TileMapTest : public WorldTest {};

TEST_F(TileMapTest, LayoutAndTileTypesGiveCellsAndFlags) {
  loadMap(kLedge, 3, kLedgeTypes);
  const auto& s = TileMap::state();
  // Six columns and three rows of 24 pixels give the 144 by 72 below.
  EXPECT_EQ(s.widthInTiles, 6);
  EXPECT_EQ(s.heightInTiles, 3);
  EXPECT_EQ(s.pixelWidth, 144);
  EXPECT_EQ(s.pixelHeight, 72);
  EXPECT_EQ(s.cells, kLedge.cells());
  EXPECT_EQ(TileMap::flagsAt(1, 1), G);
  EXPECT_EQ(TileMap::flagsAt(3, 1), WL | WR);
  EXPECT_EQ(TileMap::flagsAt(4, 1), G | WL | WR);  // listed by both entries
  EXPECT_EQ(TileMap::flagsAt(2, 2), 0);
  EXPECT_EQ(TileMap::cellAt(4, 1), 3);
  // Column 6 is one past the last. The cell reader answers 0 there, while the flag readers answer
  // kOutside.
  EXPECT_EQ(TileMap::cellAt(6, 1), 0);
}

TEST_F(TileMapTest, LayoutFileSizesTheCellsByItsBytes) {
  // Two size bytes ask for 20 by 20, 400 cells, but 600 bytes follow. The cell array takes its
  // length from the bytes, and the 200 beyond the grid stay 0.
  std::vector<std::uint8_t> bytes{20, 20};
  bytes.resize(2 + 600, 1);
  addResource("mymap/7", bytes);
  TileMap::loadLayout(7);
  const auto& s = TileMap::state();
  ASSERT_EQ(s.cells.size(), 600u);
  EXPECT_EQ(std::count(s.cells.begin(), s.cells.end(), 1), 400);  // only its cells are filled
  EXPECT_EQ(std::count(s.cells.begin(), s.cells.end(), 0), 200);
  // Four by four needs 16 cells and three are there.
  bytes.assign({4, 4, 1, 1, 1});
  addResource("mymap/8", bytes);
  EXPECT_THROW(TileMap::loadLayout(8), net::ReadError);  // shorter than its cells
  EXPECT_THROW(TileMap::loadLayout(9), net::ReadError);  // missing
}

// The walking queries: outside the grid is "outside" (1000) for the flag readers and false for
// hasFlags; a column past the width no longer reads the next row.
TEST_F(TileMapTest, QueriesAtTheEdgesOfTheGrid) {
  loadMap(kLedge, 3, kLedgeTypes);
  // flags is the expected answer of flagsAtPixel, ground that of hasFlags for G. Pixel -10 divides
  // to column 0 because integer division drops the fraction towards zero; -24 is a full tile and
  // gives row -1, which is outside.
  const struct {
    const char* name;
    int x, y;
    int flags;
    bool ground;
  } cases[] = {
      {"ground", 24, 24, G, true},
      {"x -10 reads column 0", -10, 24, 0, false},
      {"last column", 5 * 24 + 23, 24, 0, false},
      {"column past the width", 6 * 24, 24, TileMap::kOutside, false},
      {"below the last row", 30, 3 * 24, TileMap::kOutside, false},
      {"above the map", 30, -24, TileMap::kOutside, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TileMap::flagsAtPixel(c.x, c.y), c.flags);
    EXPECT_EQ(TileMap::hasFlags(c.x, c.y, G), c.ground);
  }
  // The next row's first cell is ground; a column past the width must not find it.
  EXPECT_EQ(TileMap::flagsAt(6, 0), TileMap::kOutside);
  // Stored row by row, column 6 of row 0 would share index 6 with this cell. The cell has no
  // flags, so a wrapped read would have given 0 instead of kOutside.
  EXPECT_EQ(TileMap::flagsAt(0, 1), 0);
  // x 96 is column 4, the tile that is both ground and wall.
  EXPECT_TRUE(TileMap::hasFlags(96, 24, G | WL));
  EXPECT_FALSE(TileMap::hasFlags(24, 24, G | WL));  // both bits are needed
  // Even a mask that the outside value carries is not found outside.
  EXPECT_FALSE(TileMap::hasFlags(1000, 24, TileMap::TILE_HIDDEN));

  // Pixel (30, 50) lies in column 1, row 2, a wall tile. Setting adds to the flags already there,
  // and clearing takes several bits at once, leaving the right wall face.
  TileMap::setFlagsAtPixel(30, 50, TileMap::TILE_SUNK);
  TileMap::setFlagsAtPixel(6 * 24, 24, TileMap::TILE_SUNK);  // outside: nothing changes
  EXPECT_EQ(TileMap::flagsAt(1, 2), WL | WR | TileMap::TILE_SUNK);
  TileMap::clearFlagsAtPixel(30, 50, TileMap::TILE_SUNK | WL);
  EXPECT_EQ(TileMap::flagsAt(1, 2), WR);
  // The write at column 6 of row 1 would land on this cell if it wrapped into the next row.
  EXPECT_EQ(TileMap::flagsAt(0, 2), 0);

  // Snapping goes down to a multiple of 24, except that small negative values go up to 0, again by
  // division towards zero.
  EXPECT_EQ(TileMap::snapToTile(47), 24);
  EXPECT_EQ(TileMap::snapToTile(-5), 0);
  EXPECT_EQ(TileMap::snapToTile(48), 48);
}

// Without a loaded map each position is outside: even an empty mask is not found, and a write is
// ignored without failing.
TEST_F(TileMapTest, NoMapAnswersOutside) {
  EXPECT_EQ(TileMap::flagsAt(0, 0), TileMap::kOutside);
  EXPECT_FALSE(TileMap::hasFlags(0, 0, 0));
  TileMap::setFlagsAtPixel(0, 0, G);
  EXPECT_EQ(TileMap::cellAt(0, 0), 0);
}

TEST_F(TileMapTest, ServerLayoutHasExactlyItsCells) {
  // Width 3 and height 2 take the next six bytes as cells. The 99 is not part of the layout and
  // must stay in the reader for whatever follows it. The flags restart at 0, one for each cell.
  const std::vector<int8_t> bytes{3, 2, 1, 0, 2, 0, 0, 1, 99};
  net::DataReader r{std::span<const int8_t>(bytes)};
  TileMap::readServerLayout(r);
  EXPECT_EQ(TileMap::state().cells, (std::vector<int>{1, 0, 2, 0, 0, 1}));
  EXPECT_EQ(TileMap::state().flags, std::vector<int>(6, 0));
  EXPECT_EQ(r.available(), 1);
  // The sizes promise six cells and one is there.
  const std::vector<int8_t> cut{3, 2, 1};
  net::DataReader r2{std::span<const int8_t>(cut)};
  EXPECT_THROW(TileMap::readServerLayout(r2), net::EndOfData);
}

// The sizes are signed bytes, the cells unsigned ones; a negative size fails before the map in
// view changes, so its sizes and cells stay together.
TEST_F(TileMapTest, ServerLayoutSizesAreSignedAndItsCellsUnsigned) {
  // As unsigned cells, -1 reads as 255 and -128 as 128.
  const std::vector<int8_t> whole{2, 3, 0, 1, -1, -128, 7, 9};
  net::DataReader r{std::span<const int8_t>(whole)};
  TileMap::readServerLayout(r);
  EXPECT_EQ(TileMap::state().cells, (std::vector<int>{0, 1, 255, 128, 7, 9}));

  // One case has a negative width, the other a negative height; read unsigned, -56 would pass as
  // 200 rows. The ledge is loaded again for each case, so that both start from the same map.
  for (const std::vector<int8_t>& bytes :
       {std::vector<int8_t>{-1, 3, 1, 1, 1}, std::vector<int8_t>{2, -56, 1, 1, 1}}) {
    loadMap(kLedge, 3, kLedgeTypes);
    const std::vector<int> cells = TileMap::state().cells;
    const std::vector<int> flags = TileMap::state().flags;
    net::DataReader bad{std::span<const int8_t>(bytes)};
    EXPECT_THROW(TileMap::readServerLayout(bad), net::ReadError);
    EXPECT_EQ(TileMap::state().widthInTiles, 6);
    EXPECT_EQ(TileMap::state().heightInTiles, 3);
    EXPECT_EQ(TileMap::state().cells, cells);
    EXPECT_EQ(TileMap::state().flags, flags);
  }
}

TEST_F(TileMapTest, TileTypeTableCountsAreBoundedByTheBytes) {
  loadMap(kLedge, 3, kLedgeTypes);
  // A failed read must leave this table as it was, not half replaced.
  const auto before = TileMap::state().tileTypeFlags;
  // The layout is a set count, then for each set an entry count, and for each entry a four-byte
  // flag mask, a tile count and the tile numbers. In the last case the mask is 2 and 120 tiles are
  // announced, with two bytes left.
  const std::vector<std::vector<int8_t>> bad = {
      {100, 0},                  // more sets than bytes
      {1, 2, 0, 0, 0, 2, 1, 1},  // the second entry is missing
      {1, 1, 0, 0, 0, 2, 120, 1, 2},
  };
  for (const auto& bytes : bad) {
    net::DataReader r{std::span<const int8_t>(bytes)};
    EXPECT_THROW(TileMap::readTileTypes(r), net::ReadError);
    EXPECT_EQ(TileMap::state().tileTypeFlags, before);
  }
}

// A count below one is an empty list and reads nothing more for it; the reading goes on.
TEST_F(TileMapTest, TileTypeCountsBelowOneAreEmptyLists) {
  using Flags = std::vector<std::vector<int>>;
  using Numbers = std::vector<std::vector<std::vector<int>>>;
  struct Case {
    const char* name;
    std::vector<int8_t> bytes;
    Flags flags;
    Numbers numbers;
  };
  // In the second case the first set has count -3 and ends there; the next byte, 1, is already the
  // entry count of the second set, whose mask 4 goes to tile 7. In the third case the mask 2 stays
  // in the table with an empty tile list.
  const Case cases[] = {
      {"no sets", {-1}, {}, {}},
      {"an empty set, then one read", {2, -3, 1, 0, 0, 0, 4, 1, 7}, {{}, {4}}, {{}, {{7}}}},
      {"an entry without tiles", {1, 1, 0, 0, 0, 2, -3}, {{2}}, {{{}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ledge's types are in place first, so the comparison also shows that a read replaces them
    // instead of adding to them.
    loadMap(kLedge, 3, kLedgeTypes);
    net::DataReader r{std::span<const int8_t>(c.bytes)};
    TileMap::readTileTypes(r);
    EXPECT_EQ(TileMap::state().tileTypeFlags, c.flags);
    EXPECT_EQ(TileMap::state().tileTypeNumbers, c.numbers);
    EXPECT_EQ(r.available(), 0);
  }
}

// A map whose flags cannot be marked is reported and left for the server list; the client
// does not quit.
TEST_F(TileMapTest, AMapThatCannotBeMarkedReturnsToTheServerList) {
  loadMap(kLedge, 3, kLedgeTypes);
  // Logging has to be on for the capture to be of use. EXPECT checks do not leave the test, so the
  // switch back at its end is reached even when one fails.
  game::DebugLog::setEnabled(true);
  fixtures::LogCapture log;
  EXPECT_FALSE(TileMap::applyTileTypes(5));  // no such tile set in the table
  const auto lines = log.texts();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find(TileMap::kErrorLoadMap) != std::string::npos;
  }));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "load tile ID= 5"), lines.end());
  EXPECT_TRUE(events.saw("returnToServerList"));
  game::DebugLog::setEnabled(false);
}

TEST_F(TileMapTest, MapGroups) {
  // The letters stand for the calls in the loop: a duel, b special exit, c home, d low cut.
  const struct {
    int mapId;
    bool a, b, c, d, mirrored, sparkle;
  } cases[] = {
      {0, false, false, false, false, false, true},
      {21, false, false, true, false, false, true},
      {39, false, true, true, false, false, true},
      {41, false, true, true, false, false, true},
      {45, false, false, false, true, true, true},
      {47, false, false, false, false, false, true},
      {48, false, false, false, true, true, true},
      {51, true, false, false, false, true, true},
      {52, false, false, false, false, true, true},
      {54, false, false, false, false, false, false},
      {103, true, false, false, false, true, true},
      {130, true, false, false, false, true, true},
      {138, false, false, false, false, false, false},
      {167, false, false, false, false, false, false},
  };
  auto& s = TileMap::state();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mapId);
    // The mirror and sparkle queries take no id and read the current map, so it must be set before
    // they are called.
    s.mapId = c.mapId;
    EXPECT_EQ(TileMap::isDuelMap(c.mapId), c.a);
    EXPECT_EQ(TileMap::isSpecialExitMap(c.mapId), c.b);
    EXPECT_EQ(TileMap::isHomeMap(c.mapId), c.c);
    EXPECT_EQ(TileMap::isLowCutMap(c.mapId), c.d);
    EXPECT_EQ(TileMap::isMirroredMap(), c.mirrored);
    EXPECT_EQ(TileMap::hasWaterSparkle(), c.sparkle);
  }
  // Map 0 is not mirrored by its id, as the first row shows; the flag alone is enough.
  s.mapId = 0;
  s.mirroredFlag = true;
  EXPECT_TRUE(TileMap::isMirroredMap());
  // The current map 0 is in the first list and not in the second, so the two queries must differ.
  s.noChatButtonMaps = {0, 5};
  s.noSkillMaps = {7};
  EXPECT_TRUE(TileMap::hidesChatButton());
  EXPECT_FALSE(TileMap::isNoSkillMap());
  EXPECT_FALSE(TileMap::isEventMap());
  // The map id is unchanged; the battlefield event held by the world is what turns the answer.
  game::World::instance().battlefieldEvent =
      std::make_shared<game::BattlefieldEvent>(0, 0, "Dawn", "Dusk", 1, 60);
  EXPECT_TRUE(TileMap::isEventMap());
}

// Every id-set predicate against one table: a row names the predicates that hold for its id
// (all others must not) and the village's race. The ids sit on the sets' edges.
TEST(MapIdPredicates, EachSetHoldsExactlyItsIds) {
  using Predicate = bool (*)(int);
  // The names are the words used in the rows below. A new predicate needs a name without spaces
  // here and that word in each row where it holds.
  const std::pair<std::string_view, Predicate> predicates[] = {
      {"duel", TileMap::isDuelMap},
      {"home", TileMap::isHomeMap},
      {"raceHome", TileMap::isRaceHomeMap},
      {"specialExit", TileMap::isSpecialExitMap},
      {"lowCut", TileMap::isLowCutMap},
      {"tallExit", TileMap::isTallExitMap},
      {"duelFree", TileMap::isDuelFreeMap},
      {"fightMode", TileMap::isFightModeMap},
      {"spectated", TileMap::isSpectatedDuelMap},
      {"menuFree", TileMap::isMenuFreeMap},
      {"npcWalk", TileMap::isFocusedNpcWalkMap},
      {"nameless", TileMap::isNamelessMap},
      {"grumo", TileMap::isGrumoMap},
      {"captive", TileMap::isGrumoCaptiveMap},
      {"unclippedShadow", TileMap::isUnclippedShadowMap},
      {"pacing", TileMap::isPacingMap},
      {"longDart", TileMap::isLongDartMap},
      {"frontStrip", TileMap::hasFrontStrip},
      {"stillWater", TileMap::hasStillWaterStrip},
      {"unmirrored", TileMap::isUnmirroredDecorMap},
      {"blackSky", TileMap::hasBlackSky},
      {"greySky", TileMap::hasGreySky},
      {"moon", TileMap::hasMoonSky},
      {"raised", TileMap::hasRaisedBackdrop},
      {"pillar", TileMap::hasPillarBackdrop},
      {"loginBackdrop", TileMap::isLoginBackdropMap},
      {"taskTabLocked", TileMap::locksTaskTab},
      {"beyondRegions", TileMap::isBeyondRegionMap},
  };
  // villageRace is -1 for a map that is no village; 0, 7 and 14 give 0, 1 and 2. Neighbouring ids
  // pin both ends of a range: moon holds at 89 and not at 90, beyondRegions starts at 63 and not
  // at 62.
  const struct {
    int id;
    int villageRace;
    std::string_view holds;
  } rows[] = {
      {-1, -1, "moon"},
      {0, 0, "longDart moon"},
      {1, -1, "duelFree pillar moon"},
      {7, 1, "moon"},
      {10, -1, "duelFree moon"},
      {14, 2, "moon"},
      {20, -1, "moon"},
      {21, -1, "home raceHome moon"},
      {22, -1, "home raceHome duelFree moon"},
      {23, -1, "home raceHome moon"},
      {24, -1, "moon"},
      {38, -1, "duelFree moon"},
      {39, -1, "home specialExit moon"},
      {41, -1, "home specialExit moon"},
      {42, -1, "moon"},
      {44, -1, "moon"},
      {45, -1, "lowCut tallExit unmirrored moon"},
      {46, -1, "lowCut tallExit moon"},
      {47, -1, "tallExit moon"},
      {48, -1, "lowCut tallExit duelFree frontStrip moon"},
      {49, -1, "moon"},
      {50, -1, "pacing moon"},
      {51, -1, "duel menuFree npcWalk loginBackdrop moon"},
      {52, -1, "menuFree loginBackdrop moon"},
      {53, -1, "taskTabLocked moon"},
      {62, -1, "taskTabLocked moon"},
      {63, -1, "beyondRegions moon"},
      {72, -1, "duelFree beyondRegions moon"},
      {89, -1, "beyondRegions moon"},
      {90, -1, "beyondRegions"},
      {91, -1, "beyondRegions"},
      {92, -1, "loginBackdrop beyondRegions"},
      {96, -1, "loginBackdrop beyondRegions"},
      {97, -1, "beyondRegions"},
      {103, -1, "duel raised beyondRegions"},
      {111, -1, "beyondRegions"},
      {112, -1, "duel fightMode beyondRegions"},
      {113, -1, "duel fightMode nameless beyondRegions"},
      {114, -1, "unclippedShadow beyondRegions"},
      {115, -1, "unclippedShadow blackSky beyondRegions"},
      {116, -1, "unclippedShadow beyondRegions"},
      {120, -1, "unclippedShadow blackSky beyondRegions"},
      {121, -1, "beyondRegions"},
      {122, -1, "stillWater beyondRegions"},
      {126, -1, "beyondRegions"},
      {127, -1, "grumo unclippedShadow beyondRegions"},
      {128, -1, "grumo captive unclippedShadow beyondRegions"},
      {129, -1, "duel beyondRegions"},
      {130, -1, "duel spectated beyondRegions"},
      {137, -1, "blackSky beyondRegions"},
      {138, -1, "greySky beyondRegions"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    // Comparing whole sets catches a predicate that holds too often as well as one that is
    // missing, and a failure prints the names.
    std::set<std::string_view> held;
    for (const auto& [name, holds] : predicates)
      if (holds(row.id)) held.insert(name);
    std::set<std::string_view> expected;
    // Splits the row at its spaces. For "home raceHome moon" the first space is at 4, so "home" is
    // taken and five characters are dropped. At the last word find returns npos; both min calls
    // hold the lengths within the text, since remove_prefix must not go past its end.
    for (std::string_view rest = row.holds; !rest.empty();) {
      const std::size_t space = std::min(rest.find(' '), rest.size());
      expected.insert(rest.substr(0, space));
      rest.remove_prefix(std::min(space + 1, rest.size()));
    }
    EXPECT_EQ(held, expected);
    EXPECT_EQ(TileMap::villageRace(row.id), row.villageRace);
  }
}

TEST_F(TileMapTest, DecorationTemplatesAndTheAlternatingMirror) {
  auto& s = TileMap::state();
  // An ordinary map for the first cases; the last one changes just this id.
  s.mapId = 1;
  auto item = [](int templateId) {
    auto b = std::make_shared<game::BgItem>();
    b->templateId = templateId;
    return b;
  };
  s.templates = {item(10), item(11)};
  // The search returns the very object in the table, and null when no template has the number.
  EXPECT_EQ(TileMap::findTemplate(11), s.templates[1]);
  EXPECT_FALSE(TileMap::findTemplate(12));
  s.placedItems = {item(10), item(10)};
  EXPECT_FALSE(TileMap::alternatesMirror(10));  // two placed: not more than two
  s.placedItems.push_back(item(10));
  EXPECT_TRUE(TileMap::alternatesMirror(10));
  // Template 156 is refused although three are placed, the number that was enough for template 10.
  s.placedItems = {item(156), item(156), item(156)};
  EXPECT_FALSE(TileMap::alternatesMirror(156));
  s.placedItems = {item(10), item(10), item(10)};
  // The same three items that alternated on map 1 do not on map 103, so the map decides here and
  // not the count.
  s.mapId = 103;
  EXPECT_FALSE(TileMap::alternatesMirror(10));
}

}  // namespace
}  // namespace worldtest
