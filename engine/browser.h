#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Opens web addresses in the system browser. Addresses come from the server and from chat, so
// only plain http and https addresses are handed on, and never through a shell.
namespace engine::browser {

inline constexpr std::size_t kMaxUrlLength = 2048;

// The host (with its port, if any) that an address leads to, for the player to see before it
// opens; empty when the address is refused: not http or https, no host, a user part before the
// host ("http://trang.vn@other.vn/" leads to other.vn), longer than kMaxUrlLength bytes, not
// UTF-8, or with a hidden control character (engine::utf8::isHiddenControl) anywhere.
std::string_view hostOf(std::string_view url);

// An address that hostOf accepts.
bool isOpenableUrl(std::string_view url);

// Starts the desktop's opener for the address; false when the address is refused or the
// opener cannot be started. Does not wait for the browser.
bool open(std::string_view url);

// Percent-encodes a value for a query string, so that text typed by the player cannot add or
// change parameters of an address it is put into.
std::string encodeQueryValue(std::string_view value);

}  // namespace engine::browser
