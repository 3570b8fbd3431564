#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/utf8.h"

// UTF-8 checks and repair for text from the network and from stored records.
namespace game::utf8 {

bool isValid(std::span<const uint8_t> bytes);
// Appends bytes as UTF-8 to out, each malformed sequence (the longest valid prefix of one)
// replaced by U+FFFD.
void appendLossy(std::string& out, std::span<const uint8_t> bytes);
std::string sanitize(std::string_view bytes);
// The character rule itself, shared with the engine.
using engine::utf8::length;
using engine::utf8::nextChar;
using engine::utf8::offsetOf;
using engine::utf8::sequenceLength;
// One code point as UTF-8; empty for a surrogate or a value above U+10FFFF.
std::string encode(char32_t c);
// The code points of a text, each malformed sequence read as U+FFFD.
std::u32string decode(std::string_view text);
// The text in lower case for the Latin letters Vietnamese uses (ASCII, Latin-1, Latin
// Extended-A, O and U with horn, and the Vietnamese block); other characters stay.
std::string toLower(std::string_view text);

}  // namespace game::utf8
