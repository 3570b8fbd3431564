#pragma once

#include <string_view>

// Fixed texts that the game server expects from this client. They are part of the protocol,
// not secrets of the player, but they are still never logged or shown: change them only
// together with the server.
namespace game::protocol {

// Sent last in the login request.
inline constexpr std::string_view kClientKey = "pc-client-login-key-0000-0000-00000";
// Appended to the platform text of the client information.
inline constexpr std::string_view kClientInfoKey = "pc-client-info-key-0000-00000";
// The password of every guest account: sent after the guest account in a registration and
// used when logging in with a stored guest account.
inline constexpr std::string_view kGuestPassword = "a";

static_assert(kClientKey.size() == 35);
static_assert(kClientInfoKey.size() == 29);
static_assert(kGuestPassword.size() == 1);

}  // namespace game::protocol
