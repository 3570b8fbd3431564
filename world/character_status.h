#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace net {
class DataReader;
}

namespace game {

// What a timed status of a character does, by its type (see CharacterStatus).
struct StatusTemplate {
  std::int8_t tag = 0;
  std::int8_t type = 0;
  std::int32_t number = 0;
  std::string text;

  // The tab's templates by template number. Nothing fills it: the server sends no such table
  // and the game knows no template numbers of its own, so the table stays empty and a status
  // from the server applies nothing. Any source of templates fills it here.
  struct State {
    std::vector<std::shared_ptr<const StatusTemplate>> statusTemplates;
  };
  static State& state();
  // The template of a number, or none when the table has no entry for it.
  static std::shared_ptr<const StatusTemplate> find(int number);
};

// A timed status the server put on a character: a template and the amount it applies at each
// pulse of the character's update.
struct CharacterStatus {
  // The template comes from the tab's table; a number without an entry leaves it none, so a
  // status the table does not know does nothing rather than breaking the character's data.
  CharacterStatus(std::int8_t templateNumber, std::int32_t param, std::int32_t durationMs,
                  std::int16_t value);

  // A byte count n, then n statuses (byte template number, int param, int duration in
  // milliseconds, short value), as a character's information carries them. A count the bytes
  // left cannot hold fails with net::ReadError.
  static std::vector<CharacterStatus> readList(net::DataReader& r);

  std::shared_ptr<const StatusTemplate> statusTemplate;
  std::int8_t templateNumber = 0;
  std::int32_t param = 0;
  std::int32_t seconds = 0;
  std::int16_t value = 0;
};

}  // namespace game
