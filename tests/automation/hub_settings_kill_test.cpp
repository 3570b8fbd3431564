// The hub's stored settings against a crash: a process killed with SIGKILL in the middle of
// saving them leaves one whole record, the one before or the one being written, which the next
// start reads; never a broken one that would fall back to the defaults.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "automation/mod_controller.h"
#include "core/record_store.h"
#include "engine/files.h"
#include "tab/tab.h"
#include "tests/fixtures/temp_dir.h"

namespace {

using game::ModController;

TEST(HubSettingsKillTest, AKillDuringASaveLeavesAWholeRecord) {
  fixtures::TempDir temp;
  engine::files::setDataFolder(temp.path() / "data");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      game::Tab tab{1};
      game::TabScope scope{tab};
      ModController::State& s = ModController::state();
      // Saves without end, two recognisable settings by turns; the parent kills it at any
      // point of a save.
      for (long i = 0;; ++i) {
        s.beanHpPercent = i % 2 ? 35 : 45;
        s.showZoneCharacters = i % 2 == 0;
        ModController::saveSettings();
        if (i == 1) {
          const char started = 1;
          if (write(ready[1], &started, 1) != 1) _exit(1);
        }
      }
    }
    close(ready[1]);
    char started = 0;
    const bool saving = read(ready[0], &started, 1) == 1;
    close(ready[0]);
    // A few more saves go by before the kill lands, wherever it lands.
    usleep(static_cast<useconds_t>(1000 * (round + 1)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(saving);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    game::Tab tab{1};
    game::TabScope scope{tab};
    const std::string stored = game::RecordStore::loadString("ModSettings").value_or("");
    // Fields 8 to 10 are the process's switches, the same in both texts.
    const std::string tail = std::string(ModController::wideValues() ? ";1" : ";0") + ";0;0";
    EXPECT_TRUE(stored == "1;0;1;1;35;20;1" + tail || stored == "1;1;1;1;45;20;1" + tail) << stored;
    ModController::loadSettings();
    const ModController::State& s = ModController::state();
    EXPECT_EQ(s.beanHpPercent, s.showZoneCharacters ? 45 : 35);
  }
}

}  // namespace
