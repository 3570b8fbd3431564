#include "engine/key_store.h"

#include <sodium.h>

#include <cerrno>
#include <map>
#include <memory>
#include <system_error>

#include "engine/files.h"
#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

static_assert(KeyStore::kNonceSize == crypto_secretbox_NONCEBYTES);
static_assert(KeyStore::kOverhead == crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
static_assert(sizeof(std::array<uint8_t, 32>) == crypto_secretbox_KEYBYTES);

namespace {

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Makes a random key and stores it: over a damaged file (replace), or as a new file that a
// racing process may have made first. The key is set only once stored.
bool storeFreshKey(const fs::path& file, bool replace, std::array<uint8_t, 32>& key) {
  files::Bytes fresh(key.size());
  randombytes_buf(fresh.data(), fresh.size());
  const bool stored =
      replace ? files::writeAtomically(file, fresh) : files::createAtomically(file, fresh);
  const int error = errno;
  if (stored) std::copy(fresh.begin(), fresh.end(), key.begin());
  sodium_memzero(fresh.data(), fresh.size());
  errno = error;
  return stored;
}

}  // namespace

KeyStore::KeyStore(fs::path keyFile) : keyFile_(std::move(keyFile)) {}

KeyStore::~KeyStore() { sodium_memzero(key_.data(), key_.size()); }

bool KeyStore::haveKey() {
  if (loaded_) return true;
  // Logged once; errno is left as the failing file operation set it, for the caller to tell
  // a full disk from a refused folder.
  auto fail = [this](const std::string& why, int error) {
    if (!failureLogged_) log::error("Key store unavailable: " + why);
    failureLogged_ = true;
    errno = error;
    return false;
  };
  if (!sodiumReady()) return fail("the crypto library did not start", EIO);

  // Two attempts: a second process may create the file between our look and our create.
  int createError = EEXIST;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::error_code ec;
    const bool present = fs::exists(fs::symlink_status(keyFile_, ec));
    if (present) {
      std::optional<files::Bytes> stored = files::readWhole(keyFile_, 4096);
      if (!stored) {
        // Unreadable now (permissions, a folder in its place): leave it for the user to fix
        // rather than replace a key that may still open stored secrets.
        return fail("cannot read the key file " + keyFile_.string(), errno);
      }
      if (stored->size() == key_.size()) {
        std::copy(stored->begin(), stored->end(), key_.begin());
        sodium_memzero(stored->data(), stored->size());
        loaded_ = true;
        return true;
      }
      sodium_memzero(stored->data(), stored->size());
      // A damaged key opens nothing; a fresh one at least lets new secrets be kept.
      log::warning("The key file " + keyFile_.string() + " is damaged; a new key is made");
      if (!storeFreshKey(keyFile_, true, key_)) {
        return fail("cannot write the key file " + keyFile_.string(), errno);
      }
      loaded_ = true;
      return true;
    }
    if (storeFreshKey(keyFile_, false, key_)) {
      log::info("Made a new key file " + keyFile_.string());
      loaded_ = true;
      return true;
    }
    createError = errno;
    if (!fs::exists(fs::symlink_status(keyFile_, ec))) break;  // not a lost race: a real failure
  }
  return fail("cannot create the key file " + keyFile_.string(), createError);
}

KeyStore::Bytes KeyStore::seal(const Bytes& plain) {
  std::lock_guard lock(mutex_);
  if (!haveKey()) return {};
  Bytes sealed(kOverhead + plain.size());
  randombytes_buf(sealed.data(), kNonceSize);
  if (crypto_secretbox_easy(sealed.data() + kNonceSize, plain.data(), plain.size(), sealed.data(),
                            key_.data()) != 0) {
    return {};
  }
  return sealed;
}

std::optional<KeyStore::Bytes> KeyStore::open(std::span<const uint8_t> sealed) {
  if (sealed.size() < kOverhead) return std::nullopt;
  std::lock_guard lock(mutex_);
  if (!haveKey()) return std::nullopt;
  Bytes plain(sealed.size() - kOverhead);
  if (crypto_secretbox_open_easy(plain.data(), sealed.data() + kNonceSize,
                                 sealed.size() - kNonceSize, sealed.data(), key_.data()) != 0) {
    return std::nullopt;
  }
  return plain;
}

KeyStore& KeyStore::instance() {
  static std::mutex mutex;
  static std::map<fs::path, std::unique_ptr<KeyStore>> stores;
  const fs::path file = files::keyFile();
  std::lock_guard lock(mutex);
  std::unique_ptr<KeyStore>& store = stores[file];
  if (!store) store = std::make_unique<KeyStore>(file);
  return *store;
}

}  // namespace engine
