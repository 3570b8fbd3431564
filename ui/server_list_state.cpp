/*
 * Turns the comma-separated server text into the tab's entries and answers where a server group
 * lies among them. The text is split at commas, then each server at colons; the last two fields
 * are numbers for the whole list. Results gather in locals and are published together once the
 * whole text has passed.
 */
#include "ui/server_list_state.h"

#include <charconv>
#include <limits>

#include "app/tab.h"
#include "core/util.h"

namespace game {

namespace {

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = s.find(separator, start);
    parts.push_back(
        s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// Parses into 64 bits and then checks the range of Int, so 40000 is accepted as a uint16_t port
// while 200 is refused as an int8_t. Trailing text, as in "12a", also gives nothing.
template <class Int>
std::optional<Int> parseInt(std::string_view text) {
  text = trim(text);
  // from_chars takes a leading minus but no plus, so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
    return std::nullopt;
  return static_cast<Int>(value);
}

}  // namespace

ServerListState& ServerListState::current() { return Tab::current().get<ServerListState>(); }

std::optional<int8_t> ServerListState::languageOf(std::string_view text) {
  const auto fields = split(trim(text), ',');
  if (fields.size() < 2) return std::nullopt;
  return parseInt<int8_t>(fields[fields.size() - 2]);
}

bool ServerListState::parse(std::string_view text) {
  const auto fields = split(trim(text), ',');
  if (fields.size() < 2) return false;
  const auto language = parseInt<int8_t>(fields[fields.size() - 2]);
  const auto fallback = parseInt<int8_t>(fields.back());
  if (!language || !fallback) return false;
  std::vector<Entry> parsed;
  std::array<int32_t, 3> counts{};
  // Stops before the two closing numbers: with five fields, the servers are fields 0 to 2.
  for (std::size_t i = 0; i + 2 < fields.size(); ++i) {
    const auto parts = split(trim(fields[i]), ':');
    if (parts.size() < 4) return false;
    const auto port = parseInt<uint16_t>(parts[2]);
    const auto kind = parseInt<int8_t>(parts[3]);
    if (!port || !kind) return false;
    parsed.push_back({std::string(parts[0]), std::string(parts[1]), *port, *kind});
    // A server of a kind outside 0 to 2 is listed but not counted.
    if (*kind >= 0 && *kind < static_cast<int>(counts.size())) ++counts[*kind];
  }
  entries = std::move(parsed);
  kindCounts = counts;
  defaultServer = *fallback;
  tried = {};
  listRead = true;
  return true;
}

int ServerListState::countOfKind(int kind) const {
  return kind >= 0 && kind < static_cast<int>(kindCounts.size()) ? kindCounts[kind] : 0;
}

// Sums the counts of the lower kinds, which relies on the text listing servers in kind order,
// since parse() does not sort. With counts 3, 2 and 4, kind 2 starts at index 5.
int ServerListState::firstOfKind(int kind) const {
  int start = 0;
  for (int k = 0; k < kind && k < static_cast<int>(kindCounts.size()); ++k) start += kindCounts[k];
  return start;
}

}  // namespace game
