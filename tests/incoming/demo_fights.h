#pragma once

// The demo world's fights, kept per session: every attack on a standing monster of the
// session's zone is answered from that monster's own hit points, a blow at a time (the second
// blow of each life misses), the monster falls at none and stands again a while after, told
// with the session's next attack or step. In the second zone the felled monsters drop beads,
// which the pick-up puts in the bag.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "net/data_writer.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/demo_market.h"
#include "tests/incoming/demo_session.h"
#include "tests/incoming/demo_zones.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_train.h"

namespace incomingtest {

constexpr int64_t kDemoBlow = 300;
// How long a felled monster stays down.
constexpr int64_t kDemoReturnMs = 10000;
// The ground ids of the beads, apart from the scripts' drops.
constexpr int kDemoFirstBead = 200;

// -13: a monster stands again with its hit points, neither marked nor elite.
inline net::Message monsterReturns(int index, int64_t hp) {
  return messageOf(-13, [&](net::DataWriter& w) {
    w.writeByte(index);
    w.writeByte(0);
    w.writeByte(0);
    w.writeNum(hp);
  });
}

// The monsters of a zone of the meadow as its map lists them; none for another zone.
inline std::vector<WorldMonster> demoZoneMonsters(int zone) {
  if (zone < 0 || zone >= kDemoZoneCount) return {};
  return demoZoneMap(zone).monsters;
}

// The milliseconds of the world's clock: the machine's by default.
using DemoClock = std::function<int64_t()>;
inline int64_t demoSteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class DemoFights {
 public:
  explicit DemoFights(DemoClock now = demoSteadyMs) : now_(std::move(now)) {}

  // A map the player enters shows its monsters standing, whatever the fights knew of them: the
  // requests that change the map, seen before the zones' rules answer them.
  static void watchMapChanges(DemoWorldState& state) {
    state.addRule([](DemoSession& s, const fixtures::FakeGameServer::Received& m) {
      const bool choice = m.command == -38 && !m.payload.empty();
      if (choice || m.command == 21 || m.command == -33 || m.command == -23 || m.command == -15)
        s.fightZone = -1;
      return std::optional<DemoFrames>{};
    });
  }

  std::optional<DemoFrames> operator()(DemoSession& session,
                                       const fixtures::FakeGameServer::Received& message) {
    const int64_t now = now_();
    follow(session, now);
    DemoFrames returns = dueReturns(session, now);
    switch (message.command) {
      case 54:
        return attack(session, message.payload, now, std::move(returns));
      case -20:
        return pickUp(session, message.payload, std::move(returns));
      case -7:
        // A step shows the monsters that stood again; the other steps are the scripts'.
        if (returns.empty()) return std::nullopt;
        return returns;
      default:
        // Held for the next attack or step.
        held_[session.number] = std::move(returns);
        return std::nullopt;
    }
  }

 private:
  // The zone the player stands in now (or the map entered again) brings its monsters as its map
  // shows them, standing; the monster the opening's visitor fells in the first zone lies there
  // from then on.
  void follow(DemoSession& session, int64_t now) {
    if (session.zone != session.fightZone) {
      session.fightZone = session.zone;
      held_.erase(session.number);
      session.monsters.clear();
      for (const WorldMonster& m : demoZoneMonsters(session.zone))
        session.monsters.push_back({m.hp, 0, -1});
      session.beadsOnGround.clear();
    }
    if (session.openingStep == 1 && session.openingStepSeen == 0 && session.zone == 0 &&
        !session.monsters.empty()) {
      session.monsters[0].hp = 0;
      session.monsters[0].fellAt = now;
    }
    session.openingStepSeen = session.openingStep;
  }

  DemoFrames dueReturns(DemoSession& session, int64_t now) {
    DemoFrames frames = std::move(held_[session.number]);
    held_.erase(session.number);
    const std::vector<WorldMonster> zone = demoZoneMonsters(session.zone);
    for (std::size_t i = 0; i < session.monsters.size(); ++i) {
      DemoSession::FoughtMonster& m = session.monsters[i];
      if (m.fellAt < 0 || now - m.fellAt < kDemoReturnMs) continue;
      m = {zone[i].hp, 0, -1};
      frames.push_back(asFrame(monsterReturns(static_cast<int>(i), m.hp)));
    }
    return frames;
  }

  // 54: the monsters' list indexes, then the player's facing.
  std::optional<DemoFrames> attack(DemoSession& session, const DemoBytes& payload, int64_t now,
                                   DemoFrames frames) {
    const std::vector<WorldMonster> zone = demoZoneMonsters(session.zone);
    bool known = false;
    for (std::size_t at = 0; at + 1 < payload.size(); ++at) {
      // A monster a character owns comes with its id: none here.
      if (payload[at] == 0xFF) break;
      const std::size_t index = payload[at];
      if (index >= session.monsters.size()) continue;
      known = true;
      DemoSession::FoughtMonster& m = session.monsters[index];
      if (m.fellAt >= 0) continue;
      ++m.blows;
      if (zone[index].big && !bigFirstBlowTaken_) {
        // The training ground's first blow on the big monster is the scripts' (it fells the
        // player and the return leads home), once for each run as the scripts are.
        bigFirstBlowTaken_ = true;
        m.hp -= kDemoBlow;
        if (frames.empty()) return std::nullopt;
        held_[session.number] = std::move(frames);
        return std::nullopt;
      }
      const int i = static_cast<int>(index);
      if (m.blows % 4 == 2) {
        frames.push_back(asFrame(monsterHp(i, m.hp, 0)));
        continue;
      }
      const int64_t damage = std::min(kDemoBlow, m.hp);
      m.hp -= damage;
      if (m.hp > 0) {
        frames.push_back(asFrame(monsterHp(i, m.hp, damage)));
        continue;
      }
      m.fellAt = now;
      std::vector<WorldGroundItem> drops;
      if (session.zone == 1) {
        const int id = kDemoFirstBead + session.nextBeadId++ % 1000;
        drops.push_back({id, kTrainBeadTemplate, zone[index].x + 12, zone[index].y, -1});
        session.beadsOnGround.push_back(id);
      }
      frames.push_back(asFrame(monsterDie(i, damage, drops)));
    }
    if (!known && frames.empty()) return std::nullopt;
    return frames;
  }

  // -20: the pick-up of a bead; other items are the scripts' and the opening's.
  std::optional<DemoFrames> pickUp(DemoSession& session, const DemoBytes& payload,
                                   DemoFrames frames) {
    DemoPayload in(payload);
    const auto id = in.shortValue();
    const auto bead =
        id ? std::find(session.beadsOnGround.begin(), session.beadsOnGround.end(), *id)
           : session.beadsOnGround.end();
    if (bead == session.beadsOnGround.end()) {
      if (!frames.empty()) held_[session.number] = std::move(frames);
      return std::nullopt;
    }
    if (!session.loaded) loadTheBag(session);
    if (!addToBag(session, kTrainBeadTemplate, 1, true)) {
      frames.push_back(asFrame(serverText(kDemoBagFullText)));
      return frames;
    }
    session.beadsOnGround.erase(bead);
    frames.push_back(asFrame(pickItem(*id, 1)));
    frames.push_back(asFrame(bagItems(session.bag)));
    return frames;
  }

  DemoClock now_;
  // Returns due on a message another rule or the scripts answer, for the session's next.
  std::map<int, DemoFrames> held_;
  bool bigFirstBlowTaken_ = false;
};

// The fights' rule, on the world's clock, with samples of what only it sends for the seeds.
inline void addFights(DemoWorldState& state, DemoClock now = demoSteadyMs) {
  state.addRule(DemoFights(std::move(now)));
  const WorldMonster m = demoZoneMap(1).monsters[0];
  state.addAnswerSamples(
      {asFrame(monsterReturns(0, m.hp)),
       asFrame(
           monsterDie(0, kDemoBlow, {{kDemoFirstBead, kTrainBeadTemplate, m.x + 12, m.y, -1}}))});
}

}  // namespace incomingtest
