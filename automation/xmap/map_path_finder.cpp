#include "automation/xmap/map_path_finder.h"

#include <algorithm>

#include "automation/xmap/map_graph.h"

namespace game {

namespace {

constexpr int32_t kDetourMiddle = 102;
constexpr int32_t kDetourEnd = 24;

bool leadsIntoDetour(int32_t map) { return map == 27 || map == 28 || map == 29; }

}  // namespace

std::optional<MapPathFinder::Path> MapPathFinder::findPath(int32_t from, int32_t to) const {
  return searchFrom(to, startPath(from));
}

MapPathFinder::Path MapPathFinder::startPath(int32_t map) { return Path{map}; }

std::optional<MapPathFinder::Path> MapPathFinder::searchFrom(int32_t target,
                                                             const Path& path) const {
  if (path.empty()) return std::nullopt;
  const int32_t last = path.back();
  if (last == target) return path;
  const std::vector<MapNext>* next = graph_.linksFrom(last);
  if (!next) return std::nullopt;
  std::vector<Path> candidates;
  for (const MapNext& link : *next) {
    if (std::find(path.begin(), path.end(), link.MapID) != path.end()) continue;
    if (std::optional<Path> sub = searchFrom(target, extendPath(path, link.MapID)))
      candidates.push_back(std::move(*sub));
  }
  return bestPath(candidates);
}

MapPathFinder::Path MapPathFinder::extendPath(const Path& path, int32_t map) {
  Path longer;
  longer.reserve(path.size() + 1);
  longer = path;
  longer.push_back(map);
  return longer;
}

std::optional<MapPathFinder::Path> MapPathFinder::bestPath(const std::vector<Path>& candidates) {
  if (candidates.empty()) return std::nullopt;
  const Path* best = &candidates.front();
  for (const Path& c : candidates)
    if (isBetterPath(c, *best)) best = &c;
  return *best;
}

bool MapPathFinder::isBetterPath(const Path& a, const Path& b) {
  const bool detourA = hasFutureDetour(a);
  const bool detourB = hasFutureDetour(b);
  if (detourA != detourB) return detourB;
  return a.size() < b.size();
}

bool MapPathFinder::hasFutureDetour(const Path& path) {
  for (std::size_t i = 0; i + 2 < path.size(); ++i)
    if (leadsIntoDetour(path[i]) && path[i + 1] == kDetourMiddle && path[i + 2] == kDetourEnd)
      return true;
  return false;
}

}  // namespace game
