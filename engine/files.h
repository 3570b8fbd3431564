#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The application's folders and whole-file access. Every path given here is a full path;
// callers that map names to files (the record store) do their own name checks.
// All functions are safe to call from any thread; none throws. A write or folder making that
// fails leaves errno telling why (ENOSPC for a full disk, EROFS or EACCES for a refused folder).
namespace engine::files {

using Bytes = std::vector<uint8_t>;

// The persistent data folder: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, unless set.
std::filesystem::path dataFolder();
void setDataFolder(std::filesystem::path folder);
// The packaged resources ($CLIENT_RESOURCES, else the assets/ folder found beside or above the
// executable, else ./assets), unless set.
std::filesystem::path resourceFolder();
void setResourceFolder(std::filesystem::path folder);
// The key store's key file. It sits beside the data folder ("<data folder>.key"), not inside
// it: the first tab's records fill the data folder itself and clearing them must not lose the
// key. Tests that point the data folder into a temporary folder should use a subfolder of it,
// so that the key file stays inside the temporary folder too.
std::filesystem::path keyFile();
void setKeyFile(std::filesystem::path file);
// "<data folder><suffix>": a file beside the data folder, for what must survive clearing it.
std::filesystem::path besideDataFolder(std::string_view suffix);

// While error is non-zero every write, creation and folder making inside the folder fails with
// it as errno, as on a full (ENOSPC) or read-only (EROFS) disk; 0 ends it. For tests, whoever
// runs them: a folder's permissions do not stop root.
void failWritesUnder(const std::filesystem::path& folder, int error);

// Creates the folder and its parents; false if it cannot be made or written.
bool ensureWritableFolder(const std::filesystem::path& folder);

// Writes the whole file atomically: a temporary file in the same folder, flushed, then renamed.
// Missing parent folders are made. The file is private to the user (0600).
bool writeAtomically(const std::filesystem::path& file, const Bytes& bytes);
// As writeAtomically, but never replaces an existing file: false if the file already exists
// (so of two writers racing to create it, exactly one wins).
bool createAtomically(const std::filesystem::path& file, const Bytes& bytes);
// Writes the files together: each is written and flushed to a temporary file first, and only
// when all of them are on disk are they renamed into place, so a full disk or a refused folder
// stores none of them. Should a rename fail after others were done, every file of the set is
// removed: all of them land, or none (and then their former versions are gone too).
bool writeTogether(const std::vector<std::pair<std::filesystem::path, Bytes>>& files);
// Moves the file out of the way to "<file><tag><n>" beside it, n the first number not taken,
// never replacing anything; the new path, or nothing with errno set.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file,
                                              std::string_view tag);
// Removes the temporary files that interrupted atomic writes left in the data folder, in its
// subfolders and beside it (the key file and the others named after the data folder), except
// those a running write still holds, in this process or another. The number removed.
std::size_t removeLeftovers();

// A whole regular file, or nothing when it is missing, unreadable, not a regular file or
// larger than maxBytes.
inline constexpr std::size_t kDefaultReadLimit = std::size_t{256} << 20;
std::optional<Bytes> readWhole(const std::filesystem::path& file,
                               std::size_t maxBytes = kDefaultReadLimit);
bool exists(const std::filesystem::path& file);
// Removes a file (or an empty folder); false if nothing was removed.
bool remove(const std::filesystem::path& file);
// Appends the line and a line feed, creating the file (and its folders) when missing.
bool appendLine(const std::filesystem::path& file, const std::string& line);
// Regular files directly inside the folder, by name, sorted. Leftovers of an interrupted
// atomic write are not listed.
std::vector<std::string> list(const std::filesystem::path& folder);
// Removes every entry inside the folder, keeping the folder itself. Stops at the first entry
// that cannot be removed and returns false; a missing folder is already clear.
bool clearFolder(const std::filesystem::path& folder);

}  // namespace engine::files
