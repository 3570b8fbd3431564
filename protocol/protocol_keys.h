#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Fixed texts that the game server expects from this client: a client setting, read from the
// resource "protocol.conf" (lines "name=value"), never built in. They are not the player's
// secrets, but they are never logged or shown either.
namespace game::protocol {

struct ProtocolKeys {
  std::string clientKey;      // sent last in the login request
  std::string clientInfoKey;  // appended to the platform text of the client information
  std::string guestPassword;  // the password of every guest account

  static constexpr std::size_t kClientKeyLength = 35;
  static constexpr std::size_t kClientInfoKeyLength = 29;
  static constexpr std::size_t kGuestPasswordLength = 1;
};

// The three values from the text of a setting file, or nothing when one is missing or has
// the wrong length (the server knows only these lengths).
std::optional<ProtocolKeys> parseProtocolKeys(std::string_view text);

// The keys in force, read from the resources on first use. When the setting is missing or
// bad, an error is logged once and the keys are empty, so the server refuses the login
// instead of the client inventing a value.
std::shared_ptr<const ProtocolKeys> protocolKeys();
// Replaces the keys in force (start-up with another setting file, tests).
void setProtocolKeys(ProtocolKeys keys);

}  // namespace game::protocol
