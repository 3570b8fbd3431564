#pragma once

#include <cstdint>

namespace game::crystallize {

// The crystallization's machine; its switch, item, stars and status are the hub's (the panel,
// the overlay and the server's reports use them).
enum class Phase { Pass, AwaitMenu, Selling };
struct State {
  Phase crystallizePhase = Phase::Pass;
  // Nothing runs before this time (the pauses of the passes and the waits).
  int64_t crystallizeWakeTime = 0;
  // When the current wait for the server began.
  int64_t crystallizeWaitSince = 0;
  // The gold when the last gold bar was used.
  int64_t crystallizeSellGold = -1;
};
State& state();

// An answer of the server that has not come after this long switches the feature off.
constexpr int64_t kCrystallizeReplyTimeoutMillis = 10000;
constexpr int kCrystallizeMap = 5;
constexpr int kCrystallizeNpc = 21;
constexpr int64_t kCrystallizeGold = 1'000'000'000;
constexpr int64_t kSellGoldUntil = 60'000'000'001;
constexpr int kGoldBarTemplate = 457;
constexpr int64_t kCrystallizePassMillis = 400;
constexpr int64_t kCombineRetryMillis = 100;
constexpr int64_t kGoldBarMillis = 200;
constexpr const char* kCrystallizeSilentText = "Máy chủ không trả lời, đã tắt tự động pha lê hoá";

// One frame of the crystallization while it is on (the driver steps it).
void loop();

}  // namespace game::crystallize
