/*
 * Takes resource and picture messages from the server and turns them into stored records, decoded
 * images and frame tables. updateResource splits the download by sub-command: a version check, a
 * file count, the files with their music, and an end record whose version the next check compares.
 * The remaining handlers fill effects, monster templates and clan emblems, or hand a picture to
 * the image stores. Fields come off one reader in stream order, so moving or dropping a read
 * shifts every field after it.
 */
#include "incoming/resource_handlers.h"

#include <charconv>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/image/image_cache.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "incoming/dispatch_failure.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/effects/effect.h"
#include "world/effects/effect_data.h"
#include "world/game_data.h"
#include "world/game_ui.h"
#include "world/map/camera.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace game::incoming {

namespace {

using Block = std::vector<uint8_t>;

// The result owns a copy of the bytes. An absent block is passed on as nullopt, and each caller
// decides: music and small images are dropped, effect and monster pictures throw, and a named
// picture goes on as an empty block.
std::optional<Block> readBlock(net::Message& message) {
  auto block = PlatformServices::readByteBlock(message);
  if (!block) return std::nullopt;
  return Block(block->begin(), block->end());
}

// The stored resource version, -1 when there is none. A stored text that is no number fails.
int32_t storedResourceVersion() {
  const std::optional<std::string> text = RecordStore::loadString(ResourceDownload::kVersionRecord);
  // An empty record counts as no version, just like a missing one.
  if (!text || text->empty()) return -1;
  int32_t version = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), version);
  // from_chars stops at the first character that does not fit and reports no error, so "12a" would
  // pass as 12 without the test on end.
  if (error != std::errc() || end != text->data() + text->size()) {
    throw net::ReadError("stored resource version is not a number");
  }
  return version;
}

void resourceVersion(net::DataReader& r) {
  const int32_t serverVersion = r.readInt();
  const int32_t local = storedResourceVersion();
  // Any difference counts, not just a newer server: with 5 stored, both 4 and 6 offer the
  // download. The separate test for -1 keeps a missing record from matching a server that sends
  // -1.
  if (local == -1 || local != serverVersion) {
    Camera::instance().moveTo(0, 0);
    Char::state().mapLoading = false;
    World::instance().gameUi().offerResourceDownload();
    return;
  }
  ImageStore::loadBigImages();
  World::instance().gameUi().serverListAnswered();
}

void resourceCount(net::DataReader& r) {
  // The count is read before the request goes out, so a message cut short here requests nothing.
  World::instance().gameUi().resourceDownloadStarted(r.readShort());
  Requests::instance().requestResource(2);
}

void resourceFile(net::DataReader& r) {
  // Raised again by each file; it stays up between files until the end record lowers it.
  ResourceDownload::state().downloadingResources = true;
  GameUi& ui = World::instance().gameUi();
  ui.closeDialog();
  ui.resourceFileArrived();
  std::string name = r.readUTF();
  // Only the part after the last slash names the record: "a/b/c.png" becomes "c.png", and a name
  // without a slash is left as it is.
  if (const auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  const int32_t length = r.readInt();
  // A file cut short is not stored: a partly zero file would pass for the real one.
  const auto bytes = r.readBytes(static_cast<std::size_t>(r.checkCount(length, 1)));
  // The zoom is part of the record name, "x2" at zoom 2, which keeps the files of different zoom
  // levels apart.
  RecordStore::saveData(RecordStore::safeName("x" + std::to_string(DrawContext::zoom()), name),
                        Block(bytes.begin(), bytes.end()));
}

void resourceDone(net::DataReader& r) {
  ResourceDownload::State& download = ResourceDownload::state();
  // Only the first tab receives music, so only its count may be written.
  if (!Tab::current().isSecond()) ResourceDownload::storeMusicCount(download.musicCount);
  download.downloadingResources = false;
  // The version is written at the end record and not earlier: a download that breaks off before it
  // keeps the old record, and the next version check offers the download again.
  RecordStore::saveString(ResourceDownload::kVersionRecord, std::to_string(r.readInt()));
  Requests::instance().requestResource(3);
  World::instance().gameUi().closeDialog();
  ImageStore::loadBigImages();
  PlatformServices::freeMemory();
  World::instance().gameUi().resourceDownloadDone();
}

void resourceMusic(net::Message& message) {
  const std::string name = message.reader().readUTF();
  const std::optional<Block> block = readBlock(message);
  if (!block) return;
  // This raises the count in memory only; resourceDone stores it.
  ++ResourceDownload::state().musicCount;
  RecordStore::saveData(RecordStore::safeName("music_", name), *block);
}

// The frame data of an effect or a monster template: kind 0 the full layout, other kinds the
// server's compact one.
void readFrameData(EffectData& data, const std::optional<Block>& block, int kind) {
  // Without a block the data keeps the frames it already had.
  if (!block) return;
  // A signed view of the same bytes, not a copy; it is valid only while the block lives.
  const std::span<const int8_t> bytes(reinterpret_cast<const int8_t*>(block->data()),
                                      block->size());
  if (kind == 0) {
    data.readFromBytes(bytes);
  } else {
    data.readCompactFromBytes(bytes, kind);
  }
}

// n shorts, the value short, then n ints over them (only the ints are kept).
struct FrameIds {
  std::vector<int32_t> ids;
  int16_t value = 0;
};
FrameIds readFrameIds(net::DataReader& r) {
  FrameIds frames;
  const int n = r.checkCount(r.readByte(), 2);
  frames.ids.resize(static_cast<std::size_t>(n));
  // These shorts are overwritten below but must be read to reach the value. With n = 3 the record
  // holds 6 bytes of shorts, 2 of value and 12 of ints.
  for (auto& id : frames.ids) id = r.readShort();
  frames.value = r.readShort();
  for (auto& id : frames.ids) id = r.readInt();
  return frames;
}

}  // namespace

ResourceDownload::State& ResourceDownload::state() { return State::state(); }

void ResourceDownload::storeMusicCount(int32_t count) {
  const auto u = static_cast<uint32_t>(count);
  // Highest byte first, the order storedMusicCount needs for readInt: 300 is stored as 0, 0, 1,
  // 44.
  RecordStore::saveData(kMusicCountRecord,
                        {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16),
                         static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u)});
}

int32_t ResourceDownload::storedMusicCount() {
  const auto bytes = RecordStore::loadData(kMusicCountRecord);
  if (!bytes || bytes->empty()) return 0;
  // The bytes are unsigned, so a lone byte of 200 reads as 200 and not -56.
  if (bytes->size() < 4) return (*bytes)[0];
  net::DataReader r{std::span<const uint8_t>(*bytes)};
  return r.readInt();
}

void updateResource(World& world, net::Message& message) {
  // Once the download is stopped, every sub-command is dropped unread, the version check included.
  if (world.gameUi().resourceDownloadStopped()) return;
  net::DataReader& r = message.reader();
  switch (r.readByte()) {
    case 0:
      resourceVersion(r);
      break;
    case 1:
      resourceCount(r);
      break;
    case 2:
      resourceFile(r);
      break;
    case 3:
      resourceDone(r);
      break;
    case 4:
      // Music comes to the first tab only; the second plays the first tab's.
      if (!Tab::current().isSecond()) resourceMusic(message);
      break;
    default:
      break;
  }
}

void smallImage(World&, net::Message& message) {
  const int32_t id = message.reader().readInt();
  const std::optional<Block> block = readBlock(message);
  if (!block) return;
  ImageStore::receiveSmallImage(id, *block);
}

void effectData(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const int16_t id = r.readShort();
  const std::optional<Block> block = readBlock(message);
  const std::shared_ptr<EffectData> data = Effect::findData(id);
  if (!data) throw net::ReadError("no effect data " + std::to_string(id));
  // Here the kind follows the block, while in monsterTemplate it comes before it. It is read even
  // when the block is absent, which keeps the reader in place for the picture.
  readFrameData(*data, block, r.readByte());
  const std::optional<Block> png = readBlock(message);
  // The frame data set above stays in place when this throws.
  if (!png) throw net::ReadError("effect picture missing");
  data->image = ImageLoader::decodeFiltered(*png);
}

void monsterTemplate(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int templateId = r.readByte();
  const int kind = r.readByte();
  const std::optional<Block> block = readBlock(message);
  const std::shared_ptr<MonsterTemplate> monster = GameData::monsterTemplate(templateId);
  if (!monster) throw net::ReadError("no monster template " + std::to_string(templateId));
  // Created on the first arrival only; a later message refills the same object, so those sharing
  // it see the new frames.
  if (!monster->data) monster->data = std::make_shared<EffectData>();
  EffectData& data = *monster->data;
  readFrameData(data, block, kind);
  // The sizes go to the map's monsters before the picture is read, so a template whose
  // picture is missing still sizes its monsters.
  for (const auto& m : world.monsters) {
    if (m && m->templateId == templateId) {
      m->width = data.width;
      m->height = data.height;
    }
  }
  const std::optional<Block> png = readBlock(message);
  if (!png) throw net::ReadError("monster picture missing");
  // Monster pictures are not filtered.
  data.image = Image::fromBytes(*png);
  data.dataType = r.readByte();
  // Only types 1 and 2 are followed by frame rows; for other types nothing more is read.
  if (data.dataType == 1 || data.dataType == 2) readMonsterFrames(r, templateId);
}

void readMonsterFrames(net::DataReader& r, int templateId) {
  try {
    // Each row takes at least one byte, its own length. The bytes 2, 1, 5, 2, 7, 8 give the rows
    // {5} and {7, 8}.
    std::vector<std::vector<int8_t>> rows(static_cast<std::size_t>(r.checkCount(r.readByte(), 1)));
    for (auto& row : rows) {
      row.resize(static_cast<std::size_t>(r.checkCount(r.readByte(), 1)));
      for (auto& value : row) value = r.readByte();
    }
    // Stored only after the last row is read, under the id as decimal text: template 12 is found
    // at "12".
    GameData::state().monsterFrameTable[std::to_string(templateId)] = std::move(rows);
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    // Rows cut short are not kept: the template draws with the rows it had.
  }
}

void partFrames(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const int partId = r.readUnsignedByte();
  FrameIds frames = readFrameIds(r);
  // The part comes from the leading byte; the value inside the frame record is not used here.
  ClanEmblem::setBagFrames(partId, std::move(frames.ids));
}

void clanImageFrames(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  // Read only to step over it: the emblem is looked up by the value inside the frame record.
  r.readUnsignedByte();
  FrameIds frames = readFrameIds(r);
  // For an unknown emblem the ids are dropped without an error.
  if (const auto emblem = ClanEmblem::find(frames.value)) emblem->frames = std::move(frames.ids);
}

void imageByName(World&, net::Message& message) {
  try {
    // Name and kind are read in statements of their own because C++ does not fix the order in
    // which call arguments are evaluated.
    const std::string name = message.reader().readUTF();
    const int8_t kind = message.reader().readByte();
    ImageCache::receive(name, kind, readBlock(message).value_or(Block{}));
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    // A picture that does not come whole is asked for again at its next lookup.
  }
}

}  // namespace game::incoming
