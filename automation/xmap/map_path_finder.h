#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class MapGraph;

// The route between two maps over a graph's links: of all simple paths, the one without the
// 102 -> 24 detour first, then the shortest, then the one met first (depth first, each map's
// links in order). Keeps nothing between calls.
class MapPathFinder {
 public:
  using Path = std::vector<int32_t>;

  explicit MapPathFinder(const MapGraph& graph) : graph_(graph) {}

  std::optional<Path> findPath(int32_t from, int32_t to) const;
  static Path startPath(int32_t map);
  // The best path that begins with path and ends at target.
  std::optional<Path> searchFrom(int32_t target, const Path& path) const;
  static Path extendPath(const Path& path, int32_t map);
  static std::optional<Path> bestPath(const std::vector<Path>& candidates);
  static bool isBetterPath(const Path& a, const Path& b);
  // Some x, 102, 24 in a row with x one of 27, 28, 29.
  static bool hasFutureDetour(const Path& path);

 private:
  const MapGraph& graph_;
};

}  // namespace game
