#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The packaged resources under files::resourceFolder(). A resource path such as
// "/mainImage/x.png" or "res/music/0" names a file below that folder and never one outside it.
// When the path has no exact match, its parts are matched ignoring case, and a last part with
// no extension also matches a file of that name with any extension ("res/sound/0" finds
// "res/sound/0.ogg"). Safe to call from any thread.
namespace engine::resources {

using Bytes = std::vector<uint8_t>;

// The checked parts of a path, or nothing when it is empty or could leave the folder (a ".."
// part, a NUL or another control character, a backslash).
std::optional<std::vector<std::string>> splitPath(std::string_view path);

// The file the path names, or nothing when there is none.
std::optional<std::filesystem::path> resolve(std::string_view path);
bool exists(std::string_view path);
// The resource's bytes, or nothing when it is missing, unreadable or larger than maxBytes. A
// missing resource is logged once, at debug level.
inline constexpr std::size_t kDefaultReadLimit = std::size_t{64} << 20;
std::optional<Bytes> read(std::string_view path, std::size_t maxBytes = kDefaultReadLimit);

// Forgets the folder listings looked at for matches (after the resources changed on disk).
void clearCache();
// Changes with every clearCache() and change of the resource folder: what was read from the
// resources before may differ since.
std::uint64_t generation();

}  // namespace engine::resources
