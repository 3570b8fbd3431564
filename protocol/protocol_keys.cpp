/*
 * Reads the protocol's three fixed texts from a name=value resource and hands them out as one
 * immutable, shared set. The first call to protocolKeys loads and caches the set; setProtocolKeys
 * swaps in another, and when it runs first the resource is not read at all. Both take gMutex,
 * while a caller that already holds a pointer keeps the set it got.
 */
#include "protocol/protocol_keys.h"

#include <mutex>
#include <string>

#include "core/util.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace game::protocol {
namespace {

constexpr std::string_view kSettingFile = "protocol.conf";

std::mutex gMutex;
std::shared_ptr<const ProtocolKeys> gKeys;

std::shared_ptr<const ProtocolKeys> loadFromResources() {
  if (auto bytes = engine::resources::read(kSettingFile, 64 * 1024)) {
    const std::string text(bytes->begin(), bytes->end());
    if (auto keys = parseProtocolKeys(text)) return std::make_shared<const ProtocolKeys>(*keys);
    engine::log::error("protocol.conf is incomplete or has a value of the wrong length");
  } else {
    engine::log::error("protocol.conf is missing from the resources; logins will be refused");
  }
  // Not null even on failure: callers dereference the result directly, and protocolKeys caches
  // these empty keys, so the resource is not tried again.
  return std::make_shared<const ProtocolKeys>();
}

}  // namespace

std::optional<ProtocolKeys> parseProtocolKeys(std::string_view text) {
  std::optional<std::string> clientKey, clientInfoKey, guestPassword;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = Util::trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == '#') continue;
    // Splits at the first '=', so "clientKey=a=b" gives the value "a=b". Lines without '=' and
    // unknown names are skipped, and a repeated name keeps its last value.
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view name = Util::trim(line.substr(0, eq));
    const std::string value(Util::trim(line.substr(eq + 1)));
    if (name == "clientKey")
      clientKey = value;
    else if (name == "clientInfoKey")
      clientInfoKey = value;
    else if (name == "guestPassword")
      guestPassword = value;
  }
  if (!clientKey || clientKey->size() != ProtocolKeys::kClientKeyLength) return std::nullopt;
  if (!clientInfoKey || clientInfoKey->size() != ProtocolKeys::kClientInfoKeyLength)
    return std::nullopt;
  if (!guestPassword || guestPassword->size() != ProtocolKeys::kGuestPasswordLength)
    return std::nullopt;
  return ProtocolKeys{*clientKey, *clientInfoKey, *guestPassword};
}

std::shared_ptr<const ProtocolKeys> protocolKeys() {
  std::lock_guard lock(gMutex);
  if (!gKeys) gKeys = loadFromResources();
  return gKeys;
}

void setProtocolKeys(ProtocolKeys keys) {
  std::lock_guard lock(gMutex);
  gKeys = std::make_shared<const ProtocolKeys>(std::move(keys));
}

}  // namespace game::protocol
