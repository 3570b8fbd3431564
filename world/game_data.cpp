#include "world/game_data.h"

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/record_store.h"
#include "net/data_reader.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"
#include "world/effects/dart_template.h"
#include "world/effects/small_animation.h"
#include "world/skill_orb.h"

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

namespace {

// A table read from its stored record; empty when none is stored or it does not read.
template <typename T>
std::vector<T> loadStoredTable(const char* record, const char* what) {
  const auto bytes = RecordStore::loadData(record);
  if (!bytes) return {};
  try {
    net::DataReader r{std::span<const std::uint8_t>(*bytes)};
    return T::readTable(r);
  } catch (const std::exception& e) {
    DebugLog::logError(std::string(what) + ": " + e.what());
    return {};
  }
}

}  // namespace

void GameData::loadCachedGeneralData() {
  GameScreen::State& world = GameScreen::state();
  world.darts = loadStoredTable<DartTemplate>(DartTemplate::kRecordName, "dart table");
  world.effectTable = loadStoredTable<SmallAnimation>(SmallAnimation::kRecordName, "effect table");
  world.arrowTemplates = loadStoredTable<OrbTemplate>(OrbTemplate::kRecordName, "arrow table");
  // The skill effects ("QZ_skill") are read by their owner from the same stored blocks when it
  // lands.
}

bool GameData::completeIfAllEqual(bool load) {
  if (!versions().allEqual()) return false;
  if (load) loadCachedGeneralData();
  Requests::instance().sendClientDataReady();
  return true;
}

std::shared_ptr<MonsterTemplate> GameData::monsterTemplate(int id) {
  const auto& templates = state().monsterTemplates;
  if (id < 0 || id >= static_cast<int>(templates.size())) return nullptr;
  return templates[static_cast<std::size_t>(id)];
}

}  // namespace game
