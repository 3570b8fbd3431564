/*
 * Checks the XOR text cipher with fixed vectors and round trips, then its handling of malformed
 * input and the splitting of text by characters. The key repeats along the bytes, and the result
 * is written as hex pairs joined by dashes, which deciphering does not require.
 */
#include "core/text_cipher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::TextCipher;

TEST(TextCipher, RoundTripsEveryText) {
  const std::string texts[] = {
      "", "a", "Máy chủ 1:sv1.example:14445:0:0:0", "x,y|z$", std::string(300, 'q'), "Tỉ 😀"};
  // A one-letter key and the built-in key run beside "Qz", so the repeat is tried at more than one
  // length.
  for (const std::string& key : {std::string("Qz"), std::string("k"), TextCipher::key()}) {
    for (const std::string& text : texts) {
      const std::string enciphered = TextCipher::encipherText(text, key);
      EXPECT_EQ(TextCipher::decipherText(enciphered, key), text) << text;
    }
  }
}

TEST(TextCipher, EncipheredFormIsDashedUpperHex) {
  // 'a' ^ 'Q' = 0x30, 'b' ^ 'z' = 0x18, 'c' ^ 'Q' = 0x32.
  EXPECT_EQ(TextCipher::encipherText("abc", "Qz"), "30-18-32");
  EXPECT_EQ(TextCipher::xorBytes("abc", "Qz"), (TextCipher::Bytes{0x30, 0x18, 0x32}));
  EXPECT_EQ(TextCipher::encipherText("", "Qz"), "");
  EXPECT_EQ(TextCipher::decipherText("301832", "Qz"), "abc");
  EXPECT_EQ(TextCipher::decipherText("30-18-32-3", "Qz"), "abc");  // trailing odd digit ignored
}

TEST(TextCipher, MalformedInputGivesEmptyOrReplacementText) {
  // A single bad character empties the whole result; no readable part before it is returned.
  for (const char* bad : {"30-1G", "30 18", "zz", "30_18"})
    EXPECT_EQ(TextCipher::decipherText(bad, "Qz"), "") << bad;
  EXPECT_EQ(TextCipher::decipherText("", "Qz"), "");
  // 0xFF ^ 'Q' is not valid UTF-8 on its own.
  EXPECT_EQ(TextCipher::decipherText("AE", "Qz"), "\xEF\xBF\xBD");
  // Each invalid byte gets its own replacement character. The literal is split because b is a hex
  // digit and would otherwise be read as part of \xAF.
  EXPECT_EQ(TextCipher::sanitizeUtf8("a\xC0\xAF"
                                     "b"),
            "a\xEF\xBF\xBD\xEF\xBF\xBD"
            "b");
}

TEST(TextCipher, SplitEvery) {
  EXPECT_EQ(TextCipher::splitEvery("abcde", 2), (std::vector<std::string>{"ab", "cd", "e"}));
  EXPECT_EQ(TextCipher::splitEvery("abcd", 2), (std::vector<std::string>{"ab", "cd"}));
  // Counts characters, not bytes: five characters give pieces of 2, 2 and 1, and no multi-byte
  // letter is cut.
  EXPECT_EQ(TextCipher::splitEvery("tỉ số", 2), (std::vector<std::string>{"tỉ", " s", "ố"}));
  EXPECT_TRUE(TextCipher::splitEvery("abc", 0).empty());
  EXPECT_TRUE(TextCipher::splitEvery("", 3).empty());
}

}  // namespace
