// The game data tables the server sends once and the record store keeps: body parts, effect
// animations, arrows, darts and skill animations. Each table is replaced when its count has
// been read and filled as its record is read; a record that ends early or names an index
// outside its table stops the reading and keeps what was read.
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/automation_log.h"
#include "core/debug_log.h"
#include "core/image/image_store.h"
#include "core/record_store.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "world/effects/dart_template.h"
#include "world/effects/small_animation.h"
#include "world/game_data.h"
#include "world/skill.h"
#include "world/skill_orb.h"
#include "world/small_records.h"

namespace game {

namespace {

// Reads the record with fill; a failure goes to log with its prefix, or nowhere without one.
// A missing record leaves the table as it was.
template <typename Fill, typename Log>
void readRecord(std::string_view name, Fill fill, std::string_view prefix, Log log) {
  const std::optional<RecordStore::Bytes> bytes = RecordStore::loadData(name);
  if (!bytes) return;
  try {
    net::DataReader r{std::span<const std::uint8_t>(*bytes)};
    fill(r);
  } catch (const std::exception& e) {
    if (!prefix.empty()) log(std::string(prefix) + e.what());
  }
}

void noLog(const std::string&) {}

SkillFrame readSkillFrame(net::DataReader& r) {
  SkillFrame f;
  f.bodyFrame = r.readByte();
  for (SkillFrame::Layer& layer : f.layers) {
    layer.effectId = r.readShort();
    layer.dx = r.readShort();
    layer.dy = r.readShort();
  }
  f.projectileId = r.readShort();
  f.projectileDx = r.readShort();
  f.projectileDy = r.readShort();
  return f;
}

void readSkillFrames(net::DataReader& r, std::vector<SkillFrame>& frames) {
  constexpr std::size_t kFrameBytes = 1 + 12 * 2;
  const int count = r.checkCount(r.readByte(), kFrameBytes);
  frames.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) frames.push_back(readSkillFrame(r));
}

}  // namespace

void GameData::loadPartTable() {
  readRecord(
      "QZ_part",
      [](net::DataReader& r) { PartTemplate::readTable(r, GameData::state().partTemplates); },
      "part table: ", [](const std::string& m) { DebugLog::logError(m); });
  ImageStore::reloadImageTable();
}

void GameData::loadEffectTable() {
  readRecord(
      SmallAnimation::kRecordName,
      [](net::DataReader& r) { SmallAnimation::readTable(r, GameData::state().effectTemplates); },
      "", noLog);
}

void GameData::loadArrowTable() {
  readRecord(
      OrbTemplate::kRecordName,
      [](net::DataReader& r) { OrbTemplate::readTable(r, GameData::state().arrowTemplates); }, "",
      noLog);
}

void GameData::loadDartTable() {
  readRecord(
      DartTemplate::kRecordName,
      [](net::DataReader& r) { DartTemplate::readTable(r, GameData::state().dartTemplates); },
      "dart table: ", [](const std::string& m) { DebugLog::logError(m); });
}

void GameData::loadSkillPaintTable() {
  readRecord(
      "QZ_skill",
      [](net::DataReader& r) {
        const int count = r.readShort();
        auto& table = GameData::state().skillPaints;
        // Sized by the skills the tab knows, not by the record.
        table.assign(static_cast<std::size_t>(Skill::state().skillsById.count()), nullptr);
        for (int k = 0; k < count; ++k) {
          int id = r.readShort();
          if (id == 1111) id = count - 1;
          if (id < 0 || static_cast<std::size_t>(id) >= table.size())
            throw net::ReadError("skill animation id " + std::to_string(id));
          auto paint = std::make_shared<SkillAnimation>();
          table[static_cast<std::size_t>(id)] = paint;
          paint->animId = id;
          const int hitEffect = r.readShort();
          paint->effectKind = hitEffect < 1 ? 80 : hitEffect;
          paint->animationFlag = r.readByte();
          readSkillFrames(r, paint->groundFrames);
          readSkillFrames(r, paint->airFrames);
        }
      },
      "skill table: ", [](const std::string& m) { AutomationLog::debugLog(m); });
}

}  // namespace game
