#include "app/client_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::parseClientOptions;

TEST(ClientOptions, GoodCommandLines) {
  const auto none = parseClientOptions({});
  EXPECT_TRUE(none.error.empty());
  EXPECT_FALSE(none.options.help);
  EXPECT_FALSE(none.options.resources);
  EXPECT_EQ(none.options.headlessFrames, 0);

  const auto all = parseClientOptions({"--resources", "res dir", "--data=/tmp/d", "--headless-frames", "60"});
  ASSERT_TRUE(all.error.empty()) << all.error;
  EXPECT_EQ(all.options.resources, std::filesystem::path("res dir"));
  EXPECT_EQ(all.options.data, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(all.options.headlessFrames, 60);

  const auto quit = parseClientOptions({"--quit-after-frames=5", "-h"});
  ASSERT_TRUE(quit.error.empty()) << quit.error;
  EXPECT_EQ(quit.options.quitAfterFrames, 5);
  EXPECT_TRUE(quit.options.help);
}

TEST(ClientOptions, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frames", "3"}, "unknown option --frames"},
      {{"resources"}, "unknown option resources"},
      {{"--data"}, "--data needs a value"},
      {{"--data="}, "--data needs a folder"},
      {{"--headless-frames", "0"}, "--headless-frames needs a whole number"},
      {{"--headless-frames", "-4"}, "--headless-frames needs a whole number"},
      {{"--headless-frames", "12x"}, "--headless-frames needs a whole number"},
      {{"--headless-frames", "99999999999999999999"}, "--headless-frames needs a whole number"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--headless-frames", "2", "--quit-after-frames", "2"}, "cannot be used together"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseClientOptions(c.args);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.args[0] << " gave: " << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

}  // namespace
