/*
 * Checks the system resolver with a numeric address and a name, then the rule for which strings
 * count as a host. A lookup object is shared with the resolver, which fills it in, while the
 * caller waits on it up to a deadline.
 */
#include "net/resolver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <sys/socket.h>

#include "engine/clock.h"

namespace net {
namespace {

TEST(Resolver, TheSystemAnswersALiteralAtOnceAndANameLater) {
  auto literal = std::make_shared<NameLookup>();
  systemResolver().start("127.0.0.1", 4000, literal);
  const auto now = literal->wait(engine::tickMillis());  // no time to wait: already answered
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].family, AF_INET);

  auto name = std::make_shared<NameLookup>();
  systemResolver().start("localhost", 4000, name);
  // The argument is a point on the tick clock, not a duration, hence the current tick plus 3000
  // ms.
  EXPECT_FALSE(name->wait(engine::tickMillis() + 3000).empty());
}

TEST(Resolver, OnlyAHostNameOrAnAddressIsAHost) {
  const std::string label(63, 'a');
  // Three labels of 63, three dots and 61 letters make 253 characters. One more letter gives a
  // last label of 62, still short enough, so only the total length rules it out.
  const std::string longest = label + "." + label + "." + label + "." + std::string(61, 'b');
  // The entry with an embedded zero byte passes its length, 8 + 1 + 10 = 19, because a plain
  // literal would end at the zero and become a valid address.
  const struct {
    std::string host;
    bool ok;
  } cases[] = {
      {"localhost", true},
      {"data-2.game.test", true},
      {"Data.Game.Test.", true},  // the root's dot
      {"10.0.0.7", true},
      {"::1", true},
      {"2001:db8::7", true},
      {"", false},
      {std::string("10.0.0.7\0.elsewhere", 19), false},
      {"data server", false},
      {"data\n", false},
      {"\x1b[31mdata", false},
      {"data_server.test", false},
      {"m\xC3\xA1y.test", false},  // not in ASCII form
      {"-data.test", false},
      {"data-.test", false},
      {"data..test", false},
      {".", false},
      {"1.2.3", false},  // a cut address, which the system would still read
      {"12345", false},  // likewise, as 0.0.48.57
      {"0x7f.1", false},
      {"[::1]", false},
      {"::1%eth0", false},
      {"::g", false},
      {std::string(64, 'a') + ".test", false},  // a label of 64
      {std::string(63, 'a') + ".test", true},
      {longest, true},
      {longest + "b", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isHostNameOrAddress(c.host), c.ok) << c.host;
}

}  // namespace
}  // namespace net
