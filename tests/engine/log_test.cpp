#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::log::kMaxLineBytes;
using engine::log::lineForOutput;

// Text from outside reaches stderr with no terminal control byte and no unbounded length.
TEST(LogTest, OutputLinesEscapeControlBytesAndAreCutOnACharacterBoundary) {
  struct Case {
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"plain Tiếng Việt", "plain Tiếng Việt"},
      {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {std::string("nul\0tab\tdel\x7f", 12), "nul\\x00tab\\x09del\\x7f"},
      {"two\nlines\r", "two\\x0alines\\x0d"},
      {std::string(kMaxLineBytes, 'x'), std::string(kMaxLineBytes, 'x')},
      {std::string(kMaxLineBytes + 1, 'x'), std::string(kMaxLineBytes, 'x') + "..."},
      // "ệ" is three bytes; the cut lands inside it and falls back to its start.
      {std::string(kMaxLineBytes - 1, 'x') + "ệ", std::string(kMaxLineBytes - 1, 'x') + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(lineForOutput(c.text), c.line) << c.text.substr(0, 40);
}

}  // namespace
