/*
 * Decodes downloaded game data from a byte reader into the shared tables of GameData, TileMap,
 * ItemTemplates and Skill, and writes item parts and general data blocks to the record store. The
 * map, skill and item readers take a version byte first, then counted tables, many of whose
 * entries get their id from their position. Item parts are decoded before they are stored, whereas
 * general data blocks are stored without being decoded here.
 */
#include "incoming/game_data_readers.h"

#include <array>
#include <exception>
#include <memory>
#include <string>

#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/text_font.h"
#include "incoming/dispatch_failure.h"
#include "net/data_reader.h"
#include "world/canvas_view.h"
#include "world/game_data.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"
#include "world/skill.h"

namespace game::incoming {

namespace {

// Smallest encodings, so a count is checked against the bytes left before anything is sized.
constexpr std::size_t kMinNpcTemplate = 2 + 2 + 2 + 2 + 1;
// A text counts as 2 bytes, its length prefix, which is all an empty one takes. The sum here is 10
// bytes.
constexpr std::size_t kMinMonsterTemplate = 1 + 2 + 4 + 1 + 1 + 1;
constexpr std::size_t kMinCharClass = 2 + 1;
constexpr std::size_t kMinSkillTemplate = 1 + 2 + 1 + 1 + 1 + 2 + 2 + 2 + 1;
// The terms follow the level loop in readSkillTemplate and add up to 28 bytes; a field added to
// that loop belongs here too.
constexpr std::size_t kMinSkillLevel = 2 + 1 + 8 + 2 + 4 + 2 + 2 + 1 + 2 + 2 + 2;
constexpr std::size_t kMinItemTemplate = 1 + 1 + 2 + 2 + 1 + 4 + 2 + 2 + 1;
constexpr std::size_t kMinOptionTemplate = 2 + 1;

// The description's line width: narrow screens take the shorter lines.
int descriptionWidth() {
  if (!canvasView::present()) return 130;
  // A 128-wide screen, or one at most 208 high, gets 100: 320x208 gives 100, 240x320 gives 130.
  return canvasView::screenWidth() == 128 || canvasView::screenHeight() <= 208 ? 100 : 130;
}

// The id is the entry's place in the table and is not part of the payload.
std::shared_ptr<NpcTemplate> readNpcTemplate(net::DataReader& r, int id) {
  auto npc = std::make_shared<NpcTemplate>();
  npc->templateId = id;
  npc->name = r.readUTF();
  npc->headPart = r.readShort();
  npc->bodyPart = r.readShort();
  npc->legPart = r.readShort();
  const int entries = r.checkCount(r.readByte(), 1);
  npc->menuEntries.resize(static_cast<std::size_t>(entries));
  for (auto& lines : npc->menuEntries) {
    const int count = r.checkCount(r.readByte(), 2);
    lines.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) lines.push_back(r.readUTF());
  }
  return npc;
}

std::shared_ptr<MonsterTemplate> readMonsterTemplate(net::DataReader& r, int id) {
  auto monster = std::make_shared<MonsterTemplate>();
  // The count comes from a signed byte, so the index is at most 126 and the cast loses nothing.
  monster->id = static_cast<int8_t>(id);
  monster->moveType = r.readByte();
  monster->name = r.readUTF();
  monster->baseHp = r.readInt();
  monster->range = r.readByte();
  monster->speed = r.readByte();
  monster->dartKind = r.readByte();
  return monster;
}

std::shared_ptr<SkillTemplate> readSkillTemplate(net::DataReader& r) {
  auto skill = std::make_shared<SkillTemplate>();
  skill->templateId = r.readByte();
  skill->name = r.readUTF();
  skill->maxLevel = r.readByte();
  skill->kiCostKind = r.readByte();
  skill->kind = r.readByte();
  skill->iconId = r.readShort();
  skill->effectText = r.readUTF();
  // The text is split once, at load time, so the lines keep the width that the screen had then.
  skill->descriptionLines = TextFont::font(6).splitToArray(r.readUTF(), descriptionWidth());
  const int levels = r.checkCount(r.readByte(), kMinSkillLevel);
  skill->levels.reserve(static_cast<std::size_t>(levels));
  for (int k = 0; k < levels; ++k) {
    auto level = std::make_shared<Skill>();
    level->skillTemplate = skill;
    level->skillId = r.readShort();
    level->level = r.readByte();
    level->potentialNeeded = r.readLong();
    level->kiCost = r.readShort();
    level->cooldown = r.readInt();
    level->rangeX = r.readShort();
    level->rangeY = r.readShort();
    level->extraByte = r.readByte();
    level->effectValue = r.readShort();
    level->extraShort = r.readShort();
    level->caption = r.readUTF();
    skill->levels.push_back(level);
    // A level is registered only after its last field was read. If a later level is cut short, the
    // template is never returned, but the levels registered before it stay in the skill table.
    Skill::putSkill(level);
  }
  return skill;
}

// The fields go into locals first because C++ leaves the evaluation order of function arguments
// open; reads placed directly in the constructor call could take the bytes in the wrong order.
std::shared_ptr<const ItemTemplate> readItemTemplate(net::DataReader& r, int id) {
  const int8_t type = r.readByte();
  const int8_t race = r.readByte();
  std::string name = r.readUTF();
  std::string description = r.readUTF();
  const int8_t level = r.readByte();
  const int32_t power = r.readInt();
  const int16_t icon = r.readShort();
  const int16_t part = r.readShort();
  const bool grouped = r.readBool();
  return std::make_shared<const ItemTemplate>(static_cast<int16_t>(id), type, race, std::move(name),
                                              std::move(description), level, power, icon, part,
                                              grouped);
}

// Everything after the mark, kept as it was received.
RecordStore::Bytes bytesSinceMark(net::DataReader& r) {
  // Going back to the mark takes in the version and kind bytes as well, so readItemData can read
  // the stored copy like a message. The skip then leaves the reader at its end again.
  r.reset();
  const auto rest = r.rest();
  RecordStore::Bytes bytes(rest.begin(), rest.end());
  r.skip(rest.size());
  return bytes;
}

// The order is that of the blocks in the message: saveGeneralData pairs each block with a name by
// position alone.
constexpr std::array<const char*, 6> kGeneralDataRecords{"QZ_dart",  "QZ_arrow", "QZ_effect",
                                                         "QZ_image", "QZ_part",  "QZ_skill"};

}  // namespace

void readMapData(net::DataReader& r) {
  GameData::State& data = GameData::state();
  // The version goes into the shared state at once; a caller reading a stored copy compares it
  // with the announced one afterwards.
  data.versions.mapVersion = r.readByte();
  auto& names = TileMap::state().mapNames;
  // This count is unsigned, unlike those of the templates below: a byte of 0xC8 means 200 names,
  // where a signed read would give -56.
  names.assign(static_cast<std::size_t>(r.checkCount(r.readUnsignedByte(), 2)), std::string());
  for (auto& name : names) name = r.readUTF();
  // The slots start as null and are filled in order, so a block cut short leaves null entries at
  // the end of the table.
  data.npcTemplates.assign(static_cast<std::size_t>(r.checkCount(r.readByte(), kMinNpcTemplate)),
                           nullptr);
  for (std::size_t i = 0; i < data.npcTemplates.size(); ++i) {
    data.npcTemplates[i] = readNpcTemplate(r, static_cast<int>(i));
  }
  data.monsterTemplates.assign(
      static_cast<std::size_t>(r.checkCount(r.readByte(), kMinMonsterTemplate)), nullptr);
  for (std::size_t i = 0; i < data.monsterTemplates.size(); ++i) {
    data.monsterTemplates[i] = readMonsterTemplate(r, static_cast<int>(i));
  }
}

void readSkillData(net::DataReader& r) {
  GameData::State& data = GameData::state();
  data.versions.skillVersion = r.readByte();
  data.skillOptionNames.assign(static_cast<std::size_t>(r.checkCount(r.readByte(), 2)), {});
  for (std::size_t i = 0; i < data.skillOptionNames.size(); ++i) {
    data.skillOptionNames[i] = {static_cast<int32_t>(i), r.readUTF()};
  }
  data.charClasses.assign(static_cast<std::size_t>(r.checkCount(r.readByte(), kMinCharClass)),
                          nullptr);
  for (std::size_t i = 0; i < data.charClasses.size(); ++i) {
    auto charClass = std::make_shared<CharClass>();
    charClass->id = static_cast<int32_t>(i);
    charClass->name = r.readUTF();
    // The class enters the table before its skills are read, so a cut block keeps it with the
    // skills completed until then.
    data.charClasses[i] = charClass;
    const int count = r.checkCount(r.readByte(), kMinSkillTemplate);
    charClass->skills.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) charClass->skills.push_back(readSkillTemplate(r));
  }
}

std::vector<std::vector<int32_t>> readAnimatedParts(net::DataReader& r) {
  int rows = 0;
  try {
    rows = r.checkCount(r.readShort(), 1);
  } catch (const net::ReadError&) {
    return {{542, 543}};
  }
  // The table keeps its announced number of rows even when reading stops early. With three rows
  // announced and the second claiming 4 shorts when 2 bytes are left, the count check fails and
  // the second and third rows stay empty.
  std::vector<std::vector<int32_t>> table(static_cast<std::size_t>(rows));
  try {
    for (auto& row : table) {
      const int length = r.checkCount(r.readByte(), 2);
      row.reserve(static_cast<std::size_t>(length));
      for (int k = 0; k < length; ++k) row.push_back(r.readShort());
    }
  } catch (const net::ReadError&) {
  }
  return table;
}

void readItemData(net::DataReader& r, bool store) {
  GameData::State& data = GameData::state();
  // The mark must precede the version byte, since bytesSinceMark stores everything from here on.
  r.mark();
  data.versions.itemVersion = r.readByte();
  const int kind = r.readByte();
  ItemTemplates::State& items = ItemTemplates::state();
  switch (kind) {
    case 0: {
      items.optionTemplates.assign(
          static_cast<std::size_t>(r.checkCount(r.readUnsignedByte(), kMinOptionTemplate)),
          nullptr);
      for (std::size_t i = 0; i < items.optionTemplates.size(); ++i) {
        auto option = std::make_shared<ItemOptionTemplate>();
        option->id = static_cast<int32_t>(i);
        option->name = r.readUTF();
        option->type = r.readByte();
        items.optionTemplates[i] = std::move(option);
      }
      break;
    }
    case 1: {
      // Part 1 starts the templates afresh and numbers its own from 0, while part 2 adds to what
      // is there, so part 1 has to be read before part 2.
      ItemTemplates::clear();
      const int count = r.checkCount(r.readShort(), kMinItemTemplate);
      for (int id = 0; id < count; ++id) ItemTemplates::add(readItemTemplate(r, id));
      break;
    }
    case 2: {
      const int first = r.readShort();
      const int end = r.readShort();
      // The end is exclusive: 800 and 1200 announce 400 templates, ids 800 to 1199, which need at
      // least 6400 bytes. When first is not below end, the part holds no templates and the check,
      // which would get a zero or negative count, is left out.
      if (first < end) r.checkCount(end - first, kMinItemTemplate);
      for (int id = first; id < end; ++id) ItemTemplates::add(readItemTemplate(r, id));
      break;
    }
    case 100:
      data.animatedParts = readAnimatedParts(r);
      break;
    default:
      // An unknown kind is neither stored nor allowed to end the wait, though the item version has
      // already been taken over.
      return;
  }
  // A part read back from the store stops here; otherwise it would be written again, and part 2
  // would end the wait before the caller had gone through the remaining parts.
  if (!store) return;
  GameData::storeItemPart(kind, bytesSinceMark(r));
  // Part 2 closes the item templates, which is what the login waits for.
  if (kind != 2) return;
  GameData::state().awaiting.items = false;
  GameData::completeIfAllEqual();
}

void readItemDataAndStore(net::DataReader& r) {
  try {
    readItemData(r, true);
  } catch (const std::exception& e) {
    // The catch takes every standard exception, so a logic error is reported here before it would
    // be lost.
    stopOnProgrammingFault(e);
    // A part that does not read is not stored; the next login asks for it again.
  }
}

bool saveGeneralData(net::DataReader& r, bool withBlocks) {
  const int8_t version = r.readByte();
  GameData::versions().dataVersion = version;
  if (!withBlocks) return true;
  // The six writes lie between beginStoring and finishStoring. Leaving early on an unreadable
  // block skips the latter, so a partial set of blocks is not marked as complete.
  GameData::beginStoring(GameData::kDataVersionRecord);
  bool allStored = true;
  for (const char* record : kGeneralDataRecords) {
    const auto block = PlatformServices::readByteBlockFrom(r);
    if (!block) return false;
    // saveData stands on the left of the && so that it runs for each block, even after an earlier
    // one was refused; with the operands swapped, the first refusal would stop the remaining
    // writes.
    allStored = RecordStore::saveData(record, RecordStore::Bytes(block->begin(), block->end())) &&
                allStored;
  }
  RecordStore::deleteRecord(GameData::kOldDataRecord);
  // A block the store refused leaves the data without a version: the next start asks again.
  if (allStored) GameData::finishStoring(GameData::kDataVersionRecord, version);
  return true;
}

// Only the presence of each record is tested, not its content or version. The handshake takes the
// exception as a sign to request the general data again.
void checkStoredGeneralData() {
  for (const char* record : kGeneralDataRecords)
    if (!RecordStore::loadData(record)) throw net::ReadError(std::string("no record ") + record);
}

}  // namespace game::incoming
