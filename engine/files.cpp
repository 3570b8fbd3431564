#include "engine/files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace engine::files {
namespace fs = std::filesystem;

namespace {

constexpr const char* kAppName = "game-client";
// Temporary files of an atomic write start with this, so that list() can leave them out.
constexpr std::string_view kTempPrefix = ".~tmp.";

std::mutex gMutex;
std::optional<fs::path> gDataFolder;
std::optional<fs::path> gResourceFolder;
std::optional<fs::path> gKeyFile;
// Writes under gFaultFolder fail with gWriteFault (guarded by gMutex).
std::atomic<int> gWriteFault{0};
fs::path gFaultFolder;

// True, with errno set, while writes to this path are made to fail.
bool writesFail(const fs::path& path) {
  if (gWriteFault.load() == 0) return false;
  std::lock_guard lock(gMutex);
  const int error = gWriteFault.load();
  if (error == 0) return false;
  const fs::path normal = path.lexically_normal();
  if (std::mismatch(gFaultFolder.begin(), gFaultFolder.end(), normal.begin(), normal.end()).first !=
      gFaultFolder.end())
    return false;
  errno = error;
  return true;
}

// The folder and its parents made; false with errno set when they cannot be. The folders
// made here are the user's alone (0700): the records, and the key beside them, are private.
// Folders that already exist keep their mode.
bool makeFolders(const fs::path& folder) {
  if (writesFail(folder)) return false;
  std::error_code typeEc;
  if (fs::is_directory(folder, typeEc)) return true;
  fs::path made;
  for (const fs::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) == 0) continue;
    const int error = errno;
    if (fs::is_directory(made, typeEc)) continue;  // there already, or just made by another
    errno = error == EEXIST ? ENOTDIR : error;
    return false;
  }
  return true;
}

fs::path defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
    return fs::path(xdg) / kAppName;
  }
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    return fs::path(home) / ".local" / "share" / kAppName;
  }
  // No usable home: a folder of our own under the working folder rather than nothing.
  std::error_code ec;
  return fs::current_path(ec) / ("." + std::string(kAppName));
}

fs::path executableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path defaultResourceFolder() {
  if (const char* env = std::getenv("CLIENT_RESOURCES"); env && env[0] != '\0') {
    return fs::absolute(fs::path(env));
  }
  // The executable lives in a build folder one or two levels below the source tree.
  std::error_code ec;
  fs::path dir = executableFolder();
  for (int up = 0; up < 4 && !dir.empty(); ++up) {
    if (fs::is_directory(dir / "assets", ec)) return dir / "assets";
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return fs::absolute(fs::path("assets"), ec);
}

// A path set from outside keeps naming the same place if the working folder changes.
fs::path absoluteOrAsGiven(fs::path path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute;
}

int closeKeepingErrno(int fd) {
  const int saved = errno;
  const int rc = ::close(fd);
  errno = saved;
  return rc;
}

bool writeAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ensureParent(const fs::path& file) {
  const fs::path parent = file.parent_path();
  return parent.empty() || makeFolders(parent);
}

// A fresh temporary file beside the file being written, flushed and still open. It stays
// locked until it has been renamed into place or given up, which tells a sweep of leftovers
// (removeLeftovers) that a live write owns it.
class Temporary {
 public:
  Temporary() = default;
  Temporary(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}
  Temporary(Temporary&& other) noexcept
      : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}
  Temporary& operator=(Temporary&&) = delete;
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
  }
  explicit operator bool() const { return fd_ >= 0; }
  const fs::path& path() const { return path_; }
  void setPath(fs::path path) { path_ = std::move(path); }
  // Gives the file up: removed, then unlocked. errno still tells why the write failed.
  void discard() {
    const int saved = errno;
    ::unlink(path_.c_str());
    ::close(std::exchange(fd_, -1));
    errno = saved;
  }

 private:
  int fd_ = -1;
  fs::path path_;
};

// Where the file system has unnamed files, the temporary is locked and written before it has
// a name, so no sweep can ever see it unlocked. nullopt where unnamed files cannot be had.
std::optional<Temporary> unnamedTemporary(const fs::path& file, const Bytes& bytes) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return std::nullopt;
  Temporary unnamed(fd, {});
  if (::flock(fd, LOCK_EX) != 0 || !writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0)
    return Temporary{};
  static std::atomic<uint32_t> counter{0};
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path name =
        folder / (std::string(kTempPrefix) + file.filename().string() + "." +
                  std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1)));
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      unnamed.setPath(name);
      return std::optional<Temporary>(std::move(unnamed));
    }
    if (errno != EEXIST) return std::nullopt;  // no /proc: the named way below
  }
  return Temporary{};
}

Temporary writeTemporary(const fs::path& file, const Bytes& bytes) {
  if (file.filename().empty()) {
    errno = EISDIR;
    return {};
  }
  if (writesFail(file) || !ensureParent(file)) return {};
  if (std::optional<Temporary> unnamed = unnamedTemporary(file, bytes)) return std::move(*unnamed);
  // A sweep may take a file between its making and its lock; then it is gone, and a new one
  // is made.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string pattern =
        (file.parent_path() / (std::string(kTempPrefix) + file.filename().string() + ".XXXXXX"))
            .string();
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) return {};
    Temporary temp(fd, fs::path(pattern));
    struct stat st {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 0) continue;
    if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
      temp.discard();
      return {};
    }
    return temp;
  }
  return {};
}

// Removes a leftover temporary file unless a live write holds its lock. True when removed.
bool removeIfUnowned(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat opened {};
  struct stat now {};
  bool removed = false;
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      // Still the file of that name: the write may have finished and renamed it meanwhile.
      ::lstat(path.c_str(), &now) == 0 && now.st_ino == opened.st_ino &&
      now.st_dev == opened.st_dev) {
    removed = ::unlink(path.c_str()) == 0;
  }
  ::close(fd);
  return removed;
}

bool isTemporaryName(const fs::path& path, std::string_view prefix) {
  return path.filename().string().starts_with(prefix);
}

// The leftovers of the folder whose names start with prefix; inside its subfolders too when
// asked.
std::size_t removeLeftoversIn(const fs::path& folder, std::string_view prefix, bool subfolders) {
  std::vector<fs::path> found;
  std::error_code ec;
  if (subfolders) {
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
      if (isTemporaryName(it->path(), prefix)) found.push_back(it->path());
    }
  } else {
    fs::directory_iterator it(folder, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
      if (isTemporaryName(it->path(), prefix)) found.push_back(it->path());
    }
  }
  std::size_t removed = 0;
  for (const fs::path& path : found) removed += removeIfUnowned(path) ? 1 : 0;
  return removed;
}

// Makes the rename itself durable; failure here does not undo a completed rename.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

fs::path dataFolder() {
  std::lock_guard lock(gMutex);
  if (!gDataFolder) gDataFolder = defaultDataFolder();
  return *gDataFolder;
}

void setDataFolder(fs::path folder) {
  std::lock_guard lock(gMutex);
  gDataFolder = absoluteOrAsGiven(std::move(folder));
}

fs::path resourceFolder() {
  std::lock_guard lock(gMutex);
  if (!gResourceFolder) gResourceFolder = defaultResourceFolder();
  return *gResourceFolder;
}

void setResourceFolder(fs::path folder) {
  std::lock_guard lock(gMutex);
  gResourceFolder = absoluteOrAsGiven(std::move(folder));
}

fs::path besideDataFolder(std::string_view suffix) {
  fs::path data = dataFolder();
  // "/a/b/" has an empty file name; the folder's own name is the last non-empty part.
  if (data.filename().empty()) data = data.parent_path();
  return data.parent_path() / (data.filename().string() + std::string(suffix));
}

fs::path keyFile() {
  {
    std::lock_guard lock(gMutex);
    if (gKeyFile) return *gKeyFile;
  }
  return besideDataFolder(".key");
}

void setKeyFile(fs::path file) {
  std::lock_guard lock(gMutex);
  gKeyFile = absoluteOrAsGiven(std::move(file));
}

void failWritesUnder(const fs::path& folder, int error) {
  std::lock_guard lock(gMutex);
  gFaultFolder = absoluteOrAsGiven(folder).lexically_normal();
  // "/a/b/" names the folder "/a/b": no empty last part to miss.
  if (gFaultFolder.filename().empty()) gFaultFolder = gFaultFolder.parent_path();
  gWriteFault.store(error);
}

bool ensureWritableFolder(const fs::path& folder) {
  return makeFolders(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool writeAtomically(const fs::path& file, const Bytes& bytes) {
  Temporary temp = writeTemporary(file, bytes);
  if (!temp) return false;
  if (::rename(temp.path().c_str(), file.c_str()) != 0) {
    temp.discard();
    return false;
  }
  syncFolder(file.parent_path());
  return true;
}

bool createAtomically(const fs::path& file, const Bytes& bytes) {
  Temporary temp = writeTemporary(file, bytes);
  if (!temp) return false;
  // link() fails with EEXIST instead of replacing: the complete file appears, or nothing.
  const bool linked = ::link(temp.path().c_str(), file.c_str()) == 0;
  temp.discard();
  if (linked) syncFolder(file.parent_path());
  return linked;
}

bool writeTogether(const std::vector<std::pair<fs::path, Bytes>>& files) {
  std::vector<Temporary> temps;
  temps.reserve(files.size());
  for (const auto& [file, bytes] : files) {
    temps.push_back(writeTemporary(file, bytes));
    if (!temps.back()) {
      for (Temporary& temp : temps) {
        if (temp) temp.discard();
      }
      return false;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (::rename(temps[i].path().c_str(), files[i].first.c_str()) == 0) continue;
    const int error = errno;
    for (std::size_t j = i; j < temps.size(); ++j) temps[j].discard();
    // Half of the set would be worse than none: the others go too, renamed or not.
    for (const auto& [file, bytes] : files) ::unlink(file.c_str());
    errno = error;
    return false;
  }
  for (const auto& [file, bytes] : files) syncFolder(file.parent_path());
  return true;
}

std::optional<fs::path> setAside(const fs::path& file, std::string_view tag) {
  if (writesFail(file)) return std::nullopt;
  for (int n = 1; n <= 1000; ++n) {
    fs::path aside = file;
    aside += std::string(tag) + std::to_string(n);
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
      syncFolder(file.parent_path());
      return aside;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL) return std::nullopt;
    // A file system without a rename that never replaces: a second name, then the first goes.
    if (::link(file.c_str(), aside.c_str()) == 0) {
      if (::unlink(file.c_str()) == 0) {
        syncFolder(file.parent_path());
        return aside;
      }
      const int error = errno;
      ::unlink(aside.c_str());
      errno = error;
      return std::nullopt;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

std::size_t removeLeftovers() {
  const fs::path data = dataFolder();
  std::size_t removed = removeLeftoversIn(data, kTempPrefix, true);
  // Beside the data folder: the files named after it ("<data folder>.key" and the like), and
  // the key file wherever it was put.
  const fs::path beside = besideDataFolder("");
  removed += removeLeftoversIn(beside.parent_path(),
                               std::string(kTempPrefix) + beside.filename().string() + ".", false);
  const fs::path key = keyFile();
  removed += removeLeftoversIn(key.parent_path(),
                               std::string(kTempPrefix) + key.filename().string() + ".", false);
  return removed;
}

std::optional<Bytes> readWhole(const fs::path& file, std::size_t maxBytes) {
  // Non-blocking so that a FIFO put in a file's place is refused instead of hanging the read.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) > maxBytes) {
    closeKeepingErrno(fd);
    return std::nullopt;
  }
  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  uint8_t chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      closeKeepingErrno(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    // The file may grow while it is read; the bound still holds.
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      closeKeepingErrno(fd);
      return std::nullopt;
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

bool exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

bool remove(const fs::path& file) {
  std::error_code ec;
  return fs::remove(file, ec) && !ec;
}

bool appendLine(const fs::path& file, const std::string& line) {
  if (writesFail(file) || !ensureParent(file)) return false;
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::string text = line;
  text.push_back('\n');
  // One write call, so that lines appended from two threads do not interleave.
  const bool ok = writeAll(fd, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return ::close(fd) == 0 && ok;
}

std::vector<std::string> list(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return names;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    std::string name = it->path().filename().string();
    if (name.starts_with(kTempPrefix)) continue;
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool clearFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(folder, ec))) return true;
  fs::directory_iterator it(folder, ec);
  if (ec) return false;
  // Collect first: removing entries while iterating leaves the iterator's order unspecified.
  std::vector<fs::path> entries;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return false;
    entries.push_back(it->path());
  }
  for (const fs::path& entry : entries) {
    // remove_all does not follow symbolic links: a link is removed, never its target.
    fs::remove_all(entry, ec);
    if (ec) {
      log::warning("Cannot clear " + entry.string() + ": " + ec.message());
      return false;
    }
  }
  return true;
}

}  // namespace engine::files
