#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/effects/dart_template.h"
#include "world/effects/small_animation.h"
#include "world/monster_template.h"
#include "world/npc_template.h"
#include "world/skill.h"
#include "world/skill_orb.h"
#include "world/small_records.h"

namespace game {

// The four kinds of downloaded game data, each with a one-byte version: what the client holds
// and what the server announced at login. Compared for equality only.
struct GameDataVersions {
  int8_t dataVersion = 0;
  int8_t mapVersion = 0;
  int8_t skillVersion = 0;
  int8_t itemVersion = 0;
  int8_t serverDataVersion = 0;
  int8_t serverMapVersion = 0;
  int8_t serverSkillVersion = 0;
  int8_t serverItemVersion = 0;

  bool allEqual() const {
    return dataVersion == serverDataVersion && mapVersion == serverMapVersion &&
           skillVersion == serverSkillVersion && itemVersion == serverItemVersion;
  }
};

// The tab's downloaded game data as the world reads it: the versions, the tables of the map,
// skill and item data that no other class keeps, and the level thresholds. One set per
// tab, made on first use (which reads the stored versions).
class GameData {
 public:
  static constexpr const char* kDataVersionRecord = "QZdataVersion";
  static constexpr const char* kMapRecord = "QZmap";
  static constexpr const char* kMapVersionRecord = "QZmapVersion";
  static constexpr const char* kSkillRecord = "QZskill";
  static constexpr const char* kSkillVersionRecord = "QZskillVersion";
  static constexpr const char* kItemVersionRecord = "QZitemVersion";
  static constexpr const char* kOldDataRecord = "QZdata";
  // The item data comes in four parts, each kept under "QZitem" + its kind; read in this order.
  static constexpr int kItemPartKinds[] = {0, 1, 2, 100};
  static std::string itemPartRecord(int kind) { return "QZitem" + std::to_string(kind); }

  struct State {
    State();

    GameDataVersions versions;
    // The world screen has been shown with the data in memory: a matching map or skill version
    // needs no re-reading.
    bool worldDataLoaded = false;
    // What the login still waits for before it asks for the characters: the version check's
    // data as a whole, and each of its kinds.
    struct Awaiting {
      bool data = false;
      bool generalData = false;
      bool maps = false;
      bool skills = false;
      bool items = false;
    };
    Awaiting awaiting;
    // The power needed for each level.
    std::vector<int64_t> levelThresholds;
    std::vector<SkillOptionTemplate> skillOptionNames;
    std::vector<std::shared_ptr<CharClass>> charClasses;
    std::vector<std::shared_ptr<NpcTemplate>> npcTemplates;
    std::vector<std::shared_ptr<MonsterTemplate>> monsterTemplates;
    // Rows of part ids that a worn part cycles through; before the server's table, one row.
    std::vector<std::vector<int32_t>> animatedParts{{542, 543}};
    // Frame rows of monster templates by the template id in decimal.
    std::unordered_map<std::string, std::vector<std::vector<int8_t>>> monsterFrameTable;
    // A byte the server sets; nothing reads it.
    int8_t unusedServerByte = 0;
    // The item parts stored since the item version record was dropped (one bit per kind, in
    // the order of kItemPartKinds) and the version they carry.
    uint8_t itemPartsStored = 0;
    int8_t itemPartsVersion = 0;

    // Small-image animations by number - 1.
    std::vector<SmallAnimation> effectTemplates;
    // Dart kinds by number.
    std::vector<DartTemplate> dartTemplates;
    // Skill orb kinds by number - 1.
    std::vector<OrbTemplate> arrowTemplates;
    // The part pictures by part id.
    std::vector<std::shared_ptr<const PartTemplate>> partTemplates;
    // Skill animations by id.
    std::vector<std::shared_ptr<const SkillAnimation>> skillPaints;
    // Per race a row of the information line whose third value is the guide's avatar.
    std::vector<std::vector<int>> guideTable;
  };
  static State& state();
  static GameDataVersions& versions() { return state().versions; }

  // The first byte of a stored version record; 0 when the record is missing or empty.
  static int8_t storedVersion(const char* record);
  // A version record vouches for every record of its kind: it is dropped before the first of
  // them is rewritten and written only once the last is stored, so that a stop at any moment
  // (a kill, a full disk) leaves a version only beside the whole data it names.
  static void beginStoring(const char* versionRecord);
  static void finishStoring(const char* versionRecord, int8_t version);
  // One item part received and read: kept under its record; the item version is stored once
  // all four parts of that version are.
  static void storeItemPart(int kind, const std::vector<uint8_t>& bytes);
  // One stored game-data table read into its table: body parts, effect animations, arrows,
  // darts and skill animations. Each table is replaced when its count has been read; a record
  // that ends early or names an index outside its table stops the reading and keeps what was
  // read.
  static void loadPartTable();
  static void loadEffectTable();
  static void loadArrowTable();
  static void loadDartTable();
  static void loadSkillPaintTable();
  // The stored general data read into the world's tables (darts, effects, arrows, skill
  // effects, in this order).
  static void loadCachedGeneralData();
  // When all four versions match: the stored general data is read (when load is set) and the
  // server is told that the client's data is ready. True when they matched.
  static bool completeIfAllEqual(bool load = true);

  static std::shared_ptr<MonsterTemplate> monsterTemplate(int id);
};

}  // namespace game
