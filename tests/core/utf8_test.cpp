#include <gtest/gtest.h>

#include <string_view>

#include "core/utf8.h"

namespace {

// Characters count as nextChar steps: a broken sequence or a stray byte is one character each.
TEST(Utf8Characters, LengthAndOffsetStepAsNextChar) {
  struct Case {
    std::string_view text;
    std::size_t length;
    std::size_t offsetOfTwo;
  };
  // A cut three-byte sequence, continuation bytes without a lead, a byte that never leads.
  const Case cases[] = {
      {"", 0, 0},         {"ab", 2, 2},        {"Tài khoản", 9, 3},
      {"\xE1\xBA", 2, 2}, {"\x80\x80x", 3, 2}, {"đ\xFFé", 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::utf8::length(c.text), c.length) << c.text;
    EXPECT_EQ(game::utf8::offsetOf(c.text, 2), c.offsetOfTwo) << c.text;
    EXPECT_EQ(game::utf8::offsetOf(c.text, 0), 0u);
    EXPECT_EQ(game::utf8::offsetOf(c.text, 100), c.text.size());
  }
}

}  // namespace
