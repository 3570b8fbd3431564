#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace game {

class Char;
class MapItem;
class Monster;
struct Skill;

// How an item on the map qualifies for the training's pick-up.
enum class PickKind : int32_t {
  CanNotPickItem = 0,
  // Near enough, or far items are allowed.
  PickItemNormal = 1,
  // Far, while the player has the far-reach effect.
  PickItemTDLT = 2,
  // Far, while the training fights monsters.
  PickItemTanSat = 3,
};

// The automatic training of a tab: picks up items, keeps a monster or character targeted,
// chooses a skill and attacks, one step per frame; and the return to the remembered spot after
// death, stepped by the task runner between frames. Every pause is a time stamp on the tab's
// clock, never a sleep.
class AutoTrainer {
 public:
  // The timed effect that lets the player reach far items and fight super monsters.
  static constexpr int kFarReachEffect = 4387;
  // An item lies "near" within this many pixels on each axis.
  static constexpr int kNearItem = 99;
  // A target is struck from here without walking.
  static constexpr int kStrikeDistance = 48;

  // The return's phases, in their order; each runs as one function of
  // automation/training/return_to_spot.cpp.
  enum class ReturnPhase {
    Idle,
    // The first wait is over: the beans of a grown tree on the home map, else the items.
    Start,
    // The harvest's menu is confirmed.
    HarvestPress,
    HarvestDone,
    // To the next item still lying on the map, then its pick-up.
    ItemMove,
    ItemPick,
    // Map travel to the spot's map, the arrival there and in the spot's zone.
    Travel,
    AwaitMap,
    AwaitZone,
    ZoneRequest,
    // The last step onto the spot itself.
    Settle,
  };

  struct State {
    std::vector<std::shared_ptr<MapItem>> pickQueue;
    int32_t pickIndex = 0;
    bool picking = false;
    bool waitActive = false;
    int64_t waitStart = 0;
    int64_t waitMillis = 0;

    // The return to the spot: where it stands and when its current wait ends.
    ReturnPhase returnPhase = ReturnPhase::Idle;
    int64_t returnWakeAt = 0;
    // When the current wait for the map or the zone began (both give up after a time).
    int64_t returnWaitStart = 0;
    // The items still to collect on the home map, in map order.
    std::vector<std::weak_ptr<MapItem>> returnItems;
    std::size_t returnItemIndex = 0;
    // The running task goes when the tab does.
    std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
  };
  static State& state();

  // Waits of the return that the server may never end (a travel that found no way, a zone that
  // stays full). Without a limit the return would hold on for good, and as one return runs at a
  // time no later death could bring the player back; past it the spot is forgotten.
  static constexpr int64_t kArrivalTimeoutMillis = 120000;
  static constexpr int64_t kZoneTimeoutMillis = 30000;

  // One frame of the training.
  static void step();

  static bool isWaiting();
  static void waitFor(int64_t millis);

  // Sets the player's walk target, over the highest ground on the way when crossTerrain is on.
  static void moveToward(int x, int y);
  // [column x, ground y] of the highest ground from toX towards fromX in steps of 24 pixels,
  // fromX itself left out; [-1, map height] when no column is looked at.
  static std::pair<int, int> highestGroundBetween(int fromX, int toX);
  // The ground row in the column nearest the player's y, or -1.
  static int groundNear(int x);

  // Starts the return to the spot unless one is under way.
  static void startReturnToSpot();
  // One step of the return; false once it has ended.
  static bool returnStep();

  // --- The choices of the step.
  static PickKind pickKindOf(const MapItem& item);
  static bool passesItemFilter(const MapItem& item);
  static bool isValidMonster(const Monster& m);
  static bool passesMonsterLists(const Monster& m);
  static std::shared_ptr<Monster> nearestMonster();
  static bool isFallbackCandidate(const Monster& m);
  static std::shared_ptr<Monster> fallbackMonster();
  static bool canAttackCharacter(const Char& c);
  static std::shared_ptr<Char> characterTarget();
  static std::shared_ptr<Skill> bestSkill();
  static bool isBetterSkill(const std::shared_ptr<Skill>& a, const std::shared_ptr<Skill>& b);
  // Clears the skill's used mark once its cool-down and 25 ms have passed.
  static bool isTrainingSkillReady(Skill& s);
  static int64_t manaCost(const Skill& s);
};

}  // namespace game
