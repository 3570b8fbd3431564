#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace net {
class DataReader;
}

namespace game {

// One announcement of the panel's list; its read mark survives restarts as a record named by
// the id in decimal.
struct Notice {
  int16_t id = 0;
  std::string title;
  std::string text;
  bool read = false;

  struct State {
    std::vector<std::shared_ptr<Notice>> notices;
  };
  static State& state();

  // The announcement list: a byte count (negative for none), then id, title and text each;
  // the list is replaced and each notice's read mark is looked up.
  static void readList(net::DataReader& r);
  // The player opened the notice.
  void markRead();
  static bool anyUnread();
};

// The two ids of a yes/no question of the server, sent back with the answer.
struct ServerQuestion {
  enum Answer { kYes = 1, kNo = 2 };
  int32_t first = 0;
  int32_t second = 0;

  // The answer as the question message carries it back: the byte 1 or 2, then the two ids.
  void answer(Answer a) const;
};

}  // namespace game
