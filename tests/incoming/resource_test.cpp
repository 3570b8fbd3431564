// The resources and pictures the server pushes: the resource download with its stored names and
// music count, and the frame and picture messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/download_transform.h"
#include "core/draw_context.h"
#include "core/image/image_cache.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/record_store.h"
#include "engine/texture.h"
#include "incoming/controller.h"
#include "incoming/game_data_handlers.h"
#include "incoming/resource_handlers.h"
#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/handler_world.h"
#include "world/clan.h"
#include "world/effects/effect.h"
#include "world/game_data.h"
#include "world/map/bg_item.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace incomingtest {
namespace {

using game::RecordStore;
using game::incoming::ResourceDownload;

// Runs the callback on a fresh writer and wraps whatever it wrote, so a test decides each byte of
// the payload. Nothing checks that the payload is complete, which is what lets tests build
// messages that end early or announce a false length.
net::Message messageOf(int command, const std::function<void(net::DataWriter&)>& write) {
  net::DataWriter w;
  write(w);
  return net::Message(command, w.toArray());
}

// Command -74 opens with a kind byte: the tests here use 1 for the start, 2 for a file, 3 for the
// end and 4 for music. The announced length and the bytes really sent are separate arguments, so
// the two can disagree. The content counts up from 0, so three bytes arrive as 0, 1, 2 and can be
// compared with the stored record.
net::Message resourceFile(const std::string& path, int length, int bytesSent) {
  return messageOf(-74, [&](net::DataWriter& w) {
    w.writeByte(2);
    w.writeUTF(path);
    w.writeInt(length);
    for (int i = 0; i < bytesSent; ++i) w.writeByte(i);
  });
}

// Unlike resourceFile, the announced length and the content agree here, so a refusal can only come
// from the name or the length itself.
net::Message music(const std::string& name, int length) {
  return messageOf(-74, [&](net::DataWriter& w) {
    w.writeByte(4);
    w.writeUTF(name);
    w.writeInt(length);
    for (int i = 0; i < length; ++i) w.writeByte(1);
  });
}

class ResourceTest : public HandlerWorldTest {
 protected:
  // Reads the folder on disk instead of asking the store, so a file written under a bad name would
  // show up too.
  std::vector<std::string> recordNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(RecordStore::storeDirectory())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// Names from the server become record names only through the store's safe mapping, so no
// path the server sends reaches outside the tab's folder.
TEST_F(ResourceTest, ServerNamesAreStoredUnderSafeNames) {
  // The expected record is built from the prefix "x1" and the last path segment alone:
  // "../../.config/autostart" gives "autostart". In "img/.." that last segment is itself "..", so
  // cutting at the slash is not enough and safeName has to deal with it.
  const struct {
    std::string path;
    std::string record;
  } cases[] = {
      {"/img/x1/ban_do.png", RecordStore::safeName("x1", "ban_do.png")},
      {"../../.config/autostart", RecordStore::safeName("x1", "autostart")},
      {"img/..", RecordStore::safeName("x1", "..")},
      {"thư mục/tệp ảnh", RecordStore::safeName("x1", "tệp ảnh")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto m = resourceFile(c.path, 3, 3);
    game::incoming::updateResource(game::World::instance(), m);
    EXPECT_EQ(RecordStore::loadData(c.record), (RecordStore::Bytes{0, 1, 2}));
  }
  auto m = music("../../escape", 4);
  game::incoming::updateResource(game::World::instance(), m);
  // A music name is not cut to its last segment as a file path is: the whole "../../escape",
  // slashes included, goes into safeName behind the "music_" prefix.
  EXPECT_TRUE(RecordStore::loadData(RecordStore::safeName("music_", "../../escape")));
  for (const auto& name : recordNames()) {
    EXPECT_TRUE(RecordStore::isValidName(name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(RecordStore::storeDirectory().parent_path() / "escape"));
}

// The bundle draws tile sets 1 to 30 and no sky: a tile set above them, and a background layer,
// are what the server's resource download brings, and they draw from there; the server's tile
// types cover the sets it names, so the set's ground holds.
TEST_F(ResourceTest, ATileSetAndASkyTheBundleLacksDrawFromTheDownload) {
  // The zoom is shared by the whole process. Setting it back in a destructor restores zoom 1 even
  // when a failed ASSERT leaves the test early, so later tests still look for "x1" records.
  struct AtZoomTwo {
    AtZoomTwo() { game::DrawContext::setZoom(2); }
    ~AtZoomTwo() { game::DrawContext::setZoom(1); }
  } zoom;
  // Takes logical sizes and draws at twice that for zoom 2: a 24 by 24 tile is sent as 48 by 48
  // pixels and must report a logical width of 24 again once loaded.
  const auto picture = [](int w, int h) {
    return engine::Texture::create(w * 2, h * 2, {70, 170, 60, 255})->encodePng();
  };
  // Same layout as resourceFile, but with real PNG bytes, because these records are decoded later
  // in the test.
  const auto sendFile = [](const std::string& path, const std::vector<uint8_t>& png) {
    auto m = messageOf(-74, [&](net::DataWriter& w) {
      w.writeByte(2);
      w.writeUTF(path);
      w.writeInt(static_cast<int32_t>(png.size()));
      for (const uint8_t b : png) w.writeByte(b);
    });
    game::incoming::updateResource(game::World::instance(), m);
  };
  // The number after the dollar sign counts tiles from 1, while tileImages counts from 0: "31$1"
  // ends up at index 0 and "31$2" at index 1.
  sendFile("x2/t/31$1", picture(24, 24));
  sendFile("x2/t/31$2", picture(24, 24));
  // Sent without an extension, yet asked for below as "/bg/b00.png": the loader has to match the
  // two names.
  sendFile("x2/bg/b00", picture(256, 64));

  auto& map = game::TileMap::state();
  // The set must be chosen before loadTileImages runs, since that call takes no argument and works
  // on the shared map state.
  map.tileSetId = 31;
  game::TileMap::loadTileImages();
  ASSERT_EQ(map.tileImages.size(), static_cast<std::size_t>(game::TileMap::kTileImageCount));
  for (const std::size_t n : {0u, 1u}) {
    ASSERT_TRUE(map.tileImages[n]) << "tile " << n + 1;
    EXPECT_EQ(map.tileImages[n]->logicalWidth(), game::TileMap::kTileSize);
  }
  EXPECT_FALSE(map.tileImages[2]);  // not sent: nothing draws there
  const game::ImagePtr sky = game::ImageLoader::loadImageZoomed("/bg/b00.png");
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->logicalWidth(), 256);

  // Thirty empty sets, then set 31 whose tile 1 is ground.
  auto types = messageOf(-82, [](net::DataWriter& w) {
    // The first byte is the number of sets, then each set gives its number of entries. Set 31 has
    // one entry: a type as an int, the number of tiles it covers (1), and the tile itself (1).
    w.writeByte(31);
    for (int set = 1; set < 31; ++set) w.writeByte(0);
    w.writeByte(1);
    w.writeInt(game::TileMap::TILE_GROUND);
    w.writeByte(1);
    w.writeByte(1);
  });
  game::TileMap::readTileTypes(types.reader());
  map.widthInTiles = 2;
  map.heightInTiles = 1;
  // Two cells side by side: the first holds tile 1, the second holds 0, which is no tile. With
  // both flags starting at 0, only the first cell may gain the ground flag.
  map.cells = {1, 0};
  map.flags = {0, 0};
  ASSERT_TRUE(game::TileMap::applyTileTypes(31));
  EXPECT_EQ(map.flags, (std::vector<int>{game::TileMap::TILE_GROUND, 0}));
}

// A length that does not fit the payload must surface as a ReadError before anything is stored.
// The first message announces 10 bytes and carries 4, the second announces -1.
TEST_F(ResourceTest, AFileThatIsCutShortOrNegativeIsNotStored) {
  auto cut = resourceFile("tep", 10, 4);
  EXPECT_THROW(game::incoming::updateResource(game::World::instance(), cut), net::ReadError);
  auto negative = resourceFile("am", -1, 0);
  EXPECT_THROW(game::incoming::updateResource(game::World::instance(), negative), net::ReadError);
  EXPECT_FALSE(RecordStore::loadData("x1tep"));
  // The counters were raised before the bytes were read.
  EXPECT_EQ(asked(), (std::vector<std::string>{"closeDialog", "resourceFileArrived", "closeDialog",
                                               "resourceFileArrived"}));
  // A failed file does not end the download: the flag is still raised after both errors.
  EXPECT_TRUE(ResourceDownload::state().downloadingResources);
}

// 300 files are more than one byte can count: a count cut to eight bits would read back as 44.
TEST_F(ResourceTest, TheMusicCountIsStoredAsA32BitNumber) {
  for (int i = 0; i < 300; ++i) {
    auto m = music(std::to_string(i) + ".ogg", 2);
    game::incoming::updateResource(game::World::instance(), m);
  }
  // A one-byte block is no block: neither stored nor counted.
  auto tiny = music("x.ogg", 1);
  game::incoming::updateResource(game::World::instance(), tiny);
  auto done = messageOf(-74, [](net::DataWriter& w) {
    w.writeByte(3);
    // The closing message carries the version as an int, but the record keeps it as text, hence
    // the comparison with "42" below.
    w.writeInt(42);
  });
  game::incoming::updateResource(game::World::instance(), done);
  EXPECT_EQ(ResourceDownload::storedMusicCount(), 300);
  EXPECT_EQ(RecordStore::loadString(ResourceDownload::kVersionRecord), "42");
  EXPECT_FALSE(ResourceDownload::state().downloadingResources);

  // A record an older version wrote as one byte still reads.
  RecordStore::saveData(ResourceDownload::kMusicCountRecord, {200});
  // 200 is above 127, so the single byte has to be read as unsigned; read as signed it would give
  // -56.
  EXPECT_EQ(ResourceDownload::storedMusicCount(), 200);
  RecordStore::deleteRecord(ResourceDownload::kMusicCountRecord);
  // Without a record the count is 0, not an error.
  EXPECT_EQ(ResourceDownload::storedMusicCount(), 0);
}

// The message is a valid one-byte file, so only the stop flag can keep it from being stored.
TEST_F(ResourceTest, AStoppedDownloadIgnoresTheMessage) {
  ui.downloadStopped = true;
  auto m = resourceFile("tep", 1, 1);
  game::incoming::updateResource(game::World::instance(), m);
  // Remaining equal to size means that not even the kind byte was read.
  EXPECT_EQ(m.reader().remaining(), m.reader().size());
  EXPECT_FALSE(RecordStore::loadData("x1tep"));
}

// Both frame messages list the frames twice, first as shorts and then as ints, with one more short
// in between. Only the ints may end up in the result.
TEST_F(ResourceTest, FrameIdsReplaceTheShortsWithTheInts) {
  auto part = messageOf(-63, [](net::DataWriter& w) {
    // The id is looked up as "200" below, so this byte must be read as unsigned. The ints 70001
    // and 70002 do not fit in 16 bits, which proves that they did not come from the shorts.
    w.writeByte(200);
    w.writeByte(2);
    w.writeShort(1);
    w.writeShort(2);
    w.writeShort(77);
    w.writeInt(70001);
    w.writeInt(70002);
  });
  game::incoming::partFrames(game::World::instance(), part);
  const auto bag = game::ClanEmblem::state().images.get("200");
  ASSERT_TRUE(bag);
  EXPECT_EQ(*bag->frames, (std::vector<int32_t>{70001, 70002}));

  // The handler finds an emblem in the catalogue by its id, here 9, which the clan message carries
  // in the short after the two short frames.
  auto emblem = std::make_shared<game::ClanEmblem>();
  emblem->id = 9;
  game::ClanEmblem::state().catalogue.push_back(emblem);
  emblem->frames = std::vector<int32_t>{1};
  // The ints end after the first: the message fails and the emblem keeps its frames.
  auto clan = messageOf(-62, [](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(2);
    w.writeShort(5);
    w.writeShort(6);
    w.writeShort(9);
    w.writeInt(500);
  });
  // The count promises two ints and only one follows. The emblem still has its old frame 1 and not
  // 500, so new frames may replace the old ones only after the whole list has been read.
  EXPECT_THROW(game::incoming::clanImageFrames(game::World::instance(), clan), net::ReadError);
  EXPECT_EQ(*emblem->frames, (std::vector<int32_t>{1}));
}

TEST_F(ResourceTest, MonsterTemplateKeepsItsFrameRows) {
  auto& templates = game::GameData::state().monsterTemplates;
  // The template starts without data, so the handler has to create it before it can attach the
  // picture and the type.
  templates.push_back(std::make_shared<game::MonsterTemplate>());
  const auto png = worldtest::pngOf(4, 4, {255, 0, 0, 255});
  auto m = messageOf(11, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(1);
    w.writeInt(0);  // no frame data
    w.writeInt(static_cast<int32_t>(png.size()));
    w.write(std::span<const uint8_t>(png));
    // The first 2 is the data type and the second the number of rows. Each row then gives its
    // length and its frames: one frame, 7, then two frames, -1 and 3. Frames are signed, so -1
    // must stay -1.
    w.writeByte(2);
    w.writeByte(2);
    w.writeByte(1);
    w.writeByte(7);
    w.writeByte(2);
    w.writeByte(-1);
    w.writeByte(3);
  });
  game::incoming::monsterTemplate(game::World::instance(), m);
  ASSERT_TRUE(templates[0]->data);
  EXPECT_TRUE(templates[0]->data->image);
  EXPECT_EQ(templates[0]->data->dataType, 2);
  EXPECT_EQ(game::GameData::state().monsterFrameTable.at("0"),
            (std::vector<std::vector<int8_t>>{{7}, {-1, 3}}));

  auto unknown = messageOf(11, [](net::DataWriter& w) {
    w.writeByte(5);
    w.writeByte(0);
    w.writeInt(0);
  });
  EXPECT_THROW(game::incoming::monsterTemplate(game::World::instance(), unknown), net::ReadError);
}

// The template's sizes reach the map's monsters of that template even when the picture is
// missing; the frame kind behind a missing picture is then not read.
TEST_F(ResourceTest, MonsterTemplateSizesItsMonstersWithOrWithoutAPicture) {
  const auto png = worldtest::pngOf(4, 4, {255, 0, 0, 255});
  for (const bool withPicture : {true, false}) {
    SCOPED_TRACE(withPicture);
    auto& templates = game::GameData::state().monsterTemplates;
    // The body runs twice over shared state, so the templates are built anew; otherwise the type
    // and picture of the first pass would still be there in the second.
    templates.clear();
    templates.push_back(std::make_shared<game::MonsterTemplate>());
    templates.push_back(std::make_shared<game::MonsterTemplate>());
    templates[1]->data = std::make_shared<game::EffectData>();
    templates[1]->data->width = 30;
    templates[1]->data->height = 40;
    auto& monsters = game::World::instance().monsters;
    monsters.clear();
    // The middle monster belongs to template 0 while the message is about template 1, so it must
    // keep its 5 by 6. The outer two must change to 30 by 40.
    for (const int t : {1, 0, 1}) {
      auto monster = std::make_shared<game::Monster>();
      monster->templateId = t;
      monster->width = 5;
      monster->height = 6;
      monsters.push_back(monster);
    }
    auto m = messageOf(11, [&](net::DataWriter& w) {
      w.writeByte(1);
      w.writeByte(0);
      w.writeInt(0);  // no frame data: the sizes stay the template's
      if (withPicture) {
        w.writeInt(static_cast<int32_t>(png.size()));
        w.write(std::span<const uint8_t>(png));
      } else {
        // One zero byte is no PNG, so this length is honest but the picture cannot be decoded.
        w.writeInt(1);
        w.writeByte(0);
      }
      w.writeByte(1);
      w.writeByte(0);
    });
    if (withPicture) {
      game::incoming::monsterTemplate(game::World::instance(), m);
    } else {
      // The handler throws here, yet the sizes checked below must already have changed: they have
      // to be set before the picture is given up on.
      EXPECT_THROW(game::incoming::monsterTemplate(game::World::instance(), m), net::ReadError);
    }
    for (const std::size_t i : {0u, 2u}) {
      EXPECT_EQ(monsters[i]->width, 30);
      EXPECT_EQ(monsters[i]->height, 40);
    }
    EXPECT_EQ(monsters[1]->width, 5);
    EXPECT_EQ(monsters[1]->height, 6);
    // The message carries type 1 in both passes. Without a picture it stays unread, and the new
    // data keeps its default of 0.
    EXPECT_EQ(templates[1]->data->dataType, withPicture ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(templates[1]->data->image), withPicture);
    monsters.clear();
  }
}

// A bad length does not throw here, unlike in the resource download: the handler puts a
// one-pixel-wide picture in the table and writes no record.
TEST_F(ResourceTest, BackgroundPictureCutShortGetsThePlaceholderAndNoRecord) {
  auto cut = messageOf(-32, [](net::DataWriter& w) {
    w.writeShort(15);
    // Announces 1 << 30, or 1073741824 bytes, and sends one. The length has to be held against
    // what is left in the message rather than trusted.
    w.writeInt(1 << 30);
    w.writeByte(1);
  });
  game::incoming::backgroundImage(game::World::instance(), cut);
  const auto placeholder = game::BgItem::state().imageTable.at("15");
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->width(), 1);
  EXPECT_FALSE(RecordStore::loadData(game::BgItem::recordName(15)));

  auto empty = messageOf(-32, [](net::DataWriter& w) {
    w.writeShort(16);
    w.writeInt(0);
  });
  game::incoming::backgroundImage(game::World::instance(), empty);
  // An announced length of 0 is complete, not cut short, so a record is written with no bytes in
  // it. A missing record would fail this comparison.
  EXPECT_EQ(RecordStore::loadData(game::BgItem::recordName(16)), RecordStore::Bytes{});
}

// The table is keyed by the name exactly as sent, "../" included. An entry without an image still
// counts as present, so callers must check the image as well as the key.
TEST_F(ResourceTest, ImageByNameWithoutPictureKeepsAnEmptyEntryAndStoresNothing) {
  auto m = messageOf(66, [](net::DataWriter& w) {
    w.writeUTF("../cờ");
    w.writeByte(2);
    w.writeInt(1);
    w.writeByte(0);
  });
  game::incoming::imageByName(game::World::instance(), m);
  const auto& images = game::ImageCache::images();
  ASSERT_TRUE(images.contains("../cờ"));
  EXPECT_FALSE(images.at("../cờ")->image);
  EXPECT_FALSE(RecordStore::loadData(game::ImageCache::recordName("../cờ")));

  // A payload cut short is swallowed.
  auto cut = messageOf(66, [](net::DataWriter& w) { w.writeShort(40); });
  // The name announces 40 bytes and none follow. This handler keeps the read error to itself,
  // while those for frames and templates let it through.
  EXPECT_NO_THROW(game::incoming::imageByName(game::World::instance(), cut));
}

// Templates are added one at a time as they are read, so an error in the third leaves the first
// two in place. This differs from clan frames, which change all at once or not at all.
TEST_F(ResourceTest, BackgroundTemplatesKeepTheirPointsAndThoseReadBeforeACut) {
  auto m = messageOf(-31, [](net::DataWriter& w) {
    w.writeShort(3);
    w.writeShort(40);
    w.writeByte(2);
    w.writeShort(-6);
    w.writeShort(8);
    w.writeByte(2);
    // The values come in pairs, one for each list: (1, 2) and (3, 4) become 1, 3 in extraListA and
    // 2, 4 in extraListB. The count byte before them counts pairs, not values.
    for (int v : {1, 2, 3, 4}) w.writeByte(v);
    w.writeShort(41);
    w.writeByte(1);
    w.writeShort(0);
    w.writeShort(0);
    w.writeByte(0);
    w.writeShort(42);  // the third is cut short
  });
  EXPECT_THROW(game::incoming::backgroundTemplates(game::World::instance(), m), net::ReadError);
  const auto& templates = game::TileMap::state().templates;
  ASSERT_EQ(templates.size(), 2u);
  EXPECT_EQ(templates[0]->imageId, 40);
  EXPECT_EQ(templates[0]->offsetX, -6);
  EXPECT_EQ(templates[0]->extraListA, (std::vector<int>{1, 3}));
  EXPECT_EQ(templates[0]->extraListB, (std::vector<int>{2, 4}));
  // The message holds no template id: it is the position in the list, so the second template, with
  // image 41, gets 1.
  EXPECT_EQ(templates[1]->templateId, 1);
  EXPECT_TRUE(templates[1]->extraListA.empty());
}

// The server's download transform undoes what it did to the picture before decoding; the
// record keeps the bytes as they came.
TEST_F(ResourceTest, ASmallImageIsDecodedThroughTheDownloadTransform) {
  // Eight sizes are announced first, so that picture 5 lies within the known count.
  auto sizes = messageOf(-77, [](net::DataWriter& w) {
    w.writeShort(8);
    for (int i = 0; i < 8; ++i) w.writeByte(0);
  });
  game::incoming::smallImageSizes(game::World::instance(), sizes);
  auto sent = worldtest::pngOf(3, 2, {0, 255, 0, 255});
  // Changes the bytes in place, so from here on `sent` is no longer a readable PNG. It is what the
  // message carries and what the record is compared with at the end.
  game::DownloadTransform::apply(sent);
  auto m = messageOf(-67, [&](net::DataWriter& w) {
    w.writeInt(5);
    w.writeInt(static_cast<int32_t>(sent.size()));
    w.write(std::span<const uint8_t>(sent));
  });
  // The switch is shared, so it is on only around the handler and goes off before the first
  // ASSERT, which could otherwise return with it still on.
  game::DownloadTransform::setEnabled(true);
  game::incoming::smallImage(game::World::instance(), m);
  game::DownloadTransform::setEnabled(false);
  const auto small = game::ImageStore::smallImage(5);
  ASSERT_TRUE(small && small->image);
  EXPECT_EQ(small->image->width(), 3);
  // The record equals the transformed bytes, so whoever loads it must undo the transform again
  // before decoding.
  EXPECT_EQ(RecordStore::loadData(game::ImageStore::smallRecordName(5)), sent);
}

// Every game-data and resource command reaches its handler from bytes through the tab's
// dispatcher.
TEST_F(ResourceTest, EachCommandReachesItsHandlerThroughTheDispatcher) {
  using W = net::DataWriter;
  const auto png = worldtest::pngOf(2, 2, {0, 0, 255, 255});
  const auto writePng = [&](W& w) {
    w.writeInt(static_cast<int32_t>(png.size()));
    w.write(std::span<const uint8_t>(png));
  };
  // The effect, monster template and emblem messages fill in objects that already exist, so one of
  // each is registered first under the id its message names: 31, 0 and 4.
  auto effect = std::make_shared<game::EffectData>();
  effect->id = 31;
  game::Effect::addData(effect);
  game::GameData::state().monsterTemplates.push_back(std::make_shared<game::MonsterTemplate>());
  auto emblem = std::make_shared<game::ClanEmblem>();
  emblem->id = 4;
  game::ClanEmblem::state().catalogue.push_back(emblem);

  // Each row pairs a payload with a check for a trace its handler leaves behind. The rows share
  // one world and run in order: the sizes of -77 announce three small pictures before -67 sends
  // number 1.
  const struct {
    int command;
    std::function<void(W&)> write;
    std::function<bool()> reached;
  } cases[] = {
      {-87,
       [](W& w) {
         // Version 9 is followed by six zero ints. The check reads the stored version, so the
         // handler has to get through to saving it.
         w.writeByte(9);
         for (int i = 0; i < 6; ++i) w.writeInt(0);
       },
       [] { return game::GameData::storedVersion(game::GameData::kDataVersionRecord) == 9; }},
      {-28,
       [](W& w) {
         w.writeByte(36);
         w.writeByte(6);
       },
       [] { return game::GameData::state().unusedServerByte == 6; }},
      {-82,
       [](W& w) {
         w.writeByte(1);
         w.writeByte(0);
       },
       [] { return game::TileMap::state().tileTypeFlags.size() == 1; }},
      {-77,
       [](W& w) {
         w.writeShort(3);
         for (int i = 0; i < 3; ++i) w.writeByte(0);
       },
       [] { return game::ImageStore::state().smallImageCount == 3; }},
      {-93,
       [](W& w) {
         w.writeShort(2);
         w.writeByte(1);
         w.writeByte(2);
       },
       [] { return game::BgItem::state().lengthChecks->size() == 2; }},
      {-31,
       [](W& w) {
         w.writeShort(1);
         w.writeShort(5);
         w.writeByte(0);
         w.writeShort(0);
         w.writeShort(0);
         w.writeByte(0);
       },
       [] { return game::TileMap::state().templates.size() == 1; }},
      {-32,
       [&](W& w) {
         // The picture is two pixels wide, so the width check tells a decoded picture from the
         // one-pixel placeholder.
         w.writeShort(15);
         writePng(w);
       },
       [] { return game::BgItem::state().imageTable.at("15")->width() == 2; }},
      {-74,
       [](W& w) {
         w.writeByte(1);
         w.writeShort(7);
       },
       [this] {
         // Searches the whole list, as the handler may make other calls on the interface around
         // this one.
         const auto& calls = ui.calls;
         return std::find(calls.begin(), calls.end(), "resourceDownloadStarted 7") != calls.end();
       }},
      {-67,
       [&](W& w) {
         w.writeInt(1);
         writePng(w);
       },
       [] { return game::ImageStore::smallImage(1) != nullptr; }},
      {-66,
       [&](W& w) {
         // Number 31 is the effect registered above; the check looks at that same object, so the
         // picture must be attached to it and not to a copy.
         w.writeShort(31);
         w.writeInt(0);
         w.writeByte(0);
         writePng(w);
       },
       [&] { return effect->image != nullptr; }},
      {11,
       [&](W& w) {
         w.writeByte(0);
         w.writeByte(0);
         w.writeInt(0);
         writePng(w);
         w.writeByte(1);
         w.writeByte(0);
       },
       [] { return game::GameData::state().monsterFrameTable.contains("0"); }},
      {-63,
       [](W& w) {
         w.writeByte(9);
         w.writeByte(1);
         w.writeShort(0);
         w.writeShort(0);
         w.writeInt(123);
       },
       [] { return game::ClanEmblem::state().images.get("9") != nullptr; }},
      {-62,
       [](W& w) {
         w.writeByte(0);
         w.writeByte(1);
         w.writeShort(0);
         w.writeShort(4);
         w.writeInt(321);
       },
       [&] { return emblem->frames == std::vector<int32_t>{321}; }},
      {66,
       [&](W& w) {
         w.writeUTF("biển");
         w.writeByte(1);
         writePng(w);
       },
       [] { return game::ImageCache::images().contains("biển"); }},
  };
  // Failures use EXPECT and carry the command number, so one broken route does not hide the rest.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    auto m = messageOf(c.command, c.write);
    // Goes through the controller and not straight to a handler, so a command number wired to the
    // wrong handler fails here even when the handler itself works.
    game::Controller::instance().onMessage(m);
    EXPECT_TRUE(c.reached());
  }
}

}  // namespace
}  // namespace incomingtest
