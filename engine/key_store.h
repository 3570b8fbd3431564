#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// Seals small secrets under a random 32-byte key kept in a 0600 file, made on first use.
namespace engine {

class KeyStore {
 public:
  using Bytes = std::vector<uint8_t>;

  // The key file lives at keyFile (beside the tabs' record folders, never inside them).
  explicit KeyStore(std::filesystem::path keyFile);

  // Nonce + authenticated ciphertext; empty if the key cannot be had.
  Bytes seal(const Bytes& plain);
  // The plain bytes, or nothing if the blob was tampered with, truncated or sealed elsewhere.
  std::optional<Bytes> open(const Bytes& sealed);

  // The process-wide store whose key file sits in the data folder.
  static KeyStore& shared();
};

}  // namespace engine
