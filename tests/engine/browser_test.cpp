#include "engine/browser.h"

#include <string>

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kTail = engine::browser::kMaxUrlLength - 11;  // after "http://a.b/"

TEST(BrowserTest, OnlyPlainWebAddressesAreOpenable) {
  const struct {
    std::string url;
    bool openable;
  } cases[] = {
      {"http://example.org", true},
      {"https://example.org/coda/?username=ab%20c", true},
      {"HTTPS://Example.org:8443/x#y", true},
      {"http://user@host/", true},
      {"http://trang.vn/đăng-ký", true},  // UTF-8 is left to the browser
      {"http://a.b/" + std::string(kTail, 'x'), true},
      {"http://a.b/" + std::string(kTail + 1, 'x'), false},
      {"", false},
      {"http://", false},
      {"http:///etc/passwd", false},
      {"http://:80/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"--help http://x.y", false},
      {"example.org", false},
      {"http://x.y/\nrm -rf", false},
      {"http://x.y/\tz", false},
      {std::string("http://x.y/\0z", 13), false},
      {"http://x.y/\x7f", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::browser::isOpenableUrl(c.url), c.openable) << c.url;
}

TEST(BrowserTest, RefusedAddressIsNotOpened) {
  EXPECT_FALSE(engine::browser::open("file:///etc/passwd"));
  EXPECT_FALSE(engine::browser::open("http://x.y/\n; reboot"));
}

TEST(BrowserTest, QueryValuesCannotAddParameters) {
  EXPECT_EQ(engine::browser::encodeQueryValue("abc-_.~XYZ09"), "abc-_.~XYZ09");
  EXPECT_EQ(engine::browser::encodeQueryValue("a b&admin=1#x/?"), "a%20b%26admin%3D1%23x%2F%3F");
  EXPECT_EQ(engine::browser::encodeQueryValue("Đạt"), "%C4%90%E1%BA%A1t");
  EXPECT_EQ(engine::browser::encodeQueryValue(""), "");
}

}  // namespace
