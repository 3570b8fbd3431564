/*
 * Turns two text forms of a server list into the tab's entries and answers lookups on them by
 * index, kind and address. Both parsers build a local vector and write the members once the whole
 * text has passed, so a rejected text leaves the previous list in use. An accepted text replaces
 * entries, kind counts and default together, which keeps the kind lookups in step with the
 * entries. Reading the stored record and parsing its text are separate calls.
 */
#include "ui/screens/server_list_state.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "tab/tab.h"
#include "core/record_store.h"
#include "core/text_cipher.h"
#include "core/util.h"

namespace game {

namespace {

// Reads 64 bits first and then checks the target range, so "300" as int8_t gives nothing instead
// of wrapping to 44. The number must fill the trimmed text: "12a" stops early and fails.
// from_chars accepts no leading plus, hence its removal.
template <class Int>
std::optional<Int> parseInt(std::string_view text) {
  text = Util::trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
    return std::nullopt;
  return static_cast<Int>(value);
}

std::optional<int32_t> parsePort(std::string_view text) {
  const auto port = parseInt<int32_t>(text);
  if (!port || *port < 1 || *port > 65535) return std::nullopt;
  return port;
}

// Needed for the pieces after the first: "A:h1:14445:0,B:h2:14446:0,0,0" splits at ":0" into
// "A:h1:14445", ",B:h2:14446" and ",0,0", and the second name would otherwise keep its comma.
std::string_view stripSeparators(std::string_view s) {
  const auto first = s.find_first_not_of(":, \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(":, \t\r\n");
  return s.substr(first, last - first + 1);
}

}  // namespace

ServerListState& ServerListState::instance() { return Tab::current().get<ServerListState>(); }

std::optional<int8_t> ServerListState::languageOf(std::string_view text) {
  const auto fields = Util::split(Util::trim(text), ",");
  if (fields.size() < 2) return std::nullopt;
  return parseInt<int8_t>(fields[fields.size() - 2]);
}

bool ServerListState::parse(std::string_view text) {
  const auto fields = Util::split(Util::trim(text), ",");
  if (fields.size() < 3 || fields.size() - 2 > kMaxServers) return false;
  const auto language = parseInt<int8_t>(fields[fields.size() - 2]);
  const auto fallback = parseInt<int8_t>(fields.back());
  if (!language || !fallback) return false;
  std::vector<Entry> parsed;
  std::array<int32_t, 3> counts{};
  for (std::size_t i = 0; i + 2 < fields.size(); ++i) {
    const auto parts = Util::split(Util::trim(fields[i]), ":");
    if (parts.size() < 4) return false;
    const auto port = parsePort(parts[2]);
    const auto kind = parseInt<int8_t>(parts[3]);
    // The kind indexes counts below, so its range has to be checked first.
    if (!port || !kind || *kind < 0 || *kind >= kKindCount) return false;
    parsed.push_back({std::string(parts[0]), std::string(parts[1]), *port, *kind});
    ++counts[*kind];
  }
  const int last = static_cast<int>(parsed.size()) - 1;
  entries = std::move(parsed);
  kindCounts = counts;
  // With three servers a default of 7 becomes 2, and -5 becomes -1, which the start-up screen
  // turns into a random server of the current language.
  defaultServer = static_cast<int8_t>(std::clamp<int>(*fallback, -1, last));
  tried = {};
  listRead = true;
  return true;
}

bool ServerListState::parseStored(std::string_view text) {
  auto pieces = Util::split(Util::trim(text), ":0");
  // What follows the last ":0" is no server. A text without ":0" is a single piece, so nothing
  // remains and the next check rejects it.
  pieces.pop_back();
  if (pieces.empty() || pieces.size() > kMaxServers) return false;
  std::vector<Entry> parsed;
  for (const std::string_view piece : pieces) {
    const auto parts = Util::split(stripSeparators(piece), ":");
    if (parts.size() < 3) return false;
    const auto port = parsePort(parts[2]);
    if (!port) return false;
    parsed.push_back(
        {std::string(Util::trim(parts[0])), std::string(Util::trim(parts[1])), *port, 0});
  }
  kindCounts = {static_cast<int32_t>(parsed.size()), 0, 0};
  entries = std::move(parsed);
  defaultServer = 0;
  tried = {};
  listRead = true;
  return true;
}

bool ServerListState::storeText(std::string_view listText) {
  return RecordStore::saveString(kListRecord, TextCipher::encipherText(listText));
}

std::optional<std::string> ServerListState::readStoredText() {
  const auto stored = RecordStore::loadString(kListRecord);
  if (!stored || stored->empty()) return std::nullopt;
  std::string text = TextCipher::decipherText(*stored);
  if (text.empty()) return std::nullopt;
  return text;
}

int ServerListState::countOfKind(int kind) const {
  return kind >= 0 && kind < static_cast<int>(kindCounts.size()) ? kindCounts[kind] : 0;
}

// Counts of {3, 2, 4} put kind 2 at index 5. This relies on the text listing its servers grouped
// by kind, as parsing keeps their order. For a kind without servers the index can lie one past the
// end, so check it with hasEntry.
int ServerListState::firstOfKind(int kind) const {
  int start = 0;
  for (int k = 0; k < kind && k < static_cast<int>(kindCounts.size()); ++k) start += kindCounts[k];
  return start;
}

int ServerListState::indexOf(std::string_view host, int32_t port) const {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].host == host && entries[i].port == port) return static_cast<int>(i);
  return -1;
}

bool ServerListState::isTrusted(const Entry& entry) const {
  if (playerChoice && playerChoice->first == entry.host && playerChoice->second == entry.port)
    return true;
  // Parsed into a state of its own, so the tab's current entries have no say. Name and kind are
  // not compared, and a built-in text that does not parse matches nothing.
  ServerListState builtIn;
  return builtIn.parse(builtInList) && builtIn.indexOf(entry.host, entry.port) >= 0;
}

}  // namespace game
