/*
 * Scrambles text by exclusive or with a repeating key and writes the bytes as hexadecimal, and
 * reverses both steps. The functions work on their arguments alone, apart from key() and setKey(),
 * which share one key under a mutex.
 */
#include "core/text_cipher.h"

#include <mutex>

#include "core/utf8.h"
#include "engine/hex.h"

namespace game {
namespace {

std::mutex gKeyMutex;
std::string gKey(TextCipher::kDefaultKey);

}  // namespace

// Returns a copy, so the caller's key stays intact if setKey() runs meanwhile.
std::string TextCipher::key() {
  std::lock_guard lock(gKeyMutex);
  return gKey;
}

void TextCipher::setKey(std::string key) {
  if (key.empty()) return;  // an empty key would leave texts readable as they are
  std::lock_guard lock(gKeyMutex);
  gKey = std::move(key);
}

TextCipher::Bytes TextCipher::xorBytes(std::string_view text, std::string_view key) {
  Bytes out(text.begin(), text.end());
  if (key.empty()) return out;
  // The key repeats: with "ab", the text "ACA" gives 0x20, 0x21, 0x20.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] ^= static_cast<uint8_t>(key[i % key.size()]);
  return out;
}

std::string TextCipher::xorToText(const Bytes& bytes, std::string_view key) {
  std::string raw(bytes.begin(), bytes.end());
  if (!key.empty()) {
    for (std::size_t i = 0; i < raw.size(); ++i)
      raw[i] = static_cast<char>(raw[i] ^ key[i % key.size()]);
  }
  // A wrong key can produce invalid UTF-8. Once replaced here, those bytes can't be turned back
  // into the original.
  return sanitizeUtf8(raw);
}

std::vector<std::string> TextCipher::splitEvery(std::string_view text, int n) {
  std::vector<std::string> pieces;
  if (n <= 0) return pieces;
  // Cleaning first means the loop steps over whole, valid sequences.
  const std::string clean = sanitizeUtf8(text);
  std::string piece;
  int inPiece = 0;
  for (std::size_t i = 0; i < clean.size();) {
    const std::size_t len = utf8::sequenceLength(clean, i);
    piece.append(clean, i, len);
    i += len;
    if (++inPiece == n) {
      pieces.push_back(std::move(piece));
      // A moved-from string has no guaranteed content, so it is emptied explicitly.
      piece.clear();
      inPiece = 0;
    }
  }
  if (!piece.empty()) pieces.push_back(std::move(piece));
  return pieces;
}

std::string TextCipher::encipherText(std::string_view text, std::string_view key) {
  const Bytes bytes = xorBytes(text, key);
  std::string out;
  // Room for two digits and a dash per byte.
  out.reserve(bytes.size() * 3);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += '-';
    engine::hex::appendByte(out, bytes[i]);
  }
  return out;
}

std::string TextCipher::decipherText(std::string_view enciphered, std::string_view key) {
  std::string digits;
  digits.reserve(enciphered.size());
  for (char c : enciphered) {
    if (c == '-') continue;
    if (engine::hex::value(c) < 0) return {};
    digits += c;
  }
  // Dashes carry no meaning here: "20-21" and "2021" both give two bytes, and "20-2" gives one.
  Bytes bytes(digits.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<uint8_t>(engine::hex::value(digits[2 * i]) << 4 |
                                    engine::hex::value(digits[2 * i + 1]));
  }
  return xorToText(bytes, key);
}

std::string TextCipher::sanitizeUtf8(std::string_view bytes) { return utf8::sanitize(bytes); }

}  // namespace game
