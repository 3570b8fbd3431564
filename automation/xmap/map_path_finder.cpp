#include "automation/xmap/map_path_finder.h"

#include <algorithm>

#include "automation/xmap/map_graph.h"

namespace game {

namespace {

constexpr int32_t kDetourMiddle = 102;
constexpr int32_t kDetourEnd = 24;

bool leadsIntoDetour(int32_t map) { return map == 27 || map == 28 || map == 29; }

// A simple path holds 102 once at most, so it has the detour exactly when it comes into 102
// from 27, 28 or 29 and leaves it for 24: the paths without it are the simple paths of the
// graph less 102 -> 24 together with those of the graph less 27/28/29 -> 102. In a plain graph
// a shortest walk is a simple path, and breadth first in link order, each map kept with the
// first map it was reached from, ends on the one depth first meets first among the shortest.
// So the earlier of the two graphs' answers is the recursion's, with no map met twice, as one
// search over (map, came from 27-29) could not promise.
class Search {
 public:
  Search(const MapGraph::LinkMap& links, int32_t target, const MapPathFinder::Path& start)
      : start_(start) {
    index(links, target);
    target_ = slot(target);
    from_ = slot(start.back());
    detourMiddle_ = slotIfKnown(kDetourMiddle);
    detourEnd_ = slotIfKnown(kDetourEnd);
    for (int32_t id : {27, 28, 29}) leaders_.push_back(slotIfKnown(id));
  }

  std::optional<MapPathFinder::Path> run() {
    std::vector<Slot> plain;
    if (!reach(Skip::Nothing, plain)) return std::nullopt;
    // A start that holds the detour already leaves every path with it.
    if (MapPathFinder::hasFutureDetour(start_)) return toPath(plain);
    // The first of all the shortest is also the first of those without the detour.
    MapPathFinder::Path shortest = toPath(plain);
    if (!MapPathFinder::hasFutureDetour(shortest)) return shortest;

    std::vector<Slot> noExit, noEntry;
    const bool viaNoExit = reach(Skip::DetourExit, noExit);
    // A start that ends x, 102 has come into 102 from 27-29 already.
    const std::size_t n = start_.size();
    const bool enteredFromLeader =
        n >= 2 && start_[n - 1] == kDetourMiddle && leadsIntoDetour(start_[n - 2]);
    const bool viaNoEntry = !enteredFromLeader && reach(Skip::LeaderEntry, noEntry);
    if (!viaNoExit && !viaNoEntry) return shortest;
    if (!viaNoEntry) return toPath(noExit);
    if (!viaNoExit) return toPath(noEntry);
    if (noExit.size() != noEntry.size())
      return toPath(noExit.size() < noEntry.size() ? noExit : noEntry);
    return toPath(metFirst(noExit, noEntry) ? noExit : noEntry);
  }

 private:
  enum class Skip { Nothing, DetourExit, LeaderEntry };
  using Slot = std::size_t;
  static constexpr Slot kUnseen = static_cast<Slot>(-1);
  static constexpr Slot kOnStart = static_cast<Slot>(-2);
  // Map ids are small: a table over their range when it is, else the ids sorted.
  static constexpr int64_t kDirectRange = 1 << 14;

  void index(const MapGraph::LinkMap& links, int32_t target) {
    int32_t lo = target, hi = target;
    std::size_t linkCount = 0;
    const auto widen = [&](int32_t id) {
      lo = std::min(lo, id);
      hi = std::max(hi, id);
    };
    for (int32_t id : start_) widen(id);
    for (const auto& [from, list] : links) {
      widen(from);
      for (const MapNext& link : list) widen(link.MapID);
      linkCount += list.size();
    }
    lo_ = lo;
    direct_ = static_cast<int64_t>(hi) - lo < kDirectRange;
    if (direct_) {
      table_.assign(static_cast<std::size_t>(static_cast<int64_t>(hi) - lo) + 1, kUnseen);
      for (int32_t id : start_) addId(id);
      addId(target);
    } else {
      ids_.assign(start_.begin(), start_.end());
      ids_.push_back(target);
      for (const auto& [from, list] : links) {
        ids_.push_back(from);
        for (const MapNext& link : list) ids_.push_back(link.MapID);
      }
      std::sort(ids_.begin(), ids_.end());
      ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
      linkBegin_.assign(ids_.size(), 0);
      linkEnd_.assign(ids_.size(), 0);
    }
    // Each map's links stay in list order, one run of the flat array per map.
    out_.reserve(linkCount);
    for (const auto& [from, list] : links) {
      const Slot f = direct_ ? addId(from) : slot(from);
      linkBegin_[f] = out_.size();
      for (const MapNext& link : list)
        out_.push_back(direct_ ? addId(link.MapID) : slot(link.MapID));
      linkEnd_[f] = out_.size();
    }
  }

  Slot addId(int32_t id) {
    Slot& s = table_[static_cast<Slot>(static_cast<int64_t>(id) - lo_)];
    if (s == kUnseen) {
      s = ids_.size();
      ids_.push_back(id);
      linkBegin_.push_back(0);
      linkEnd_.push_back(0);
    }
    return s;
  }

  // For ids the index holds.
  Slot slot(int32_t id) const {
    if (direct_) return table_[static_cast<Slot>(static_cast<int64_t>(id) - lo_)];
    return static_cast<Slot>(std::lower_bound(ids_.begin(), ids_.end(), id) - ids_.begin());
  }

  Slot slotIfKnown(int32_t id) const {
    if (direct_) {
      const int64_t at = static_cast<int64_t>(id) - lo_;
      if (at < 0 || at >= static_cast<int64_t>(table_.size())) return kUnseen;
      return table_[static_cast<Slot>(at)];
    }
    const auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    return it != ids_.end() && *it == id ? static_cast<Slot>(it - ids_.begin()) : kUnseen;
  }

  bool skipped(Skip skip, Slot from, Slot to) const {
    switch (skip) {
      case Skip::Nothing:
        return false;
      case Skip::DetourExit:
        return from == detourMiddle_ && to == detourEnd_;
      case Skip::LeaderEntry:
        return to == detourMiddle_ &&
               std::find(leaders_.begin(), leaders_.end(), from) != leaders_.end();
    }
    return false;
  }

  // Breadth first from the start's last map, the start's maps never entered again; the slots
  // after that map up to the target, or false when the target is out of reach.
  bool reach(Skip skip, std::vector<Slot>& path) {
    parent_.assign(ids_.size(), kUnseen);
    for (int32_t id : start_) parent_[slot(id)] = kOnStart;
    queue_.clear();
    queue_.push_back(from_);
    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const Slot at = queue_[head];
      for (Slot k = linkBegin_[at]; k < linkEnd_[at]; ++k) {
        const Slot next = out_[k];
        if (parent_[next] != kUnseen || skipped(skip, at, next)) continue;
        parent_[next] = at;
        if (next == target_) {
          path.clear();
          for (Slot s = target_; s != from_; s = parent_[s]) path.push_back(s);
          std::reverse(path.begin(), path.end());
          return true;
        }
        queue_.push_back(next);
      }
    }
    return false;
  }

  // Of two paths as long as each other, whether a comes first depth first: at the first map
  // where they part, a's next map has the earlier link.
  bool metFirst(const std::vector<Slot>& a, const std::vector<Slot>& b) const {
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i]) ++i;
    if (i == a.size()) return true;
    const Slot at = i == 0 ? from_ : a[i - 1];
    for (Slot k = linkBegin_[at]; k < linkEnd_[at]; ++k) {
      const Slot next = out_[k];
      if (next == a[i]) return true;
      if (next == b[i]) return false;
    }
    return true;
  }

  MapPathFinder::Path toPath(const std::vector<Slot>& slots) const {
    MapPathFinder::Path path;
    path.reserve(start_.size() + slots.size());
    path = start_;
    for (Slot s : slots) path.push_back(ids_[s]);
    return path;
  }

  const MapPathFinder::Path& start_;
  bool direct_ = true;
  int64_t lo_ = 0;
  std::vector<Slot> table_;
  std::vector<int32_t> ids_;
  std::vector<Slot> linkBegin_;
  std::vector<Slot> linkEnd_;
  std::vector<Slot> out_;
  Slot target_ = 0;
  Slot from_ = 0;
  Slot detourMiddle_ = kUnseen;
  Slot detourEnd_ = kUnseen;
  std::vector<Slot> leaders_;
  std::vector<Slot> parent_;
  std::vector<Slot> queue_;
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
  return Search(*graph_.links, target, path).run();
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
