#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/mod_controller.h"
#include "core/automation_log.h"
#include "engine/engine.h"
#include "engine/thread.h"
#include "net/message.h"
#include "tab/tab.h"
#include "tests/automation/notice_reading.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/gamescreen/game_screen.h"

namespace targetstest {

// The canvas of tab 1 with its real menu, its requests captured, a fake clock and a loop-only
// engine for the game speed. The process-wide switches the chat words flip come back.
class TargetsTest : public uitest::PregameTest, public hubtest::NoticeReading {
 protected:
  TargetsTest() : wasWide_(net::Message::longAsInt()), wasDebug_(game::AutomationLog::debugMode()) {
    engine::setCurrentThreadName(game::Tab::kMainThreadName);
    engine::Engine::Options o;
    o.display = engine::Engine::Display::None;
    o.clock = &engineClock;
    engine_ = std::make_unique<engine::Engine>(o);
  }
  ~TargetsTest() override {
    net::Message::setLongAsInt(wasWide_);
    game::AutomationLog::setDebugMode(wasDebug_);
  }

  static game::ModController::State& hub() { return game::ModController::state(); }

  // What went out since the last call, as command and payload.
  std::vector<std::pair<int, std::vector<int8_t>>> requests() {
    std::vector<std::pair<int, std::vector<int8_t>>> out;
    for (auto& m : sent.take()) out.emplace_back(m.command, std::vector<int8_t>(m.payload));
    return out;
  }

  engine::ManualClock engineClock;
  std::unique_ptr<engine::Engine> engine_;
  fixtures::FakeClock clock;

 private:
  bool wasWide_;
  bool wasDebug_;
};

}  // namespace targetstest
