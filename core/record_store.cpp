#include "core/record_store.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <map>
#include <mutex>
#include <system_error>

#include "core/debug_log.h"
#include "engine/files.h"
#include "engine/hex.h"
#include "engine/key_store.h"
#include "engine/log.h"
#include "tab/tab.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSecondFolder = "second";
constexpr std::size_t kMaxNameBytes = 200;
constexpr std::size_t kMaxTextBytes = 32767;
// Sealed records start with this mark. A text record never does: its first byte is the high byte
// of a count that is at most 32767.
constexpr std::array<uint8_t, 4> kSealedMark = {0xA7, 'P', 'W', '1'};

struct State {
  std::mutex mutex;  // one file operation at a time per tab; guards the rest too
  // Records whose last save did not reach the disk, newer than what the disk holds.
  std::map<std::string, RecordStore::Bytes, std::less<>> unsaved;
  std::size_t unsavedBytes = 0;
  std::vector<RecordStore::Trouble> toTell;
  bool noted[6] = {};
};

State& state() { return Tab::current().get<State>(); }

RecordStore::Trouble troubleOf(int error) {
  return error == ENOSPC || error == EDQUOT ? RecordStore::Trouble::Full
                                            : RecordStore::Trouble::Unwritable;
}

// A seal that failed because the key file is refused, rather than for want of a disk.
constexpr int kRefusedKey = -1;

// Caller holds the tab's mutex. False when the kind was told already.
bool noteOnce(State& s, RecordStore::Trouble trouble) {
  bool& noted = s.noted[static_cast<int>(trouble)];
  if (noted) return false;
  noted = true;
  s.toTell.push_back(trouble);
  return true;
}

// The key store's own notice, told by the tab that meets it first. Caller holds the mutex.
void takeKeyNotice(State& s) {
  switch (engine::KeyStore::instance().takeNotice()) {
    case engine::KeyStore::Notice::None:
      return;
    case engine::KeyStore::Notice::Refused:
      noteOnce(s, RecordStore::Trouble::KeyRefused);
      return;
    case engine::KeyStore::Notice::Replaced:
      noteOnce(s, RecordStore::Trouble::KeyReplaced);
      return;
  }
}

// Caller holds the tab's mutex. Logged once a kind, as it is told.
void noteTrouble(State& s, int error) {
  if (error == kRefusedKey) {
    takeKeyNotice(s);  // the key store has said why
    return;
  }
  if (!noteOnce(s, troubleOf(error))) return;
  engine::log::error(
      "record store: cannot store records in " + RecordStore::storeDirectory().string() + " (" +
      std::generic_category().message(error) + "); they are kept only until the game closes");
}

// A stored password that cannot be opened is dropped, never silently. Caller holds the mutex.
void noteUnopened(State& s, std::string_view what) {
  engine::log::warning("record store: protected record " + std::string(what) +
                       " cannot be opened; it is dropped");
  takeKeyNotice(s);
  engine::KeyStore& keys = engine::KeyStore::instance();
  // A refused or replaced key file has its own notice, which says as much.
  if (keys.refused() || keys.replaced()) return;
  noteOnce(s, RecordStore::Trouble::PasswordLost);
}

void forgetUnsaved(State& s, std::string_view name) {
  if (auto it = s.unsaved.find(name); it != s.unsaved.end()) {
    s.unsavedBytes -= it->second.size();
    s.unsaved.erase(it);
  }
}

void keepUnsaved(State& s, std::string_view name, const RecordStore::Bytes& bytes) {
  forgetUnsaved(s, name);
  // Past the limit the record is lost, as the disk lost it; downloaded data is asked for again.
  if (bytes.size() > RecordStore::kUnsavedLimit - s.unsavedBytes) {
    engine::log::warning("record store: record " + std::string(name) + " is not kept either");
    return;
  }
  s.unsaved.emplace(std::string(name), bytes);
  s.unsavedBytes += bytes.size();
}

bool isProtectedName(std::string_view name) {
  return name == "pass" || name == "accManager" || name.starts_with("passAo");
}

fs::path pathOf(std::string_view name) {
  return RecordStore::storeDirectory() / fs::path(std::string(name));
}

bool hasSealedMark(const RecordStore::Bytes& bytes) {
  return bytes.size() >= kSealedMark.size() &&
         std::equal(kSealedMark.begin(), kSealedMark.end(), bytes.begin());
}

std::optional<RecordStore::Bytes> seal(const RecordStore::Bytes& plain) {
  RecordStore::Bytes sealed = engine::KeyStore::instance().seal(plain);
  if (sealed.empty()) return std::nullopt;
  RecordStore::Bytes out(kSealedMark.begin(), kSealedMark.end());
  out.insert(out.end(), sealed.begin(), sealed.end());
  return out;
}

// Opens bytes that start with the sealed mark.
std::optional<RecordStore::Bytes> openSealed(const RecordStore::Bytes& bytes) {
  return engine::KeyStore::instance().open(std::span(bytes).subspan(kSealedMark.size()));
}

// Text records: a 16-bit big-endian byte count, then the bytes.
RecordStore::Bytes countedBytes(std::string_view text) {
  RecordStore::Bytes bytes;
  bytes.reserve(2 + text.size());
  bytes.push_back(static_cast<uint8_t>(text.size() >> 8));
  bytes.push_back(static_cast<uint8_t>(text.size() & 0xFF));
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

// The text of a text record, or nothing when it is cut short.
std::optional<std::string> countedText(const RecordStore::Bytes& bytes) {
  if (bytes.size() < 2) return std::nullopt;
  const std::size_t count = static_cast<std::size_t>(bytes[0]) << 8 | bytes[1];
  if (count > kMaxTextBytes || bytes.size() - 2 < count) return std::nullopt;
  return std::string(bytes.begin() + 2, bytes.begin() + 2 + static_cast<std::ptrdiff_t>(count));
}

// The errno of a failure just met, never 0.
int failure() { return errno != 0 ? errno : EIO; }

// Why a seal just failed: kRefusedKey, or the errno of the key file's trouble.
int sealFailure() {
  const int error = failure();
  return engine::KeyStore::instance().refused() ? kRefusedKey : error;
}

// 0 when stored, else the errno of the failure.
int storeLocked(std::string_view name, const RecordStore::Bytes& bytes) {
  const fs::path folder = RecordStore::storeDirectory();
  if (!engine::files::ensureWritableFolder(folder)) return failure();
  if (!isProtectedName(name))
    return engine::files::writeAtomically(pathOf(name), bytes) ? 0 : failure();
  std::optional<RecordStore::Bytes> sealed = seal(bytes);
  // Never fall back to clear text.
  if (!sealed) return sealFailure();
  return engine::files::writeAtomically(pathOf(name), *sealed) ? 0 : failure();
}

// As storeLocked, for records stored together: all or none.
int storeTogetherLocked(
    std::initializer_list<std::pair<std::string_view, std::string_view>> records) {
  if (!engine::files::ensureWritableFolder(RecordStore::storeDirectory())) return failure();
  std::vector<std::pair<fs::path, RecordStore::Bytes>> files;
  files.reserve(records.size());
  for (const auto& [name, text] : records) {
    RecordStore::Bytes bytes = countedBytes(text);
    if (isProtectedName(name)) {
      std::optional<RecordStore::Bytes> sealed = seal(bytes);
      if (!sealed) return sealFailure();
      bytes = std::move(*sealed);
    }
    files.emplace_back(pathOf(name), std::move(bytes));
  }
  return engine::files::writeTogether(files) ? 0 : failure();
}

// Caller holds the tab's mutex.
bool writeLocked(State& s, std::string_view name, const RecordStore::Bytes& bytes) {
  const int error = storeLocked(name, bytes);
  if (error == 0) {
    forgetUnsaved(s, name);
    return true;
  }
  noteTrouble(s, error);
  keepUnsaved(s, name, bytes);
  return false;
}

std::optional<RecordStore::Bytes> readLocked(State& s, std::string_view name) {
  if (auto it = s.unsaved.find(name); it != s.unsaved.end()) return it->second;
  std::optional<RecordStore::Bytes> bytes = engine::files::readWhole(pathOf(name));
  if (!bytes || !isProtectedName(name)) return bytes;
  if (hasSealedMark(*bytes)) {
    std::optional<RecordStore::Bytes> plain = openSealed(*bytes);
    if (!plain) noteUnopened(s, name);
    return plain;
  }
  // Clear text from an older version: take it once and keep it only sealed from now on.
  if (!writeLocked(s, name, *bytes))
    engine::log::warning("record store: could not reseal record " + std::string(name));
  return bytes;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

fs::path RecordStore::folderOfTab(int tabNumber) {
  fs::path folder = engine::files::dataFolder();
  return tabNumber == 2 ? folder / kSecondFolder : folder;
}

fs::path RecordStore::storeDirectory() { return folderOfTab(Tab::current().number()); }

bool RecordStore::isValidName(std::string_view name) {
  // No leading dot: that also keeps "." and "..", and the file store's temporary files, out.
  if (name.empty() || name.size() > kMaxNameBytes || name[0] == '.') return false;
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  }
  return true;
}

std::string RecordStore::safeName(std::string_view prefix, std::string_view fromServer) {
  std::string out;
  out.reserve(prefix.size() + fromServer.size());
  auto append = [&out](std::string_view part) {
    for (unsigned char c : part) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         isDigit(static_cast<char>(c)) || c == '-' || c == '_' || c == '.';
      if (plain) {
        out += static_cast<char>(c);
      } else {
        out += '%';
        engine::hex::appendByte(out, c);
      }
    }
  };
  append(prefix);
  append(fromServer);
  if (out.empty()) out = "%";
  if (out[0] == '.') out.replace(0, 1, "%2E");
  if (out.size() > kMaxNameBytes) {
    const uint64_t hash = fnv1a(out);
    out.resize(kMaxNameBytes - 17);
    out += '~';
    for (int shift = 60; shift >= 0; shift -= 4) out += engine::hex::kDigits[(hash >> shift) & 0xF];
  }
  return out;
}

bool RecordStore::saveData(std::string_view name, const Bytes& bytes) {
  if (!isValidName(name)) {
    engine::log::warning("record store: refused record name");
    return false;
  }
  State& s = state();
  std::lock_guard lock(s.mutex);
  return writeLocked(s, name, bytes);
}

std::optional<RecordStore::Bytes> RecordStore::loadData(std::string_view name) {
  if (!isValidName(name)) return std::nullopt;
  State& s = state();
  std::lock_guard lock(s.mutex);
  return readLocked(s, name);
}

RecordStore::Trouble RecordStore::takeTrouble() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // A key file looked at before any record was (at start) has its notice waiting there.
  takeKeyNotice(s);
  if (s.toTell.empty()) return Trouble::None;
  const Trouble trouble = s.toTell.front();
  s.toTell.erase(s.toTell.begin());
  return trouble;
}

bool RecordStore::saveString(std::string_view name, std::string_view text) {
  if (text.size() > kMaxTextBytes) {
    DebugLog::logError("record " + std::string(name) + " not stored: its text is too long");
    return false;
  }
  if (saveData(name, countedBytes(text))) return true;
  DebugLog::logError("record " + std::string(name) + " not stored");
  return false;
}

bool RecordStore::saveStrings(
    std::initializer_list<std::pair<std::string_view, std::string_view>> records) {
  for (const auto& [name, text] : records) {
    if (!isValidName(name) || text.size() > kMaxTextBytes) {
      DebugLog::logError("records not stored: " + std::string(name) +
                         " has a bad name or too long a text");
      return false;
    }
  }
  State& s = state();
  std::lock_guard lock(s.mutex);
  const int error = storeTogetherLocked(records);
  for (const auto& [name, text] : records) {
    if (error == 0)
      forgetUnsaved(s, name);
    else
      keepUnsaved(s, name, countedBytes(text));
  }
  if (error == 0) return true;
  noteTrouble(s, error);
  DebugLog::logError("records stored together are not stored");
  return false;
}

std::optional<std::string> RecordStore::loadString(std::string_view name) {
  std::optional<Bytes> bytes = loadData(name);
  if (!bytes) return std::nullopt;
  std::optional<std::string> text = countedText(*bytes);
  if (!text) DebugLog::logError("record " + std::string(name) + " is cut short");
  return text;
}

std::optional<RecordStore::ProtectedText> RecordStore::readProtectedText(const fs::path& file) {
  const std::optional<Bytes> stored = engine::files::readWhole(file);
  if (!stored) return std::nullopt;
  if (!hasSealedMark(*stored)) {
    std::optional<std::string> text = countedText(*stored);
    if (!text) return std::nullopt;
    return ProtectedText{std::move(*text), false};
  }
  const std::optional<Bytes> plain = openSealed(*stored);
  std::optional<std::string> text = plain ? countedText(*plain) : std::nullopt;
  if (!text) {
    if (Tab* tab = Tab::currentOrNull()) {
      State& s = tab->get<State>();
      std::lock_guard lock(s.mutex);
      noteUnopened(s, file.filename().string());
    } else {
      engine::log::warning("record store: protected text " + file.filename().string() +
                           " cannot be opened; it is dropped");
    }
    return std::nullopt;
  }
  return ProtectedText{std::move(*text), true};
}

bool RecordStore::writeProtectedText(const fs::path& file, std::string_view text) {
  const std::string name = file.filename().string();
  if (text.size() > kMaxTextBytes) {
    engine::log::error("record store: protected text " + name + " is too long to store");
    return false;
  }
  const std::optional<Bytes> sealed = seal(countedBytes(text));
  const int error = !sealed                                         ? sealFailure()
                    : engine::files::writeAtomically(file, *sealed) ? 0
                                                                    : failure();
  if (error == 0) return true;
  if (!sealed) engine::log::error("record store: cannot protect text " + name + "; not stored");
  // The caller keeps the text itself; the player is told all the same.
  if (Tab* tab = Tab::currentOrNull()) {
    State& s = tab->get<State>();
    std::lock_guard lock(s.mutex);
    noteTrouble(s, error);
  }
  return false;
}

void RecordStore::saveByte(std::string_view name, int value) {
  saveData(name, Bytes{static_cast<uint8_t>(value & 0xFF)});
}

int RecordStore::loadByte(std::string_view name) {
  std::optional<Bytes> bytes = loadData(name);
  if (!bytes || bytes->empty()) return -1;
  return static_cast<int8_t>((*bytes)[0]);
}

void RecordStore::deleteRecord(std::string_view name) {
  if (!isValidName(name)) return;
  State& s = state();
  std::lock_guard lock(s.mutex);
  forgetUnsaved(s, name);
  engine::files::remove(pathOf(name));
}

void RecordStore::deletePreference(std::string_view name) {
  if (!isValidName(name)) {
    DebugLog::logError("preference not deleted: its name is not valid");
    return;
  }
  State& s = state();
  std::lock_guard lock(s.mutex);
  forgetUnsaved(s, name);
  const fs::path path = pathOf(name);
  if (engine::files::exists(path) && !engine::files::remove(path)) {
    DebugLog::logError("preference " + std::string(name) + " could not be deleted");
  }
}

bool RecordStore::isDownloadedRecord(std::string_view name) {
  if (name.empty()) return false;
  // Game data and its versions, except the stored server list. "GameVersion" names the
  // client the records were kept by, not the data: a wipe that kept it gone would make the
  // next start take the same client for a new one and wipe again.
  if (name.starts_with("QZ")) return name != "QZlink2";
  if (name == "ImageSource" || name == "ResVersion" || name == "lastZoomlevel" ||
      name == "musicSize" || name == "$") {
    return true;
  }
  if (name.starts_with("music_")) return true;
  // "x" + zoom + ...: images, blends and tile caches.
  if (name.size() >= 2 && name[0] == 'x' && isDigit(name[1])) return true;
  // zoom + "Small" / "bgItem" / "ImgByName_" + ...; all-digit names are numbered records,
  // which go only when the player asks (Clear::AlsoNumbered).
  if (isDigit(name[0])) return !std::all_of(name.begin(), name.end(), isDigit);
  return false;
}

bool RecordStore::isNumberedRecord(std::string_view name) {
  const std::string_view digits = name.starts_with('-') ? name.substr(1) : name;
  // "-2147483648" is the longest number a 32-bit key gives.
  return !digits.empty() && digits.size() <= 10 &&
         std::all_of(digits.begin(), digits.end(), isDigit);
}

std::size_t RecordStore::countNumberedRecords() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  std::size_t count = 0;
  for (const std::string& name : engine::files::list(storeDirectory())) {
    if (isNumberedRecord(name) && !s.unsaved.contains(name)) ++count;
  }
  for (const auto& [name, bytes] : s.unsaved) {
    if (isNumberedRecord(name)) ++count;
  }
  return count;
}

void RecordStore::clearAll(Clear what) {
  DebugLog::logError("clearing the downloaded records");
  const auto cleared = [what](std::string_view name) {
    return isDownloadedRecord(name) || (what == Clear::AlsoNumbered && isNumberedRecord(name));
  };
  State& s = state();
  std::lock_guard lock(s.mutex);
  for (auto it = s.unsaved.begin(); it != s.unsaved.end();) {
    const auto next = std::next(it);
    if (cleared(it->first)) forgetUnsaved(s, it->first);
    it = next;
  }
  const fs::path folder = storeDirectory();
  // list() gives regular files only, so tab 2's folder inside tab 1's is never entered.
  for (const std::string& name : engine::files::list(folder)) {
    if (!cleared(name)) continue;
    if (!engine::files::remove(folder / name)) {
      DebugLog::logError("record " + name + " could not be deleted while clearing");
      return;
    }
  }
}

std::vector<uint8_t> RecordStore::toUnsignedBytes(const std::vector<int8_t>& bytes) {
  std::vector<uint8_t> out(bytes.size());
  std::transform(bytes.begin(), bytes.end(), out.begin(),
                 [](int8_t b) { return static_cast<uint8_t>(b); });
  return out;
}

std::string RecordStore::toHex(const Bytes& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) engine::hex::appendByte(out, b);
  return out;
}

std::optional<RecordStore::Bytes> RecordStore::fromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = engine::hex::value(text[i]);
    const int lo = engine::hex::value(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return out;
}

}  // namespace game
