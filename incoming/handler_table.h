#pragma once

// The dispatch tables of incoming messages: one handler function per command, named after it,
// in files by command family. A family lists its handlers once, as entries:
//
//   // incoming/account_handlers.cpp
//   namespace { void characterList(World& world, net::Message& m) { ... } }
//   std::span<const HandlerEntry> accountHandlers() {
//     static constexpr HandlerEntry kEntries[] = {
//         {Command::CHARACTER_LIST, Stage::First, &characterList, "CHARACTER_LIST"},
//     };
//     return kEntries;
//   }
//
// and adds its list function to handler_families.h and to the families of handler_table.cpp.
// A command has at most one handler per stage; First and Second never share a command (the
// table refuses to build otherwise, and a test builds it). Controller2 reads first, then the
// first stage goes on where it stopped; a handler that throws ends its message.
#include <array>
#include <cstdint>
#include <span>

#include "net/message.h"
#include "protocol/commands.h"

namespace game {

class World;

// A handler works on the world of the tab it runs in.
using Handler = void (*)(World&, net::Message&);

enum class Stage : uint8_t {
  Controller2,  // sees every message first; the only reader of most of its commands
  First,        // the first table of the Controller
  Second,       // runs after a first-stage handler that returned, or when there is none
};

struct HandlerEntry {
  Command command;
  Stage stage;
  Handler handler;
  const char* name;
};

// The three tables, indexed by command + 128. Built once from the families' entries; the
// handlers carry no state, so both tabs share the tables and each handler works on the state
// of the tab it runs in.
class HandlerTable {
 public:
  static const HandlerTable& instance();

  // Builds from entries; throws std::logic_error on a command given twice in one stage or in
  // both controller stages.
  explicit HandlerTable(std::span<const std::span<const HandlerEntry>> families);

  Handler find(Stage stage, int8_t command) const {
    return tables_[static_cast<int>(stage)][static_cast<uint8_t>(command + 128)];
  }
  const HandlerEntry* entry(Stage stage, int8_t command) const {
    return entries_[static_cast<int>(stage)][static_cast<uint8_t>(command + 128)];
  }

 private:
  std::array<std::array<Handler, 256>, 3> tables_{};
  std::array<std::array<const HandlerEntry*, 256>, 3> entries_{};
};

}  // namespace game
