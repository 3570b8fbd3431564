#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A reversible scrambling of texts into dash-separated hexadecimal ("1F-0A-33"), used where a
// stored or built-in format needs it (the server list, the stored server link). It hides a
// text from a casual look only; it is never used for secrets.
class TextCipher {
 public:
  using Bytes = std::vector<uint8_t>;

  // The shared key: two ASCII characters, the same for every use. The built-in server list is
  // enciphered with the default.
  static constexpr std::string_view kDefaultKey = "Qz";
  static std::string key();
  static void setKey(std::string key);

  // UTF-8 bytes of the text, byte i combined by exclusive or with key byte i mod key length.
  static Bytes xorBytes(std::string_view text, std::string_view key);
  // The same combination back to text; invalid UTF-8 becomes U+FFFD.
  static std::string xorToText(const Bytes& bytes, std::string_view key);
  // Pieces of n characters (code points), the last one shorter; none for n <= 0.
  static std::vector<std::string> splitEvery(std::string_view text, int n);

  static std::string encipherText(std::string_view text, std::string_view key);
  // Dashes dropped, pairs of hexadecimal digits read (a trailing odd digit ignored); any other
  // character gives the empty text.
  static std::string decipherText(std::string_view enciphered, std::string_view key);
  static std::string encipherText(std::string_view text) { return encipherText(text, key()); }
  static std::string decipherText(std::string_view enciphered) {
    return decipherText(enciphered, key());
  }

  // Valid UTF-8 unchanged; every invalid byte or sequence becomes U+FFFD.
  static std::string sanitizeUtf8(std::string_view bytes);
};

}  // namespace game
