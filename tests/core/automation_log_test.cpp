/*
 * Covers the debug log and the byte transform for downloads, both of which are controlled by a
 * static switch. Each test first shows that nothing happens while the switch is off, then turns it
 * on, checks the result and turns it off again for the tests that follow.
 */
#include "core/automation_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/download_transform.h"
#include "engine/files.h"
#include "tests/fixtures/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(AutomationLog, DailyFileOnlyInDebugMode) {
  fixtures::TempDir temp;
  const fs::path previous = fs::current_path();
  // The log call takes no path and writes to the current folder, so the test moves into an empty
  // one and moves back before reading.
  fs::current_path(temp.path());
  game::AutomationLog::logToFile("silent");
  EXPECT_TRUE(engine::files::list(temp.path()).empty());

  game::AutomationLog::setDebugMode(true);
  game::AutomationLog::logToFile("first");
  game::AutomationLog::logToFile("second");
  game::AutomationLog::setDebugMode(false);
  fs::current_path(previous);

  const std::vector<std::string> files = engine::files::list(temp.path());
  ASSERT_EQ(files.size(), 1u);
  // The prefix and the extension take 4 characters each, which leaves 8 of the 16 for the part
  // between them.
  EXPECT_TRUE(files[0].starts_with("log_") && files[0].ends_with(".txt") && files[0].size() == 16)
      << files[0];
  std::ifstream in(temp.path() / files[0]);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  // "HH:mm:ss: text"
  EXPECT_EQ(lines[0].size(), 10 + 5u);
  EXPECT_EQ(lines[0].substr(2, 1) + lines[0].substr(5, 1), "::");
  EXPECT_TRUE(lines[0].ends_with(": first"));
  EXPECT_TRUE(lines[1].ends_with(": second"));
}

TEST(DownloadTransform, FlipsTheLowBitFromOneSixthOn) {
  std::vector<uint8_t> five = {0, 1, 2, 3, 4};
  game::DownloadTransform::transformDownload(five);  // off: unchanged
  EXPECT_EQ(five, (std::vector<uint8_t>{0, 1, 2, 3, 4}));

  game::DownloadTransform::setEnabled(true);
  game::DownloadTransform::transformDownload(five);
  // 5 / 6 is 0 in whole numbers, so the flip starts at the first byte.
  EXPECT_EQ(five, (std::vector<uint8_t>{1, 0, 3, 2, 5}));
  std::vector<int8_t> twelve(12, -1);
  game::DownloadTransform::transformDownload(twelve);
  EXPECT_EQ(twelve[0], -1);
  EXPECT_EQ(twelve[1], -1);
  // 12 / 6 is 2, so two elements stay as they were. Flipping the low bit of -1 gives -2.
  for (int i = 2; i < 12; ++i) EXPECT_EQ(twelve[i], -2) << i;
  std::vector<uint8_t> empty;
  // Has no result to compare; the call must simply cope with a length of zero.
  game::DownloadTransform::transformDownload(empty);
  game::DownloadTransform::setEnabled(false);
}

}  // namespace
