#include "incoming/game_data_handlers.h"

#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/image/image_loader.h"
#include "core/image/image_store.h"
#include "core/record_store.h"
#include "incoming/dispatch_failure.h"
#include "incoming/game_data_readers.h"
#include "incoming/map_handlers.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "protocol/commands.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/game_ui.h"
#include "world/items/item.h"
#include "world/map/bg_item.h"
#include "world/map/tile_map.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game::incoming {

namespace {

constexpr const char* kPkPointsText = "Điểm hiếu chiến của bạn hiện tại là ";

// A short count, then that many check bytes.
std::vector<int8_t> readChecks(net::DataReader& r) {
  const int count = r.checkCount(r.readShort(), 1);
  std::vector<int8_t> checks(static_cast<std::size_t>(count));
  for (auto& check : checks) check = r.readByte();
  return checks;
}

// One kind of the handshake: when the announced version is the stored one, the stored copy is
// read (unless the world holds it already); a copy that does not read counts as absent, so the
// kind is asked for again.
template <class ReadStored>
void checkKind(int8_t announced, int8_t& local, bool& waiting, bool reRead, ReadStored readStored,
               void (Requests::*request)()) {
  Requests& requests = Requests::instance();
  if (announced != local) {
    GameData::state().worldDataLoaded = false;
    (requests.*request)();
    return;
  }
  try {
    if (reRead) readStored();
    waiting = false;
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    DebugLog::logError(std::string("stored game data does not read: ") + e.what());
    local = -1;
    (requests.*request)();
  }
}

// A stored block read back. Its first byte is its version, which the reader puts into carried:
// a block of another version than the one announced was left by a download that did not end,
// and counts as absent, as a missing one does.
template <class Reader>
void readStoredBlock(const std::string& record, Reader reader, const int8_t& carried,
                     int8_t announced) {
  std::optional<RecordStore::Bytes> bytes = RecordStore::loadData(record);
  if (!bytes) throw net::ReadError("no record " + record);
  net::DataReader r{std::span<const uint8_t>(*bytes)};
  reader(r);
  if (carried != announced) throw net::ReadError(record + " holds another version");
}

// The item version vouches for all four parts: one that is missing or does not read has the
// whole item data asked for again.
void readStoredItemParts() {
  GameDataVersions& v = GameData::versions();
  const int8_t announced = v.serverItemVersion;
  for (int kind : GameData::kItemPartKinds) {
    readStoredBlock(
        GameData::itemPartRecord(kind), [](net::DataReader& r) { readItemData(r, false); },
        v.itemVersion, announced);
  }
}

// A map or skill block: read, kept as received with its version, and the handshake checked.
void storeBlock(net::Message& message, void (*reader)(net::DataReader&), const char* record,
                const char* versionRecord, const int8_t& version, bool& waiting) {
  net::DataReader& r = message.reader();
  r.mark();
  reader(r);
  r.reset();
  const auto rest = r.rest();
  GameData::beginStoring(versionRecord);
  if (RecordStore::saveData(record, RecordStore::Bytes(rest.begin(), rest.end())))
    GameData::finishStoring(versionRecord, version);
  r.skip(rest.size());
  waiting = false;
  GameData::completeIfAllEqual();
}

}  // namespace

void generalData(World&, net::Message& message) {
  if (!saveGeneralData(message.reader(), true)) return;
  GameData::state().awaiting.generalData = false;
  GameData::completeIfAllEqual();
}

void messageNotMap(World&, net::Message& message) {
  try {
    switch (message.reader().readByte()) {
      case 4:
        updateVersion(message);
        break;
      case 6:
        updateMap(message);
        break;
      case 7:
        updateSkill(message);
        break;
      case 8:
        updateItem(message);
        break;
      case 10:
        requestMapTemplate(message);
        break;
      case 16:
        openCardTopup(message);
        break;
      case 17:
        clearTask(message);
        break;
      case 18:
        renameRequired(message);
        break;
      case 20:
        pkPoints(message);
        break;
      case 35:
        serverNotice(message);
        break;
      case 36:
        unusedServerByte(message);
        break;
      default:
        // 9 and 12 do nothing, nor do the values no one sends.
        break;
    }
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    DebugLog::logError("message " + std::to_string(message.command()) +
                       " outside a map did not read");
  }
}

void updateVersion(net::Message& message) {
  net::DataReader& r = message.reader();
  World::instance().gameUi().keepLoginFields();
  World::instance().stopAutoAttack();
  World::instance().autoFunctionAllowed = false;
  GameData::State& data = GameData::state();
  data.awaiting = {true, true, true, true, true};
  GameDataVersions& v = data.versions;
  v.serverDataVersion = r.readByte();
  v.serverMapVersion = r.readByte();
  v.serverSkillVersion = r.readByte();
  v.serverItemVersion = r.readByte();
  r.readByte();
  World::instance().gameUi().forgetUnusedAccount();

  // The general data is read with the others at the completion below; its blocks must be there.
  checkKind(v.serverDataVersion, v.dataVersion, data.awaiting.generalData, true,
            checkStoredGeneralData, &Requests::requestData);
  const bool reRead = !data.worldDataLoaded;
  checkKind(
      v.serverMapVersion, v.mapVersion, data.awaiting.maps, reRead,
      [&v] {
        readStoredBlock(GameData::kMapRecord, readMapData, v.mapVersion, v.serverMapVersion);
      },
      &Requests::requestMapData);
  checkKind(
      v.serverSkillVersion, v.skillVersion, data.awaiting.skills, reRead,
      [&v] {
        readStoredBlock(GameData::kSkillRecord, readSkillData, v.skillVersion,
                        v.serverSkillVersion);
      },
      &Requests::requestSkillData);
  // Item data is read again on every match, whatever the world holds.
  checkKind(v.serverItemVersion, v.itemVersion, data.awaiting.items, true, readStoredItemParts,
            &Requests::requestItemData);
  GameData::completeIfAllEqual(!data.worldDataLoaded);

  const int count = r.checkCount(r.readByte(), 8);
  data.levelThresholds.assign(static_cast<std::size_t>(count), 0);
  for (auto& threshold : data.levelThresholds) threshold = r.readLong();
}

void updateMap(net::Message& message) {
  storeBlock(message, readMapData, GameData::kMapRecord, GameData::kMapVersionRecord,
             GameData::versions().mapVersion, GameData::state().awaiting.maps);
}

void updateSkill(net::Message& message) {
  storeBlock(message, readSkillData, GameData::kSkillRecord, GameData::kSkillVersionRecord,
             GameData::versions().skillVersion, GameData::state().awaiting.skills);
}

void updateItem(net::Message& message) {
  DebugLog::logInfo("item data update of " + std::to_string(message.reader().available()) +
                    " bytes");
  readItemDataAndStore(message.reader());
}

void openCardTopup(net::Message&) { World::instance().gameUi().openCardTopUp(); }

void clearTask(net::Message&) { World::instance().playerLists().dropTask(); }

void renameRequired(net::Message& message) {
  World::instance().gameUi().askNewCharacterName(message.reader().readInt());
}

void pkPoints(net::Message& message) {
  const int8_t points = message.reader().readByte();
  Char::player().hostilityPoints = points;
  World::instance().events().infoLine(std::string(kPkPointsText) + " " + std::to_string(points));
}

void serverNotice(net::Message& message) {
  World::instance().gameUi().closeDialog();
  World::instance().gameUi().resetWorldScreen();
  World::instance().events().infoLine(message.reader().readUTF());
}

void unusedServerByte(net::Message& message) {
  GameData::state().unusedServerByte = message.reader().readByte();
}

void tileTypes(World&, net::Message& message) { TileMap::readTileTypes(message.reader()); }

void smallImageSizes(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const int16_t count = r.readShort();
  r.checkCount(count, 0);
  // The cache starts afresh before the values come, so a short table still drops every entry.
  ImageStore::setSmallImageChecks(std::vector<int8_t>(static_cast<std::size_t>(count)), count);
  r.checkCount(count, 1);
  auto& checks = *ImageStore::state().smallImageChecks;
  for (auto& check : checks) check = r.readByte();
}

void backgroundImageSizes(World&, net::Message& message) {
  BgItem::state().lengthChecks = readChecks(message.reader());
}

void backgroundTemplates(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  auto& templates = TileMap::state().templates;
  templates.clear();
  const int count = r.readShort();
  for (int i = 0; i < count; ++i) {
    auto item = std::make_shared<BgItem>();
    item->templateId = i;
    item->imageId = r.readShort();
    item->layer = r.readByte();
    item->offsetX = r.readShort();
    item->offsetY = r.readShort();
    const int points = r.checkCount(r.readByte(), 2);
    item->extraListA.resize(static_cast<std::size_t>(points));
    item->extraListB.resize(static_cast<std::size_t>(points));
    for (int k = 0; k < points; ++k) {
      item->extraListA[static_cast<std::size_t>(k)] = r.readByte();
      item->extraListB[static_cast<std::size_t>(k)] = r.readByte();
    }
    templates.push_back(std::move(item));
  }
}

void backgroundImage(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const int16_t imageId = r.readShort();
  const int32_t length = r.readInt();
  const std::string key = std::to_string(imageId);
  auto& images = BgItem::state().imageTable;
  if (length < 0 || static_cast<std::size_t>(length) > r.remaining()) {
    images[key] = Image::fromPixels(std::vector<int32_t>{0}, 1, 1);
    r.skip(r.remaining());
    return;
  }
  const auto bytes = r.readBytes(static_cast<std::size_t>(length));
  const RecordStore::Bytes received(bytes.begin(), bytes.end());
  RecordStore::saveData(BgItem::recordName(imageId), received);
  images[key] = ImageLoader::decodeFiltered(received);
  BgItemBlender::refreshBlends(imageId, images[key]);
}

}  // namespace game::incoming
