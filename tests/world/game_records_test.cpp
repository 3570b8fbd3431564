// The task, hunt-task and ranking records.
#include "world/game_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/world/tab_test.h"

namespace {

using game::HuntTask;
using GameRecordsTest = worldtest::TabTest;

// Checks three small records: the steps of a task, the progress of hunt tasks and the text of a
// ranking row. A step without a name or text keeps its place as an empty optional, so names, infos
// and counts stay aligned by index.
TEST_F(GameRecordsTest, AnUnnamedTaskStepHasNoNameNorTextButKeepsItsCount) {
  const game::TaskRecord task(4, 1, "Đi hái nấm", "Hái đủ nấm ở rừng phía tây",
                              {"Hái", std::nullopt}, {3, 7}, 2, {"Ở rừng", std::nullopt}, 150);
  ASSERT_EQ(task.stepNames.size(), 2u);
  EXPECT_FALSE(task.stepNames[1].has_value());
  EXPECT_FALSE(task.stepInfos[1].has_value());
  EXPECT_EQ(task.stepCounts[1], 7);
  EXPECT_FALSE(task.nameLines.empty());
  EXPECT_FALSE(task.detailLines.empty());
}

TEST_F(GameRecordsTest, HuntTaskProgressAndItsLine) {
  std::vector<HuntTask> tasks(2);
  tasks[0].taskId = 0;
  tasks[0].goal = 10;
  tasks[1].taskId = 3;
  tasks[1].goal = 5;
  // The task is looked up by its taskId, not by position: id 3 is at index 1.
  HuntTask::setProgress(tasks, 3, 5);
  HuntTask::setProgress(tasks, 9, 1);  // not listed: nothing changes
  EXPECT_EQ(tasks[0].progress, 0);
  EXPECT_EQ(tasks[1].progress, 5);
  EXPECT_TRUE(tasks[1].isDone());
  // The opening words depend on the task: id 0 and id 3 get different ones around the same name
  // and (progress/goal) ending.
  EXPECT_EQ(tasks[0].progressLine("Sói xám"), "Tiêu diệt Sói xám (0/10)");
  EXPECT_EQ(tasks[1].progressLine("Sói xám"), "Bắt tà thú Sói xám (5/5)");
}

TEST_F(GameRecordsTest, ARankingRowWithoutIconShowsItsHead) {
  game::TopListEntry row;
  // An icon id of -1 means no icon, which makes the row show its head.
  row.iconId = -1;
  row.rank = 3;
  row.name = "Mộc Lan Khê";
  row.info = "a";
  row.info2 = "b";
  EXPECT_TRUE(row.showsHeadImage());
  EXPECT_EQ(row.infoText(), "|0|1|Mộc Lan Khê\n|1|Top 3\n|1|a\n|2|b");
}

}  // namespace
