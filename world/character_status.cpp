/*
 * Decodes the server's status list into records and gives each its template, if any, from the
 * current tab's table.
 */
#include "world/character_status.h"

#include "net/data_reader.h"
#include "tab/tab.h"

namespace game {

StatusTemplate::State& StatusTemplate::state() { return Tab::current().get<State>(); }

std::shared_ptr<const StatusTemplate> StatusTemplate::find(int number) {
  const auto& table = state().statusTemplates;
  if (number < 0 || static_cast<std::size_t>(number) >= table.size()) return nullptr;
  return table[static_cast<std::size_t>(number)];
}

// Only whole seconds are kept: 1999 ms becomes 1.
CharacterStatus::CharacterStatus(std::int8_t number, std::int32_t p, std::int32_t durationMs,
                                 std::int16_t v)
    : statusTemplate(StatusTemplate::find(number)),
      templateNumber(number),
      param(p),
      seconds(durationMs / 1000),
      value(v) {}

std::vector<CharacterStatus> CharacterStatus::readList(net::DataReader& r) {
  // A status takes 1 + 4 + 4 + 2 = 11 bytes; the count is checked before memory is reserved.
  const int n = r.checkCount(r.readByte(), 11);
  std::vector<CharacterStatus> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Named locals fix the read order, because C++ leaves the evaluation order of call arguments
    // open.
    const std::int8_t number = r.readByte();
    const std::int32_t param = r.readInt();
    const std::int32_t duration = r.readInt();
    out.emplace_back(number, param, duration, r.readShort());
  }
  return out;
}

}  // namespace game
