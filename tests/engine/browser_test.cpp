#include "engine/browser.h"

#include <string>

#include <gtest/gtest.h>

namespace {

constexpr std::size_t kTail = engine::browser::kMaxUrlLength - 11;  // after "http://a.b/"

TEST(BrowserTest, OnlyPlainWebAddressesOpenAndTheirHostIsWhatThePlayerIsShown) {
  const struct {
    std::string url;
    std::string host;  // empty: refused
  } cases[] = {
      {"http://example.org", "example.org"},
      {"https://example.org/coda/?username=ab%20c", "example.org"},
      {"HTTPS://Example.org:8443/x#y", "Example.org:8443"},
      {"http://trang.vn/đăng-ký", "trang.vn"},  // UTF-8 is left to the browser
      {"http://đảo-xanh.vn?q=1", "đảo-xanh.vn"},
      {"http://[::1]:8080/", "[::1]:8080"},
      // A browser ends the host at a backslash too, before the "@" here.
      {"http://a.vn\\b.vn/", "a.vn"},
      {"http://a.vn\\@b.vn/", "a.vn"},
      {"http://a.b/" + std::string(kTail, 'x'), "a.b"},
      {"http://a.b/" + std::string(kTail + 1, 'x'), ""},
      // A user part makes the address look like another host.
      {"http://a@b/", ""},
      {"http://trang.vn@khac.vn/", ""},
      {"https://u:p@example.org/", ""},
      {"http://@example.org/", ""},
      // No host.
      {"", ""},
      {"http://", ""},
      {"http:///etc/passwd", ""},
      {"http://?x", ""},
      {"http://#x", ""},
      {"http://:80/", ""},
      // Not a web address.
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"ftp://example.org", ""},
      {"--help http://x.y", ""},
      {"example.org", ""},
      // Control characters, hidden or not, and bytes that are not UTF-8.
      {"http://x.y/\nrm -rf", ""},
      {"http://x.y/\tz", ""},
      {std::string("http://x.y/\0z", 13), ""},
      {"http://x.y/\x7f", ""},
      {"http://x.y/\xC2\x85", ""},  // U+0085, a C1 control
      {"http://x.y/\xC2\x9F", ""},  // U+009F
      {"http://gpj.\xE2\x80\xAE"
       "exe.vn/",
       ""},                                // U+202E turns the host around on screen
      {"http://x.y/\xE2\x80\x8E", ""},     // U+200E
      {"http://x.y/\xE2\x81\xA6", ""},     // U+2066
      {"http://x.y/\xE2\x80\x8B", "x.y"},  // U+200B is no control
      {"http://x.y/\xC3", ""},
      {"http://x.y/\xC0\xAF", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::browser::hostOf(c.url), c.host) << c.url;
    EXPECT_EQ(engine::browser::isOpenableUrl(c.url), !c.host.empty()) << c.url;
  }
}

TEST(BrowserTest, RefusedAddressIsNotOpened) {
  EXPECT_FALSE(engine::browser::open("file:///etc/passwd"));
  EXPECT_FALSE(engine::browser::open("http://x.y/\n; reboot"));
  EXPECT_FALSE(engine::browser::open("http://trang.vn@khac.vn/"));
}

TEST(BrowserTest, QueryValuesCannotAddParameters) {
  EXPECT_EQ(engine::browser::encodeQueryValue("abc-_.~XYZ09"), "abc-_.~XYZ09");
  EXPECT_EQ(engine::browser::encodeQueryValue("a b&admin=1#x/?"), "a%20b%26admin%3D1%23x%2F%3F");
  EXPECT_EQ(engine::browser::encodeQueryValue("Đạt"), "%C4%90%E1%BA%A1t");
  EXPECT_EQ(engine::browser::encodeQueryValue(""), "");
}

}  // namespace
