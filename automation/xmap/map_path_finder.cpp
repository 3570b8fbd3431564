#include "automation/xmap/map_path_finder.h"

#include <algorithm>

#include "automation/xmap/map_graph.h"

namespace game {

namespace {

constexpr int32_t kDetourMiddle = 102;
constexpr int32_t kDetourEnd = 24;

bool leadsIntoDetour(int32_t map) { return map == 27 || map == 28 || map == 29; }

// Depth first in link order, as the plain recursion over every simple path would go, keeping
// the first path that beats the best so far; a branch is cut only when no path below it can
// beat that best, so the answer is the plain recursion's own at a fraction of its steps.
class DepthFirst {
 public:
  DepthFirst(const MapGraph& graph, int32_t target, const MapPathFinder::Path& start)
      : target_(target), path_(start) {
    const MapGraph::LinkMap& links = *graph.links;
    int32_t lo = target, hi = target;
    std::size_t linkCount = 0;
    const auto widen = [&](int32_t id) {
      lo = std::min(lo, id);
      hi = std::max(hi, id);
    };
    for (int32_t id : start) widen(id);
    for (const auto& [from, list] : links) {
      widen(from);
      for (const MapNext& link : list) widen(link.MapID);
      linkCount += list.size();
    }
    // Map ids are small: one slot per id of the range, else the ids sorted.
    lo_ = lo;
    direct_ = static_cast<int64_t>(hi) - lo < kDirectRange;
    if (!direct_) {
      ids_.assign(start.begin(), start.end());
      ids_.push_back(target);
      for (const auto& [from, list] : links) {
        ids_.push_back(from);
        for (const MapNext& link : list) ids_.push_back(link.MapID);
      }
      std::sort(ids_.begin(), ids_.end());
      ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
    }
    const std::size_t n = direct_ ? static_cast<std::size_t>(hi - lo) + 1 : ids_.size();

    // Links out of and into each slot, in list order, as offsets into one array each.
    firstOut_.assign(n + 1, 0);
    std::vector<int> firstIn(n + 1, 0);
    hasList_.assign(n, 0);
    for (const auto& [from, list] : links) {
      const std::size_t f = slot(from);
      hasList_[f] = 1;
      firstOut_[f + 1] += static_cast<int>(list.size());
      for (const MapNext& link : list) ++firstIn[slot(link.MapID) + 1];
    }
    for (std::size_t i = 0; i < n; ++i) {
      firstOut_[i + 1] += firstOut_[i];
      firstIn[i + 1] += firstIn[i];
    }
    out_.resize(linkCount);
    std::vector<int> in(linkCount);
    std::vector<int> inFill(firstIn.begin(), firstIn.end() - 1);
    for (const auto& [from, list] : links) {
      const std::size_t f = slot(from);
      int at = firstOut_[f];
      for (const MapNext& link : list) {
        const std::size_t t = slot(link.MapID);
        out_[static_cast<std::size_t>(at++)] = static_cast<int>(t);
        in[static_cast<std::size_t>(inFill[t]++)] = static_cast<int>(f);
      }
    }

    // Links still needed from each map to the target, the path's own maps not avoided: no
    // simple path can do with fewer.
    toTarget_.assign(n, kUnreachable);
    std::vector<int> queue;
    queue.reserve(n);
    queue.push_back(static_cast<int>(slot(target)));
    toTarget_[slot(target)] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const std::size_t at = static_cast<std::size_t>(queue[head]);
      for (int k = firstIn[at]; k < firstIn[at + 1]; ++k) {
        const std::size_t p = static_cast<std::size_t>(in[static_cast<std::size_t>(k)]);
        if (toTarget_[p] != kUnreachable) continue;
        toTarget_[p] = toTarget_[at] + 1;
        queue.push_back(static_cast<int>(p));
      }
    }
    onPath_.assign(n, 0);
    for (int32_t id : start) onPath_[slot(id)] = 1;
  }

  std::optional<MapPathFinder::Path> run() {
    visit(slot(path_.back()), MapPathFinder::hasFutureDetour(path_));
    return std::move(best_);
  }

 private:
  static constexpr int kUnreachable = 1 << 30;
  static constexpr int64_t kDirectRange = 1 << 16;

  std::size_t slot(int32_t id) const {
    if (direct_) return static_cast<std::size_t>(static_cast<int64_t>(id) - lo_);
    return static_cast<std::size_t>(std::lower_bound(ids_.begin(), ids_.end(), id) - ids_.begin());
  }
  int32_t idOf(std::size_t s) const {
    return direct_ ? static_cast<int32_t>(lo_ + static_cast<int64_t>(s)) : ids_[s];
  }

  void visit(std::size_t last, bool detour) {
    for (int k = firstOut_[last]; k < firstOut_[last + 1]; ++k) {
      const std::size_t ni = static_cast<std::size_t>(out_[static_cast<std::size_t>(k)]);
      if (onPath_[ni] || toTarget_[ni] == kUnreachable) continue;
      const int32_t id = idOf(ni);
      const std::size_t size = path_.size();
      const bool withDetour = detour || (size >= 2 && leadsIntoDetour(path_[size - 2]) &&
                                         path_[size - 1] == kDetourMiddle && id == kDetourEnd);
      const std::size_t shortest = size + 1 + static_cast<std::size_t>(toTarget_[ni]);
      if (best_ && withDetour && (!bestDetour_ || shortest >= best_->size())) continue;
      if (best_ && !bestDetour_ && shortest >= best_->size()) continue;
      path_.push_back(id);
      onPath_[ni] = 1;
      if (id == target_) {
        if (!best_ || MapPathFinder::isBetterPath(path_, *best_)) {
          best_ = path_;
          bestDetour_ = withDetour;
        }
      } else if (hasList_[ni]) {
        visit(ni, withDetour);
      }
      onPath_[ni] = 0;
      path_.pop_back();
    }
  }

  int32_t target_;
  MapPathFinder::Path path_;
  bool direct_ = true;
  int64_t lo_ = 0;
  std::vector<int32_t> ids_;
  std::vector<int> firstOut_;
  std::vector<int> out_;
  std::vector<char> hasList_;
  std::vector<int> toTarget_;
  std::vector<char> onPath_;
  std::optional<MapPathFinder::Path> best_;
  bool bestDetour_ = false;
};

}  // namespace

std::optional<MapPathFinder::Path> MapPathFinder::findPath(int32_t from, int32_t to) const {
  return searchFrom(to, startPath(from));
}

MapPathFinder::Path MapPathFinder::startPath(int32_t map) { return Path{map}; }

std::optional<MapPathFinder::Path> MapPathFinder::searchFrom(int32_t target,
                                                             const Path& path) const {
  if (path.empty()) return std::nullopt;
  if (path.back() == target) return path;
  if (!graph_.hasLinksFrom(path.back())) return std::nullopt;
  return DepthFirst(graph_, target, path).run();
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
