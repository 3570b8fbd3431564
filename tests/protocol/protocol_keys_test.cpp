/*
 * Feeds settings text to parseProtocolKeys and checks that good text yields all three values and
 * that a missing, empty or wrongly sized one yields nothing.
 */
#include "protocol/protocol_keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using game::protocol::parseProtocolKeys;

const std::string kKey35(35, 'k');
const std::string kInfo29(29, 'i');

TEST(ProtocolKeys, ParsesTheThreeValues) {
  // Mixes a comment line, both kinds of line ending and spaces round one equals sign; none of
  // these may end up in a value.
  const auto keys = parseProtocolKeys("# comment\r\nclientKey = " + kKey35 +
                                      "\r\nclientInfoKey=" + kInfo29 + "\nguestPassword=x\n");
  ASSERT_TRUE(keys);
  EXPECT_EQ(keys->clientKey, kKey35);
  EXPECT_EQ(keys->clientInfoKey, kInfo29);
  EXPECT_EQ(keys->guestPassword, "x");
}

TEST(ProtocolKeys, RefusesMissingOrMisSizedValues) {
  // Each non-empty case spoils one value and keeps the other two good, so a refusal can be traced
  // to that value.
  const std::string cases[] = {
      "",
      "clientKey=" + kKey35 + "\nclientInfoKey=" + kInfo29,                       // no guest
      "clientKey=short\nclientInfoKey=" + kInfo29 + "\nguestPassword=x",          // short key
      "clientKey=" + kKey35 + "\nclientInfoKey=" + kInfo29 + "\nguestPassword=",  // empty
      "clientKey=" + kKey35 + "\nclientInfoKey=" + kInfo29 + "\nguestPassword=xy",
  };
  for (const auto& text : cases) EXPECT_FALSE(parseProtocolKeys(text)) << text;
}

TEST(ProtocolKeys, ShippedSettingIsValid) {
  std::ifstream in(std::string(std::getenv("CLIENT_SOURCE_DIR")) + "/assets/protocol.conf");
  // Tells a file that cannot be opened from one whose content is refused.
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(parseProtocolKeys(text.str()));
}

}  // namespace
