// The disciple page's request and the description that answers it, through the tab's real
// dispatcher and the panel: the page opens once, for the request that asked for it.
#include <gtest/gtest.h>

#include "net/message.h"
#include "tests/app/dispatch_world.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_task.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace {

using game::Panel;

class DisciplePageFromMessagesTest : public incomingtest::DispatchWorldTest {
 protected:
  void SetUp() override {
    DispatchWorldTest::SetUp();
    incomingtest::readStoredGameData();
  }
};

TEST_F(DisciplePageFromMessagesTest, TheAnswerToThePagesRequestOpensTheDisciplePageOnce) {
  sent.take();
  Panel::main().openDiscipleInfo();
  const auto asked = sent.take();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].command, -107);
  EXPECT_TRUE(canvas->waiting);
  receive(incomingtest::discipleDescription(incomingtest::kWorldSkillId));
  // The answer ends the wait.
  EXPECT_FALSE(canvas->waiting);
  EXPECT_EQ(game::Char::disciple().name, "Bé Mít");
  Panel& panel = Panel::main();
  EXPECT_TRUE(panel.isShown);
  EXPECT_EQ(panel.type, Panel::TYPE_PET);
  EXPECT_FALSE(Panel::state().discipleInfoRequested);

  // The next description, unasked (the automation's own request), leaves the panel be.
  panel.type = Panel::TYPE_MAIN;
  receive(incomingtest::discipleDescription(incomingtest::kWorldSkillId));
  EXPECT_EQ(panel.type, Panel::TYPE_MAIN);
}

}  // namespace
