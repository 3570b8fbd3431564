#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// Seals small secrets under a random 32-byte key kept in a 0600 file, made on first use.
// Safe to call from any thread.
namespace engine {

class KeyStore {
 public:
  using Bytes = std::vector<uint8_t>;

  // A sealed blob is the nonce, then the authenticated ciphertext: this much longer than the
  // plain bytes.
  static constexpr std::size_t kNonceSize = 24;
  static constexpr std::size_t kOverhead = kNonceSize + 16;

  // The key file lives at keyFile (beside the tabs' record folders, never inside them).
  explicit KeyStore(std::filesystem::path keyFile);
  ~KeyStore();
  KeyStore(const KeyStore&) = delete;
  KeyStore& operator=(const KeyStore&) = delete;

  // Nonce + authenticated ciphertext; empty if the key cannot be had, with errno telling why
  // (ENOSPC: the key file could not be made on a full disk). A later call tries again.
  Bytes seal(const Bytes& plain);
  // The plain bytes, or nothing if the blob was tampered with, truncated or sealed elsewhere.
  std::optional<Bytes> open(std::span<const uint8_t> sealed);

  const std::filesystem::path& keyFile() const { return keyFile_; }

  // The process-wide store whose key file is files::keyFile() (beside the data folder). A
  // later change of that path gives another store; a store once handed out lives on.
  static KeyStore& instance();

 private:
  // Loads the key, or makes and stores one when there is none; false if neither works.
  bool haveKey();

  std::filesystem::path keyFile_;
  std::mutex mutex_;
  bool loaded_ = false;
  bool failureLogged_ = false;
  std::array<uint8_t, 32> key_{};
};

}  // namespace engine
