// Handing a text to a command's text callback.
#include "ui/text_delivery.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/action_listener.h"
#include "tests/world/tab_test.h"
#include "ui/ui_command.h"

namespace {

using TextDeliveryTest = worldtest::TabTest;

TEST_F(TextDeliveryTest, DeliverTextPassesPresentTextsAndRemembersTheCommand) {
  // The command is built with a listener, but the text arrives through chatAction, so perform has
  // nothing to do.
  struct Listener : game::ActionListener {
    void perform(int, const game::ActionParam&) override {}
  } listener;
  std::vector<std::string> got;
  auto command = std::make_shared<game::UiCommand>("", &listener, 1);
  command->chatAction = [&](const std::string& t) { got.push_back(t); };
  // An absent text must not reach the callback, not even as an empty string: got ends with one
  // element after two deliveries.
  game::TextDelivery::deliverText(std::nullopt, command);
  game::TextDelivery::deliverText(std::string("danh sách"), command);
  EXPECT_EQ(got, (std::vector<std::string>{"danh sách"}));
  // lastServed is locked to get a shared pointer; that works here because command still owns the
  // object.
  EXPECT_EQ(game::TextDelivery::state().lastServed.lock(), command);
}

}  // namespace
