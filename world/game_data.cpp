/*
 * Manages the stored versions of the tab's game data and decides when the client can report its
 * data as ready. The state reads the four stored versions when it is made; completeIfAllEqual
 * later compares them with the server's. While item data is downloaded, the version record is
 * absent until all the parts are saved, so an interrupted download reads back as version 0.
 */
#include "world/game_data.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/record_store.h"
#include "protocol/requests.h"
#include "tab/tab.h"

namespace game {

GameData::State::State() {
  versions.dataVersion = storedVersion(kDataVersionRecord);
  versions.mapVersion = storedVersion(kMapVersionRecord);
  versions.skillVersion = storedVersion(kSkillVersionRecord);
  versions.itemVersion = storedVersion(kItemVersionRecord);
}

GameData::State& GameData::state() { return Tab::current().get<State>(); }

int8_t GameData::storedVersion(const char* record) {
  const std::optional<RecordStore::Bytes> bytes = RecordStore::loadData(record);
  if (!bytes || bytes->empty()) return 0;
  return static_cast<int8_t>((*bytes)[0]);
}

void GameData::beginStoring(const char* versionRecord) { RecordStore::deleteRecord(versionRecord); }

void GameData::finishStoring(const char* versionRecord, int8_t version) {
  RecordStore::saveData(versionRecord, {static_cast<uint8_t>(version)});
}

void GameData::storeItemPart(int kind, const std::vector<uint8_t>& bytes) {
  const auto* const at = std::find(std::begin(kItemPartKinds), std::end(kItemPartKinds), kind);
  if (at == std::end(kItemPartKinds)) return;
  // The bit is the kind's place in the list, not the kind itself: kinds 0, 1, 2 and 100 give 1, 2,
  // 4 and 8, and kAllParts is 15.
  const auto bit = static_cast<uint8_t>(1u << (at - std::begin(kItemPartKinds)));
  constexpr auto kAllParts = static_cast<uint8_t>((1u << std::size(kItemPartKinds)) - 1);
  State& s = state();
  const int8_t version = s.versions.itemVersion;
  // The first part of a download, or of another version than the parts before it.
  if (s.itemPartsStored == 0 || s.itemPartsVersion != version) {
    // Dropped before the first part is overwritten, since the old version no longer describes a
    // mix of old and new parts.
    beginStoring(kItemVersionRecord);
    s.itemPartsStored = 0;
    s.itemPartsVersion = version;
  }
  // A part that fails to save leaves its bit clear, which holds the version back until that part
  // is stored.
  if (!RecordStore::saveData(itemPartRecord(kind), bytes)) return;
  s.itemPartsStored |= bit;
  if (s.itemPartsStored != kAllParts) return;
  finishStoring(kItemVersionRecord, version);
  // Cleared so that the next part received starts a new round, even with the same version.
  s.itemPartsStored = 0;
}

void GameData::loadCachedGeneralData() {
  GameData::loadDartTable();
  GameData::loadEffectTable();
  GameData::loadArrowTable();
  GameData::loadSkillPaintTable();
}

bool GameData::completeIfAllEqual(bool load) {
  if (!versions().allEqual()) return false;
  // Loaded before the server is told, so the tables are read by the time the ready message goes
  // out.
  if (load) loadCachedGeneralData();
  Requests::instance().sendClientDataReady();
  return true;
}

std::shared_ptr<MonsterTemplate> GameData::monsterTemplate(int id) {
  const auto& templates = state().monsterTemplates;
  // An id outside the table gives null, as does an empty place in it, so callers must test the
  // result.
  if (id < 0 || id >= static_cast<int>(templates.size())) return nullptr;
  return templates[static_cast<std::size_t>(id)];
}

}  // namespace game
