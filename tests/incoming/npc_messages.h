#pragma once

// The NPC's menu and words as the server sends them, for the dialog messages' tests with and
// without the screens.
#include <optional>
#include <string>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/incoming/world_session.h"

namespace incomingtest {

// 32: the NPC's menu, its speech and entries, and the face it speaks with.
inline net::Message npcMenu(int templateId, const std::string& speech,
                            const std::vector<std::string>& options, std::optional<int> face) {
  return messageOf(32, [&](net::DataWriter& w) {
    w.writeShort(templateId);
    w.writeUTF(speech);
    w.writeByte(static_cast<int>(options.size()));
    for (const auto& o : options) w.writeUTF(o);
    if (face) w.writeShort(*face);
  });
}

// 38: the NPC's words.
inline net::Message npcChat(int templateId, const std::string& text, std::optional<int> face) {
  return messageOf(38, [&](net::DataWriter& w) {
    w.writeShort(templateId);
    w.writeUTF(text);
    if (face) w.writeShort(*face);
  });
}

}  // namespace incomingtest
