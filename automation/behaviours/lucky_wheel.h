#pragma once

#include <cstdint>

namespace game::luckywheel {

// The wheel's own progress; its switch and its full-chest flag are the hub's (the chat words,
// the panel and the server's reports set them).
struct State {
  int64_t lastWheelTick = 0;
  int64_t lastWheelStep = 0;
  // The talk's progress: 0 the npc is asked, 1 its menu, 2 the last choice.
  int32_t wheelStep = 0;
  // When the wheel began to wait for the server (a menu, or a spin that costs gold); 0 while
  // it waits for nothing.
  int64_t wheelWaitSince = 0;
  // The gold seen at the last spin: a change is the server's answer.
  int64_t wheelSpinGold = -1;
};
State& state();

// An answer of the server that has not come after this long switches the wheel off.
constexpr int64_t kReplyTimeoutMillis = 10000;
constexpr int kMap = 45;
constexpr int kNpc = 19;
constexpr int kX = 450;
constexpr int kY = 408;
constexpr int64_t kMinGold = 200'000'000;
constexpr const char* kLowGoldText = "Đã tắt Auto VQMM (2)";
constexpr const char* kSilentText = "Máy chủ không trả lời, đã tắt Auto VQMM";

// One tick of the wheel (the driver's, once a second): walks to its npc, opens it, spins, and
// empties the full chest.
void tick();
// The entry of the open menu that leads to the wheel or its chest; 0 when none.
int findMenuEntry();
// The switch went off: the progress starts over next time.
void forget();

}  // namespace game::luckywheel
