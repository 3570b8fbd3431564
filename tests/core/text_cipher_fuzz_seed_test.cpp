// The seeds of the text cipher's fuzz target, built here and compared with the committed files
// (tests/fixtures/fuzz_corpus.h). The target reads its input as a stored enciphered text (key
// "Qz"), as a name part and a hexadecimal record, and its first eight bytes as an amount.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text_cipher.h"
#include "tests/fixtures/fuzz_corpus.h"

namespace {

using game::TextCipher;

struct CipherSeed {
  std::string name;
  std::string bytes;
  std::optional<std::string> deciphers;  // the text it deciphers to, when it is a cipher text
};

std::string amountThen(int64_t amount, const std::string& rest) {
  std::string out(sizeof amount, '\0');
  std::memcpy(out.data(), &amount, sizeof amount);
  return out + rest;
}

std::vector<CipherSeed> cipherSeeds() {
  std::vector<CipherSeed> seeds;
  // Cipher texts of several lengths: a letter, a word of multi-byte letters, a line, a long
  // stored list.
  std::string list;
  for (int i = 0; i < 12; ++i) list += "Đồi Gió " + std::to_string(i) + ":10.0.0." + std::to_string(i) + ":14445,";
  const std::pair<const char*, std::string> texts[] = {
      {"cipher-one-letter", "a"},
      {"cipher-word", "Mật"},
      {"cipher-line", "hoa_lan:Thung lũng Vọng Âm"},
      {"cipher-long-list", list},
  };
  for (const auto& [name, text] : texts)
    seeds.push_back({name, TextCipher::encipherText(text, "Qz"), text});
  // Dashes between the pairs are dropped; an odd last digit is ignored.
  const std::string dashed = TextCipher::encipherText("Rừng", "Qz");
  std::string withDashes;
  for (std::size_t i = 0; i < dashed.size(); ++i) {
    if (i > 0 && i % 2 == 0) withDashes += '-';
    withDashes += dashed[i];
  }
  seeds.push_back({"cipher-with-dashes-and-an-odd-digit", withDashes + "7", "Rừng"});
  // Not cipher texts: plain text, bytes that are no UTF-8, a name with a path in it, and amounts
  // at the front (the largest, the smallest, a negative one, a date's milliseconds).
  seeds.push_back({"plain-text", "Lò rèn phía bắc", std::nullopt});
  seeds.push_back({"not-utf8", std::string("ab\xC3\x28\xFF\xE2\x82 cd\xF0\x9F\x98", 14), std::nullopt});
  seeds.push_back({"name-with-a-path", "../acc/\x01pass", std::nullopt});
  seeds.push_back({"amount-largest", amountThen(INT64_MAX, "00ff"), std::nullopt});
  seeds.push_back({"amount-smallest", amountThen(INT64_MIN, ""), std::nullopt});
  seeds.push_back({"amount-negative", amountThen(-1234567, "Ab-cD"), std::nullopt});
  seeds.push_back({"amount-a-date", amountThen(1798761600000, "x"), std::nullopt});
  return seeds;
}

TEST(FuzzSeeds, TextCipherSeedsAreCommittedAndCipherTextsDecipher) {
  for (const CipherSeed& seed : cipherSeeds()) {
    SCOPED_TRACE(seed.name);
    const std::vector<uint8_t> bytes(seed.bytes.begin(), seed.bytes.end());
    EXPECT_EQ(fixtures::committedSeed("fuzz_text_cipher", seed.name, bytes), bytes)
        << "CLIENT_WRITE_FUZZ_SEEDS=1 writes the seeds again";
    if (seed.deciphers) {
      EXPECT_EQ(TextCipher::decipherText(seed.bytes, "Qz"), *seed.deciphers);
    }
  }
}

}  // namespace
