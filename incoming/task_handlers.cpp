// The player's task and missions, timed effects and the battlefield's notices.
#include <memory>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "incoming/dispatch_failure.h"
#include "incoming/handler_families.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/battlefield_event.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/effects/skill_effect.h"
#include "world/game_records.h"
#include "world/game_ui.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/npc.h"
#include "world/timed_effect.h"
#include "world/world.h"

namespace game {
namespace {

TaskRecord& playerTask() {
  PlayerLists& own = World::instance().playerLists();
  if (!own.task) throw net::ReadError("the player has no task");
  return *own.task;
}

// Frames of the task notice at the next step and at progress. The notice starts before the
// task is looked for, so a player without one starts it too.
constexpr int kNextStepNoticeFrames = 100;
constexpr int kProgressNoticeFrames = 50;

// 41: the task goes on to its next step, announced.
void taskNext(World& world, net::Message&) {
  world.gameUi().startTaskNotice(kNextStepNoticeFrames);
  DebugLog::logInfo("TASK NEXT");
  TaskRecord& task = playerTask();
  ++task.stepIndex;
  task.count = 0;
  Npc::clearPointers();
  Char::updateTaskStep(true);
}

// 43: the progress of the current step and the point that goes with it.
void taskUpdate(World& world, net::Message& message) {
  world.gameUi().startTaskNotice(kProgressNoticeFrames);
  net::DataReader& r = message.reader();
  const int16_t count = r.readShort();
  TaskRecord& task = playerTask();
  task.count = count;
  Char& player = Char::player();
  if (!player.targetNpc.expired()) Npc::clearPointers();
  world.playerLists().taskX = r.readShort();
  world.playerLists().taskY = r.readShort();
  if (!DebugLog::enabled()) return;
  DebugLog::logInfo("CMD   TASK_UPDATE:43_mapID =    x|y " +
                    std::to_string(world.playerLists().taskX) + "|" +
                    std::to_string(world.playerLists().taskY));
  for (const auto& waypoint : TileMap::state().waypoints)
    if (waypoint)
      DebugLog::logInfo("===> " + std::to_string(waypoint->areaLeft) + "," +
                        std::to_string(waypoint->areaTop));
}

// 65: a timed line of text under the buff icons; 0 seconds takes a listed one away.
void timedEffect(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const int8_t id = r.readByte();
  std::string text = r.readUTF();
  const int16_t seconds = r.readShort();
  TimedEffect::setTimedText(id, std::move(text), seconds);
}

// 96: one more hunt task; several may share an id.
void missionAdd(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  HuntTask task;
  task.taskId = r.readByte();
  task.progress = r.readShort();
  task.goal = r.readShort();
  task.title = r.readUTF();
  task.description = r.readUTF();
  task.monsterTemplate = r.readByte();
  task.extra = r.readByte();
  world.playerLists().huntTasks.push_back(std::move(task));
}

// 97: the progress of the first hunt task of the id; for an unknown id nothing more is read.
void missionCount(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int taskId = r.readByte();
  for (HuntTask& task : world.playerLists().huntTasks) {
    if (task.taskId != taskId) continue;
    task.progress = r.readShort();
    return;
  }
}

// The board of a running battlefield: the handler always passes mode 0.
void battleAction(World& world, net::DataReader& r) {
  constexpr int kMode = 0;
  const int8_t action = r.readByte();
  std::shared_ptr<BattlefieldEvent>& event = world.battlefieldEvent;
  switch (action) {
    case 0: {
      const int16_t mapId = r.readShort();
      std::string left = r.readUTF();
      std::string right = r.readUTF();
      const int32_t maxScore = r.readInt();
      const int16_t seconds = r.readShort();
      const int8_t cells = r.readByte();
      auto started = std::make_shared<BattlefieldEvent>(kMode, mapId, std::move(left),
                                                        std::move(right), maxScore, seconds);
      started->lifeCells = cells;
      started->setCells(kMode, 0, 0);
      event = std::move(started);
      break;
    }
    case 1: {
      const int32_t left = r.readInt();
      const int32_t right = r.readInt();
      if (event) event->setScores(kMode, left, right);
      break;
    }
    case 2: {
      const int8_t result = r.readByte();
      event.reset();
      const int banner = result == 1   ? SkillEffect::kBannerWin
                         : result == 2 ? SkillEffect::kBannerLose
                                       : SkillEffect::kBannerDraw;
      SkillEffect::startAt(banner, -1, 0, canvasView::screenWidth() / 2,
                           canvasView::screenHeight() / 2, 0, 0, -1, {}, 0);
      break;
    }
    case 4: {
      const int8_t left = r.readByte();
      const int8_t right = r.readByte();
      if (event) event->setCells(kMode, left, right);
      break;
    }
    case 5: {
      const int16_t seconds = r.readShort();
      if (event) event->setTime(kMode, seconds);
      break;
    }
    default:
      break;
  }
}

// 20: only a first byte of 0 carries the battlefield's board; a broken one ends quietly.
void battleInfo(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  try {
    if (r.readByte() != 0) return;
    battleAction(world, r);
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
    DebugLog::logInfo(std::string("battlefield: ") + e.what());
  }
}

}  // namespace

std::span<const HandlerEntry> taskHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::BATTLE_INFO, Stage::First, &battleInfo, "BATTLE_INFO"},
      {Command::TASK_NEXT, Stage::First, &taskNext, "TASK_NEXT"},
      {Command::TASK_UPDATE, Stage::First, &taskUpdate, "TASK_UPDATE"},
      {Command::TIMED_EFFECT, Stage::First, &timedEffect, "TIMED_EFFECT"},
      {Command::MISSION_ADD, Stage::Second, &missionAdd, "MISSION_ADD"},
      {Command::MISSION_COUNT, Stage::Second, &missionCount, "MISSION_COUNT"},
  };
  return kEntries;
}

}  // namespace game
