#include "engine/key_store.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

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

// Makes a random key and stores it as a new file (0600), which a racing process may have made
// first (then false with EEXIST). The key is set only once stored.
bool storeFreshKey(const fs::path& file, std::array<uint8_t, 32>& key) {
  files::Bytes fresh(key.size());
  randombytes_buf(fresh.data(), fresh.size());
  const bool stored = files::createAtomically(file, fresh);
  const int error = errno;
  if (stored) std::copy(fresh.begin(), fresh.end(), key.begin());
  sodium_memzero(fresh.data(), fresh.size());
  errno = error;
  return stored;
}

std::string octal(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode & 07777);
  return text;
}

// What is found at the key file's place.
struct Look {
  enum Kind { Missing, Unreadable, Refused, Read } kind = Missing;
  int error = 0;
  std::string why;     // of a refusal
  files::Bytes bytes;  // what was read, at most one byte past a key's length

  static Look unreadable(int error) { return {Unreadable, error, {}, {}}; }
  static Look refused(std::string why) { return {Refused, 0, std::move(why), {}}; }
};

Look lookAt(const fs::path& file) {
  // Non-blocking so that a FIFO in the key's place is refused instead of hanging the read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const int error = errno;
    std::error_code ec;
    // A dangling link is something in the key's place all the same: not to be written over.
    if ((error == ENOENT || error == ENOTDIR) && !fs::exists(fs::symlink_status(file, ec)))
      return {};
    return Look::unreadable(error);
  }
  Look look{Look::Read, 0, {}, {}};
  struct stat st {};
  const bool statted = ::fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    look = Look::unreadable(statted ? EINVAL : errno);
  } else if (st.st_uid != ::geteuid()) {
    look = Look::refused("it belongs to another user (uid " + std::to_string(st.st_uid) + ")");
  } else if ((st.st_mode & 077) != 0) {
    look = Look::refused("others can read or write it (mode " + octal(st.st_mode) + ")");
  } else {
    look.bytes.resize(33);
    std::size_t got = 0;
    while (got < look.bytes.size()) {
      const ssize_t n = ::read(fd, look.bytes.data() + got, look.bytes.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        sodium_memzero(look.bytes.data(), look.bytes.size());
        look = Look::unreadable(errno);
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (look.kind == Look::Read) look.bytes.resize(got);
  }
  ::close(fd);
  return look;
}

}  // namespace

KeyStore::KeyStore(fs::path keyFile) : keyFile_(std::move(keyFile)) {}

KeyStore::~KeyStore() { sodium_memzero(key_.data(), key_.size()); }

bool KeyStore::refuse(const std::string& why) {
  refused_ = true;
  if (!refusalLogged_) {
    log::error("The key file " + keyFile_.string() + " is not used: " + why +
               ". Passwords are kept only until the game closes. If the file is yours, make it "
               "yours alone (chmod 600 " +
               keyFile_.string() +
               "); if not, remove it and a new key is made (passwords stored before are lost).");
  }
  refusalLogged_ = true;
  errno = EPERM;
  return false;
}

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

  // A few looks: a second process may create the file between our look and our create, or
  // set a damaged one aside first.
  int createError = EEXIST;
  for (int attempt = 0; attempt < 3 && createError == EEXIST; ++attempt) {
    Look look = lookAt(keyFile_);
    if (look.kind == Look::Unreadable) {
      // Unreadable now (permissions, a folder in its place): leave it for the user to fix
      // rather than replace a key that may still open stored secrets.
      return fail("cannot read the key file " + keyFile_.string(), look.error);
    }
    if (look.kind == Look::Refused) return refuse(look.why);
    refused_ = false;
    if (look.kind == Look::Read && look.bytes.size() == key_.size()) {
      std::copy(look.bytes.begin(), look.bytes.end(), key_.begin());
      sodium_memzero(look.bytes.data(), look.bytes.size());
      loaded_ = true;
      return true;
    }
    if (look.kind == Look::Read) {
      sodium_memzero(look.bytes.data(), look.bytes.size());
      // A damaged key opens nothing; it is kept, never written over, and a fresh key at least
      // lets new secrets be kept.
      std::optional<fs::path> aside = files::setAside(keyFile_, kSetAsideTag);
      if (!aside && errno != ENOENT)  // ENOENT: another process set it aside first
        return fail("cannot set the damaged key file " + keyFile_.string() + " aside", errno);
      if (aside) {
        setAside_ = *aside;
        log::warning("The key file " + keyFile_.string() + " is damaged; it is kept as " +
                     aside->string() + ", and a new key is made: what it sealed cannot be opened");
      }
      continue;
    }
    if (storeFreshKey(keyFile_, key_)) {
      log::info("Made a new key file " + keyFile_.string());
      loaded_ = true;
      return true;
    }
    createError = errno;
  }
  return fail("cannot create the key file " + keyFile_.string(), createError);
}

void KeyStore::check() {
  std::lock_guard lock(mutex_);
  if (loaded_) return;
  if (lookAt(keyFile_).kind != Look::Missing) haveKey();
}

bool KeyStore::refused() {
  std::lock_guard lock(mutex_);
  return refused_;
}

bool KeyStore::replaced() {
  std::lock_guard lock(mutex_);
  return !setAside_.empty();
}

KeyStore::Notice KeyStore::takeNotice() {
  std::lock_guard lock(mutex_);
  if (refused_ && !std::exchange(refusedTold_, true)) return Notice::Refused;
  if (!setAside_.empty() && !std::exchange(replacedTold_, true)) return Notice::Replaced;
  return Notice::None;
}

fs::path KeyStore::setAsideFile() {
  std::lock_guard lock(mutex_);
  return setAside_;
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
