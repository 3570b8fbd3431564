// The player's own load and numbers: the character sub-commands (the full load, HP and KI,
// skills, the other characters' records and parts), the points, stamina, money and level
// captions.
#include "incoming/player_handlers.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/image/image_cache.h"
#include "core/int32.h"
#include "incoming/char_lookup.h"
#include "incoming/dispatch_failure.h"
#include "incoming/item_handlers.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "protocol/requests.h"
#include "world/char.h"
#include "world/character_status.h"
#include "world/companion.h"
#include "world/effects/dart_projectile.h"
#include "world/effects/effect_anim.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/game_sound.h"
#include "world/game_ui.h"
#include "world/items/item.h"
#include "world/map/tile_map.h"
#include "world/npc.h"
#include "world/player_load.h"
#include "world/skill.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game::incoming {
namespace {

// The two texts are joined around a skill's name and level: for a skill X at level 3 the line
// reads "Bạn vừa nâng cấp X sang cấp 3".
constexpr const char* kUpgradedText = "Bạn vừa nâng cấp ";
constexpr const char* kToLevelText = " sang cấp ";
constexpr int kGainDart = 29;
constexpr int kGainDartShift = 10;
constexpr int kHpEventFlash = 11;
constexpr int kHpEventGlow = 104;
constexpr int kReviveGlow = 109;
// The PK map: every PK change there starts the fight's countdown.
constexpr int kPkCountdownMap = 130;
// Frames of the task notice a new task starts.
constexpr int kNewTaskNoticeFrames = 150;

// An index outside the table raises a read error, so callers can use the result without testing
// the range themselves. For ten classes the valid indices are 0 to 9.
std::shared_ptr<const CharClass> classAt(int index) {
  const auto& classes = GameData::state().charClasses;
  if (index < 0 || static_cast<std::size_t>(index) >= classes.size())
    throw net::ReadError("no character class " + std::to_string(index));
  return classes[static_cast<std::size_t>(index)];
}

// An unknown id is treated like a damaged message and ends the caller's read. playerUpdateSkill
// asks Skill::getSkill directly instead, because there an unknown id is simply ignored.
std::shared_ptr<Skill> skillOf(int16_t id) {
  std::shared_ptr<Skill> skill = Skill::getSkill(id);
  if (!skill) throw net::ReadError("no skill " + std::to_string(id));
  return skill;
}

// The sort is stable, so skills with the same template id keep the order in which they were added.
// Every entry is dereferenced, so the list must hold no null.
void sortUsableSkills(Char& player) {
  std::stable_sort(player.usableSkills.begin(), player.usableSkills.end(),
                   [](const auto& a, const auto& b) { return a->templateId() < b->templateId(); });
}

// The ids are added to what the player already has; a caller that wants a fresh list clears both
// skill lists first. Sorting waits until the last skill is learned.
void readSkillIds(net::DataReader& r) {
  Char& player = Char::player();
  const int count = r.checkCount(r.readByte(), 2);
  for (int i = 0; i < count; ++i) World::instance().learnSkill(skillOf(r.readShort()));
  sortUsableSkills(player);
}

// The shared head of the part updates: HP, maximum, the two regenerations. The part updates
// name another character on the map; only the regeneration update may name the player.
Char* readPartUpdateHead(net::DataReader& r, bool playerToo) {
  const int32_t id = r.readInt();
  World& world = World::instance();
  const std::shared_ptr<Char> c = playerToo ? world.characterOrPlayer(id) : world.character(id);
  // Only the id has been read at this point. The null result tells the caller to leave the rest of
  // the message alone, its own part id included.
  if (!c) return nullptr;
  c->hp = r.readInt();
  c->maxHp = r.readInt();
  c->hpRegen = r.readShort();
  c->kiRegen = r.readShort();
  // The returned pointer does not own the character. It is good only while the world still holds
  // that character, so callers use it at once and do not keep it.
  return c.get();
}

// Reads the full load as far as the message goes; the error that broke it off, if any. A worn
// item that does not read ends the worn list only; an older server ends before the trailing
// values, or after the three parts.
std::optional<net::ReadError> readPlayerLoad(net::DataReader& r, PlayerLoad& load) {
  using Step = PlayerLoad::Step;
  try {
    load.charId = r.readInt();
    load.progressStage = r.readByte();
    load.race = r.readByte();
    load.head = r.readShort();
    load.name = r.readUTF();
    load.hostilityPoints = r.readByte();
    load.pkType = r.readByte();
    load.power = r.readLong();
    load.hpRegen = r.readShort();
    load.kiRegen = r.readShort();
    // The step is set before its section is read, so after a failure it names the section that
    // broke. An unknown class, for example, leaves the step at Class with everything from the id
    // to the KI regeneration already filled in.
    load.endedIn = Step::Class;
    load.charClass = classAt(r.readByte());

    load.endedIn = Step::Skills;
    const int skills = r.checkCount(r.readByte(), 2);
    for (int i = 0; i < skills; ++i) load.skills.push_back(skillOf(r.readShort()));

    load.endedIn = Step::Money;
    // Rubies come before gems here, while the two money messages further down send gems first.
    load.gold = r.readLong();
    load.rubies = r.readInt();
    load.gems = r.readInt();

    load.endedIn = Step::Worn;
    // The count is checked inside the inner try. A bad count therefore leaves the worn list unset,
    // while a bad item leaves a list of full length whose remaining slots were never filled.
    const int worn = r.readByte();
    try {
      r.checkCount(worn, 2);
      for (auto& slot : load.worn.emplace(static_cast<std::size_t>(worn)))
        slot = readItemRecord(r, OptionCount::Unsigned);
    } catch (const net::ReadError&) {
    }

    load.endedIn = Step::Bag;
    const int bag = r.checkCount(r.readByte(), 2);
    // The bag is created before its items are read, so a failure among them leaves it set, not
    // absent. Worn items read their option count as unsigned, bag and box items as signed.
    readItemSlots(r, bag, OptionCount::Signed, load.bag.emplace());

    load.endedIn = Step::Box;
    const int box = r.checkCount(r.readByte(), 2);
    readItemSlots(r, box, OptionCount::Signed, load.box.emplace());

    load.endedIn = Step::PartMap;
    // A pair is two shorts, hence four bytes each.
    const int pairs = r.checkCount(r.readShort(), 4);
    for (auto& [from, to] : load.partMap.emplace(static_cast<std::size_t>(pairs))) {
      from = r.readShort();
      to = r.readShort();
    }

    load.endedIn = Step::OwnParts;
    for (auto& part : load.ownParts) part = r.readShort();

    load.endedIn = Step::Marks;
    load.markFlag = r.readByte() == 1;
    load.serverSeconds = r.readInt();
    load.mode = r.readByte();
    // From here on the load counts as whole: the values that follow are optional, and running out
    // of message among them is not reported to the caller.
    load.endedIn = Step::Whole;
  } catch (const net::ReadError& e) {
    return e;
  }
  try {
    // The three values are gathered in a local and stored together, so a message ending after the
    // aura leaves the attachments unset instead of half filled.
    PlayerLoad::Attachments attachments;
    attachments.aura = r.readShort();
    attachments.setEffect = r.readByte();
    attachments.hat = r.readShort();
    load.attachments = attachments;
    load.redTick = r.readByte() == 1;
  } catch (const net::ReadError&) {
  }
  return std::nullopt;
}

void playerLoadAll(net::Message& message) {
  PlayerLoad load;
  // A broken load is still applied as far as it was read, with its step telling the receivers
  // where it stopped. The error is thrown again only at the end, so that the world and the screen
  // are brought up to date before characterSubCommand logs it.
  const std::optional<net::ReadError> brokeOff = readPlayerLoad(message.reader(), load);
  World::instance().gameUi().clearRadarCards();
  World::instance().loadPlayer(load);
  World::instance().gameUi().playerLoaded(load);
  if (brokeOff) throw *brokeOff;
}

void playerClassPotential(net::DataReader& r) {
  Char& player = Char::player();
  // An unknown class throws before the assignment, so the old class and the skills stay as they
  // were.
  player.charClass = classAt(r.readByte());
  player.potential = r.readLong();
  player.skills.clear();
  player.usableSkills.clear();
  // The current skill goes together with the lists; otherwise the player would keep using a skill
  // that is in neither of them.
  player.currentSkill.reset();
}

void playerLoadSkill(net::DataReader& r) {
  Char& player = Char::player();
  // HP and KI are filled up to their maximum only for a living player, so that a new skill list
  // does not give HP to a dead or dying one.
  if (player.status != Char::kDead && player.status != Char::kDying) {
    player.hp = player.maxHp;
    player.currentKi = player.maxKi;
  }
  // readSkillIds only adds, so both lists must be emptied first or the old skills would remain
  // beside the new ones.
  player.skills.clear();
  player.usableSkills.clear();
  readSkillIds(r);
  World::instance().gameUi().restartSkillChoice();
}

void playerMoneyHpKi(net::Message& message) {
  net::DataReader& r = message.reader();
  Char& player = Char::player();
  // The order is gold, gems, HP, KI and then rubies. It differs from the plain money message,
  // which sends rubies straight after gems.
  player.gold = r.readLong();
  player.gems = r.readInt();
  player.hp = message.readLongOrInt();
  player.currentKi = message.readLongOrInt();
  player.rubies = r.readInt();
  player.refreshMoneyTexts();
}

// A companion of the gain's picture throws a dart at its owner; the dart only arrives, it never
// hits the player it brings the gain to.
void sendGainDart(const Char& player, int picture) {
  const std::shared_ptr<Companion>& companion = player.companion;
  // No dart is thrown without a companion, or when its picture is not the one for this gain.
  if (!companion || companion->imageId != picture) return;
  // The dart starts ten units ahead on the side the companion faces: at x 100 it starts at 110
  // when facing is 1, and at 90 otherwise.
  const int fromX = companion->x + (companion->facing == 1 ? kGainDartShift : -kGainDartShift);
  DartProjectile::launchAtCharacter(fromX, companion->y + kGainDartShift, 0, 0,
                                    DartProjectile::kHitManaNoHit, Char::playerPtr(), kGainDart);
}

// HP or KI of the player, with the rise or the fall shown above the head.
void playerHpOrKi(net::Message& message, bool ki) {
  Char& player = Char::player();
  // KI for a dead or dying player is dropped unread. HP has no such test and is taken in every
  // state.
  if (ki && (player.status == Char::kDead || player.status == Char::kDying)) return;
  // The reference lets one path serve both numbers. The old value has to be copied before the next
  // read overwrites it through that reference.
  int64_t& value = ki ? player.currentKi : player.hp;
  const int64_t old = value;
  value = message.readLongOrInt();
  const std::string unit = ki ? " KI" : " HP";
  const int above = ki ? 23 : 20;
  const int style = ki ? FlyingTextStyle::kKiGain : FlyingTextStyle::kGain;
  // A rise from 100 to 150 HP shows "+50 HP", and an unchanged value shows nothing. With PK type 4
  // a rise in HP brings no text, sound or dart, while a fall is still shown; KI gains are not held
  // back by the type.
  if (value > old && (ki || player.pkType != 4)) {
    World::instance().events().flyingText(
        "+" + std::to_string(int32::subSaturated64(value, old)) + unit, player.x,
        player.y - player.bodyHeight - above, 0, -1, style);
    GameSound::instance().playHpUp();
    sendGainDart(player, ki ? Companion::kKiPicture : Companion::kHpPicture);
  } else if (value < old) {
    World::instance().events().flyingText(
        "-" + std::to_string(int32::subSaturated64(old, value)) + unit, player.x,
        player.y - player.bodyHeight - above, 0, -1, style);
  }
  // The shown number follows in every case, including a change that raised no text.
  if (ki)
    player.shownKi = value;
  else
    player.shownHp = value;
}

void playerLoad(net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = World::instance().character(r.readInt());
  // Only a character already in the world is filled in; for an unknown id the rest of the message
  // is left unread.
  if (!c) return;
  c->clanId = r.readInt();
  if (c->clanId == -2) c->clanMarker = true;
  // The result is not used: readCharInfo handles its own failure, and the fields it read before
  // that stay on the character.
  readCharInfo(*c, message);
  // These trailing values are optional. They are written straight to the character, so a message
  // ending after the aura keeps the new aura, and the effect is applied only when all three were
  // read.
  try {
    c->auraId = r.readShort();
    c->setEffectId = r.readByte();
    c->hatId = r.readShort();
    applyAttachmentEffect(c);
  } catch (const net::ReadError&) {
  }
}

void playerHpEvent(net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = World::instance().characterOrPlayer(r.readInt());
  if (!c) return;
  c->hp = message.readLongOrInt();
  const int event = r.readByte();
  // Only event 1 carries a further value, the new maximum HP. It has to be read inside this
  // branch, since the other events end at the event byte.
  if (event == 1) {
    EffectAnim::attach(kHpEventFlash, *c, 5);
    EffectAnim::attach(kHpEventGlow, *c, 4);
    c->maxHp = message.readLongOrInt();
  } else if (event == 2) {
    c->showHit();
  }
}

void playerRevive(net::Message& message) {
  net::DataReader& r = message.reader();
  const std::shared_ptr<Char> c = World::instance().characterOrPlayer(r.readInt());
  if (!c) return;
  c->hp = message.readLongOrInt();
  c->maxHp = message.readLongOrInt();
  c->x = r.readShort();
  c->y = r.readShort();
  c->stateDetail = 3;
  c->status = Char::kStand;
  EffectAnim::attach(kReviveGlow, *c, 2);
}

void pkType(net::DataReader& r) {
  const int32_t id = r.readInt();
  DebugLog::logInfo("pk type for character " + std::to_string(id));
  Char& player = Char::player();
  // A target monster stays only while the player may still aim at it.
  auto dropMonsterUnlessAllowed = [&player] {
    if (!Char::canAttackMonster(player.targetMonster.lock().get())) player.targetMonster.reset();
  };
  // This test comes before the id is compared, so on that map a change of any character's type
  // starts the countdown, not just the player's own.
  if (TileMap::state().mapId == kPkCountdownMap) World::instance().gameUi().startDuelCountdown();
  if (id == player.charId) {
    player.pkType = r.readByte();
    GameUi& ui = World::instance().gameUi();
    if (ui.duelView() && player.pkType != 0) ui.startDuelCountdown();
    DebugLog::logInfo("own pk type " + std::to_string(player.pkType));
    player.targetNpc.reset();
    dropMonsterUnlessAllowed();
    player.targetItem.reset();
  } else if (const std::shared_ptr<Char> c = World::instance().character(id)) {
    DebugLog::logInfo("pk type was " + std::to_string(c->pkType));
    c->pkType = r.readByte();
    // A character who changes to type 3 or 4 becomes the player's target at once.
    if (c->pkType == 3 || c->pkType == 4) player.targetChar = c;
  }
  // Whichever type changed, the player's targets are looked at again. One other character sharing
  // the player's type is enough, so the search stops at the first: 2 and 2 clear the NPC and item
  // targets, while 0 and 0 do not count as a match.
  for (const auto& other : World::instance().characters) {
    if (other && other->pkType != 0 && other->pkType == player.pkType) {
      dropMonsterUnlessAllowed();
      player.targetNpc.reset();
      player.targetItem.reset();
      break;
    }
  }
  DebugLog::logInfo("pk type updated");
}

void targetMenu(net::DataReader& r) {
  const int count = r.readByte();
  // Locking the target keeps the character alive until the menu has been opened for it.
  const std::shared_ptr<Char> target = Char::player().targetChar.lock();
  // An empty menu or a lost target ends here, before the wait notice appears, so there is no
  // notice to take down.
  if (count < 1 || !target) return;
  World::instance().events().showWaitNotice();
  // An entry has at least six bytes: two empty texts of two bytes each and a short.
  r.checkCount(count, 6);
  std::vector<TargetMenuChoice> entries;
  for (int i = 0; i < count; ++i) {
    // The reference is good only until the next entry is added, because the vector may then move
    // its contents. It is used within a single pass.
    TargetMenuChoice& e = entries.emplace_back();
    e.caption = r.readUTF();
    e.info = r.readUTF();
    e.value = r.readShort();
  }
  World::instance().events().hideWaitNotice();
  World::instance().gameUi().openTargetMenu(target, entries);
}

void skillKeys(net::DataReader& r) {
  const std::string key = r.readUTF();
  // The length is a full 32-bit number, so it is checked at one byte per element before the vector
  // is sized by it.
  const int length = r.checkCount(r.readInt(), 1);
  std::vector<int8_t> bytes(static_cast<std::size_t>(length));
  for (auto& b : bytes) b = r.readByte();
  std::optional<std::vector<int8_t>> data;
  // A zero length is handed on as no data rather than as an empty block. With a key other than the
  // three below, the bytes are read and then dropped.
  if (!bytes.empty()) data = std::move(bytes);
  GameUi& ui = World::instance().gameUi();
  if (key == "KSkill")
    ui.setKeySkills(data);
  else if (key == "OSkill")
    ui.setScreenSkills(data);
  else if (key == "CSkill")
    ui.setCurrentSkill(data);
}

void playerUpdateSkill(net::DataReader& r) {
  DebugLog::logInfo("own skill updated");
  try {
    const int16_t id = r.readShort();
    // A message that ends after the skill id counts as kind 255, the upgrade, the same as one that
    // sends 255 itself.
    const int kind = r.available() > 0 ? r.readUnsignedByte() : 255;
    Char& player = Char::player();
    // This search goes by exact skill id and serves kinds 0 and 1. An upgrade cannot rely on it,
    // because its id names the new level while the player's lists may still hold the old one.
    const std::shared_ptr<Skill> known = [&]() -> std::shared_ptr<Skill> {
      for (const auto& s : player.skills)
        if (s && s->skillId == id) return s;
      return nullptr;
    }();
    if (kind == 255) {
      std::shared_ptr<Skill> level = Skill::getSkill(id);
      if (!level) return;
      const int templateId = level->templateId();
      // The new level takes the place of the first skill with the same template, in the same
      // position. Since the usable skills are sorted by template id, their order stays right
      // without another sort. A skill the player does not have is not added.
      auto replaceIn = [&](auto& list) {
        for (auto& entry : list) {
          if (entry && entry->templateId() == templateId) {
            entry = level;
            return;
          }
        }
      };
      replaceIn(player.skills);
      replaceIn(player.usableSkills);
      World::instance().gameUi().replaceSkillLevel(level);
      // The current skill is a pointer of its own, so it must be switched as well or it would stay
      // on the old level.
      if (player.currentSkill && player.currentSkill->templateId() == templateId)
        player.currentSkill = level;
      const auto templ = level->templ();
      World::instance().events().infoLine(kUpgradedText + (templ ? templ->name : std::string()) +
                                          kToLevelText + std::to_string(level->level));
    } else if (kind == 1) {
      const int b = r.readByte();
      if (!known) return;
      // The twenty frames are only requested, and the returned images are not used here. For
      // template 5 and a byte of 1 the names run from "Skills_5_1_0" to "Skills_5_1_19".
      for (int i = 0; i < 20; ++i) {
        ImageCache::get("Skills_" + std::to_string(known->templateId()) + "_" + std::to_string(b) +
                        "_" + std::to_string(i));
      }
    } else if (kind == 0) {
      // The value is read even when the skill is not known, and is then ignored.
      const int16_t mastery = r.readShort();
      if (known) known->percent = mastery;
    }
  } catch (const std::exception& e) {
    // An exception that this call lets pass ends here without a log line, so characterSubCommand
    // does not hear of it.
    stopOnProgrammingFault(e);
  }
}

}  // namespace

// Fills the character in place and reports success as a bool instead of throwing. On false, the
// fields read before the failure keep their new values and the rest keep their old ones.
bool readCharInfo(Char& c, net::Message& message) {
  net::DataReader& r = message.reader();
  try {
    c.levelIndex = r.readByte();
    c.noVanishEffect = r.readBool();
    c.pkType = r.readByte();
    c.charClass = classAt(r.readByte());
    c.race = r.readByte();
    c.head = r.readShort();
    c.name = r.readUTF();
    c.hp = message.readLongOrInt();
    // The last known HP starts out equal to the current HP, so this load does not leave a
    // difference between the two.
    c.lastKnownHp = c.hp;
    if (c.hp == 0) c.status = Char::kDead;
    // This is the height at which the character stood before the message, since y is overwritten
    // further down. On a map 1000 pixels high, an old y of 900 or more sets the flag.
    const int oldY = c.y;
    c.maxHp = message.readLongOrInt();
    if (oldY >= TileMap::state().pixelHeight - 100) c.belowMapBottom = true;
    c.body = r.readShort();
    c.leg = r.readShort();
    c.partId4 = r.readUnsignedByte();
    c.showParts = true;
    // The value -1 means that no part is given and the default is to be used. The extra part is
    // not in this record, so the test looks at what the character already has.
    if (c.extraPart == -1) c.defaultExtraPart();
    if (c.body == -1) c.defaultBody();
    if (c.leg == -1) c.defaultLeg();
    // This byte is not used, but it must be read to bring the reader to the position that follows.
    r.readByte();
    c.x = r.readShort();
    // The destination is set to the new position on both axes, so no earlier destination remains
    // to walk to.
    c.destX = c.x;
    c.y = r.readShort();
    c.destY = c.y;
    c.hpRegen = r.readShort();
    c.kiRegen = r.readShort();
    // Statuses are added to those the character already has; the list is not emptied here. Each
    // one is examined before it is moved, because its contents cannot be relied on afterwards.
    for (CharacterStatus& status : CharacterStatus::readList(r)) {
      if (status.statusTemplate &&
          (status.statusTemplate->type == 11 || status.statusTemplate->type == 12))
        c.noVanishEffect = true;
      c.buffs.push_back(std::move(status));
    }
    return true;
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    return false;
  }
}

void characterSubCommand(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  // A failure in any sub-command is caught here and logged, unless stopOnProgrammingFault stops
  // it, so one broken message does not reach the dispatcher as an exception.
  try {
    switch (r.readByte()) {
      case 0:
        // Some handlers take the message and others its reader. Both go on reading from the same
        // position, just after the sub-command byte.
        playerLoadAll(message);
        break;
      case 1:
        playerClassPotential(r);
        break;
      case 2:
        playerLoadSkill(r);
        break;
      case 4:
        playerMoneyHpKi(message);
        break;
      case 5:
        playerHpOrKi(message, false);
        break;
      case 6:
        playerHpOrKi(message, true);
        break;
      case 7:
        playerLoad(message);
        break;
      case 8:
        if (const std::shared_ptr<Char> c = world.character(r.readInt())) c->speed = r.readByte();
        break;
      case 9:
        if (const std::shared_ptr<Char> c = world.character(r.readInt())) {
          c->hp = r.readInt();
          c->maxHp = r.readInt();
        }
        break;
      case 10:
        // The part id is read only when the head found its character, and -1 selects the default
        // part, as in the two cases below.
        if (Char* c = readPartUpdateHead(r, false)) {
          c->extraPart = r.readShort();
          if (c->extraPart == -1) c->defaultExtraPart();
        }
        break;
      case 11:
        if (Char* c = readPartUpdateHead(r, false)) {
          c->body = r.readShort();
          if (c->body == -1) c->defaultBody();
        }
        break;
      case 12:
        if (Char* c = readPartUpdateHead(r, false)) {
          c->leg = r.readShort();
          if (c->leg == -1) c->defaultLeg();
        }
        break;
      case 13:
        // This update consists of the head alone, so the returned pointer is not needed.
        readPartUpdateHead(r, true);
        break;
      case 14:
        playerHpEvent(message);
        break;
      case 15:
        playerRevive(message);
        break;
      case 19:
        world.playerLists().sortBox();
        break;
      case 21:
        world.heldGoldArrives(r.readInt());
        break;
      case 23:
        // An unknown skill id throws before the world is told of anything.
        world.skillTaught(skillOf(r.readShort()));
        break;
      case 35:
        pkType(r);
        break;
      case 61:
        skillKeys(r);
        break;
      case 62:
        playerUpdateSkill(r);
        break;
      case 63:
        targetMenu(r);
        break;
      default:
        break;
    }
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    DebugLog::logMarked(std::string("character sub-command: ") + e.what());
  }
}

// The reads follow the message order exactly, and the fields differ in width, so moving one line
// would spoil every value after it. Unlike playerHpOrKi, this sets HP and KI without any text
// above the head.
void playerPoints(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  Char& p = Char::player();
  p.baseHp = message.readLongOrInt();
  p.baseKi = message.readLongOrInt();
  p.baseDamage = message.readLongOrInt();
  p.maxHp = message.readLongOrInt();
  p.maxKi = message.readLongOrInt();
  p.hp = message.readLongOrInt();
  p.currentKi = message.readLongOrInt();
  p.speed = r.readByte();
  p.hpPerPoint = r.readByte();
  p.kiPerPoint = r.readByte();
  p.damagePerPoint = r.readByte();
  p.damage = message.readLongOrInt();
  p.armor = r.readInt();
  p.critical = r.readByte();
  p.potential = r.readLong();
  p.damageCostFactor = r.readShort();
  p.baseArmor = r.readShort();
  p.baseCritical = r.readByte();
  // An older server stops before the extra stats: they all read as none.
  try {
    // If the message ends among these values, the ones already read are cleared too. A message
    // stopping after the dodge value therefore leaves dodge at 0, and new stats never mix with
    // ones from an earlier message.
    p.damageReduction = r.readInt();
    p.damageReflect = r.readInt();
    p.dodge = r.readInt();
    p.hpDrain = r.readInt();
    p.kiDrain = r.readInt();
    p.freezeReduction = r.readInt();
    p.freezeReductionSeconds = r.readInt();
    p.freezeResist = r.readBool();
    p.coldResist = r.readBool();
    p.invisibleBonus = r.readBool();
    p.teleportBonus = r.readBool();
  } catch (const net::ReadError&) {
    p.damageReduction = p.damageReflect = p.dodge = p.hpDrain = p.kiDrain = 0;
    p.freezeReduction = p.freezeReductionSeconds = 0;
    p.freezeResist = p.coldResist = p.invisibleBonus = p.teleportBonus = false;
  }
  // This is reached with or without the extra stats. A failure in the required values above leaves
  // the method before it.
  world.events().hideWaitNotice();
}

void playerMaxStamina(World&, net::Message& message) {
  Char::player().maxStamina = message.reader().readShort();
}

void playerStamina(World&, net::Message& message) {
  Char::player().stamina = message.reader().readShort();
}

void money(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  Char& p = Char::player();
  // Gold, gems and rubies are all set before the texts are refreshed, so the texts do not mix old
  // and new amounts.
  p.gold = r.readLong();
  p.gems = r.readInt();
  p.rubies = r.readInt();
  p.refreshMoneyTexts();
  World::instance().gameUi().closeDialog();
}

void levelCaptions(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const int count = r.checkCount(r.readByte(), 2);
  // The names are read into a new list that replaces the old one only when complete, so a message
  // that breaks off leaves the earlier names in place.
  auto captions = std::make_shared<std::vector<std::string>>(static_cast<std::size_t>(count));
  for (auto& caption : *captions) caption = r.readUTF();
  Char::player().levelNames = std::move(captions);
  DebugLog::logInfo("level names read from message " + std::to_string(message.command()));
}

// 40: the player's task with its steps. An older server ends the message before the counts;
// the task is still set, with every count at -1.
void taskGet(World& world, net::Message& message) {
  // The notice starts before anything is read, so it runs even when the task itself turns out to
  // be unreadable.
  world.gameUi().startTaskNotice(kNewTaskNoticeFrames);
  net::DataReader& r = message.reader();
  try {
    const int16_t taskId = r.readShort();
    const int stepIndex = r.readByte();
    const std::string name = r.readUTF();
    const std::string detail = r.readUTF();
    // A step is at least two empty texts, a byte and a short.
    const int steps = r.checkCount(r.readByte(), 7);
    const auto n = static_cast<std::size_t>(steps);
    std::vector<std::optional<std::string>> stepNames(n);
    std::vector<std::optional<std::string>> stepTexts(n);
    std::vector<int16_t> stepCounts(n, -1);
    // Both tables belong to the world and are sized again for each task. Index t means the same
    // step here as in the three local lists, which reach the player only through the finished
    // record.
    world.taskNpcTable.assign(n, 0);
    world.taskMapTable.assign(n, 0);
    for (std::size_t t = 0; t < n; ++t) {
      std::string stepName = r.readUTF();
      world.taskNpcTable[t] = r.readByte();
      world.taskMapTable[t] = r.readShort();
      std::string stepText = r.readUTF();
      // A step without a name keeps its place with neither name nor text, and its text is read but
      // dropped. The NPC and map entries are stored all the same, so the indices stay in line.
      if (!stepName.empty()) {
        stepNames[t] = std::move(stepName);
        stepTexts[t] = std::move(stepText);
      }
    }
    int16_t count = 0;
    // This inner try saves the task when the counts are cut short. If three steps are followed by
    // only two step counts, the first two keep what was read and the third stays at -1.
    try {
      count = r.readShort();
      for (int16_t& c : stepCounts) c = r.readShort();
    } catch (const net::ReadError& e) {
      DebugLog::logMarked(std::string("Loi TASK_GET ") + e.what());
    }
    Char& player = Char::player();
    world.playerLists().task = std::make_shared<TaskRecord>(
        taskId, stepIndex, name, detail, std::move(stepNames), std::move(stepCounts), count,
        std::move(stepTexts), world.gameUi().panelWidth() - 20);
    if (!player.targetNpc.expired()) Npc::clearPointers();
    // The step is updated last because the new task record must already be in place.
    Char::updateTaskStep(false);
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    DebugLog::logMarked(std::string("Loi TASK_GET ") + e.what());
  }
}

}  // namespace game::incoming
