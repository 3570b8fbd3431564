#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The player's current main task.
struct TaskRecord {
  // The name and description are wrapped to wrapWidth (the panel's content width - 20) in the
  // fonts of styles 6 and 10; the step arrays are kept as given.
  TaskRecord(int16_t taskId, int stepIndex, std::string_view name, std::string_view description,
             std::vector<std::optional<std::string>> stepNames, std::vector<int16_t> stepCounts,
             int16_t count, std::vector<std::optional<std::string>> stepInfos, int wrapWidth);

  int16_t taskId = 0;
  int stepIndex = 0;
  std::vector<std::string> nameLines;
  std::vector<std::string> detailLines;
  // A step the message leaves unnamed has neither name nor text.
  std::vector<std::optional<std::string>> stepNames;
  std::vector<std::optional<std::string>> stepInfos;
  std::vector<int16_t> stepCounts;
  int16_t count = 0;
};

// One row of the player's achievements.
struct AchievementEntry {
  std::string name;
  std::string text;
  int32_t amount = 0;
  bool finished = false;
  bool received = false;
};

// One of the player's hunt tasks.
struct HuntTask {
  int taskId = 0;
  int progress = 0;
  int16_t goal = 0;
  std::string title;
  std::string description;
  int monsterTemplate = 0;
  int extra = 0;

  // "Tiêu diệt" for task 0, "Bắt tà thú" for the others.
  std::string_view verb() const { return taskId == 0 ? "Tiêu diệt" : "Bắt tà thú"; }
  // The progress line under the title: verb, monster name and "(progress/goal)".
  std::string progressLine(std::string_view monsterName) const;
  bool isDone() const { return progress == goal; }
  // Sets the progress of the entry with that id; an id not in the list changes nothing.
  static void setProgress(std::vector<HuntTask>& tasks, int taskId, int progress);
};

// One row of a ranking list.
struct TopListEntry {
  int rank = 0;
  int playerId = 0;
  int headPart = 0;
  // -1: the head part's first image stands in.
  int iconId = 0;
  int16_t legPart = 0;
  int16_t bodyPart = 0;
  std::string name;
  std::string info;
  std::string info2;

  bool showsHeadImage() const { return iconId == -1; }
  // The text of the row's information pop-up.
  std::string infoText() const;
};

// One point of a character's movement queue.
struct MoveStep {
  MoveStep(int x, int y) : x(x), y(y) {}
  MoveStep(int x, int y, int state, int direction)
      : x(x), y(y), state(state), direction(direction) {}
  int x = 0;
  int y = 0;
  int state = 0;
  int direction = 0;
};

}  // namespace game
