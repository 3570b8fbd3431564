/*
 * Builds the task record and the texts shown for hunt tasks and ranking rows.
 */
#include "world/game_records.h"

#include <utility>

#include "core/text_font.h"

namespace game {

// The texts are wrapped once, here, so another width needs a new record. The step lists are taken
// by value and moved in.
TaskRecord::TaskRecord(int16_t taskId, int stepIndex, std::string_view name,
                       std::string_view description,
                       std::vector<std::optional<std::string>> stepNames,
                       std::vector<int16_t> stepCounts, int16_t count,
                       std::vector<std::optional<std::string>> stepInfos, int wrapWidth)
    : taskId(taskId),
      stepIndex(stepIndex),
      nameLines(TextFont::font(6).splitToArray(name, wrapWidth)),
      detailLines(TextFont::font(10).splitToArray(description, wrapWidth)),
      stepNames(std::move(stepNames)),
      stepInfos(std::move(stepInfos)),
      stepCounts(std::move(stepCounts)),
      count(count) {}

// Task 0 with 3 of 10 done and a monster named Wolf gives "Tiêu diệt Wolf (3/10)".
std::string HuntTask::progressLine(std::string_view monsterName) const {
  return std::string(verb()) + " " + std::string(monsterName) + " (" + std::to_string(progress) +
         "/" + std::to_string(goal) + ")";
}

void HuntTask::setProgress(std::vector<HuntTask>& tasks, int taskId, int progress) {
  for (HuntTask& t : tasks) {
    if (t.taskId == taskId) {
      t.progress = progress;
      // Stops at the first match; a later entry with the same id keeps its progress.
      return;
    }
  }
}

std::string TopListEntry::infoText() const {
  // Four lines, each with its own bar-delimited prefix; rank 2 makes the second line "|1|Top 2".
  return "|0|1|" + name + "\n|1|Top " + std::to_string(rank) + "\n|1|" + info + "\n|2|" + info2;
}

}  // namespace game
