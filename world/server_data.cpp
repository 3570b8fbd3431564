/*
 * Keeps the server's blocks as records and hands them back on request. Storing checks the size and
 * the number of records before it writes, and answering sends whatever loading finds. The flag for
 * the warning lives in the tab.
 */
#include "world/server_data.h"

#include <string>

#include "core/record_store.h"
#include "engine/log.h"
#include "protocol/requests.h"
#include "tab/tab.h"

namespace game {

ServerData::State& ServerData::state() { return Tab::current().get<State>(); }

bool ServerData::store(int32_t key, std::span<const int8_t> block) {
  if (block.size() > kMaxBlockBytes) return false;
  const std::string name = std::to_string(key);
  const bool known = RecordStore::loadData(name).has_value();
  // Records are counted only for an unknown key, so a known one can still be rewritten at the
  // limit.
  if (!known && RecordStore::countNumberedRecords() >= kMaxRecords) {
    State& s = state();
    if (!s.toldFull) {
      s.toldFull = true;
      engine::log::warning("the server's data blocks are at their limit of " +
                           std::to_string(kMaxRecords) + "; new keys are not kept");
    }
    // Later new keys are refused as well, just without another warning.
    return false;
  }
  return RecordStore::saveData(name, RecordStore::Bytes(block.begin(), block.end()));
}

std::optional<net::Bytes> ServerData::load(int32_t key) {
  const std::optional<RecordStore::Bytes> stored = RecordStore::loadData(std::to_string(key));
  if (!stored || stored->size() > kMaxBlockBytes) return std::nullopt;
  return net::Bytes(stored->begin(), stored->end());
}

void ServerData::answer(int32_t key) {
  const std::optional<net::Bytes> block = load(key);
  Requests& requests = Requests::instance();
  if (block)
    requests.answerServerData(1, key, *block);
  else
    requests.answerServerData(1, -1, std::nullopt);
}

}  // namespace game
