// The map travel's path search over the whole graph of the built-in tables (race 0, the task
// link in), for every pair of maps the graph knows, beside a plain breadth-first search of the
// same graph over the same pairs in the same run. The search must stay within a frame: the
// goal is at most 50 us a search on average, and the worst pair is printed beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "automation/xmap/map_graph.h"
#include "automation/xmap/map_path_finder.h"
#include "bench/bench_report.h"

namespace {

using Clock = std::chrono::steady_clock;
using Pair = std::pair<int32_t, int32_t>;

const game::MapGraph& graph() {
  static const game::MapGraph g = [] {
    game::MapGraph built;
    built.buildGraphFor(0, 31);
    return built;
  }();
  return g;
}

std::vector<int32_t> allMaps() {
  std::set<int32_t> maps;
  for (const auto& [from, list] : *graph().links) {
    maps.insert(from);
    for (const game::MapNext& link : list) maps.insert(link.MapID);
  }
  return {maps.begin(), maps.end()};
}

const std::vector<Pair>& pairs() {
  static const std::vector<Pair> all = [] {
    std::vector<Pair> out;
    const std::vector<int32_t> maps = allMaps();
    for (int32_t from : maps)
      for (int32_t to : maps)
        if (from != to) out.emplace_back(from, to);
    return out;
  }();
  return all;
}

// The bare loop: adjacency as dense vectors, one queue, a parent table.
class Bfs {
 public:
  Bfs() {
    for (const auto& [from, list] : *graph().links) {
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

void BM_PathSearch(benchmark::State& state) {
  const game::MapPathFinder finder(graph());
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& p = pairs()[i++ % pairs().size()];
    benchmark::DoNotOptimize(finder.findPath(p.first, p.second));
  }
}
BENCHMARK(BM_PathSearch)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BreadthFirst(benchmark::State& state) {
  Bfs bfs;
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& p = pairs()[i++ % pairs().size()];
    benchmark::DoNotOptimize(bfs.pathLength(p.first, p.second));
  }
}
BENCHMARK(BM_BreadthFirst)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The slowest pair, timed on its own.
std::pair<Pair, double> worstPair() {
  const game::MapPathFinder finder(graph());
  Pair worst{};
  double worstMicros = 0;
  for (const Pair& p : pairs()) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(finder.findPath(p.first, p.second));
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (micros > worstMicros) {
      worstMicros = micros;
      worst = p;
    }
  }
  constexpr int kRepeats = 50;
  const auto start = Clock::now();
  for (int i = 0; i < kRepeats; ++i)
    benchmark::DoNotOptimize(finder.findPath(worst.first, worst.second));
  return {worst,
          std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRepeats};
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto* ours = reporter.find("BM_PathSearch/min_time:2.000");
  const auto* bfs = reporter.find("BM_BreadthFirst/min_time:2.000");
  if (ours && bfs) {
    const double oursMicros = ours->GetAdjustedRealTime();
    const double bfsMicros = bfs->GetAdjustedRealTime();
    std::printf(
        "%zu pairs: path search %.2f us a search, breadth-first %.2f us, ratio %.1f "
        "(goal <= 50 us)\n",
        pairs().size(), oursMicros, bfsMicros, oursMicros / bfsMicros);
  }
  const auto [worst, micros] = worstPair();
  std::printf("slowest pair %d -> %d: %.2f us a search\n", worst.first, worst.second, micros);
  benchmark::Shutdown();
  return 0;
}
