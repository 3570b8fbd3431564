/*
 * Names this machine for the game and lists its network adapters. identifier() tries the system's
 * machine id files first and gives out only a keyed hash of what it finds; without one it falls
 * back to a random id stored in a file, so that later runs read the same value. Both forms are 16
 * bytes written as 32 lower-case hex digits. An identifier once found is kept for the life of the
 * process.
 */
#include "engine/device.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sodium.h>
#include <sys/socket.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "engine/files.h"
#include "engine/hex.h"
#include "engine/log.h"

namespace engine::device {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kIdBytes = 16;
// Keys the hash, so that this program's identifier cannot be matched to other programs' ids.
constexpr unsigned char kHashKey[] = "game-client device identifier";

std::string hexOf(const uint8_t* data, std::size_t size, const char* digits) {
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) hex::appendByte(out, data[i], digits);
  return out;
}

// Upper-case digits or a wrong length count as damage, and fromFallback() then replaces the file.
bool isIdText(std::string_view text) {
  return text.size() == kIdBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::optional<std::string> readTrimmed(const fs::path& file) {
  std::optional<files::Bytes> bytes = files::readWhole(file, 4096);
  if (!bytes) return std::nullopt;
  std::string text(bytes->begin(), bytes->end());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

std::optional<std::string> fromMachineId(const fs::path& file) {
  std::optional<std::string> id = readTrimmed(file);
  // An image not yet booted carries an empty id or the word "uninitialized".
  if (!id || id->empty() || *id == "uninitialized") return std::nullopt;
  // A positive result means that the library was already initialised, so only negative ones are
  // failures.
  if (sodium_init() < 0) return std::nullopt;
  uint8_t digest[kIdBytes];
  // The key is passed without its terminating zero; changing the key or the digest size would
  // change every machine's identifier.
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const uint8_t*>(id->data()),
                     id->size(), kHashKey, sizeof kHashKey - 1);
  return hexOf(digest, sizeof digest, hex::kLowerDigits);
}

std::string fromFallback(const fs::path& file) {
  // The second round is for a lost race: when another process creates the file first, creation
  // fails here and that process's id is read instead.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (std::optional<std::string> stored = readTrimmed(file); stored && isIdText(*stored)) {
      return *stored;
    }
    uint8_t random[kIdBytes];
    randombytes_buf(random, sizeof random);
    const std::string id = hexOf(random, sizeof random, hex::kLowerDigits);
    const files::Bytes bytes(id.begin(), id.end());
    // A damaged file is replaced; a missing one is created unless another process wins.
    const bool stored = files::exists(file) ? files::writeAtomically(file, bytes)
                                            : files::createAtomically(file, bytes);
    if (stored) return id;
    if (!files::exists(file) || attempt == 1) {
      log::warning("Cannot keep the device identifier in " + file.string());
      return id;
    }
  }
  return {};
}

}  // namespace

std::string identifierFrom(const fs::path& machineIdFile, const fs::path& fallbackFile) {
  if (std::optional<std::string> id = fromMachineId(machineIdFile)) return *id;
  if (sodium_init() < 0) return {};
  return fromFallback(fallbackFile);
}

std::string identifier() {
  static std::mutex mutex;
  static std::string cached;
  std::lock_guard lock(mutex);
  // An empty result is not kept, so the next call tries again.
  if (cached.empty()) {
    if (std::optional<std::string> id = fromMachineId("/etc/machine-id")) {
      cached = *id;
    } else {
      // Kept beside the data folder: clearing the records must not change the identifier.
      cached = identifierFrom("/var/lib/dbus/machine-id", files::besideDataFolder(".device-id"));
    }
  }
  return cached;
}

std::vector<Adapter> adapters() {
  std::vector<Adapter> out;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return out;
  for (const ifaddrs* it = list; it; it = it->ifa_next) {
    // The system lists an adapter once per address; the AF_PACKET entry is the one with the
    // hardware address.
    if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET || (it->ifa_flags & IFF_LOOPBACK)) {
      continue;
    }
    const auto* link = reinterpret_cast<const sockaddr_ll*>(it->ifa_addr);
    // The reported length can be larger than the array, so it is cut to what can be read.
    const std::size_t length = std::min<std::size_t>(link->sll_halen, sizeof link->sll_addr);
    // An address of length zero is skipped here too, as all_of is true for no bytes.
    if (std::all_of(link->sll_addr, link->sll_addr + length, [](uint8_t b) { return b == 0; })) {
      continue;
    }
    out.push_back({it->ifa_name ? it->ifa_name : "", hexOf(link->sll_addr, length, hex::kDigits)});
  }
  ::freeifaddrs(list);
  return out;
}

}  // namespace engine::device
