#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "net/bytes.h"

namespace game {

// The data blocks the server keeps on the device, each under a 32-bit key, as a record named by
// the key in decimal (the numbered records, which the notices' read marks share). They stay
// across restarts and go when the player deletes the game's data.
struct ServerData {
  // A block's length travels as a 16-bit count both ways: no longer block could be given back.
  static constexpr std::size_t kMaxBlockBytes = 32767;
  // A server keeps a handful of values a player; this leaves it wide room while a flood of new
  // keys cannot fill the disk: at most 8 MiB a tab with kMaxBlockBytes.
  static constexpr std::size_t kMaxRecords = 256;

  struct State {
    bool toldFull = false;
  };
  static State& state();

  // Stores the block under the key. A block longer than kMaxBlockBytes, or a new key while the
  // tab already holds kMaxRecords numbered records, is refused: nothing changes and the result
  // is false (the refusal is logged once a session). A known key is always rewritten.
  static bool store(int32_t key, std::span<const int8_t> block);
  // The block stored under the key; nothing when none is, or when the record is longer than a
  // block can be (a damaged or foreign file).
  static std::optional<net::Bytes> load(int32_t key);
  // The server's fetch: the block with its key, or the key -1 when none is stored.
  static void answer(int32_t key);
};

}  // namespace game
