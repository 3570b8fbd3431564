#include "tools/pictures/catalog.h"

#include <memory>

#include "engine/texture.h"
#include "tools/pictures/chrome.h"

namespace pictures {

namespace c = chrome;

const std::vector<Resource>& resources() {
  using L = Load;
  using O = Origin;
  static const std::vector<Resource> table = {
      // The canvas.
      {"/mainImage/myTexture2df.png", L::X4, O::Drawn, 16, 144, c::spinner,
       "the waiting mark: 9 frames of 16 x 16, one below the other"},
      {"/mainImage/myTexture2der.png", L::X4, O::Drawn, 14, 14, c::clearIcon,
       "a text field's clear button"},
      {"/mainImage/myTexture2dbd0.png", L::X4, O::Drawn, 16, 16, c::frameCorner,
       "the corner of the round frame; the three corners are one picture until code tells them "
       "apart"},
      {"/mainImage/myTexture2dbd1.png", L::X4, O::Drawn, 16, 16, c::frameCorner, "a frame corner"},
      {"/mainImage/myTexture2dbd2.png", L::X4, O::Drawn, 16, 16, c::frameCorner, "a frame corner"},
      {"/mainImage/btn0left.png", L::X4, O::Drawn, 10, 24, c::buttonLeft, "a button's left end"},
      {"/mainImage/btn0mid.png", L::X4, O::Drawn, 10, 24, c::buttonMiddle,
       "a button's middle, repeated"},
      {"/mainImage/btn0right.png", L::X4, O::Drawn, 10, 24, c::buttonRight, "a button's right end"},
      {"/mainImage/btn1left.png", L::X4, O::Drawn, 10, 24, c::pressedLeft,
       "a pressed button's left end"},
      {"/mainImage/btn1mid.png", L::X4, O::Drawn, 10, 24, c::pressedMiddle,
       "a pressed button's middle"},
      {"/mainImage/btn1right.png", L::X4, O::Drawn, 10, 24, c::pressedRight,
       "a pressed button's right end"},
      // Widgets.
      {"/mainImage/myTexture2dtf.png", L::X4, O::Drawn, 29, 162, c::fieldTiles,
       "a text field's tiles of 29 x 27: left, middle, right, then the same focused"},
      {"/mainImage/myTexture2dbtMenu1.png", L::X4, O::Drawn, 58, 58, c::menuEntry, "a menu button"},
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
      {"/mainImage/myTexture2dlineColor00.png", L::X4, O::Drawn, 4, 6, [] { return c::barFill(0); },
       "the bar's filled part: left end"},
      {"/mainImage/myTexture2dlineColor01.png", L::X4, O::Drawn, 2, 6, [] { return c::barFill(1); },
       "its middle"},
      {"/mainImage/myTexture2dlineColor02.png", L::X4, O::Drawn, 4, 6, [] { return c::barFill(2); },
       "its right end"},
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
      {"/tx1/{n}.png", L::X4, O::Server, 0, 0, nullptr, "a tile set as one strip of 24 x 24 tiles"},
      {"/tx1/{n}/{n}.png", L::X4, O::Server, 0, 0, nullptr, "a tile set's tiles one by one"},
      {"/tx1/{n}/t_0{n}", L::X4, O::Server, 0, 0, nullptr, "tiles 1 to 9 at zoom 1"},
      {"/tx1/{n}/t_{n}", L::X4, O::Server, 0, 0, nullptr, "tiles 10 to 100 at zoom 1"},
      {"/t/{n}${n}.png", L::Zoomed, O::Server, 0, 0, nullptr, "a tile set's tiles at the zoom"},
      {"/t/{n}.png", L::Zoomed, O::Server, 0, 0, nullptr, "a tile set's strip at the zoom"},
      {"/x{n}/effectdata/{n}/data", L::Bytes, O::Server, 0, 0, nullptr,
       "an effect's frames; asked of the server when missing"},
      {"/effectdata/{n}/img.png", L::X4, O::Server, 0, 0, nullptr, "an effect's sheet"},
      {"/mymap/{n}", L::Bytes, O::Game, 0, 0, nullptr,
       "a map's layout; asked of the server when missing"},
      {"/mapBackGround/{n}.png", L::Zoomed, O::Server, 0, 0, nullptr,
       "a map decoration's picture when none is stored; else asked of the server"},
      {"/e/e_{n}.png", L::X4, O::Undrawn, 0, 0, nullptr, "the skill effects' built-in pictures"},
      {"/bg/light.png", L::X4, O::Undrawn, 0, 0, nullptr, "the tile map's light"},
      {"/mainImage/myTexture2dbong.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the shadow under characters"},
      {"/tWater/wtf.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "a waterfall"},
      {"/tWater/twtf.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "a waterfall's top"},
      {"/tWater/wts.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "a water surface"},
      {"/tWater/wtsN.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "another water surface"},
      {"/tWater/wtsN2.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "a third water surface"},
      {"/tWater/water_flow_32.png", L::Zoomed, O::Undrawn, 0, 0, nullptr, "flowing water"},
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
      {"/bg/mua.png", L::X4, O::Undrawn, 0, 0, nullptr, "rain splashes: frames of 13 x 10"},
      {"/bg/mua1.png", L::X4, O::Undrawn, 0, 0, nullptr, "a near rain drop"},
      {"/bg/mua2.png", L::X4, O::Undrawn, 0, 0, nullptr, "a far rain drop"},
      {"/bg/lacay.png", L::X4, O::Undrawn, 0, 0, nullptr, "falling leaves, frames 10 high"},
      {"/bg/lacay2.png", L::X4, O::Undrawn, 0, 0, nullptr, "falling leaves, frames 18 high"},
      {"/bg/lacay3.png", L::X4, O::Undrawn, 0, 0, nullptr, "falling leaves, frames 14 high"},
      {"/bg/lacay4.png", L::X4, O::Undrawn, 0, 0, nullptr, "falling leaves, frames 14 high"},
      {"/bg/lacay5.png", L::X4, O::Undrawn, 0, 0, nullptr, "falling leaves, frames 12 high"},
      {"/bg/tuyet.png", L::X4, O::Undrawn, 0, 0, nullptr, "snow flakes"},
      {"/bg/sao.png", L::X4, O::Undrawn, 0, 0, nullptr, "twinkling stars: frames of 16 x 16"},
      {"/bg/ship.png", L::X4, O::Undrawn, 0, 0, nullptr, "the ship crossing the sky"},
      {"/bg/fire1.png", L::X4, O::Undrawn, 0, 0, nullptr, "its flame: 2 frames of 20 x 8"},
      {"/bg/cham-tron1.png", L::X4, O::Undrawn, 0, 0, nullptr, "a slow drifting dot"},
      {"/bg/cham-tron2.png", L::X4, O::Undrawn, 0, 0, nullptr, "a fast drifting dot"},
      {"/bg/fog0.png", L::X4, O::Undrawn, 0, 0, nullptr, "the fog band, copies 287 apart"},
      {"/mainImage/myTexture2dwater1.png", L::X4, O::Undrawn, 0, 0, nullptr, "a water sparkle"},
      {"/mainImage/myTexture2dwater2.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "a brighter water sparkle"},
      {"/mainImage/myTexture2dmove-1.png", L::X4, O::Undrawn, 0, 0, nullptr, "a footstep puff"},
      {"/mainImage/myTexture2dmove-3.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "another footstep puff"},
      {"/mainImage/myTexture2dmat-trai-dat.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the eyes of an Earth character"},
      {"/mainImage/myTexture2dmat-velani.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the eyes of a Velani character"},
      {"/redeye.png", L::X4, O::Undrawn, 0, 0, nullptr, "a character's red eyes"},
      {"/mainImage/myTexture2dflare.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the flare that blinks over an item on the ground and over a dead character"},
      {"/mainImage/myTexture2dbantay.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the hand of the task pointer near its point"},
      {"/mainImage/myTexture2ditemaura1.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "a special item's aura"},
      {"/mainImage/myTexture2ditemaura2.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "a special item's aura, second look"},
      {"/mainImage/myTexture2ditemaura3.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "a point of a special item's ring"},
      {"/mainImage/myTexture2dmobHP.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the monsters' hit-point bar with the focus marks"},
      {"/mainImage/tm-xam.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the empty hit-point bar under a monster's fill"},
      {"/mainImage/tm-xanh.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "a monster's hit-point fill from 60 percent"},
      {"/mainImage/tm-vang.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "a monster's hit-point fill from 30 to 59 percent"},
      {"/mainImage/tm-do.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "a monster's hit-point fill up to 29 percent"},
      {"/mainImage/shadowBig.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the shadow under the bosses and the large monsters"},
      {"/mainImage/myTexture2dmobCapcha.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the captcha creature: 3 frames of 40 x 40, one below the other"},
      {"/Mob/{n}/data", L::Bytes, O::Server, 0, 0, nullptr,
       "a monster template's frames; asked of the server when missing"},
      {"/Mob/{n}/img.png", L::X4, O::Server, 0, 0, nullptr, "a monster template's sheet"},
      {"/mainImage/myTexture2dnut.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the invitation box's button"},
      {"/mainImage/myTexture2dnutF.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the invitation box's button, focused"},
      {"/mainImage/myTexture2dgocnhon.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the tail of a speech bubble (its 9 x 8 region at the top left)"},
      {"/mainImage/myTexture2dmaybay{n}.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the small landing ships of the three races"},
      {"/mainImage/myTexture2dmaybay4a.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the large landing ship in flight"},
      {"/mainImage/myTexture2dmaybay4b.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the large landing ship standing"},
      {"/mainImage/hole.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the crater the large landing ship leaves"},
      {"/mainImage/myTexture2danalog1.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the analog stick's base"},
      {"/mainImage/myTexture2danalog2.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the analog stick's knob"},
      {"/mainImage/tm-xam.png", L::X4, O::Undrawn, 0, 0, nullptr,
       "the frame of a character's small hit-point bar"},
      {"/mainImage/tm-do.png", L::X4, O::Undrawn, 0, 0, nullptr, "its fill below 30 %"},
      {"/mainImage/tm-vang.png", L::X4, O::Undrawn, 0, 0, nullptr, "its fill below 60 %"},
      {"/mainImage/tm-xanh.png", L::X4, O::Undrawn, 0, 0, nullptr, "its fill from 60 %"},
      {"/red_ticks/tick_{n}", L::X4, O::Undrawn, 0, 0, nullptr,
       "the red tick after a marked name, 20 frames"},
      {"/blue_ticks/tick_{n}", L::X4, O::Undrawn, 0, 0, nullptr, "the blue tick, 20 frames"},
      {"/Mob/{n}/data", L::Bytes, O::Server, 0, 0, nullptr,
       "a monster kind's frames (one mount is drawn with kind 50's); asked of the server when "
       "missing"},
      {"/Mob/{n}/img.png", L::X4, O::Server, 0, 0, nullptr, "that monster kind's sheet"},
      // Data, sounds and faces.
      {"protocol.conf", L::Bytes, O::Written, 0, 0, nullptr, "the protocol's keys"},
      {"res/info", L::Bytes, O::Game, 0, 0, nullptr,
       "the data the client information carries to the server; left out when missing"},
      {"res/{path}", L::Bytes, O::Game, 0, 0, nullptr, "the game's data files, read by path"},
      {"res/music/{n}", L::Bytes, O::Game, 0, 0, nullptr, "music"},
      {"res/sound/{n}", L::Bytes, O::Game, 0, 0, nullptr, "sounds"},
      {"FontSys/{n}", L::Bytes, O::Face, 0, 0, nullptr, "the game's typefaces, by name"},
  };
  return table;
}

int storedScale(const Resource& resource) { return resource.load == Load::X4 ? 4 : 1; }

std::filesystem::path storedFile(const Resource& resource) {
  std::string path(resource.path);
  if (path.starts_with("/")) path.erase(0, 1);
  if (resource.load == Load::X4) path = "x4/" + path;
  return std::filesystem::path(path);
}

std::vector<std::uint8_t> encode(const Painter& picture) {
  const auto texture =
      engine::Texture::fromPixels(picture.width(), picture.height(), picture.pixels());
  return texture ? texture->encodePng() : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> encode(const Resource& resource) {
  if (resource.origin != Origin::Drawn || !resource.draw) return {};
  return encode(resource.draw());
}

}  // namespace pictures
