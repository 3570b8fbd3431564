// The server's word on the automatic functions, through the tab's real dispatcher, decides
// whether the account page offers the automation page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/device_info.h"
#include "net/data_writer.h"
#include "tests/incoming/handler_world.h"
#include "tests/ui/panel/panel_options_fixture.h"
#include "ui/panel/panel.h"

namespace {

using game::Panel;

class AccountPageFromMessagesTest : public incomingtest::Dispatching<optionstest::PanelOptionsTest> {
 protected:
  // Sends the flag as the one-byte payload of message -116, so that the handler and not the test
  // sets what the page reads.
  void allowAutomation(int flag) {
    receive(-116, [flag](net::DataWriter& w) { w.writeByte(flag); });
  }
  static std::vector<std::string> rows() { return Panel::state().accountEntries; }
};

TEST_F(AccountPageFromMessagesTest, TheServersFlagAddsTheAutomationRowLast) {
  const std::vector<std::string> base{"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn"};
  struct Case {
    bool phone;
    int flag;
    bool offered;
  };
  // Only flag 1 offers the row; 0 and 2 do not. The cases share one fixture, so the second also
  // shows that a row offered by the first is withdrawn again.
  for (const Case& c : {Case{false, 1, true}, Case{false, 0, false}, Case{true, 1, true},
                        Case{true, 2, false}}) {
    game::DeviceInfo::state().isIPhone = c.phone;
    allowAutomation(c.flag);
    open(Panel::TYPE_ACCOUNT);
    std::vector<std::string> want = base;
    // The page gains this row only when the device is not an iPhone: the first case expects 4 + 1
    // + 1 = 6 rows, the last one just the 4 base rows.
    if (!c.phone) want.emplace_back("Nạp tiền");
    if (c.offered) want.emplace_back("Chức năng auto");
    EXPECT_EQ(rows(), want) << c.phone << " " << c.flag;
  }
}

TEST_F(AccountPageFromMessagesTest, TheOfferedRowOpensTheAutomationPage) {
  allowAutomation(1);
  Panel& p = open(Panel::TYPE_ACCOUNT);
  // The automation row comes last, so with six rows it is at index 5, the one picked below.
  ASSERT_EQ(rows().size(), 6u);
  pick(p, 5);
  EXPECT_EQ(p.type, Panel::TYPE_AUTO);
  EXPECT_EQ(p.slideOffset, 0);
}

}  // namespace
