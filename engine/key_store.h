#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// Seals small secrets under a random 32-byte key kept in a file of the user's alone (0600),
// made on first use. A key file that others may read or write, or that belongs to another
// user, is refused: nothing is sealed or opened with it. A key file of the wrong length is
// set aside as "<key>.bad-<n>" and a fresh key is made in its place.
// Safe to call from any thread.
namespace engine {

class KeyStore {
 public:
  using Bytes = std::vector<uint8_t>;

  // A sealed blob is the nonce, then the authenticated ciphertext: this much longer than the
  // plain bytes.
  static constexpr std::size_t kNonceSize = 24;
  static constexpr std::size_t kOverhead = kNonceSize + 16;
  // Beside the key file, what a damaged one is renamed to, before its number.
  static constexpr const char* kSetAsideTag = ".bad-";

  // What the player is to hear of the key file.
  enum class Notice {
    None,
    Refused,   // others may read or write it, or it is not the user's: it is not used
    Replaced,  // it was damaged: set aside, and a fresh key made, which opens nothing stored
  };

  // The key file lives at keyFile (beside the tabs' record folders, never inside them).
  explicit KeyStore(std::filesystem::path keyFile);
  ~KeyStore();
  KeyStore(const KeyStore&) = delete;
  KeyStore& operator=(const KeyStore&) = delete;

  // Nonce + authenticated ciphertext; empty if the key cannot be had, with errno telling why
  // (ENOSPC: the key file could not be made on a full disk; EPERM: the key file is refused).
  // A later call tries again.
  Bytes seal(const Bytes& plain);
  // The plain bytes, or nothing if the blob was tampered with, truncated, sealed elsewhere or
  // the key cannot be had.
  std::optional<Bytes> open(std::span<const uint8_t> sealed);

  // Looks at a key file that is there already, so that a refused or damaged one is dealt with
  // (and said) at once rather than at the first secret; a missing one is left to be made on
  // first use.
  void check();
  // True while the key file is refused (as the last look at it found it).
  bool refused();
  // True once this store has set a damaged key file aside: what was sealed before cannot be
  // opened, and has been said.
  bool replaced();
  // The notice not yet given, each once for the store's life; None when there is nothing new.
  Notice takeNotice();
  // Where the damaged key file was put; empty unless replaced().
  std::filesystem::path setAsideFile();

  const std::filesystem::path& keyFile() const { return keyFile_; }

  // The process-wide store whose key file is files::keyFile() (beside the data folder). A
  // later change of that path gives another store; a store once handed out lives on.
  static KeyStore& instance();

 private:
  // Loads the key, or makes and stores one when there is none; false if neither works.
  bool haveKey();
  bool refuse(const std::string& why);

  std::filesystem::path keyFile_;
  std::mutex mutex_;
  bool loaded_ = false;
  bool failureLogged_ = false;
  bool refused_ = false;
  bool refusalLogged_ = false;
  std::filesystem::path setAside_;
  bool refusedTold_ = false;
  bool replacedTold_ = false;
  std::array<uint8_t, 32> key_{};
};

}  // namespace engine
