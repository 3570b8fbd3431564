#pragma once

// The village keeper's talk in the world scenario (invented), served on top of it: talking to
// her (request 33) is answered with her menu; its first row opens the player's storage box, the
// second has her talk, the third asks the player a question over the world, and the answer is
// answered in turn.
#include <string>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/world_session.h"

namespace incomingtest {

// The keeper's template in the meadow's game data.
constexpr int kKeeperTemplate = 0;
inline const std::vector<std::string>& keeperOptions() {
  static const std::vector<std::string> options{"Rương đồ", "Trò chuyện", "Việc làng"};
  return options;
}
inline constexpr const char* kKeeperGreeting = "Cháu cần bà giúp gì nào?";
inline constexpr const char* kKeeperTalk =
    "Mùa này lúa trên đồi chín sớm.\nCháu ghé làng bên thì nhắn bà một tiếng nhé.";
inline constexpr const char* kKeeperQuestion = "Cháu mang giúp bà bó lúa sang làng bên nhé?";
inline constexpr const char* kKeeperThanks = "Cảm ơn cháu, bà đợi tin cháu.";
inline constexpr const char* kKeeperLater = "Không sao, để lúc khác vậy.";
// The two numbers the question carries back with its answer.
constexpr int32_t kKeeperQuestionFirst = 41;
constexpr int32_t kKeeperQuestionSecond = 7;

// 32: an NPC's speech and menu (for an NPC the player faces: no face follows).
inline net::Message keeperMenu() {
  return messageOf(32, [](net::DataWriter& w) {
    w.writeShort(kKeeperTemplate);
    w.writeUTF(kKeeperGreeting);
    w.writeByte(static_cast<int>(keeperOptions().size()));
    for (const std::string& option : keeperOptions()) w.writeUTF(option);
  });
}

// 38: an NPC of the map speaks, page by page.
inline net::Message keeperSays(const std::string& text) {
  return messageOf(38, [&](net::DataWriter& w) {
    w.writeShort(kKeeperTemplate);
    w.writeUTF(text);
  });
}

// -57: a question over the world with the two numbers of its answer.
inline net::Message keeperAsks() {
  return messageOf(-57, [](net::DataWriter& w) {
    w.writeUTF(kKeeperQuestion);
    w.writeInt(kKeeperQuestionFirst);
    w.writeInt(kKeeperQuestionSecond);
  });
}

// The menu choice (request 32) is the template as a short and the row; the answer to the
// question (request -57) begins with 1 for "Có" and 2 for "Không".
inline void serveKeeperTalk(fixtures::FakeGameServer& server) {
  using Bytes = fixtures::FakeGameServer::Bytes;
  server.script(33, {asFrame(keeperMenu())});
  server.scriptPrefix(
      32, Bytes{0, kKeeperTemplate, 0},
      {asFrame(boxContents({{0, 1}, {1, 3}, {-1, 1}, {0, 2}})), asFrame(boxOpen())});
  server.scriptPrefix(32, Bytes{0, kKeeperTemplate, 1}, {asFrame(keeperSays(kKeeperTalk))});
  server.scriptPrefix(32, Bytes{0, kKeeperTemplate, 2}, {asFrame(keeperAsks())});
  server.scriptPrefix(-57, Bytes{1}, {asFrame(keeperSays(kKeeperThanks))});
  server.scriptPrefix(-57, Bytes{2}, {asFrame(keeperSays(kKeeperLater))});
}

}  // namespace incomingtest
