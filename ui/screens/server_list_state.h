#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/action_listener.h"
#include "ui/ui_command.h"

namespace game {

// The tab's list of game servers and the connection state shown with it. The start-up screen,
// the canvas, the server list screen, the server grid and the message handling share it; one
// per tab.
//
// Two text forms exist. The list text: "name:host:port:kind, ..., language, default". The
// stored text (record "QZlink2" once deciphered) is read by splitting at every ":0": each piece
// but the last is "name:host:port" of a kind-0 server, so only kind-0 lists survive storing
// whole; a custom server is written as "IP:host:port:0,0,0".
struct ServerListState {
  struct Entry {
    std::string name;
    std::string host;
    int32_t port = 0;  // 1..65535, also those above the signed 16-bit range
    int8_t kind = 0;   // server group 0..2, also the interface language used with it

    bool operator==(const Entry&) const = default;
  };

  static constexpr int kKindCount = 3;
  // The selected index is stored as one signed byte.
  static constexpr int kMaxServers = 128;
  static constexpr const char* kListRecord = "QZlink2";
  static constexpr const char* kSelectRecord = "svselect";
  // The list a fresh install starts from: one server on this machine. Plain data, not secret.
  static constexpr std::string_view kBuiltInList = "Ferrowick:127.0.0.1:14445:0,0,0";
  static constexpr const char* kSiteText = "ferrowick.example";

  static ServerListState& instance();

  // Parses a list text. False, with the list unchanged, when it holds no server, a server has
  // fewer than four fields, a port is outside 1..65535, a kind outside 0..2, or a number does
  // not read; the default index is clamped to -1 .. last server.
  bool parse(std::string_view text);
  // Parses a stored text (see above) into kind-0 servers with default 0; false, list
  // unchanged, under the same checks.
  bool parseStored(std::string_view text);
  // The language field of a list text, or nothing when the text is not a list.
  static std::optional<int8_t> languageOf(std::string_view text);

  // The record "QZlink2": the text enciphered, and back. Nothing when missing or unreadable.
  static bool storeText(std::string_view listText);
  static std::optional<std::string> readStoredText();

  int countOfKind(int kind) const;
  // Index of the first server of a kind (the servers of lower kinds come first).
  int firstOfKind(int kind) const;
  bool hasEntry(int index) const { return index >= 0 && index < static_cast<int>(entries.size()); }
  // Index of the server at host and port, or -1.
  int indexOf(std::string_view host, int32_t port) const;
  // Whether an automatic login may go to this server: one of the built-in list or the server
  // the player picked last. A list or a switch order from the server never makes a host
  // trusted.
  bool isTrusted(const Entry& entry) const;
  // The record of the guest account the selected server made.
  std::string guestRecord() const { return "userAo" + std::to_string(selectedServer); }

  std::vector<Entry> entries;
  std::array<int32_t, 3> kindCounts{};
  int8_t defaultServer = -1;
  int32_t selectedServer = 0;
  bool listRead = false;
  // The list text the tab starts from (the built-in list, or one the server sent).
  std::string listText{kBuiltInList};
  // The built-in list, which tests replace.
  std::string builtInList{kBuiltInList};
  // Host and port of the server the player picked on the grid or the server menu.
  std::optional<std::pair<std::string, int32_t>> playerChoice;
  // Entries tried after failed attempts on the start-up screen.
  std::array<bool, 3> tried{};

  int32_t connectionState = -1;  // -1 connecting, 0 not connected, 2 connected
  int32_t connectPolls = 0;      // watchdog frames outside a wait; wraps above 100000
  int32_t waitFrames = 0;        // frames left of the current wait
  bool firstShow = false;        // the list view (else the data download view)
  bool autoConnect = false;      // the watchdog runs
  // A play button tapped while the server was away: its action, performed once the watchdog's
  // tries have connected (0: none).
  int32_t playAfterConnect = 0;
  // The server answered a login on the current connection (the message handling sets it). A
  // connection that ends before is a failed try of the watchdog, not a lost game.
  bool loginAnswered = false;
  bool listLoaded = false;
  int32_t focusIndex = 0;
  // A server switch ordered by the server: the index, and frames counted since.
  bool switchPending = false;
  int32_t switchFrames = 0;
  int32_t switchTarget = -1;
  // The data download view.
  bool downloading = false;
  // Set by the screen when the data connection fails while it shows; until its retry the
  // server's resource messages are ignored.
  bool resourceDownloadStopped = false;
  bool downloadClosed = false;
  int32_t downloadCount = 0;
  int32_t downloadTotal = 0;
  int32_t downloadPercent = 0;
  std::string downloadText;
  UiCommandPtr downloadCommand;
  UiCommandPtr clearDataCommand;
  // Receives a list text through its chat action (the login screen's "Chọn máy chủ").
  UiCommandPtr listCommand;

  // The automation's debugging mode and its listener for "Đổi IP" (tab 1).
  bool debugMode = false;
  ActionListener* changeIpListener = nullptr;
};

}  // namespace game
