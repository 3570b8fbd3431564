#pragma once

// Which registered handlers the dispatcher's inputs reach. The client's tables stay as they
// are: a copy of them whose every entry goes through a counting stand-in of its own is handed
// to Controller::receive. A handler counts as reached when it returned; one that only ever
// threw is named apart, since its seeds do not get past its first reads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "incoming/handler_table.h"
#include "net/message.h"

namespace fuzzinput {

class HandlerReach {
 public:
  struct Count {
    game::HandlerEntry entry;  // the client's own
    int called = 0;
    int returned = 0;
    std::string firstError;  // what its first throw said
  };

  // The stand-ins are plain functions, so their counts are the process's.
  static HandlerReach& instance() {
    static HandlerReach reach;
    return reach;
  }

  const game::HandlerTable& table() const { return *table_; }
  const std::vector<Count>& counts() const { return counts_; }

  void clear() {
    for (Count& c : counts_) {
      c.called = c.returned = 0;
      c.firstError.clear();
    }
  }

  // "CHARACTER_LIST (command -3, first stage)"
  static std::string nameOf(const game::HandlerEntry& e) {
    static constexpr const char* kStages[] = {"second dispatcher", "first stage", "second stage"};
    return std::string(e.name) + " (command " + std::to_string(static_cast<int>(e.command)) + ", " +
           kStages[static_cast<int>(e.stage)] + ")";
  }

  std::vector<const Count*> unreached() const {
    std::vector<const Count*> out;
    for (const Count& c : counts_)
      if (c.returned == 0) out.push_back(&c);
    return out;
  }

  // A count, the handlers reached (by name, lines of some hundred columns), then one line for
  // each handler that is not.
  std::string listing() const {
    std::string reached = "  reached:", missed;
    std::size_t lineStart = 0;
    int n = 0;
    for (const Count& c : counts_) {
      if (c.returned > 0) {
        ++n;
        if (reached.size() - lineStart > 96) {
          reached += "\n ";
          lineStart = reached.size();
        }
        reached += std::string(" ") + c.entry.name;
      } else {
        missed += "  NOT reached: " + nameOf(c.entry) +
                  (c.called > 0 ? ", called " + std::to_string(c.called) +
                                      " times, always threw (" + c.firstError + ")"
                                : "") +
                  "\n";
      }
    }
    return std::to_string(n) + " of " + std::to_string(counts_.size()) +
           " registered handlers reached\n" + reached + "\n" + missed;
  }

 private:
  static constexpr std::size_t kMaxEntries = 512;

  template <std::size_t I>
  static void counted(game::World& world, net::Message& message) {
    Count& c = instance().counts_[I];
    ++c.called;
    try {
      c.entry.handler(world, message);
    } catch (const std::exception& e) {
      if (c.firstError.empty()) c.firstError = e.what();
      throw;
    }
    ++c.returned;
  }

  template <std::size_t... I>
  static constexpr std::array<game::Handler, sizeof...(I)> standIns(std::index_sequence<I...>) {
    return {&counted<I>...};
  }

  HandlerReach() {
    static constexpr auto kStandIns = standIns(std::make_index_sequence<kMaxEntries>{});
    const game::HandlerTable& client = game::HandlerTable::instance();
    // Every entry once: the table also lists one entry under a second command (an alias),
    // which the copy's own build makes again.
    std::set<const game::HandlerEntry*> seen;
    for (const game::Stage stage :
         {game::Stage::Controller2, game::Stage::First, game::Stage::Second}) {
      for (int command = -128; command < 128; ++command) {
        const game::HandlerEntry* e = client.entry(stage, static_cast<int8_t>(command));
        if (!e || !seen.insert(e).second) continue;
        if (counts_.size() == kMaxEntries) throw std::logic_error("more handlers than stand-ins");
        counts_.push_back({*e, 0, 0, {}});
      }
    }
    for (std::size_t i = 0; i < counts_.size(); ++i) {
      game::HandlerEntry wrapped = counts_[i].entry;
      wrapped.handler = kStandIns[i];
      wrapped_.push_back(wrapped);
    }
    const std::span<const game::HandlerEntry> family[] = {wrapped_};
    table_ = std::make_unique<game::HandlerTable>(family);
  }

  std::vector<Count> counts_;
  std::vector<game::HandlerEntry> wrapped_;
  std::unique_ptr<game::HandlerTable> table_;
};

}  // namespace fuzzinput
