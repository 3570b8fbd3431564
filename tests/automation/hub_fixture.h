#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "automation/hub_hooks.h"
#include "automation/mod_controller.h"
#include "core/automation_log.h"
#include "core/download_transform.h"
#include "core/record_store.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/thread.h"
#include "net/message.h"
#include "tab/tab.h"
#include "tests/fixtures/temp_dir.h"

namespace hubtest {

// Both tabs over a data folder of their own, with a loop-only engine (frame rate, game speed,
// tasks). The process-wide switches that tab 1's settings set come back as they were.
class HubTest : public ::testing::Test {
 protected:
  HubTest()
      : wasWide_(net::Message::longAsInt()),
        wasTransform_(game::DownloadTransform::enabled()),
        wasDebug_(game::AutomationLog::debugMode()) {
    engine::files::setDataFolder(data.path() / "data");
    engine::files::ensureWritableFolder(data.path() / "data");
    engine::setCurrentThreadName(game::Tab::kMainThreadName);
    engine::Engine::Options o;
    o.display = engine::Engine::Display::None;
    o.clock = &engineClock;
    engine_ = std::make_unique<engine::Engine>(o);
    // As the composition root does: the screens the hub drives reach it through its hooks.
    for (game::Tab* tab : {&one, &two}) {
      game::TabScope scope(*tab);
      game::installAutomationHooks();
    }
  }
  ~HubTest() override {
    net::Message::setLongAsInt(wasWide_);
    game::DownloadTransform::setEnabled(wasTransform_);
    game::AutomationLog::setDebugMode(wasDebug_);
  }

  // The stored "ModSettings" text of a tab.
  std::string stored(game::Tab& tab) {
    game::TabScope scope(tab);
    return game::RecordStore::loadString(game::ModController::kSettingsRecord).value_or("<none>");
  }
  void store(game::Tab& tab, const std::string& text) {
    game::TabScope scope(tab);
    game::RecordStore::saveString(game::ModController::kSettingsRecord, text);
  }
  std::filesystem::path dataFolder() { return data.path() / "data"; }

  fixtures::TempDir data;
  engine::ManualClock engineClock;
  std::unique_ptr<engine::Engine> engine_;
  game::Tab one{1};
  game::Tab two{2};

 private:
  bool wasWide_;
  bool wasTransform_;
  bool wasDebug_;
};

}  // namespace hubtest
