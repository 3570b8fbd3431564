#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_command.h"

namespace game {

// The tab's list of game servers and the connection state shown with it. The start-up screen,
// the canvas and the server list screens share it; one per tab.
struct ServerListState {
  struct Entry {
    std::string name;
    std::string host;
    int32_t port = 0;  // any TCP port, also those above the signed 16-bit range
    int8_t kind = 0;   // server group, also the interface language used with it
  };

  static ServerListState& current();

  // Parses "name:host:port:kind, ..., language, default". False, with the list unchanged,
  // when a field is missing or a number is out of range.
  bool parse(std::string_view text);
  // The language field of a list text, or nothing when the text is not a list.
  static std::optional<int8_t> languageOf(std::string_view text);

  int countOfKind(int kind) const;
  // Index of the first server of a kind (the servers of lower kinds come first).
  int firstOfKind(int kind) const;
  bool hasEntry(int index) const { return index >= 0 && index < static_cast<int>(entries.size()); }

  std::vector<Entry> entries;
  std::array<int32_t, 3> kindCounts{};
  int8_t defaultServer = -1;
  int32_t selectedServer = 0;
  bool listRead = false;
  // The list text the tab starts from (the built-in list, or one the server sent).
  std::string listText;
  // Entries tried after failed attempts on the start-up screen.
  std::array<bool, 3> tried{};

  int32_t connectionState = -1;  // -1 connecting, 0 not connected, 2 connected
  bool watchConnection = true;
  int32_t connectPolls = 0;
  bool firstShow = false;
  bool autoConnect = false;
  bool busy = false;
  bool autoLoginRunning = false;
  bool listLoaded = false;
  UiCommandPtr clearDataCommand;

  // Filled by the server list screen; each may be empty.
  std::function<void()> readStoredList;   // reads the stored list, then selects and connects
  std::function<void()> resetAndShow;     // the list reset and shown again
  std::function<void()> setUpAgain;       // the list screen set up again (action 9000)
  std::function<void()> showGroupChoice;  // the server-group choice screen (first start)
};

}  // namespace game
