/*
 * Turns resource paths into files below the resource folder and reads them. A path is split and
 * checked, matched part by part against the disk, and the outcome, found or not, is remembered
 * under the checked path. One process-wide cache behind one mutex holds all shared state. The
 * helpers that take a Cache& expect the caller to hold that mutex, and followRoot has to run
 * before a remembered outcome is used, so that entries from another folder are dropped.
 */
#include "engine/resources.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <unordered_map>

#include "engine/ascii.h"
#include "engine/files.h"
#include "engine/log.h"

namespace engine::resources {
namespace fs = std::filesystem;

namespace {

// Paths can come from the server; the caches must not grow without end.
constexpr std::size_t kMaxCachedPaths = 4096;
// Past this count new misses go unlogged until clearCache empties the set; a change of folder does
// not empty it.
constexpr std::size_t kMaxLoggedMisses = 1024;

struct Cache {
  std::mutex mutex;
  fs::path root;
  std::unordered_map<std::string, std::vector<std::string>> listings;  // by folder
  // An empty optional records a path that was not found, so a file added later stays unseen until
  // this map is emptied.
  std::unordered_map<std::string, std::optional<fs::path>> resolved;   // by checked path
  std::set<std::string> loggedMisses;
  std::uint64_t generation = 0;
};

Cache& cache() {
  static Cache c;
  return c;
}

// A new resource folder: nothing looked up in the one before holds.
void followRoot(Cache& c, const fs::path& root) {
  // The root starts empty, so the first real folder counts as a change too and takes the
  // generation from 0 to 1.
  if (c.root == root) return;
  c.root = root;
  c.listings.clear();
  c.resolved.clear();
  ++c.generation;
}

// Entry names of a folder, sorted so that a choice between several matches is stable.
const std::vector<std::string>& listing(Cache& c, const fs::path& folder) {
  auto [it, fresh] = c.listings.try_emplace(folder.string());
  if (fresh) {
    std::error_code ec;
    fs::directory_iterator dir(folder, ec);
    // An error ends the loop, and whatever was read by then, perhaps nothing, is kept as the
    // folder's listing.
    for (const fs::directory_iterator end; !ec && dir != end; dir.increment(ec)) {
      it->second.push_back(dir->path().filename().string());
    }
    std::sort(it->second.begin(), it->second.end());
  }
  return it->second;
}

bool isFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Tries the exact name on disk, then the listing ignoring case, then, for a last part without a
// dot, names whose stem matches. With "0.ogg" and "0.txt" present, "0" gives "0.ogg", the first in
// sorted order.
std::optional<fs::path> findPart(Cache& c, const fs::path& folder, const std::string& part,
                                 bool last) {
  auto fits = [last](const fs::path& p) { return last ? isFile(p) : isFolder(p); };
  if (fits(folder / part)) return folder / part;
  const std::vector<std::string>& names = listing(c, folder);
  for (const std::string& name : names) {
    if (ascii::equalsIgnoringCase(name, part) && fits(folder / name)) return folder / name;
  }
  if (last && part.find('.') == std::string::npos) {
    for (const std::string& name : names) {
      // The stem ends at the last dot: "a.b.ogg" has the stem "a.b", so "a" does not match it.
      const std::size_t dot = name.rfind('.');
      if (dot != std::string::npos && dot > 0 &&
          ascii::equalsIgnoringCase(std::string_view(name).substr(0, dot), part) &&
          fits(folder / name)) {
        return folder / name;
      }
    }
  }
  return std::nullopt;
}

// A symbolic link inside the folder may still point out of it.
bool inside(const fs::path& root, const fs::path& file) {
  std::error_code ec;
  const fs::path realRoot = fs::canonical(root, ec);
  if (ec) return false;
  const fs::path realFile = fs::canonical(file, ec);
  if (ec) return false;
  // Both paths are free of links here. For a root /r, /r/a/x becomes a/x, while /s/x becomes
  // ../s/x and is refused by its first part.
  const fs::path rel = realFile.lexically_relative(realRoot);
  return !rel.empty() && *rel.begin() != "..";
}

// The walk never goes back: when two folders match a part ignoring case, the first one is followed
// even if the rest of the path is only in the other.
std::optional<fs::path> resolveLocked(Cache& c, const std::vector<std::string>& parts) {
  fs::path at = c.root;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    std::optional<fs::path> next = findPart(c, at, parts[i], i + 1 == parts.size());
    if (!next) return std::nullopt;
    at = std::move(*next);
  }
  if (!inside(c.root, at)) return std::nullopt;
  return at;
}

}  // namespace

std::optional<std::vector<std::string>> splitPath(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    start = end + 1;
    // Empty and "." parts are dropped, so "/a//b/./c" gives a, b, c.
    if (part.empty() || part == ".") continue;
    if (part == "..") return std::nullopt;
    for (const char ch : part) {
      // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
      // characters without this cast.
      const auto u = static_cast<unsigned char>(ch);
      if (u < 0x20 || u == 0x7F || ch == '\\') return std::nullopt;
    }
    parts.emplace_back(part);
  }
  if (parts.empty()) return std::nullopt;
  return parts;
}

std::optional<fs::path> resolve(std::string_view path) {
  std::optional<std::vector<std::string>> parts = splitPath(path);
  if (!parts) return std::nullopt;
  std::string key;
  // Built from the checked parts, so "res//x" and "/res/x" share the key "/res/x". Case is kept:
  // "/Res/x" has its own entry.
  for (const std::string& part : *parts) key += "/" + part;

  const fs::path root = files::resourceFolder();
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  followRoot(c, root);
  if (auto it = c.resolved.find(key); it != c.resolved.end()) return it->second;
  std::optional<fs::path> found = resolveLocked(c, *parts);
  // A full map is emptied whole; the lost outcomes are simply looked up again.
  if (c.resolved.size() >= kMaxCachedPaths) c.resolved.clear();
  c.resolved.emplace(key, found);
  return found;
}

bool exists(std::string_view path) { return resolve(path).has_value(); }

std::optional<Bytes> read(std::string_view path, std::size_t maxBytes) {
  std::optional<fs::path> file = resolve(path);
  std::optional<Bytes> bytes;
  // The cache's mutex is not held here, so a slow read does not hold up lookups on other threads.
  if (file) bytes = files::readWhole(*file, maxBytes);
  if (!bytes && log::debugEnabled()) {
    Cache& c = cache();
    std::unique_lock lock(c.mutex);
    if (c.loggedMisses.size() < kMaxLoggedMisses &&
        c.loggedMisses.emplace(std::string(path)).second) {
      lock.unlock();
      // A refused path may hold control characters: it is not written as it stands.
      log::debug(splitPath(path) ? "Missing resource " + std::string(path)
                                 : std::string("Refused resource path"));
    }
  }
  return bytes;
}

void clearCache() {
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  c.listings.clear();
  c.resolved.clear();
  c.loggedMisses.clear();
  ++c.generation;
}

std::uint64_t generation() {
  // Following the root here makes a change of folder show in the number even when nothing was
  // resolved since.
  const fs::path root = files::resourceFolder();
  Cache& c = cache();
  std::lock_guard lock(c.mutex);
  followRoot(c, root);
  return c.generation;
}

}  // namespace engine::resources
