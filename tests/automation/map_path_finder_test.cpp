#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "automation/xmap/map_graph.h"
#include "automation/xmap/map_path_finder.h"

namespace {

using game::LinkKind;
using game::MapGraph;
using game::MapPathFinder;
using Path = MapPathFinder::Path;

MapGraph fullGraph(int taskNumber) {
  MapGraph graph;
  graph.buildGraphFor(0, taskNumber);
  return graph;
}

TEST(MapPathFinder, TheFullGraphsRoutesPreferNoDetourThenFewerMapsThenTheFirstMet) {
  struct Case {
    int32_t from, to;
    int task;
    std::optional<Path> path;
  };
  const Case cases[] = {
      // 27, 102, 24 is shorter but takes the detour.
      {27, 24, 30, Path{27, 3, 2, 24}},
      {28, 24, 30, Path{28, 27, 3, 2, 24}},
      // Nothing leads into 102 first, so no detour.
      {102, 24, 30, Path{102, 24}},
      // Three routes of three maps: 139's first link is to 25.
      {139, 84, 30, Path{139, 25, 84}},
      {19, 109, 30, Path{19, 68, 69, 70, 71, 72, 64, 65, 63, 66,  67, 73,
                         74, 75, 76, 77, 81, 82, 83, 79, 80, 105, 109}},
      {19, 109, 31, Path{19, 109}},
      {21, 26, 30, Path{21, 0, 1, 2, 24, 26}},
      {45, 45, 30, Path{45}},
      // 104 is in no table; 164 is left by nothing and reached by nothing.
      {104, 24, 30, std::nullopt},
      {24, 164, 30, std::nullopt},
      {95, 95, 30, Path{95}},
  };
  const MapGraph withoutTask = fullGraph(30);
  const MapGraph withTask = fullGraph(31);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " task " << c.task);
    const MapPathFinder finder(c.task > 30 ? withTask : withoutTask);
    EXPECT_EQ(finder.findPath(c.from, c.to), c.path);
  }
}

TEST(MapPathFinder, TiesKeepTheEarlierCandidateAndTheDetourLosesToAnyLength) {
  // 1 -> 2 -> 9 and 1 -> 3 -> 9 tie: the first link of 1 wins; 27 -> 102 -> 24 loses to a
  // longer way round.
  MapGraph graph;
  graph.addLink(1, 2, LinkKind::AutoWaypoint);
  graph.addLink(1, 3, LinkKind::NpcMenu, {5, 0});
  graph.addLink(2, 9, LinkKind::AutoWaypoint);
  graph.addLink(3, 9, LinkKind::AutoWaypoint);
  graph.addLink(3, 1, LinkKind::AutoWaypoint);
  graph.addLink(27, 102, LinkKind::NpcMenu, {38, 1});
  graph.addLink(102, 24, LinkKind::NpcMenu, {38, 1});
  graph.addLink(27, 5, LinkKind::AutoWaypoint);
  for (int32_t m : {5, 6, 7, 8}) graph.addLink(m, m + 1, LinkKind::AutoWaypoint);
  graph.addLink(9, 24, LinkKind::AutoWaypoint);
  const MapPathFinder finder(graph);
  EXPECT_EQ(finder.findPath(1, 9), (Path{1, 2, 9}));
  EXPECT_EQ(finder.findPath(3, 9), (Path{3, 9}));
  EXPECT_EQ(finder.findPath(27, 24), (Path{27, 5, 6, 7, 8, 9, 24}));
  // When every way has the detour, the shortest of them wins.
  graph.links->at(9).clear();
  EXPECT_EQ(finder.findPath(27, 24), (Path{27, 102, 24}));
  // A given start keeps its maps out of the rest of the path.
  EXPECT_EQ(finder.searchFrom(9, Path{3, 1}), (Path{3, 1, 2, 9}));
  EXPECT_EQ(finder.searchFrom(9, Path{2, 1}), (Path{2, 1, 3, 9}));
  EXPECT_EQ(finder.searchFrom(9, Path{}), std::nullopt);
}

TEST(MapPathFinder, TheDetourIsThreeMapsInARowAnywhere) {
  struct Case {
    Path path;
    bool detour;
  };
  for (const Case& c :
       {Case{{27, 102, 24}, true}, Case{{5, 28, 102, 24, 2}, true}, Case{{9, 29, 102, 24}, true},
        Case{{102, 24}, false}, Case{{30, 102, 24}, false}, Case{{27, 102, 25, 24}, false},
        Case{{27, 24, 102}, false}, Case{{}, false}}) {
    EXPECT_EQ(MapPathFinder::hasFutureDetour(c.path), c.detour);
  }
  EXPECT_TRUE(MapPathFinder::isBetterPath({1, 2, 3, 4, 5}, {27, 102, 24}));
  EXPECT_FALSE(MapPathFinder::isBetterPath({27, 102, 24}, {1, 2, 3, 4, 5}));
  EXPECT_FALSE(MapPathFinder::isBetterPath({1, 2}, {3, 4}));
  EXPECT_TRUE(MapPathFinder::isBetterPath({28, 102, 24}, {27, 3, 27, 102, 24}));
  EXPECT_EQ(MapPathFinder::bestPath({}), std::nullopt);
  EXPECT_EQ(MapPathFinder::bestPath({{1, 2, 3}, {4, 5}, {6, 7}}), (Path{4, 5}));
  const Path start = MapPathFinder::startPath(7);
  EXPECT_EQ(MapPathFinder::extendPath(start, 8), (Path{7, 8}));
  EXPECT_EQ(start, (Path{7}));
}

// Every simple path from start in the plain recursion's order, each one a candidate for the
// map it ends at: the first of the fewest maps among those without the detour, else among all.
std::map<int32_t, Path> firstBestFrom(const MapGraph& graph, int32_t start) {
  std::map<int32_t, Path> best;
  Path path{start};
  const auto key = [](const Path& p) {
    return std::pair(MapPathFinder::hasFutureDetour(p), p.size());
  };
  const auto walk = [&](const auto& self) -> void {
    const auto* links = graph.linksFrom(path.back());
    if (!links) return;
    for (const game::MapNext& link : *links) {
      if (std::find(path.begin(), path.end(), link.MapID) != path.end()) continue;
      path.push_back(link.MapID);
      const auto found = best.find(link.MapID);
      if (found == best.end() || key(path) < key(found->second)) best[link.MapID] = path;
      self(self);
      path.pop_back();
    }
  };
  walk(walk);
  return best;
}

TEST(MapPathFinder, EveryPairOfTheFullGraphGetsThePlainRecursionsAnswer) {
  MapGraph graph = fullGraph(31);
  // Capsule links, as the loader adds them last, make the widest searches.
  for (int32_t to : {21, 0, 109, 122, 24, 139}) graph.addLink(84, to, LinkKind::Capsule, {to});
  for (int32_t to : {23, 26, 45}) graph.addLink(5, to, LinkKind::Capsule, {to});
  std::set<int32_t> maps;
  for (const auto& [from, list] : *graph.links) {
    maps.insert(from);
    for (const game::MapNext& link : list) maps.insert(link.MapID);
  }
  const MapPathFinder finder(graph);
  int compared = 0;
  for (int32_t from : maps) {
    const std::map<int32_t, Path> expected = firstBestFrom(graph, from);
    for (int32_t to : maps) {
      if (to == from) continue;
      const auto it = expected.find(to);
      const std::optional<Path> want =
          it == expected.end() ? std::nullopt : std::optional<Path>(it->second);
      ASSERT_EQ(finder.findPath(from, to), want) << from << " -> " << to;
      ++compared;
    }
  }
  EXPECT_GT(compared, 10000);
}

// The depth-first search over every simple path, cut only where a branch can no longer beat
// the best so far (a backward breadth-first pass gives the links still needed): slow, plainly
// the recursion's answer, and the reference on small graphs.
class DepthFirstReference {
 public:
  DepthFirstReference(const MapGraph& graph, int32_t target, Path start)
      : graph_(graph), target_(target), path_(std::move(start)) {
    std::map<int32_t, std::vector<int32_t>> into;
    for (const auto& [from, list] : *graph.links)
      for (const game::MapNext& link : list) into[link.MapID].push_back(from);
    std::vector<int32_t> queue{target};
    toTarget_[target] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int32_t at = queue[head];
      for (int32_t before : into[at]) {
        if (toTarget_.emplace(before, toTarget_[at] + 1).second) queue.push_back(before);
      }
    }
  }

  std::optional<Path> run() {
    if (path_.empty()) return std::nullopt;
    if (path_.back() == target_) return path_;
    if (!graph_.hasLinksFrom(path_.back())) return std::nullopt;
    visit(MapPathFinder::hasFutureDetour(path_));
    return best_;
  }

 private:
  void visit(bool detour) {
    for (const game::MapNext& link : *graph_.linksFrom(path_.back())) {
      const int32_t id = link.MapID;
      if (std::find(path_.begin(), path_.end(), id) != path_.end() || !toTarget_.contains(id))
        continue;
      const std::size_t size = path_.size();
      const bool withDetour =
          detour || (size >= 2 && path_[size - 2] >= 27 && path_[size - 2] <= 29 &&
                     path_[size - 1] == 102 && id == 24);
      const std::size_t shortest = size + 1 + toTarget_[id];
      if (best_ && withDetour && (!bestDetour_ || shortest >= best_->size())) continue;
      if (best_ && !bestDetour_ && shortest >= best_->size()) continue;
      path_.push_back(id);
      if (id == target_) {
        if (!best_ || MapPathFinder::isBetterPath(path_, *best_)) {
          best_ = path_;
          bestDetour_ = withDetour;
        }
      } else if (graph_.hasLinksFrom(id)) {
        visit(withDetour);
      }
      path_.pop_back();
    }
  }

  const MapGraph& graph_;
  int32_t target_;
  Path path_;
  std::map<int32_t, std::size_t> toTarget_;
  std::optional<Path> best_;
  bool bestDetour_ = false;
};

TEST(MapPathFinder, ADetourFreeWayThatWouldComeBackToAMapIsNoWay) {
  // 27, 102, 5, 102, 24 never takes 27, 102, 24 in a row, but holds 102 twice.
  MapGraph graph;
  graph.addLink(27, 102, LinkKind::NpcMenu, {38, 1});
  graph.addLink(102, 5, LinkKind::AutoWaypoint);
  graph.addLink(5, 102, LinkKind::AutoWaypoint);
  graph.addLink(102, 24, LinkKind::NpcMenu, {38, 1});
  const MapPathFinder finder(graph);
  EXPECT_EQ(finder.findPath(27, 24), (Path{27, 102, 24}));
  EXPECT_EQ(finder.findPath(5, 24), (Path{5, 102, 24}));
  // A longer simple way round beats the shorter walk that comes back.
  graph.addLink(27, 6, LinkKind::AutoWaypoint);
  for (int32_t m : {6, 7, 8}) graph.addLink(m, m + 1, LinkKind::AutoWaypoint);
  graph.addLink(9, 24, LinkKind::AutoWaypoint);
  EXPECT_EQ(finder.findPath(27, 24), (Path{27, 6, 7, 8, 9, 24}));
  // A start that came into 102 from 27 cannot leave it for 24 without the detour.
  EXPECT_EQ(finder.searchFrom(24, Path{27, 102}), (Path{27, 102, 24}));
  EXPECT_EQ(finder.searchFrom(24, Path{5, 102}), (Path{5, 102, 24}));
}

TEST(MapPathFinder, SmallRandomGraphsGetTheDepthFirstSearchsAnswer) {
  // Few maps, the detour's among them, so that the detour, ties, doubled links and dead ends
  // turn up often; far ids for maps indexed another way than by a table over their range.
  const std::vector<int32_t> near{24, 27, 28, 29, 102, 1, 2, 3, 4, 5};
  const std::vector<int32_t> far{24, 27, 28, 29, 102, -70000, 2, 3, 4, 2000000000};
  struct Case {
    int links;
    bool detourLinks;
    const std::vector<int32_t>& pool;
  };
  const Case cases[] = {{8, false, near}, {14, true, near}, {20, true, near}, {20, false, near},
                        {30, true, near}, {45, true, near}, {20, true, far}};
  int compared = 0;
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 150; ++seed) {
      std::mt19937 rng(seed * 131 + static_cast<uint32_t>(c.links));
      const std::vector<int32_t>& pool = c.pool;
      const auto pick = [&] { return pool[rng() % pool.size()]; };
      MapGraph graph;
      graph.links.emplace();
      if (c.detourLinks) {
        for (int32_t x : {27, 28, 29})
          if (rng() % 3 != 0) graph.addLink(x, 102, LinkKind::NpcMenu, {38, 1});
        graph.addLink(102, 24, LinkKind::NpcMenu, {38, 1});
      }
      for (int i = 0; i < c.links; ++i) graph.addLink(pick(), pick(), LinkKind::AutoWaypoint);
      const MapPathFinder finder(graph);
      std::vector<Path> starts;
      for (int32_t m : pool) starts.push_back({m});
      for (Path p : {Path{27, 102}, Path{3, 102}, Path{28, 102, 24}, Path{2, 29}})
        starts.push_back(p);
      for (int i = 0; i < 4; ++i) starts.push_back({pick(), pick()});
      for (const Path& start : starts) {
        for (int32_t to : pool) {
          SCOPED_TRACE(testing::Message() << "links " << c.links << " seed " << seed << " to " << to
                                          << " from " << testing::PrintToString(start));
          ASSERT_EQ(finder.searchFrom(to, start), DepthFirstReference(graph, to, start).run());
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 10000);
}

}  // namespace
