#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Opens web addresses in the system browser. Addresses come from the server and from chat, so
// only plain http and https addresses are handed on, and never through a shell.
namespace engine::browser {

inline constexpr std::size_t kMaxUrlLength = 2048;

// An http or https address with a host, at most kMaxUrlLength bytes, without control
// characters.
bool isOpenableUrl(std::string_view url);

// Starts the desktop's opener for the address; false when the address is refused or the
// opener cannot be started. Does not wait for the browser.
bool open(std::string_view url);

// Percent-encodes a value for a query string, so that text typed by the player cannot add or
// change parameters of an address it is put into.
std::string encodeQueryValue(std::string_view value);

}  // namespace engine::browser
