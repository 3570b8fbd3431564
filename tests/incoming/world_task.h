#pragma once

// The world scenario's task and disciple (invented), served on top of the world scenario: the
// character choice also says that the player has a disciple and brings the task's progress;
// the disciple page's request is answered with the disciple's base stats and description, and
// a raise of one of its stats with the raised stats and the description again.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/world_session.h"

namespace incomingtest {

// The disciple's base stats before and after one raise of its HP.
constexpr int64_t kWorldDiscipleHp = 1'200;
constexpr int64_t kWorldDiscipleRaisedHp = 1'220;
// Enough potential for ten raises of the HP, not for a hundred: the raise menu offers one and
// ten.
constexpr int64_t kWorldDisciplePotential = 30'000;
// The progress of the task's step that the character choice brings.
constexpr int kWorldTaskProgress = 1;
// The panel's stat-raise request for the disciple: -30 with this first byte.
constexpr int kWorldDiscipleRaise = 18;

// -107 kind 0 or 1: whether the player has a disciple.
inline net::Message hasDisciple(bool has) {
  return messageOf(-107, [&](net::DataWriter& w) { w.writeByte(has ? 1 : 0); });
}

// -109: base HP, KI and damage (numbers of the width the client reads), armor and critical.
inline net::Message discipleBaseStats(int64_t hp) {
  return messageOf(-109, [&](net::DataWriter& w) {
    w.writeNum(hp);
    w.writeNum(900);
    w.writeNum(60);
    w.writeInt(12);
    w.writeInt(2);
  });
}

// -107 kind 2: the disciple wears the scenario's shirt and has one skill and a locked slot.
inline net::Message discipleDescription(int skillId) {
  return messageOf(-107, [&](net::DataWriter& w) {
    w.writeByte(2);
    w.writeShort(WorldCharacter{}.head);
    w.writeByte(2);
    writeItem(w, 0);
    writeItem(w, -1);
    for (int64_t v : {1'400, 1'500, 800, 900, 75}) w.writeNum(v);
    w.writeUTF("Bé Mít");
    w.writeUTF("Tập sự");
    w.writeLong(25'000);
    w.writeLong(kWorldDisciplePotential);
    w.writeByte(0);
    w.writeShort(900);
    w.writeShort(1'000);
    w.writeByte(3);
    w.writeShort(20);
    w.writeByte(2);
    w.writeShort(skillId);
    w.writeShort(-1);
    w.writeUTF("Mở ở sức mạnh 1 triệu");
  });
}

// 43: the progress of the task's current step and its point.
inline net::Message taskProgress(int count) {
  return messageOf(43, [&](net::DataWriter& w) {
    w.writeShort(count);
    w.writeShort(meadowMap().playerX);
    w.writeShort(meadowMap().playerY);
  });
}

// Served after the world scenario: its character choice again, with the disciple's flag and
// the task's progress after its task.
inline std::vector<ScriptedReply> worldTask() {
  std::vector<ScriptedReply> replies = worldScenario();
  std::vector<ScriptedReply> out;
  for (ScriptedReply& reply : replies) {
    if (reply.command != -38 || reply.subCommand != 0) continue;
    reply.frames.push_back(asFrame(hasDisciple(true)));
    reply.frames.push_back(asFrame(taskProgress(kWorldTaskProgress)));
    out.push_back(std::move(reply));
  }
  out.push_back({-107,
                 -1,
                 {asFrame(discipleBaseStats(kWorldDiscipleHp)),
                  asFrame(discipleDescription(kWorldSkillId))}});
  // The raise is answered with the raised stats and the description, which ends the wait.
  out.push_back({-30,
                 kWorldDiscipleRaise,
                 {asFrame(discipleBaseStats(kWorldDiscipleRaisedHp)),
                  asFrame(discipleDescription(kWorldSkillId))}});
  return out;
}

inline void serveWorldTask(fixtures::FakeGameServer& server) { serveReplies(server, worldTask()); }

}  // namespace incomingtest
