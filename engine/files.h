#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The application's folders and whole-file access. Every path given here is a full path;
// callers that map names to files (the record store) do their own name checks.
namespace engine::files {

using Bytes = std::vector<uint8_t>;

// The persistent data folder: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>, unless set.
std::filesystem::path dataFolder();
void setDataFolder(std::filesystem::path folder);
// The packaged resources (assets/ or $CLIENT_RESOURCES), unless set.
std::filesystem::path resourceFolder();
void setResourceFolder(std::filesystem::path folder);

// Creates the folder and its parents; false if it cannot be made or written.
bool ensureWritableFolder(const std::filesystem::path& folder);

// Writes the whole file atomically: a temporary file in the same folder, flushed, then renamed.
bool writeAtomically(const std::filesystem::path& file, const Bytes& bytes);
std::optional<Bytes> readWhole(const std::filesystem::path& file);
bool exists(const std::filesystem::path& file);
bool remove(const std::filesystem::path& file);
bool appendLine(const std::filesystem::path& file, const std::string& line);
// Regular files directly inside the folder, by name, sorted.
std::vector<std::string> list(const std::filesystem::path& folder);
// Removes every entry inside the folder, keeping the folder itself.
bool clearFolder(const std::filesystem::path& folder);

}  // namespace engine::files
