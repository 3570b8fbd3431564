#include "world/notice.h"

#include <algorithm>

#include "core/record_store.h"
#include "net/data_reader.h"
#include "protocol/requests.h"
#include "tab/tab.h"

namespace game {

Notice::State& Notice::state() { return Tab::current().get<State>(); }

void Notice::readList(net::DataReader& r) {
  // The old list goes first; a list cut short keeps the notices read before the cut.
  auto& list = state().notices;
  list.clear();
  const int count = r.readByte();
  for (int i = 0; i < count; ++i) {
    auto n = std::make_shared<Notice>();
    n->id = r.readShort();
    n->title = r.readUTF();
    n->text = r.readUTF();
    n->read = RecordStore::loadByte(std::to_string(n->id)) != -1;
    list.push_back(std::move(n));
  }
}

void Notice::markRead() {
  read = true;
  RecordStore::saveByte(std::to_string(id), 1);
}

bool Notice::anyUnread() {
  return std::any_of(state().notices.begin(), state().notices.end(),
                     [](const std::shared_ptr<Notice>& n) { return !n->read; });
}

// The question's answer and the clan invitation's answer are one request: the action byte, then
// the two ids.
void ServerQuestion::answer(Answer a) const {
  Requests::instance().clanInvite(a, 0, first, second);
}

}  // namespace game
