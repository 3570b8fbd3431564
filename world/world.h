#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/message.h"
#include "world/character_list.h"
#include "world/map/tile_map.h"
#include "world/player_lists.h"
#include "world/shop_pages.h"
#include "world/small_records.h"
#include "world/social.h"
#include "world/trade_offer.h"
#include "world/travel_names.h"
#include "world/zones.h"

namespace game {

class BattlefieldEvent;
class BeanTree;
class BigBoss;
class Char;
class MapItem;
class Monster;
struct MonsterRecord;
class Npc;
class StandPointMonster;
struct SkillAnimation;
class Targetable;
class GameUi;
class WorldEvents;
struct PlayerLoad;
struct Skill;

// The tab's model of the map it plays: the lists of what stands in it, the player and the
// disciples, and the state of loading the next map. The display reads it and is told of what
// it must show through WorldEvents; the handlers change it through its operations.
class World {
 public:
  static World& instance();

  // ---- What stands in the map.
  // The other characters in the order they arrived, indexed by id.
  CharacterList characters;
  std::vector<std::shared_ptr<Npc>> npcs;
  // A monster's list position is its index in the server's messages.
  std::vector<std::shared_ptr<Monster>> monsters;
  std::vector<std::shared_ptr<MapItem>> mapItems;
  // The map's bean tree (owned by the NPC list), none on other maps.
  std::weak_ptr<BeanTree> beanTree;
  // The running battlefield event, none outside one.
  std::shared_ptr<BattlefieldEvent> battlefieldEvent;

  // The map itself: its identity, tiles and decorations (TileMap's operations work on it).
  TileMap::State map;

  // ---- The player and the disciples (Char::player() and the others make them on first use).
  std::shared_ptr<Char> player;
  std::shared_ptr<Char> disciple;
  std::shared_ptr<Char> secondDisciple;
  // The player's bag, box, shop items, task and achievements; Char::clearPlayer empties them
  // with the record.
  PlayerLists& playerLists() { return playerLists_; }
  const PlayerLists& playerLists() const { return playerLists_; }

  // ---- Arrivals.
  // A character new to the map joins it: it lands from a ship high in the map (arrival 1, or a
  // race's ship), or rises from the ground (arrival 2), and takes back its companion already
  // in the map.
  void characterArrives(const std::shared_ptr<Char>& c, int arrival);

  // ---- Look-ups. A server value outside a list finds nothing. Every look-up of a monster by
  // id, an NPC by template and a ground item by id goes through these. They walk the list: a
  // map brings at most 127 monsters and 127 NPCs (byte counts) beside the companions, the
  // ground holds at most MapItem::kMaxOnMap items, and a walk that short is cheaper than an
  // index every writer of the lists would have to keep. Where the server repeats an id the
  // first in the list's order is found.
  std::shared_ptr<Char> character(int32_t id) const;
  // The player when the id is the player's own, else the listed character.
  std::shared_ptr<Char> characterOrPlayer(int32_t id) const;
  // The monster at a position of the list; the index is the server's byte.
  std::shared_ptr<Monster> monster(int index) const;
  std::shared_ptr<Monster> monsterById(int32_t id) const;
  // The first NPC of the template; ids compare as the server's 16-bit values.
  std::shared_ptr<Npc> npcByTemplate(int templateId) const;
  // Every NPC of the template, in the list's order.
  std::vector<std::shared_ptr<Npc>> npcsByTemplate(int templateId) const;
  bool hasCharacter(const Char* c) const { return characters.contains(c); }

  // ---- The player's fight and moves as the world and the controls share them.
  struct FightState {
    // Frames of automatic firing left (10 after a tap on a target); 0 stops it.
    int autoFireTicks = 0;
    // The white-out of the player's own blinding skill.
    bool whiteOutOwn = false;
    // The blinding skill's white-out: being blinded, and its frame counter.
    bool whiteOutBlind = false;
    int whiteOutTick = 0;
    // The marker of the player's walk target is shown.
    bool walkMarker = false;
    // Position reports sent since the last move-time report, and the mark of an air move
    // that cost KI with its frame counter.
    int32_t moveCounter = 0;
    bool airMoveFlag = false;
    int32_t airMoveCounter = 0;
    // The automation holds the player's focus on the character it chose.
    bool focusLocked = false;
    // The automatic fight runs: armed by an attack on a monster and by the map travel's
    // arrival, disarmed by the player's own moves and by a map change.
    bool autoFightArmed = false;
  };
  FightState fight;
  // The player's automatic fight and firing stop.
  void stopAutoAttack();

  // ---- The player's task as the world reads it.
  // Per step of the player's task: the non-player character to visit.
  std::vector<int16_t> taskNpcTable;
  // The non-player character of the task's current step (-1 without a task, 0 past the
  // table).
  int taskNpcTemplate() const;
  // Per step of the player's task: the map the step's marker points to.
  std::vector<int16_t> taskMapTable;
  // ---- What the server lists for the screens to show.
  Social social;
  Zones zones;
  ShopPages shopPages;
  TravelNames travelNames;
  TradeOffer trade;
  // The map event's progress, 0 to 100 (101 bursts the NPCs).
  int eventProgress = 100;
  // The server's time at the player's load: now less the server's seconds (ms).
  int64_t serverTimeBase = 0;
  // The flag that came with a server list the server pushed; nothing reads it.
  bool pushedServerListFlag = false;
  // The player's intrinsic ability as the server names it.
  int intrinsicId = 0;
  std::string intrinsicText;

  // ---- Loading the next map.
  // The map information that waits for its layout from the server: an owned copy of what was
  // left to read of it.
  std::optional<net::Message> pendingMapMessage;
  // Set from a map's header until its arrival: the time after which the map is entered as it
  // stands rather than never, whichever step of the loading failed to end it.
  std::optional<int64_t> mapLoadDeadline;
  // The player's own monster between leaving a map and its contents: the map's list is its
  // only owner, and that list is emptied first.
  std::shared_ptr<Monster> ownMonsterAcrossMaps;
  // Set each time the map-loaded report goes out: a recovery reads it to report a map the
  // screen it showed did not.
  bool mapLoadedReported = false;
  // The two loading steps of a map: the server's load step raises its own; nothing raises
  // the map's, so the wait notice they guard is not shown.
  int mapLoadStage = 0;
  int serverLoadStage = 0;
  // Where the last dragon was summoned, and the server's value with it.
  int dragonMapId = -1;
  int dragonZoneId = -1;
  int dragonValue = 0;

  // ---- Holding the received messages back. While held, the message pump leaves them queued,
  // in order (the player's own departure holds them; the screens that play the departure
  // release them). A bounded hold ends by itself after its frames, so that a departure the
  // client never sees end cannot freeze the tab.
  void holdMessages() { messageHold_ = true; }
  void holdMessagesFor(int frames);
  void releaseMessages();
  bool messagesHeld() const;
  // A bounded hold that ran out, or a new map's arrival, ends a bounded hold.
  void endBoundedHold(bool newMap);
  bool holdIsBounded() const { return messageHoldUntil_ != 0; }

  // ---- What the display is told. Unset is a programming error: the tab's game screen sets
  // it, a test sets a recording one.
  WorldEvents& events() const;
  void setEvents(WorldEvents* events) { events_ = events; }
  // The screens the handlers open; unset is an error.
  GameUi& gameUi() const;
  void setGameUi(GameUi* ui) { gameUi_ = ui; }
  bool hasEvents() const { return events_ != nullptr; }

  // ---- Leaving a map and entering the next (world_map_arrival.cpp).
  // The map's header came: loading starts with its deadline, the map's lists and waypoints
  // empty, the player's own monster is held across the change and the display is told.
  void leaveMap(int64_t loadDeadline);
  // Characters, ground items, monsters, NPCs and short effects go; the player stops walking.
  void clearMapLists();
  // The contents' reader hands over what it read, in the message's order; the arrival
  // follows, around the screen's layout and show.
  // The player stands at the contents' place, still; near an edge he faces into the map.
  void placePlayerAt(int x, int y);
  // The map's monsters are read anew: the templates seen start over.
  void beginMapMonsters();
  // The monster of a record at its list position, the index later messages name it by.
  void addMapMonster(int index, const MonsterRecord& record);
  // The player's own monster, held across the change, joins the new map at his side unless
  // the server took it away or the map already lists it.
  void keepOwnMonster();
  // An NPC of the map's list at its position; one the player's task has not reached yet is
  // left out, and the magic tree becomes the map's bean tree.
  void addMapNpc(int index, int status, int x, int y, int templateId, int avatar);
  // A ground item of the contents; one already in the map by its id stays as it is.
  void placeMapItem(int16_t id, int16_t templateId, int16_t x, int16_t y, int32_t owner,
                    int16_t extra);
  // The player lands in the laid-out map (arrival kind as the server sends it): falling, no
  // targets, no skill animation; one arriving at the map's bottom is moved along it.
  void arriveInMap();
  // The map shows: targeting, the shown bars, the landing ship or the rise from the ground, the
  // dragon of this map and zone, and the map's announcement.
  void settleInMap(int8_t kind);
  // However the map's loading went, it is over: input and the ships come back, and the
  // deadline has nothing left to give up.
  void endMapLoading();
  // The session is gone: a map still waiting for its layout is not entered later.
  void abandonMapLoading();
  // Tells the server the map is loaded.
  void reportMapLoaded();
  // ---- The player's full load, the pick-ups and the monsters' hit points.
  // The player's record replaces the one he had: the map's lists empty first; what the record
  // brings sets the player, his skills, money and items. Sends the class and client text back.
  void loadPlayer(const PlayerLoad& load);
  // The player learns a skill level: it becomes the current skill when there is none of its
  // template, and a usable one when its template is an attack, menu, pause or ultimate skill.
  void learnSkill(const std::shared_ptr<Skill>& level);
  // A skill level the server teaches now: learnt, and announced unless it is one of the three
  // every character starts with.
  void skillTaught(const std::shared_ptr<Skill>& level);
  // Gold held for a transfer arrives: the held amount shrinks by it and the gold grows.
  void heldGoldArrives(int32_t amount);

  // The item on the ground of the id.
  std::shared_ptr<MapItem> groundItem(int16_t id) const;
  // The item on the ground of the id goes (the first, where the server repeated the id).
  void removeGroundItem(int16_t id);
  struct PickUp {
    int16_t itemId = 0;
    // The server's own line for the pick-up, shown in place of the amount's; none when the
    // message broke off before it (the item only flies).
    std::optional<std::string> text;
    // The tail the server may leave out: the amount, and for money the purse's change.
    std::optional<int16_t> amount;
    std::optional<int16_t> moneyChange;
  };
  // The player's pick-up: the item flies to him; money goes to its purse and rises over him.
  void playerPicksUp(const PickUp& pick);
  // Another character's pick-up: the item flies to it and it turns towards the item.
  void characterPicksUp(int32_t charId, int16_t itemId);
  // The player drops the item of his bag slot where the server puts it; false when the slot
  // holds no item.
  bool playerDrops(int slot, int16_t itemId, int16_t x, int16_t y);

  struct MonsterHpChange {
    int64_t hp = 0;
    // The blow, and the effect played on the monster (-1 none): none when the message broke
    // off before them.
    std::optional<int64_t> damage;
    bool critical = false;
    std::optional<int> effect;
  };
  // The monster's new hit points and the blow that brought them, shown over it; a miss sends
  // it home. A blow of 1 only moves the bar.
  void monsterHpChanges(Monster& m, const MonsterHpChange& change);
  struct MonsterDrop {
    int16_t itemId = 0;
    int16_t templateId = 0;
    int16_t endX = 0;
    int16_t endY = 0;
    int32_t ownerId = 0;
  };
  struct MonsterDeath {
    // The killing blow, none when the message ends before it; the drops then read so far.
    std::optional<int64_t> damage;
    bool critical = false;
    std::vector<MonsterDrop> drops;
  };
  // The monster dies (a gone one does not): its killing blow rises, its drops fall.
  void monsterDies(Monster& m, const MonsterDeath& death);
  // An item falls from the monster; landing next to the player it ends his aim at a character.
  void monsterDrops(const Monster& m, const MonsterDrop& drop);
  // The monster dodged: its hit points, and the miss over it.
  void monsterDodges(Monster& m, int32_t hp);
  // A blow of a companion or its owner on the monster: its hit points and the damage, or the
  // miss that sends it home.
  void monsterTakesHit(Monster& m, int64_t hp, int64_t damage);

  // ---- Fights (world_fight.cpp). The fight handlers hand each part of a message to these as
  // they read it, so that a message cut short keeps what its read part did.
  // The server allows the automatic functions.
  bool autoFunctionAllowed = false;
  // A hit on the player by another character was reported in this map.
  bool hitReported = false;
  // The player is held by a skill.
  bool playerHeldNotice = false;
  // A character's skill on others starts: one still walking stands at its next point at once,
  // leaving an after-image.
  void attackerHalts(Char& attacker);
  // The character plays the skill animation, in the air unless it stands on ground.
  void characterUsesSkill(Char& c, const std::shared_ptr<const SkillAnimation>& animation);
  // One victim of a character's skill on characters, in the message's order: the first hit on
  // the player while the automatic fire runs is reported to the server once per map, and the
  // attacker faces it (so, in the end, the last one). None when not on the map.
  std::shared_ptr<Char> skillReaches(Char& attacker, int32_t victimId);
  // The victims become the attacker's targets, the first its focus; none leaves them as they
  // were.
  void characterAimsAt(Char& attacker, std::vector<std::weak_ptr<Char>> victims);
  // A reported hit on a character: first whether it dies of it (the player's input locks at
  // once), then the hit itself, with its text and hit marks when shown.
  void hitMayKill(Char& victim, bool dying);
  void hitLands(Char& victim, int64_t damage, bool critical, bool shown);

  // The skill events (-45). A character's skill use with holds: another character plays it, and
  // hovers when it starts in the air.
  void characterUsesHoldingSkill(Char& c, const std::shared_ptr<const SkillAnimation>& animation);
  // Only the skills 42 to 48 hold their targets, for the server's seconds from `now`. A monster
  // they name must be on the map (false when not); a character that is not, or is charging, is
  // passed over.
  static bool skillHolds(int skillId);
  bool holdMonster(int skillId, int index, int seconds, int64_t now);
  void holdCharacter(int skillId, int32_t charId, int seconds, int64_t now);
  // Sub-commands 1 and 3: another character's charge mark goes on or off (the player's own mark
  // is not set); false when the character is not on the map.
  bool markCharge(int32_t charId, bool marked);
  // Sub-commands 4 and 7 (subCommand): a charge starts. The player's own takes the server's
  // seconds (less 1000 for 4); another character first takes its charge pose (4: by its race,
  // with the skill's animation), then its seconds (7: with the charge's sound).
  void ownChargeStarts(int subCommand, int16_t seconds, int64_t now);
  void chargeBegins(Char& c, int subCommand, int16_t skillId);
  void chargeLasts(Char& c, int subCommand, int16_t seconds, int64_t now);
  // Sub-command 5: the charge ends.
  void chargeEnds(Char& c);
  // Sub-command 6: the character, when on the map, plays the animation; the charge sounds.
  void chargedSkillShown(Char* c, const std::shared_ptr<const SkillAnimation>& animation);
  // Sub-command 21: a skill aimed at a point of the map, with its targets.
  struct AimedSkill {
    int16_t aimX = 0;
    int16_t aimY = 0;
    int16_t delay = 0;
    int16_t param = 0;
    int8_t level = 0;
    std::vector<std::weak_ptr<Targetable>> targets;
    int8_t extra = 0;
    int8_t param2 = 0;
  };
  void skillAimedAtPoint(Char& c, int16_t skillId, AimedSkill skill);

  // A character's skill on monsters: they become its targets; a first one (false without)
  // turns it to face it and takes its focus from characters.
  bool characterAimsAtMonsters(Char& attacker, std::vector<std::weak_ptr<Monster>> monsters);
  // The characters a skill on monsters also reaches: the attacker faces the first and aims at
  // them all; none leaves it as it was.
  void characterTurnsOnCharacters(Char& attacker, std::vector<std::weak_ptr<Char>> victims);
  // A hit on a character as the server shows it (its hit points already set): a loss flashes
  // it; then the hit's effect (none: -1) and, unless the character fights without texts, a
  // miss or the damage flying over it, in the style of the player's or another's, or of a
  // critical hit.
  void characterWounded(Char& c, int64_t damage);
  void hitShown(Char& c, int64_t damage, bool critical, int effect);

  // ---- Sworn hostility between characters.
  // A character swears it against the player, who focuses on it alone, told so.
  void swornAgainstPlayer(const std::shared_ptr<Char>& c);
  // The player swears it against a character, focused on alone when on the map.
  void playerSwearsAgainst(int32_t charId);
  // A character's hostility ends (logged when not on the map); the player's own when the
  // message names none.
  void hostilityEnds(int32_t charId);
  void ownHostilityEnds();

  // ---- The player's revival and gains, with their flying texts.
  // The player revives where a waiting death point says, free again.
  void playerRevives();
  // Power (kind 0), potential (1) or both (2) grow and the level follows; unless the player is
  // calm the amount flies over him, and a gain shines at him and his glowing companion.
  void powerGained(int kind, int32_t amount);
  // The gold counters: the reserve grows; gold is paid from the reserve; gold changes.
  void goldReserveGained(int32_t amount);
  void goldFromReserve(int32_t amount);
  void goldChanged(int32_t amount);

  // ---- The big monsters (world_big_monsters.cpp).
  // An order of the server to the big boss: kinds 0, 1, 2 and 4 attack the targets (an empty
  // entry is passed over), 3 jumps to the point and 8 stands there, 5 takes the second form,
  // 6 shows the first form's sheet at the point, 7 charges until the next order, 9 leaves the
  // map's sight. Another kind does nothing.
  struct BigBossOrder {
    int kind = 0;
    std::vector<std::shared_ptr<Char>> targets;
    std::vector<int32_t> damages;
    int16_t x = 0;
    int16_t y = 0;
  };
  void orderBigBoss(BigBoss& boss, const BigBossOrder& order);
  // One of the two bosses leaves the map's sight: every point of it goes off the map.
  void bossLeavesSight(StandPointMonster& boss);

  // ---- What the characters', items' and captcha's messages keep for the screens.
  // The fighting flags' pictures the server named.
  std::vector<FlagImage> flagImages;
  // The character (the player for its own id) takes the picture of its fighting flag, or the
  // picture is asked of the server; an id the map does not hold asks nothing.
  void applyFlag(int32_t charId, int flagId);
  // A flag's picture came: it is kept, and every character showing the flag takes it.
  void flagImageArrived(int8_t flag, int16_t imageId);
  // A byte of the position locks nothing reads.
  int8_t lockWorldByte = 0;
  // Per class the three parts of the world's own NPC, from the player's load (the lender of a
  // face to a conversation with an absent NPC).
  std::array<std::array<int16_t, 3>, 3> classNpcParts{};
  // The summed quantity of the bag's type-6 items.
  int32_t bagTypeSixTotal = 0;
  // The box's filled slots as its list came.
  int boxUsedSlots = 0;

 private:
  PlayerLists playerLists_;
  bool messageHold_ = false;
  int64_t messageHoldUntil_ = 0;
  WorldEvents* events_ = nullptr;
  GameUi* gameUi_ = nullptr;
};

}  // namespace game
