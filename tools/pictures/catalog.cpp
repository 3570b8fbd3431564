/*
 * Builds the table that ties resource paths to the way they are loaded, where they come from and,
 * for drawn pictures, the function that draws them. resources() fills it on the first call, with
 * the fixed rows first and then the rows the append helpers work out in loops. Building the table
 * draws nothing: a row holds a callable, and encode runs it on demand. storedFile and storedScale
 * turn a row's load kind and zoom into the file's place and its pixels per unit, so the three
 * together describe a stored picture.
 */
#include "tools/pictures/catalog.h"

#include <deque>
#include <memory>
#include <string>

#include "engine/texture.h"
#include "tools/pictures/automation_art.h"
#include "tools/pictures/chrome.h"
#include "tools/pictures/hud.h"
#include "tools/pictures/panel_art.h"
#include "tools/pictures/tiles.h"
#include "tools/pictures/world_art.h"

namespace pictures {

namespace c = chrome;
namespace h = hud;
namespace pn = panel;
namespace w = world;

namespace {

// The red and blue ticks after a marked name, 20 frames each.
void appendTicks(std::vector<Resource>& table) {
  // Owns the text of the paths made here. A deque does not move its elements on push_back, so
  // whatever refers to a string in it stays valid while more are added; a growing vector would
  // move the strings, and short ones usually hold their characters inside the object itself.
  // Static storage keeps them alive after this function returns, for as long as the table is in
  // use.
  static std::deque<std::string> paths;
  // Red frames 0 to 19 come first, then blue 0 to 19, which makes 2 * 20 = 40 rows. The numbers
  // are not padded, so the names run from tick_0 to tick_19.
  for (const bool red : {true, false})
    for (int n = 0; n < 20; ++n) {
      // The path is stored before the row is made, because the row takes it from paths.back(). It
      // has no file extension: red frame 7 is "/red_ticks/tick_7", which storedFile turns into
      // "x4/red_ticks/tick_7.png".
      paths.push_back(std::string(red ? "/red_ticks/tick_" : "/blue_ticks/tick_") +
                      std::to_string(n));
      // red and n are captured by value, since the loops are long over when encode calls the
      // lambda. 10 x 10 is the size in units; with Load::X4 storedScale gives 4, so the stored
      // picture measures 40 x 40 pixels.
      table.push_back(
          {paths.back(), Load::X4, Origin::Drawn, 10, 10, [red, n] { return world::tick(red, n); },
           red ? "a frame of the red tick after a marked name" : "a frame of the blue tick"});
    }
}

// The automation's quick buttons (normal, then held) and the 30 frames of its logo.
void appendAutomationArt(std::vector<Resource>& table) {
  using automation::QuickButton;
  // Holds the button and logo paths under the same rule as in appendTicks: the strings must
  // neither move nor die while the table refers to them. It is a separate object from the one
  // there, so the helpers do not depend on each other's order.
  static std::deque<std::string> paths;
  // Ties a part of the file name to the button it shows. Both are needed because they do not
  // match: Lissel names the earring, MidMap the middle map and PreMap the previous map, so a path
  // cannot be worked out from the enum.
  struct Button {
    // The middle of the file name, between "btn" and the F of the held look.
    const char* name;
    QuickButton which;
  };
  // A new button needs a row here and a case in quickButton's switch. Without the case the picture
  // would still be drawn, but as a bare rim and face with no icon.
  static constexpr Button kButtons[] = {
      {"Capsule", QuickButton::Capsule},  {"Lissel", QuickButton::Earring},
      {"Zone", QuickButton::Zone},        {"NextMap", QuickButton::NextMap},
      {"MidMap", QuickButton::MiddleMap}, {"PreMap", QuickButton::PreviousMap},
  };
  // Two rows for each button, the normal look before the held one: 6 * 2 = 12 rows.
  for (const Button& b : kButtons)
    for (const bool pressed : {false, true}) {
      // The held look has an F before the extension: btnZone.png and btnZoneF.png. The directory
      // is spelled mainimage here, with a small i, and mainImage in the fixed rows. On a file
      // system that tells case apart these are two directories, so the spelling is part of the
      // path and cannot be changed in one place alone.
      paths.push_back(std::string("/mainimage/btn") + b.name + (pressed ? "F" : "") + ".png");
      // A copy of the enum alone, so that the lambda below captures a plain value and not the
      // loop's reference b.
      const QuickButton which = b.which;
      // The size is that of quickButton's sketch, and under Load::X4 28 x 28 is stored as 112 x
      // 112. The path already has its extension, so storedFile only adds the directory: the held
      // Zone button goes to "x4/mainimage/btnZoneF.png".
      table.push_back(
          {paths.back(), Load::X4, Origin::Drawn, 28, 28,
           [which, pressed] { return automation::quickButton(which, pressed); },
           pressed ? "an automation quick button, held" : "an automation quick button"});
    }
  // 30 is the cycle of logoFrame, which takes its argument modulo 30; a row for n = 30 would
  // repeat the picture of frame 0.
  for (int n = 0; n < 30; ++n) {
    // The name is a bare number without an extension, so storedFile adds one: frame 12 has the
    // path "/logo/12" and the file "logo/12.png". The directory is shared with logo.png and bg.png
    // from the fixed rows, whose names no number can match.
    paths.push_back("/logo/" + std::to_string(n));
    // Load::Plain has a stored scale of 1, so this row gives its size in stored pixels. logoFrame
    // draws on 60 x 12 units, and 4 pixels to a unit make the 240 x 48 listed here. The X4 rows do
    // the opposite and list their size before that factor.
    table.push_back({paths.back(), Load::Plain, Origin::Drawn, 240, 48,
                     [n] { return automation::logoFrame(n); },
                     "a frame of the automation's logo over the game screen"});
  }
}

// Every form of the tile sets' paths the tile map forms, for the zooms a desktop window takes
// (1 and 2): at zoom 1 each tile alone ("/tx1/t/t_01") or, for client types 3 and 5, one strip
// ("/tx1/t.png"); above it one strip at the zoom ("/t/t.png") or, for those client types, each
// tile alone at its stored size ("/tx1/t/n.png").
void appendTileSets(std::vector<Resource>& table) {
  // Owns the tile paths. Each set adds 2 * kCount + 2 strings, so the container grows many times
  // while earlier rows already refer to its strings, which a deque leaves in place.
  static std::deque<std::string> paths;
  // Adds one row. The arguments are not in the row's order: zoom comes before draw here but last
  // in the row. path may be a temporary, as it is moved into paths, whereas use is only a view of
  // its text, so the callers pass string literals, which live as long as the program.
  const auto add = [&](std::string path, Load load, int w, int h, int zoom,
                       std::function<Painter()> draw, std::string_view use) {
    // This comes first so that paths.back() in the next statement is this row's own string. After
    // the move, path no longer has a value to rely on and must not be read.
    paths.push_back(std::move(path));
    // draw is moved on, so the lambda inside the std::function is not copied. Rows made here have
    // the origin Drawn, so encode will call draw, and w and h must be real sizes, not the 0 x 0 of
    // the rows without a picture.
    table.push_back({paths.back(), load, Origin::Drawn, w, h, std::move(draw), use, zoom});
  };
  // The side of a square tile in units, before any zoom. It and the count below come from tiles,
  // so the sizes and the number of rows follow a change made there.
  constexpr int kTile = tiles::kTile;
  constexpr int kCount = tiles::kTilesPerSet;
  // Sets and tiles are numbered from 1, in the paths as in the calls to tiles, so both loops
  // include their upper bound. A set gives four groups of rows: loose tiles and a strip for zoom
  // 1, then loose tiles and a strip for zoom 2.
  for (int set = 1; set <= tiles::kSets; ++set) {
    const std::string t = std::to_string(set);
    // Numbers below 10 get a leading zero: tile 7 of set 1 is "/tx1/1/t_07", and a tile 12 would
    // be "/tx1/1/t_12". The path has no extension, so storedFile adds it and the file is
    // "x4/tx1/1/t_07.png". The lambda takes set and n by value, because both loop variables are
    // gone by the time it runs.
    for (int n = 1; n <= kCount; ++n)
      add(
          "/tx1/" + t + (n < 10 ? "/t_0" : "/t_") + std::to_string(n), Load::X4Kept, kTile, kTile,
          1, [set, n] { return tiles::tile(set, n, 1); }, "a tile at zoom 1");
    // X4Kept files lie in the x4 directory but hold zoom pixels to a unit, not 4, so set 1 is
    // stored as "x4/tx1/1.png" at scale 1. The strip is one tile wide and kCount tiles high.
    add(
        "/tx1/" + t + ".png", Load::X4Kept, kTile, kTile * kCount, 1,
        [set] { return tiles::strip(set, 1); }, "a tile set as one strip at zoom 1");
    // These names have neither the t_ nor the padding, which keeps them apart from the zoom 1
    // tiles in the same directory: tile 7 of set 1 is "x4/tx1/1/7.png" here and
    // "x4/tx1/1/t_07.png" above. This matters because storedFile leaves the zoom out of an X4Kept
    // path; two such rows with equal paths and different zooms would share one file.
    for (int n = 1; n <= kCount; ++n)
      add(
          "/tx1/" + t + "/" + std::to_string(n) + ".png", Load::X4Kept, kTile, kTile, 2,
          [set, n] { return tiles::tile(set, n, 2); }, "a tile at zoom 2");
    // Load::Zoomed puts the zoom into the directory instead, so set 1 is stored as "x2/t/1.png" at
    // 2 pixels to a unit. The zoom given to add and the one given to tiles::strip have to agree:
    // the first decides the directory and the stored scale, the second is what the strip is drawn
    // for.
    add(
        "/t/" + t + ".png", Load::Zoomed, kTile, kTile * kCount, 2,
        [set] { return tiles::strip(set, 2); }, "a tile set as one strip at zoom 2");
  }
}

}  // namespace

// Later calls return the same table, and it is const, so callers may keep references to its rows.
// A path alone does not identify a row: "/tWater/wtf.png" is listed once for zoom 1 and once for
// zoom 2, and a pattern such as "/Mob/{n}/data" stands for a whole family of files.
const std::vector<Resource>& resources() {
  using L = Load;
  using O = Origin;
  // The lambda runs at once to fill a const table, and the language lets this happen a single time
  // even when several threads make the first call together. The helpers' path deques are
  // constructed while it runs, so they are complete before the table is. Statics are destroyed in
  // the reverse order, so at exit the table goes first and its rows do not outlive their strings.
  static const std::vector<Resource> table = [] {
    // A row reads: path, load kind, origin, width, height, draw function, use and, for some, the
    // zoom. A painter without arguments is named directly; one with arguments is wrapped in a
    // lambda that fixes them, such as c::ornament(1). Rows whose origin is not Drawn have the size
    // 0 x 0 and a null draw, which encode answers with an empty result. Braces such as {n} are
    // plain text here, and storedFile passes them on unchanged.
    std::vector<Resource> t = {
        // The canvas.
        {"/mainImage/myTexture2df.png", L::X4, O::Drawn, 16, 144, c::spinner,
         "the waiting mark: 9 frames of 16 x 16, one below the other"},
        {"/mainImage/myTexture2der.png", L::X4, O::Drawn, 14, 14, c::clearIcon,
         "a text field's clear button"},
        {"/mainImage/myTexture2dbd0.png", L::X4, O::Drawn, 16, 16, c::frameCorner,
         "the corner of the round frame; the three corners are one picture until code tells them "
         "apart"},
        {"/mainImage/myTexture2dbd1.png", L::X4, O::Drawn, 16, 16, c::frameCorner,
         "a frame corner"},
        {"/mainImage/myTexture2dbd2.png", L::X4, O::Drawn, 16, 16, c::frameCorner,
         "a frame corner"},
        {"/mainImage/btn0left.png", L::X4, O::Drawn, 10, 24, c::buttonLeft, "a button's left end"},
        {"/mainImage/btn0mid.png", L::X4, O::Drawn, 10, 24, c::buttonMiddle,
         "a button's middle, repeated"},
        {"/mainImage/btn0right.png", L::X4, O::Drawn, 10, 24, c::buttonRight,
         "a button's right end"},
        {"/mainImage/btn1left.png", L::X4, O::Drawn, 10, 24, c::pressedLeft,
         "a pressed button's left end"},
        {"/mainImage/btn1mid.png", L::X4, O::Drawn, 10, 24, c::pressedMiddle,
         "a pressed button's middle"},
        {"/mainImage/btn1right.png", L::X4, O::Drawn, 10, 24, c::pressedRight,
         "a pressed button's right end"},
        // Widgets.
        {"/mainImage/myTexture2dtf.png", L::X4, O::Drawn, 29, 324, c::fieldTiles,
         "a text field's tiles of 29 x 27: left, middle, right; resting, focused, then both "
         "while the hint shows"},
        {"/mainImage/myTexture2dbtMenu1.png", L::X4, O::Drawn, 58, 58, c::menuEntry,
         "a menu button"},
        {"/mainImage/myTexture2dbtMenu2.png", L::X4, O::Drawn, 58, 58, c::menuEntrySelected,
         "the selected menu button"},
        {"/mainImage/myTexture2dbd3.png", L::X4, O::Drawn, 7, 6, c::popupCorner,
         "the plain pop-up's corner"},
        {"/mainImage/myTexture2dimgPopup.png", L::X4, O::Drawn, 10, 80, c::popupTiles,
         "a boxed pop-up's cells of 10 x 10: corners and edges"},
        {"/mainImage/myTexture2dimgPopup2.png", L::X4, O::Drawn, 10, 80, c::popupTilesLit,
         "the same, highlighted"},
        // The frame painter.
        {"/mainImage/myTexture2dgoc1.png", L::X4, O::Drawn, 24, 24, [] { return c::ornament(1); },
         "the ornate frame's top-left corner"},
        {"/mainImage/myTexture2dgoc2.png", L::X4, O::Drawn, 24, 24, [] { return c::ornament(2); },
         "its bottom-left corner"},
        {"/mainImage/myTexture2dgoc3.png", L::X4, O::Drawn, 24, 24, [] { return c::ornament(3); },
         "its top-right corner"},
        {"/mainImage/myTexture2dgoc4.png", L::X4, O::Drawn, 24, 24, [] { return c::ornament(4); },
         "its bottom-right corner"},
        {"/mainImage/myTexture2dgoc5.png", L::X4, O::Drawn, 40, 12, [] { return c::ornament(5); },
         "its top middle"},
        {"/mainImage/myTexture2dgoc6.png", L::X4, O::Drawn, 40, 12, [] { return c::ornament(6); },
         "its bottom middle"},
        {"/mainImage/myTexture2dcheck.png", L::X4, O::Drawn, 20, 72, c::checkBox,
         "check box cells of 20 x 18: empty, then ticked, each disabled then enabled"},
        {"/vmg/card.on", L::Bytes, O::Game, 0, 0, nullptr,
         "a card picture the frame painter names; nothing loads it yet"},
        // The screens before play.
        {"/mainImage/myTexture2dlineColor20.png", L::X4, O::Drawn, 4, 6,
         [] { return c::barTrack(0); }, "the download bar's track: left end"},
        {"/mainImage/myTexture2dlineColor21.png", L::X4, O::Drawn, 2, 6,
         [] { return c::barTrack(1); }, "the track's middle, repeated"},
        {"/mainImage/myTexture2dlineColor22.png", L::X4, O::Drawn, 4, 6,
         [] { return c::barTrack(2); }, "the track's right end"},
        {"/mainImage/myTexture2dlineColor00.png", L::X4, O::Drawn, 4, 6,
         [] { return c::barFill(0); }, "the bar's filled part: left end"},
        {"/mainImage/myTexture2dlineColor01.png", L::X4, O::Drawn, 2, 6,
         [] { return c::barFill(1); }, "its middle"},
        {"/mainImage/myTexture2dlineColor02.png", L::X4, O::Drawn, 4, 6,
         [] { return c::barFill(2); }, "its right end"},
        {"/logo/logo.png", L::Plain, O::Drawn, 480, 240, c::emblem,
         "the splash logo, shown at a quarter of its stored size times the zoom"},
        {"/logo/bg.png", L::Plain, O::Drawn, 640, 360, c::night,
         "the download view's background, stretched over the screen"},
        {"/mainImage/myTexture2darrow3.png", L::X4, O::Drawn, 13, 16, c::arrow,
         "the arrow that points right (and, turned, left)"},
        {"res/mymap/mapTable{n}", L::Bytes, O::Game, 0, 0, nullptr,
         "the decorations of a map behind the character creation"},
        // Sent by the server.
        {"/SmallImage/Small{n}.png", L::X4, O::Server, 0, 0, nullptr,
         "small images (icons, parts of characters); asked of the server when missing"},
        {"/img/Big{n}.png", L::Zoomed, O::Server, 0, 0, nullptr,
         "the sheets of small images; else the stored sheets the server sent"},
        // The world.
        // Tile sets: drawn for every set (appendTileSets), except the tiles one by one at a zoom
        // above 1, which only the resource download brings.
        {"/t/{n}${n}.png", L::Zoomed, O::Server, 0, 0, nullptr, "a tile set's tiles at the zoom"},
        {"/x{n}/effectdata/{n}/data", L::Bytes, O::Server, 0, 0, nullptr,
         "an effect's frames; asked of the server when missing"},
        {"/effectdata/{n}/img.png", L::X4, O::Server, 0, 0, nullptr, "an effect's sheet"},
        {"/mymap/{n}", L::Bytes, O::Game, 0, 0, nullptr,
         "a map's layout; asked of the server when missing"},
        {"/mapBackGround/{n}.png", L::Zoomed, O::Server, 0, 0, nullptr,
         "a map decoration's picture when none is stored; else asked of the server"},
        {"/e/e_{n}.png", L::X4, O::Undrawn, 0, 0, nullptr, "the skill effects' built-in pictures"},
        {"/e/d00.png", L::X4, O::Drawn, 12, 12, [] { return c::dust(0, 0); },
         "a dust puff at a character's feet, frame 0 of 5"},
        {"/e/d01.png", L::X4, O::Drawn, 12, 12, [] { return c::dust(0, 1); },
         "a dust puff at a character's feet, frame 1 of 5"},
        {"/e/d02.png", L::X4, O::Drawn, 12, 12, [] { return c::dust(0, 2); },
         "a dust puff at a character's feet, frame 2 of 5"},
        {"/e/d03.png", L::X4, O::Drawn, 12, 12, [] { return c::dust(0, 3); },
         "a dust puff at a character's feet, frame 3 of 5"},
        {"/e/d04.png", L::X4, O::Drawn, 12, 12, [] { return c::dust(0, 4); },
         "a dust puff at a character's feet, frame 4 of 5"},
        {"/e/d10.png", L::X4, O::Drawn, 12, 12, [] { return c::dust(1, 0); },
         "a dust puff at a character's feet, frame 0 of 5"},
        {"/e/d11.png", L::X4, O::Drawn, 12, 12, [] { return c::dust(1, 1); },
         "a dust puff at a character's feet, frame 1 of 5"},
        {"/e/d12.png", L::X4, O::Drawn, 12, 12, [] { return c::dust(1, 2); },
         "a dust puff at a character's feet, frame 2 of 5"},
        {"/e/d13.png", L::X4, O::Drawn, 12, 12, [] { return c::dust(1, 3); },
         "a dust puff at a character's feet, frame 3 of 5"},
        {"/e/d14.png", L::X4, O::Drawn, 12, 12, [] { return c::dust(1, 4); },
         "a dust puff at a character's feet, frame 4 of 5"},
        {"/e/w0.png", L::X4, O::Drawn, 12, 10, [] { return c::splash(0); },
         "a water splash, frame 0 of 3"},
        {"/e/w1.png", L::X4, O::Drawn, 12, 10, [] { return c::splash(1); },
         "a water splash, frame 1 of 3"},
        {"/e/w2.png", L::X4, O::Drawn, 12, 10, [] { return c::splash(2); },
         "a water splash, frame 2 of 3"},
        {"/e/nut2.png", L::X4, O::Drawn, 20, 20, w::drawAgain,
         "the lucky draw's again icon, inside a skill slot"},
        {"/e/nut3.png", L::X4, O::Drawn, 20, 20, w::drawExit, "the lucky draw's exit icon"},
        {"/mainImage/myTexture2dimgMoney.png", L::X4, O::Drawn, 14, 14, w::coin, "the gold mark"},
        {"/mainImage/myTexture2dimgDiamond.png", L::X4, O::Drawn, 14, 14,
         [] { return w::gem(false); }, "the gem mark"},
        {"/mainImage/luongkhoa.png", L::X4, O::Drawn, 14, 14, [] { return w::gem(true); },
         "the locked gem mark"},
        {"/mainImage/ticket12.png", L::X4, O::Drawn, 20, 14, w::ticket, "the lucky draw's ticket"},
        {"/radar/{n}.png", L::X4, O::Undrawn, 0, 0, nullptr,
         "the card collection's window, slots, buttons, bars and card frames"},
        {"/mainImage/myTexture2dfutherShip.png", L::X4, O::Drawn, 72, 95, w::rocket,
         "the ship of a trip"},
        {"/mainImage/taungam.png", L::X4, O::Drawn, 144, 79, w::submarine,
         "the submarine of a trip"},
        {"/mainImage/myTexture2dhatdau.png", L::X4, O::Drawn, 10, 10, w::bean,
         "a bean on the bean tree"},
        {"/bg/light.png", L::X4, O::Undrawn, 0, 0, nullptr, "the tile map's light"},
        {"/mainImage/myTexture2dbong.png", L::X4, O::Drawn, 24, 8, w::shadow,
         "the shadow under characters"},
        {"/tWater/wtf.png", L::Zoomed, O::Drawn, 24, 96, [] { return tiles::waterfall(false, 1); },
         "a waterfall: 4 frames of 24 x 24, one below the other", 1},
        {"/tWater/wtf.png", L::Zoomed, O::Drawn, 24, 96, [] { return tiles::waterfall(false, 2); },
         "a waterfall: 4 frames of 24 x 24, one below the other", 2},
        {"/tWater/twtf.png", L::Zoomed, O::Drawn, 24, 96, [] { return tiles::waterfall(true, 1); },
         "a waterfall's top: 4 frames", 1},
        {"/tWater/twtf.png", L::Zoomed, O::Drawn, 24, 96, [] { return tiles::waterfall(true, 2); },
         "a waterfall's top: 4 frames", 2},
        {"/tWater/wts.png", L::Zoomed, O::Drawn, 24, 48, [] { return tiles::waterSurface(0, 1); },
         "a water surface: 2 frames, laid 12 pixels over the tile", 1},
        {"/tWater/wts.png", L::Zoomed, O::Drawn, 24, 48, [] { return tiles::waterSurface(0, 2); },
         "a water surface: 2 frames, laid 12 pixels over the tile", 2},
        {"/tWater/wtsN.png", L::Zoomed, O::Drawn, 24, 48, [] { return tiles::waterSurface(1, 1); },
         "tile set 5's water surface", 1},
        {"/tWater/wtsN.png", L::Zoomed, O::Drawn, 24, 48, [] { return tiles::waterSurface(1, 2); },
         "tile set 5's water surface", 2},
        {"/tWater/wtsN2.png", L::Zoomed, O::Drawn, 24, 48, [] { return tiles::waterSurface(2, 1); },
         "tile set 8's water surface", 1},
        {"/tWater/wtsN2.png", L::Zoomed, O::Drawn, 24, 48, [] { return tiles::waterSurface(2, 2); },
         "tile set 8's water surface", 2},
        {"/tWater/water_flow_32.png", L::Zoomed, O::Drawn, 24, 48,
         [] { return tiles::waterSurface(3, 1); }, "flowing water's surface", 1},
        {"/tWater/water_flow_32.png", L::Zoomed, O::Drawn, 24, 48,
         [] { return tiles::waterSurface(3, 2); }, "flowing water's surface", 2},
        // The map's background: layer k of type t ("-v" for a variant), suns, moons, clouds.
        {"/bg/b{n}{n}.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "a background layer"},
        {"/bg/b{n}{n}-{n}.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "a variant's layer"},
        {"/bg/b100.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "the near layers of variant 100"},
        {"/bg/b82-1.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "a layer of variant 100"},
        {"/bg/b93.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "the far layer of variant 100"},
        {"/bg/b63.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "the plain sky's strip"},
        {"/bg/caycot.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "the pillar of map 1"},
        {"/bg/sun0.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "a sun"},
        {"/bg/sun2.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "the thunder sky's sun"},
        {"/bg/sun160.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "a cloud"},
        {"/bg/sun161.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "another cloud"},
        {"/bg/sun{n}-{n}.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "a variant's sun or moon"},
        // Weather.
        {"/bg/mua.png", L::X4, O::Drawn, 13, 20, w::rainSplash,
         "rain splashes: 2 frames of 13 x 10, one below the other"},
        {"/bg/mua1.png", L::X4, O::Drawn, 8, 8, [] { return w::rainDrop(true); },
         "a near rain drop"},
        {"/bg/mua2.png", L::X4, O::Drawn, 5, 5, [] { return w::rainDrop(false); },
         "a far rain drop"},
        {"/bg/lacay.png", L::X4, O::Drawn, 10, 40, [] { return w::leaves(0); },
         "falling leaves: 4 frames 10 high"},
        {"/bg/lacay2.png", L::X4, O::Drawn, 18, 72, [] { return w::leaves(1); },
         "falling leaves: 4 frames 18 high"},
        {"/bg/lacay3.png", L::X4, O::Drawn, 14, 56, [] { return w::leaves(2); },
         "falling leaves: 4 frames 14 high"},
        {"/bg/lacay4.png", L::X4, O::Drawn, 14, 56, [] { return w::leaves(3); },
         "falling leaves: 4 frames 14 high"},
        {"/bg/lacay5.png", L::X4, O::Drawn, 12, 48, [] { return w::leaves(4); },
         "falling leaves: 4 frames 12 high"},
        {"/bg/tuyet.png", L::X4, O::Drawn, 16, 32, w::snow,
         "snow flakes: 2 frames of 16 x 16, cut by the leaves' frame height"},
        {"/bg/sao.png", L::X4, O::Drawn, 16, 48, w::twinkle,
         "twinkling stars: 3 frames of 16 x 16, one below the other"},
        {"/bg/ship.png", L::X4, O::Undrawn, 0, 0, nullptr, "the ship crossing the sky"},
        {"/bg/fire1.png", L::X4, O::Undrawn, 0, 0, nullptr, "its flame: 2 frames of 20 x 8"},
        {"/bg/cham-tron1.png", L::X4, O::Undrawn, 0, 0, nullptr, "a slow drifting dot"},
        {"/bg/cham-tron2.png", L::X4, O::Undrawn, 0, 0, nullptr, "a fast drifting dot"},
        {"/bg/fog0.png", L::X4, O::Drawn, 287, 120, w::fog, "the fog band, copies 287 apart"},
        {"/mainImage/myTexture2dwater1.png", L::X4, O::Drawn, 6, 6,
         [] { return w::sparkle(false); }, "a water sparkle"},
        {"/mainImage/myTexture2dwater2.png", L::X4, O::Drawn, 8, 8, [] { return w::sparkle(true); },
         "a brighter water sparkle"},
        {"/mainImage/myTexture2dmove-1.png", L::X4, O::Drawn, 12, 8,
         [] { return w::footPuff(true); }, "a footstep puff"},
        {"/mainImage/myTexture2dmove-3.png", L::X4, O::Drawn, 12, 8,
         [] { return w::footPuff(false); }, "another footstep puff"},
        {"/mainImage/myTexture2dmat-trai-dat.png", L::X4, O::Drawn, 8, 3,
         [] { return w::eyesClosed(false); }, "the eyes of an Earth character"},
        {"/mainImage/myTexture2dmat-velani.png", L::X4, O::Drawn, 8, 3,
         [] { return w::eyesClosed(true); }, "the eyes of a Velani character"},
        {"/redeye.png", L::X4, O::Drawn, 14, 20, w::redEyes,
         "a character's red eyes: 2 frames of 14 x 10, one below the other"},
        {"/mainImage/myTexture2dflare.png", L::X4, O::Drawn, 18, 18, h::flare,
         "the flare that blinks over an item on the ground and over a dead character"},
        {"/mainImage/myTexture2dthucuoi10.png", L::X4, O::Drawn, 50, 120,
         [] { return w::mount(0); },
         "the first race's cloud, in front of the rider: 3 frames, one below the other"},
        {"/mainImage/myTexture2dthucuoi20.png", L::X4, O::Drawn, 50, 120,
         [] { return w::mount(1); },
         "the second race's disc, its far rim: 3 frames, one below the other"},
        {"/mainImage/myTexture2dthucuoi21.png", L::X4, O::Drawn, 50, 120,
         [] { return w::mount(2); },
         "the second race's disc, its near rim: 3 frames, one below the other"},
        {"/mainImage/myTexture2dthucuoi30.png", L::X4, O::Drawn, 50, 120,
         [] { return w::mount(3); },
         "the third race's glider, behind the rider: 3 frames, one below the other"},
        {"/mainImage/myTexture2dthucuoi11.png", L::X4, O::Drawn, 50, 120,
         [] { return w::mount(4); }, "the cloud's second look: 3 frames, one below the other"},
        {"/mainImage/myTexture2dthucuoi22.png", L::X4, O::Drawn, 50, 120,
         [] { return w::mount(5); },
         "the disc's far rim, second look: 3 frames, one below the other"},
        {"/mainImage/myTexture2dthucuoi23.png", L::X4, O::Drawn, 50, 120,
         [] { return w::mount(6); },
         "the disc's near rim, second look: 3 frames, one below the other"},
        {"/mainImage/myTexture2dthucuoi31.png", L::X4, O::Drawn, 50, 120,
         [] { return w::mount(7); }, "the glider's second look: 3 frames, one below the other"},
        {"/mainImage/myTexture2drong.png", L::X4, O::Drawn, 60, 180, [] { return w::mount(8); },
         "the dragon mount's body: 3 frames, one below the other"},
        {"/mainImage/myTexture2dcanhrong.png", L::X4, O::Drawn, 60, 180, [] { return w::mount(9); },
         "the dragon mount's wings: 3 frames, one below the other"},
        {"/mainImage/myTexture2dbantay.png", L::X4, O::Drawn, 14, 16, w::pointingHand,
         "the hand of the task pointer near its point"},
        {"/mainImage/myTexture2ditemaura1.png", L::X4, O::Drawn, 20, 8,
         [] { return w::itemAura(0); }, "a special item's aura"},
        {"/mainImage/myTexture2ditemaura2.png", L::X4, O::Drawn, 20, 8,
         [] { return w::itemAura(1); }, "a special item's aura, second look"},
        {"/mainImage/myTexture2ditemaura3.png", L::X4, O::Drawn, 4, 4,
         [] { return w::itemAura(2); }, "a point of a special item's ring"},
        {"/mainImage/myTexture2dmobHP.png", L::X4, O::Drawn, 9, 60, w::hpArrows,
         "the monsters' hit-point bar with the focus marks"},
        {"/mainImage/tm-xam.png", L::X4, O::Drawn, 30, 4, [] { return w::smallBar(0); },
         "the empty hit-point bar under a monster's or a character's small bar"},
        {"/mainImage/tm-xanh.png", L::X4, O::Drawn, 30, 4, [] { return w::smallBar(1); },
         "a small hit-point bar's fill from 60 percent"},
        {"/mainImage/tm-vang.png", L::X4, O::Drawn, 30, 4, [] { return w::smallBar(2); },
         "a small hit-point bar's fill from 30 to 59 percent"},
        {"/mainImage/tm-do.png", L::X4, O::Drawn, 30, 4, [] { return w::smallBar(3); },
         "a small hit-point bar's fill up to 29 percent"},
        {"/mainImage/shadowBig.png", L::X4, O::Drawn, 60, 16, w::bigShadow,
         "the shadow under the bosses and the large monsters"},
        {"/mainImage/myTexture2dmobCapcha.png", L::X4, O::Drawn, 40, 120, w::captchaCreature,
         "the captcha creature: 3 frames of 40 x 40, one below the other"},
        {"/Mob/{n}/data", L::Bytes, O::Server, 0, 0, nullptr,
         "a monster template's frames; asked of the server when missing"},
        {"/Mob/{n}/img.png", L::X4, O::Server, 0, 0, nullptr, "a monster template's sheet"},
        {"/mainImage/myTexture2dnut.png", L::X4, O::Drawn, 30, 26,
         [] { return h::acceptButton(false); }, "the invitation box's button"},
        {"/mainImage/myTexture2dnutF.png", L::X4, O::Drawn, 30, 26,
         [] { return h::acceptButton(true); }, "the invitation box's button, focused"},
        {"/mainImage/myTexture2dgocnhon.png", L::X4, O::Drawn, 9, 8, h::bubbleTail,
         "the tail of a speech bubble (its 9 x 8 region at the top left)"},
        {"/mainImage/myTexture2dmaybay1.png", L::X4, O::Drawn, 40, 44,
         [] { return w::landingPod(0); }, "the small landing ship of race 0"},
        {"/mainImage/myTexture2dmaybay2.png", L::X4, O::Drawn, 40, 44,
         [] { return w::landingPod(1); }, "the small landing ship of race 1"},
        {"/mainImage/myTexture2dmaybay3.png", L::X4, O::Drawn, 40, 44,
         [] { return w::landingPod(2); }, "the small landing ship of race 2"},
        {"/mainImage/myTexture2dmaybay4a.png", L::X4, O::Drawn, 96, 104,
         [] { return w::largeShip(true); }, "the large landing ship in flight"},
        {"/mainImage/myTexture2dmaybay4b.png", L::X4, O::Drawn, 96, 96,
         [] { return w::largeShip(false); }, "the large landing ship standing"},
        {"/mainImage/hole.png", L::X4, O::Drawn, 64, 16, w::crater,
         "the crater the large landing ship leaves"},
        {"/mainImage/myTexture2danalog1.png", L::X4, O::Drawn, 60, 60, h::stickBase,
         "the analog stick's base"},
        {"/mainImage/myTexture2danalog2.png", L::X4, O::Drawn, 28, 28, h::stickKnob,
         "the analog stick's knob"},
        {"/Mob/{n}/data", L::Bytes, O::Server, 0, 0, nullptr,
         "a monster kind's frames (one mount is drawn with kind 50's); asked of the server when "
         "missing"},
        {"/Mob/{n}/img.png", L::X4, O::Server, 0, 0, nullptr, "that monster kind's sheet"},
        // The heads-up display.
        {"/mainImage/myTexture2dpanel.png", L::X4, O::Drawn, 152, 34, h::portrait,
         "the portrait bars' frame; its right-hand 95 pixels frame another fighter's bars"},
        {"/mainImage/myTexture2dHP.png", L::X4, O::Drawn, 66, 10, [] { return h::bar(0); },
         "the hit-point bar, clipped to the hit points"},
        {"/mainImage/myTexture2dhpLost.png", L::X4, O::Drawn, 66, 10, [] { return h::bar(1); },
         "the trail of lost hit points under it"},
        {"/mainImage/myTexture2dMP.png", L::X4, O::Drawn, 59, 6, [] { return h::bar(2); },
         "the ki bar"},
        {"/mainImage/myTexture2dmpLost.png", L::X4, O::Drawn, 59, 6, [] { return h::bar(3); },
         "the trail of lost ki"},
        {"/mainImage/SP.png", L::X4, O::Drawn, 61, 10, [] { return h::bar(4); }, "the special bar"},
        {"/mainImage/panel2.png", L::X4, O::Drawn, 92, 14, h::specialFrame,
         "the special bar's frame"},
        {"/mainImage/myTexture2dskill.png", L::X4, O::Drawn, 28, 28,
         [] { return h::skillSlot(false); }, "a skill slot"},
        {"/mainImage/myTexture2dskill2.png", L::X4, O::Drawn, 28, 28,
         [] { return h::skillSlot(true); }, "the selected skill's slot"},
        {"/mainImage/myTexture2dPea0.png", L::X4, O::Drawn, 40, 40, [] { return h::bean(0); },
         "the bean button over its cool-down fill"},
        {"/mainImage/myTexture2dPea1.png", L::X4, O::Drawn, 40, 40, [] { return h::bean(1); },
         "the bean button pressed"},
        {"/mainImage/myTexture2dPea2.png", L::X4, O::Drawn, 40, 40, [] { return h::bean(2); },
         "the analog layout's bean button"},
        {"/mainImage/myTexture2dPea3.png", L::X4, O::Drawn, 40, 40, [] { return h::bean(3); },
         "the analog layout's bean button pressed"},
        {"/mainImage/myTexture2dfirebtn0.png", L::X4, O::Drawn, 40, 40,
         [] { return h::roundButton(0, false); }, "the analog layout's fire button"},
        {"/mainImage/myTexture2dfirebtn1.png", L::X4, O::Drawn, 40, 40,
         [] { return h::roundButton(0, true); }, "the fire button pressed"},
        {"/mainImage/myTexture2dfocus.png", L::X4, O::Drawn, 40, 40,
         [] { return h::roundButton(1, false); }, "the focus button"},
        {"/mainImage/myTexture2dfocus2.png", L::X4, O::Drawn, 40, 40,
         [] { return h::roundButton(1, true); }, "the focus button pressed"},
        {"/mainImage/myTexture2dchat.png", L::X4, O::Drawn, 34, 34,
         [] { return h::roundButton(2, false); }, "the chat button"},
        {"/mainImage/myTexture2dchat2.png", L::X4, O::Drawn, 34, 34,
         [] { return h::roundButton(2, true); }, "the chat button pressed"},
        {"/mainImage/i_pve_bar_0.png", L::X4, O::Drawn, 6, 90, w::eventBarCells,
         "the event bar's cells (6 by 15 frames)"},
        {"/mainImage/i_pve_bar_1.png", L::X4, O::Drawn, 38, 21, w::eventBarCentre,
         "the event bar's frame (38 by 21 frames)"},
        {"/mainImage/i_vs.png", L::X4, O::Drawn, 24, 14, w::versus, "the duel's versus mark"},
        {"/mainImage/i_charlife.png", L::X4, O::Drawn, 10, 20, w::lifeMarks,
         "a battlefield side's life"},
        {"/mainImage/i_hp.png", L::X4, O::Drawn, 60, 10, w::lifeBars, "the battlefield bar's fill"},
        {"/mainImage/i_khung.png", L::X4, O::Drawn, 68, 32, w::lifeFrame,
         "the battlefield bar's frame"},
        {"/mainImage/myTexture2dbtnl.png", L::X4, O::Drawn, 64, 22,
         [] { return w::softKey(false); }, "a heads-up button"},
        {"/mainImage/myTexture2dbtnlf.png", L::X4, O::Drawn, 64, 22,
         [] { return w::softKey(true); }, "a heads-up button, focused"},
        {"/mainImage/myTexture2dbtnl2.png", L::X4, O::Drawn, 34, 16,
         [] { return w::answerKey(false); }, "a second heads-up button"},
        {"/mainImage/myTexture2dbtnlf2.png", L::X4, O::Drawn, 34, 16,
         [] { return w::answerKey(true); }, "a second heads-up button, focused"},
        {"/mainImage/myTexture2dmenu.png", L::X4, O::Drawn, 24, 24, w::menuMark,
         "the game screen's menu button"},
        {"/mainImage/myTexture2darrow.png", L::X4, O::Drawn, 30, 30,
         [] { return w::touchArrow(false); }, "the touch controls' arrow"},
        {"/mainImage/myTexture2darrow2.png", L::X4, O::Drawn, 30, 30,
         [] { return w::touchArrow(true); }, "the touch controls' arrow, pressed"},
        {"/mainImage/imgModFuc.png", L::X4, O::Drawn, 20, 20, w::automationMark,
         "the automation's button"},
        {"/bg/trans.png", L::X4, O::Drawn, 8, 8, w::dimmer,
         "a see-through dimming picture, stretched over the screen"},
        {"/mainImage/myTexture2dstat.png", L::X4, O::Drawn, 16, 16, w::statMark, "the stat mark"},
        {"/e/sp0.png", L::X4, O::Drawn, 16, 16, [] { return w::hitSpark(0); },
         "a hit spark as it lands"},
        {"/e/sp1.png", L::X4, O::Drawn, 24, 24, [] { return w::hitSpark(1); },
         "a hit spark's burst"},
        {"/e/sp2.png", L::X4, O::Drawn, 20, 20, [] { return w::hitSpark(2); },
         "a hit spark's embers"},
        {"/bg/bg_ios_{n}.png", L::X4, O::Undrawn, 0, 0, nullptr,
         "the single background picture of client type 5, by the map's background type"},
        // The panel.
        {"/mainImage/myTexture2dbtX.png", L::X4, O::Drawn, 20, 20, pn::closeButton,
         "the panel's close button"},
        {"/mainImage/myTexture2dup.png", L::X4, O::Drawn, 7, 9,
         [] { return pn::compareArrow(true); }, "an item better than the one worn"},
        {"/mainImage/myTexture2ddown.png", L::X4, O::Drawn, 7, 9,
         [] { return pn::compareArrow(false); }, "an item worse than the one worn"},
        {"/mainImage/star.png", L::X4, O::Drawn, 9, 9, [] { return pn::star(0); },
         "an item's star"},
        {"/mainImage/starE.png", L::X4, O::Drawn, 9, 9, [] { return pn::star(1); },
         "a star slot not yet earned"},
        {"/mainImage/star8.png", L::X4, O::Drawn, 9, 9, [] { return pn::star(2); },
         "a star beyond the seventh"},
        {"/mainImage/thoivang.png", L::X4, O::Drawn, 14, 10, pn::goldBar, "the gold bar mark"},
        {"/mainImage/new.png", L::X4, O::Drawn, 20, 10, pn::newBadge,
         "the blinking mark of a new item or an unread notice"},
        {"/mainImage/o_0.png", L::X4, O::Drawn, 10, 10, [] { return pn::optionMark(0); },
         "the frame of an item option's mark, at the bottom left of its cell"},
        {"/mainImage/o_1.png", L::X4, O::Drawn, 10, 10, [] { return pn::optionMark(1); },
         "the mark of item option 34, at the bottom left of its cell"},
        {"/mainImage/o_2.png", L::X4, O::Drawn, 10, 10, [] { return pn::optionMark(2); },
         "the mark of item option 35, at the bottom left of its cell"},
        {"/mainImage/o_3.png", L::X4, O::Drawn, 10, 10, [] { return pn::optionMark(3); },
         "the mark of item option 36, at the bottom left of its cell"},
        {"/img/map0.png", L::Zoomed, O::Drawn, 250, 220, [] { return pn::regionMap(0, 1); },
         "region 0's map under the map tab", 1},
        {"/img/map1.png", L::Zoomed, O::Drawn, 250, 220, [] { return pn::regionMap(1, 1); },
         "region 1's map under the map tab", 1},
        {"/img/map2.png", L::Zoomed, O::Drawn, 250, 220, [] { return pn::regionMap(2, 1); },
         "region 2's map under the map tab", 1},
        {"/img/map0.png", L::Zoomed, O::Drawn, 250, 220, [] { return pn::regionMap(0, 2); },
         "region 0's map under the map tab", 2},
        {"/img/map1.png", L::Zoomed, O::Drawn, 250, 220, [] { return pn::regionMap(1, 2); },
         "region 1's map under the map tab", 2},
        {"/img/map2.png", L::Zoomed, O::Drawn, 250, 220, [] { return pn::regionMap(2, 2); },
         "region 2's map under the map tab", 2},
        // Data, sounds and faces.
        {"protocol.conf", L::Bytes, O::Written, 0, 0, nullptr, "the protocol's keys"},
        {"automation.conf", L::Bytes, O::Written, 0, 0, nullptr,
         "the automation's settings (the debug server entry's access code, unset)"},
        {"res/info", L::Bytes, O::Game, 0, 0, nullptr,
         "the data the client information carries to the server; left out when missing"},
        {"res/{path}", L::Bytes, O::Game, 0, 0, nullptr, "the game's data files, read by path"},
        {"res/music/{n}", L::Bytes, O::Game, 0, 0, nullptr, "music"},
        {"res/sound/{n}", L::Bytes, O::Game, 0, 0, nullptr, "sounds"},
        {"FontSys/{n}", L::Bytes, O::Face, 0, 0, nullptr, "the game's typefaces, by name"},
    };
    // The helpers run after the fixed rows, so their rows stand at the end of the table in the
    // order of these calls. They append without looking at what is already there: a path listed
    // above as well would get a second row and not replace the first.
    appendTicks(t);
    // Adds 12 button rows and 30 logo rows, 42 in all.
    appendAutomationArt(t);
    // The number of rows added here is 2 * kTilesPerSet + 2 for each of the kSets sets, so the
    // table's length depends on tiles and should not be written down as a fixed number elsewhere.
    appendTileSets(t);
    // The vector is moved out or built in place, so the rows are not copied on the way to the
    // static table.
    return t;
  }();
  return table;
}

// Gives the number of stored pixels along one unit of a row's width and height. The waiting mark
// of 16 x 144 units is stored as 64 x 576 pixels, a waterfall of 24 x 96 as 48 x 192 at zoom 2,
// and the splash logo of 480 x 240 just as listed.
int storedScale(const Resource& resource) {
  switch (resource.load) {
    // The scale is 4 whatever the row's zoom, and storedFile leaves the zoom out of the path too:
    // an X4 picture has one file for all zooms.
    case Load::X4:
      return 4;
    // Both kinds store their pixels at the row's own zoom. What separates them is the directory:
    // storedFile puts X4Kept into x4 and Zoomed into x1, x2 and so on.
    case Load::X4Kept:
    case Load::Zoomed:
      return resource.zoom;
    // Plain rows list their size in stored pixels already. Bytes rows are no pictures and list 0 x
    // 0, so the factor makes no difference to them. A load kind added later would land here too
    // and get 1, so it needs a case of its own if its scale differs.
    default:
      return 1;
  }
}

// Works out where a row's file lies, as a relative path: the leading slash goes, a directory for
// the load kind is put in front, and a drawn picture without an extension gets one. The text alone
// is worked on; the disk is not consulted. Plain and Bytes rows get no extra directory, so
// "/logo/bg.png" becomes "logo/bg.png" and "protocol.conf" stays as it is.
std::filesystem::path storedFile(const Resource& resource) {
  // A copy, because the steps below edit the text while the row itself is const and shared by all
  // callers of resources().
  std::string path(resource.path);
  // This has to come before the prefixes, which would otherwise be followed by a double slash. For
  // Plain and Bytes rows it also matters to the caller: a path that starts with a slash counts as
  // rooted, and joining it to a directory with the / operator of std::filesystem would drop that
  // directory. Paths such as "res/info" have no slash and lose nothing.
  if (path.starts_with("/")) path.erase(0, 1);
  // X4 and X4Kept share this directory although their scales can differ, so x4 in a path does not
  // prove 4 pixels to a unit; storedScale gives the real figure.
  if (resource.load == Load::X4 || resource.load == Load::X4Kept) path = "x4/" + path;
  // The zoom in the directory keeps rows with the same path apart: "/tWater/wtf.png" becomes
  // "x1/tWater/wtf.png" for zoom 1 and "x2/tWater/wtf.png" for zoom 2. A row has a single load
  // kind, so at most one of the two prefixes is added.
  if (resource.load == Load::Zoomed) path = "x" + std::to_string(resource.zoom) + "/" + path;
  // Only drawn rows get the extension, as encode produces PNG data for them. Rows of other origins
  // keep their names, so "/mymap/{n}" becomes "mymap/{n}". has_extension looks at the last part of
  // the path alone, so the directories put in front do not affect the answer.
  if (resource.origin == Origin::Drawn && !std::filesystem::path(path).has_extension())
    path += ".png";
  return std::filesystem::path(path);
}

// Turns finished pixels into the bytes of a PNG file by way of an engine texture, which does the
// encoding. The width and height are taken from the painter as they are; no scale or zoom is
// applied at this point.
std::vector<std::uint8_t> encode(const Painter& picture) {
  const auto texture =
      engine::Texture::fromPixels(picture.width(), picture.height(), picture.pixels());
  // fromPixels can come back with nothing. The empty vector then stands for the failure, so a
  // caller has to check for it before writing a file.
  return texture ? texture->encodePng() : std::vector<std::uint8_t>{};
}

// Draws a row's picture and encodes it with the overload above. The picture is drawn anew on each
// call and not kept, so a caller that needs the bytes twice should hold on to them. An empty
// result can mean a row without a picture or a texture that could not be made; the row's origin
// and draw tell the two apart.
std::vector<std::uint8_t> encode(const Resource& resource) {
  // The origin is tested as well as draw, so a row that comes from the server or the game's data
  // gives nothing even if it is handed a draw function. The test of draw guards the call below,
  // because calling an empty std::function throws std::bad_function_call.
  if (resource.origin != Origin::Drawn || !resource.draw) return {};
  // The row's width and height take no part in this: the size of the file comes from the painter.
  // A change to a picture's size therefore has to be made in its draw function and in its row
  // together, with storedScale as the factor between the two.
  return encode(resource.draw());
}

}  // namespace pictures
