// The map travel's path search, for every pair of maps a graph knows, beside a plain
// breadth-first search of the same graph over the same pairs in the same run. The graphs: the
// built-in tables (race 0, the task link in); four copies of them joined at two maps; random
// graphs of 100 and 200 maps at the built-in tables' density. The search runs on the frame
// thread: the goal is at most 50 us for the worst pair of each graph.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "automation/xmap/map_graph.h"
#include "automation/xmap/map_path_finder.h"
#include "bench/bench_report.h"

namespace {

using Clock = std::chrono::steady_clock;
using Pair = std::pair<int32_t, int32_t>;
using game::LinkKind;
using game::MapGraph;

MapGraph builtIn() {
  MapGraph built;
  built.buildGraphFor(0, 31);
  return built;
}

// Copy k's maps are the built-in ones plus k * 1000 (copy 0 keeps the detour's own ids); each
// copy leads to the next and back at maps 2 and 84.
MapGraph joinedCopies(int copies) {
  const MapGraph one = builtIn();
  MapGraph joined;
  joined.links.emplace();
  for (int k = 0; k < copies; ++k) {
    const int32_t offset = k * 1000;
    for (const auto& [from, list] : *one.links) {
      joined.ensureLinkList(from + offset);
      for (const game::MapNext& link : list)
        joined.addLink(from + offset, link.MapID + offset, link.Type, link.Info);
    }
  }
  for (int k = 0; k + 1 < copies; ++k) {
    for (int32_t at : {2, 84}) {
      joined.addLink(at + k * 1000, at + (k + 1) * 1000, LinkKind::AutoWaypoint);
      joined.addLink(at + (k + 1) * 1000, at + k * 1000, LinkKind::AutoWaypoint);
    }
  }
  return joined;
}

// Maps 0 .. maps-1, the detour's four links first, then distinct random links up to the count.
MapGraph randomGraph(int32_t maps, std::size_t linkCount, uint32_t seed) {
  MapGraph graph;
  graph.links.emplace();
  std::set<Pair> seen;
  const auto add = [&](int32_t from, int32_t to) {
    if (from == to || !seen.emplace(from, to).second) return;
    graph.addLink(from, to, LinkKind::AutoWaypoint);
  };
  for (int32_t x : {27, 28, 29}) add(x, 102 % maps);
  add(102 % maps, 24);
  std::mt19937 rng(seed);
  const auto pick = [&] { return static_cast<int32_t>(rng() % static_cast<uint32_t>(maps)); };
  while (seen.size() < linkCount) {
    const int32_t from = pick();
    add(from, pick());
  }
  return graph;
}

std::vector<Pair> allPairs(const MapGraph& graph) {
  std::set<int32_t> maps;
  for (const auto& [from, list] : *graph.links) {
    maps.insert(from);
    for (const game::MapNext& link : list) maps.insert(link.MapID);
  }
  std::vector<Pair> out;
  for (int32_t from : maps)
    for (int32_t to : maps)
      if (from != to) out.emplace_back(from, to);
  return out;
}

// The bare loop: adjacency as dense vectors, one queue, a parent table.
class Bfs {
 public:
  explicit Bfs(const MapGraph& graph) {
    for (const auto& [from, list] : *graph.links) {
      grow(from);
      for (const game::MapNext& link : list) {
        grow(link.MapID);
        next_[static_cast<std::size_t>(from)].push_back(link.MapID);
      }
    }
    parent_.resize(next_.size());
    queue_.reserve(next_.size());
  }
  std::size_t pathLength(int32_t from, int32_t to) {
    std::fill(parent_.begin(), parent_.end(), -1);
    queue_.clear();
    queue_.push_back(from);
    parent_[static_cast<std::size_t>(from)] = from;
    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const int32_t at = queue_[head];
      if (at == to) break;
      for (int32_t n : next_[static_cast<std::size_t>(at)]) {
        if (parent_[static_cast<std::size_t>(n)] != -1) continue;
        parent_[static_cast<std::size_t>(n)] = at;
        queue_.push_back(n);
      }
    }
    if (parent_[static_cast<std::size_t>(to)] == -1) return 0;
    std::size_t length = 1;
    for (int32_t at = to; at != from; at = parent_[static_cast<std::size_t>(at)]) ++length;
    return length;
  }

 private:
  void grow(int32_t map) {
    if (static_cast<std::size_t>(map) >= next_.size())
      next_.resize(static_cast<std::size_t>(map) + 1);
  }
  std::vector<std::vector<int32_t>> next_;
  std::vector<int32_t> parent_;
  std::vector<int32_t> queue_;
};

struct GraphCase {
  std::string name;
  MapGraph graph;
  std::vector<Pair> pairs;
};

std::vector<GraphCase>& graphCases() {
  static std::vector<GraphCase> cases = [] {
    std::vector<GraphCase> out;
    const auto add = [&](std::string name, MapGraph graph) {
      std::vector<Pair> pairs = allPairs(graph);
      out.push_back(GraphCase{std::move(name), std::move(graph), std::move(pairs)});
    };
    add("builtin", builtIn());
    add("builtin_x4", joinedCopies(4));
    add("random100", randomGraph(100, 248, 7));
    add("random200", randomGraph(200, 496, 11));
    return out;
  }();
  return cases;
}

void pathSearch(benchmark::State& state, const GraphCase* c) {
  const game::MapPathFinder finder(c->graph);
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& p = c->pairs[i++ % c->pairs.size()];
    benchmark::DoNotOptimize(finder.findPath(p.first, p.second));
  }
}

void breadthFirst(benchmark::State& state, const GraphCase* c) {
  Bfs bfs(c->graph);
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& p = c->pairs[i++ % c->pairs.size()];
    benchmark::DoNotOptimize(bfs.pathLength(p.first, p.second));
  }
}

struct PassFigures {
  double meanMicros = 0;
  Pair worst{};
  double worstMicros = 0;
};

// One timed pass over every pair for the mean, then the slowest pair timed on its own.
PassFigures timePairs(const GraphCase& c) {
  const game::MapPathFinder finder(c.graph);
  PassFigures f;
  double worstSeen = 0;
  double total = 0;
  for (const Pair& p : c.pairs) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(finder.findPath(p.first, p.second));
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    total += micros;
    if (micros > worstSeen) {
      worstSeen = micros;
      f.worst = p;
    }
  }
  f.meanMicros = total / static_cast<double>(c.pairs.size());
  constexpr int kRepeats = 50;
  const auto start = Clock::now();
  for (int i = 0; i < kRepeats; ++i)
    benchmark::DoNotOptimize(finder.findPath(f.worst.first, f.worst.second));
  f.worstMicros =
      std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRepeats;
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  for (const GraphCase& c : graphCases()) {
    benchmark::RegisterBenchmark(("BM_PathSearch/" + c.name).c_str(), pathSearch, &c)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark(("BM_BreadthFirst/" + c.name).c_str(), breadthFirst, &c)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(1.0);
  }
  benchmark::Initialize(&argc, argv);
  bench::KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const GraphCase& c : graphCases()) {
    const auto* bfs = reporter.find("BM_BreadthFirst/" + c.name + "/min_time:1.000");
    if (!reporter.find("BM_PathSearch/" + c.name + "/min_time:1.000")) continue;
    std::size_t links = 0;
    for (const auto& [from, list] : *c.graph.links) links += list.size();
    const PassFigures f = timePairs(c);
    std::printf(
        "%s (%zu links, %zu pairs): path search mean %.2f us, worst %d -> %d %.2f us "
        "(goal <= 50 us); breadth-first %.3f us\n",
        c.name.c_str(), links, c.pairs.size(), f.meanMicros, f.worst.first, f.worst.second,
        f.worstMicros, bfs ? bfs->GetAdjustedRealTime() : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
