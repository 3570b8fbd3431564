// The screens and the real hub together: what the hub does in answer to what a screen tells it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/mod_controller.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/message_bubble.h"
#include "world/char.h"

namespace worldtest {
namespace {

using game::Char;
using game::MessageBubble;

class MessageBubbleHubTest : public WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    Char::clearPlayer();
    Char::player().x = 150;
    Char::player().y = 120;
  }
  MessageBubble& bubble() { return game::GameScreen::state().noticeBubble; }
  // Copies the texts in queue order, so back() is the newest notice.
  std::vector<std::string> queued() {
    std::vector<std::string> texts;
    for (const auto& e : bubble().bubble.queue) texts.push_back(e->text);
    return texts;
  }
};

// The same words come once in capitals and once in mixed case. Letters such as Đ and Ầ lie outside
// ASCII, so folding A to Z alone would not make the two spellings equal.
TEST_F(MessageBubbleHubTest, AFullBagSwitchesTheAutomaticWheelOffInAnyLetterCase) {
  auto& hub = game::ModController::state();
  hub.autoWheel = true;
  bubble().showMessage("HÀNH TRANG ĐÃ ĐẦY rồi", 0);
  EXPECT_FALSE(hub.autoWheel);
  EXPECT_EQ(queued().back(), MessageBubble::kWheelOffText);
  // The first message switched the wheel off, so it is turned on again before the one about the
  // chest, which sets wheelChestFull.
  hub.autoWheel = true;
  bubble().showMessage("Rương phụ Đã Đầy", 0);
  EXPECT_TRUE(hub.wheelChestFull);
}

}  // namespace
}  // namespace worldtest
