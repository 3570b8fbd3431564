#pragma once

// The demo world's opening and its zones, answered from each session's own state: the opening
// waits for the player's first walk, then plays at a pace a player can follow (the visitor comes,
// walks up, fells the first monster, its drop lies, the pick-up takes it, the second zone, the
// big monster's blow); the zone list, the zone changes and the fighting flags are answered as a
// server does. Both zones are the market's meadow (the keeper, the draper and the smith), the
// second with the big monster too; the visitor, once come, stands in whichever zone the player
// enters.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "net/data_writer.h"
#include "net/message.h"
#include "tests/fixtures/fake_game_server.h"
#include "tests/incoming/char_messages.h"
#include "tests/incoming/demo_session.h"
#include "tests/incoming/world_combat.h"
#include "tests/incoming/world_keys.h"
#include "tests/incoming/world_market.h"
#include "tests/incoming/world_session.h"
#include "tests/incoming/world_train.h"

namespace incomingtest {

// The meadow's zones: 0, where the player arrives, and 1, the big monster's.
constexpr int kDemoZoneCount = 2;
constexpr int kDemoZoneCapacity = 20;

// The opening's pace: each step this long after the one before it.
constexpr int kOpeningWalkUpMs = 900;
constexpr int kOpeningStrikeMs = 1200;
constexpr int kOpeningHitMs = 400;
constexpr int kOpeningFallMs = 700;
// The drop lies this long before the pick-up is answered, and the zone changes after it.
constexpr int kOpeningPickMs = 1000;
constexpr int kOpeningZoneChangeMs = 1200;
// The big monster strikes this long after the second zone's layout, once the player sees it.
constexpr int kOpeningBlowMs = 1000;
// Its blow: the player arrives worn down (world_combat.h), and a new player's visit goes on
// after it, so it hurts without felling.
constexpr int kOpeningBlow = kCombatHp / 2;

// The flags offered by "Đổi cờ": the game data holds no flag items, so the scenario's item
// templates stand for them; row 0 is flag 0, no flag.
inline std::vector<int> demoFlagRows() {
  return {-1, kMarketShirt, kMarketTrousers, kMarketLetter};
}
// The picture of every raised flag.
constexpr int kDemoFlagImage = kWorldItemIcon;

// A zone of the meadow: the market's map with its exits; the second holds the big monster, and
// the first the opening's drop while it lies.
inline WorldMap demoZoneMap(int zone, bool dropLies = false) {
  WorldMap map = zone == 1 ? meadowSecondZone() : meadowMap();
  for (const WorldNpc& npc : marketMeadowMap().npcs)
    if (npc.templateId != 0) map.npcs.push_back(npc);
  map.waypoints = meadowExits();
  if (zone == 0 && dropLies)
    map.groundItems.push_back(
        {kWorldDropId, 0, kWorldDropX, meadowMap().playerY, WorldCharacter{}.id});
  return map;
}

// 29: the zone list, the player counted in its own zone.
inline net::Message zoneList(int playerZone) {
  return messageOf(29, [&](net::DataWriter& w) {
    w.writeByte(kDemoZoneCount);
    for (int zone = 0; zone < kDemoZoneCount; ++zone) {
      w.writeByte(zone);
      w.writeByte(0);  // state: a light load
      w.writeByte(zone == playerZone ? 1 : 0);
      w.writeByte(kDemoZoneCapacity);
      w.writeByte(0);  // no leaders
    }
  });
}

// -103 0: the flags on offer, as items without options.
inline net::Message flagChoices(const std::vector<int>& templates) {
  return messageOf(-103, [&](net::DataWriter& w) {
    w.writeByte(0);
    w.writeByte(static_cast<int>(templates.size()));
    for (const int id : templates) {
      w.writeShort(id);
      if (id != -1) w.writeByte(0);
    }
  });
}

// -103 1: a character raises a flag; -103 2: a flag's picture.
inline net::Message characterFlag(int32_t charId, int flag) {
  return messageOf(-103, [&](net::DataWriter& w) {
    w.writeByte(1);
    w.writeInt(charId);
    w.writeByte(flag);
  });
}
inline net::Message flagPicture(int flag, int imageId) {
  return messageOf(-103, [&](net::DataWriter& w) {
    w.writeByte(2);
    w.writeByte(flag);
    w.writeShort(imageId);
  });
}

inline fixtures::FakeGameServer::Frame paced(net::Message message, int afterMs) {
  fixtures::FakeGameServer::Frame frame = asFrame(std::move(message));
  frame.afterMs = afterMs;
  return frame;
}

// The opening's scenes as the answers carry them.
inline DemoFrames openingFight() {
  const WorldGroundItem drop{kWorldDropId, 0, kWorldDropX, meadowMap().playerY,
                             WorldCharacter{}.id};
  const OtherCharacter visitor = meadowVisitor();
  return {asFrame(characterArrives(visitor)),
          paced(characterWalks(visitor.id, kWorldVisitorFightX, visitor.y), kOpeningWalkUpMs),
          paced(characterSkillOnMonsters(visitor.id, 0, {0}), kOpeningStrikeMs),
          paced(monsterHp(0, 300, 600), kOpeningHitMs),
          paced(monsterDie(0, 300, {drop}), kOpeningFallMs)};
}

// Where the visitor stands in a zone she has come to: past the smith, clear of the monsters,
// so that a click on her finds her and not one of them.
constexpr int kDemoVisitorRestX = 450;
inline net::Message visitorStands() {
  OtherCharacter visitor = meadowVisitor();
  visitor.x = kDemoVisitorRestX;
  return characterArrives(visitor);
}

namespace demozones {

inline std::optional<int> firstByte(const fixtures::FakeGameServer::Received& m) {
  if (m.payload.empty()) return std::nullopt;
  return static_cast<int8_t>(m.payload[0]);
}
inline std::optional<int> shortAt(const fixtures::FakeGameServer::Received& m, std::size_t at) {
  if (m.payload.size() < at + 2) return std::nullopt;
  return static_cast<int16_t>((m.payload[at] << 8) | m.payload[at + 1]);
}

}  // namespace demozones

// The rules of the opening and the zones. The big monster's template carries each look's
// pictures (looks by zoom; fallbackZoom's serves a client that names none).
inline void addOpeningAndZones(DemoWorldState& state, const std::map<int, WorldLook>& looks,
                               int fallbackZoom = 2) {
  using Received = fixtures::FakeGameServer::Received;
  fixtures::FakeGameServer::Frame bigTemplate =
      asFrame(bigMonsterTemplate(0, looks.at(fallbackZoom)));
  for (const auto& [zoom, look] : looks)
    bigTemplate.payloadAtZoom[zoom] = asFrame(bigMonsterTemplate(0, look)).payload;
  const int32_t hero = WorldCharacter{}.id;
  state.addAnswerSamples(openingFight());
  state.addAnswerSamples(
      {asFrame(pickItem(kWorldDropId, 1)), bigTemplate, asFrame(mapClear()),
       asFrame(mapInfo(demoZoneMap(0, true))), asFrame(mapInfo(demoZoneMap(1))),
       asFrame(skillKeys()), asFrame(requestMapTemplate(groundLayout())), asFrame(visitorStands()),
       asFrame(bigMonsterAttack(kWorldBigMonsterIndex, 1, {{hero, kOpeningBlow}}, -1)),
       asFrame(zoneList(0)), asFrame(zoneList(1)), asFrame(flagChoices(demoFlagRows())),
       asFrame(characterFlag(hero, 1)), asFrame(flagPicture(1, kDemoFlagImage))});

  // The character chosen (again) enters the first zone: the scripts answer with its map. A drop
  // that lay is gone with the map it lay on, so the opening plays again at the next walk; once
  // the opening is over, the visitor stays in the meadow.
  state.addRule([](DemoSession& s, const Received& m) -> std::optional<DemoFrames> {
    if (m.command != -38 || m.payload.empty()) return std::nullopt;
    s.zone = 0;
    if (s.openingStep == 1) s.openingStep = 0;
    if (s.openingStep >= 2) {
      s.openingStep = 3;
      s.visitorWithLayout = true;
    }
    return std::nullopt;
  });

  // The first position report away from where the player arrived brings the visitor.
  state.addRule([](DemoSession& s, const Received& m) -> std::optional<DemoFrames> {
    if (m.command != -7 || s.openingStep != 0) return std::nullopt;
    const std::optional<int> x = demozones::shortAt(m, 1);
    if (!x || *x == meadowMap().playerX) return std::nullopt;
    s.openingStep = 1;
    return openingFight();
  });

  // Picking the drop up while it lies takes the player to the second zone.
  state.addRule([bigTemplate](DemoSession& s, const Received& m) -> std::optional<DemoFrames> {
    if (m.command != -20 || s.openingStep != 1 || s.zone != 0) return std::nullopt;
    if (demozones::shortAt(m, 0) != kWorldDropId) return std::nullopt;
    addToBag(s, kMarketShirt, 1, false);
    s.openingStep = 2;
    s.zone = 1;
    s.visitorWithLayout = true;
    fixtures::FakeGameServer::Frame zoneTemplate = bigTemplate;
    zoneTemplate.afterMs = kOpeningZoneChangeMs;
    return DemoFrames{paced(pickItem(kWorldDropId, 1), kOpeningPickMs), std::move(zoneTemplate),
                      asFrame(mapClear()), asFrame(mapInfo(demoZoneMap(1))), asFrame(skillKeys())};
  });

  // The layout of a zone just entered: the visitor with it, and the big monster's blow after
  // the opening's zone change.
  state.addRule([hero](DemoSession& s, const Received& m) -> std::optional<DemoFrames> {
    if (m.command != -28 || demozones::firstByte(m) != 10) return std::nullopt;
    if (!s.visitorWithLayout && s.openingStep != 2) return std::nullopt;
    DemoFrames frames{asFrame(requestMapTemplate(groundLayout()))};
    if (s.visitorWithLayout) frames.push_back(asFrame(visitorStands()));
    s.visitorWithLayout = false;
    if (s.openingStep == 2 && s.zone == 1) {
      frames.push_back(paced(bigMonsterAttack(kWorldBigMonsterIndex, 1, {{hero, kOpeningBlow}}, -1),
                             kOpeningBlowMs));
      s.openingStep = 3;
    }
    return frames;
  });

  state.addRule([](DemoSession& s, const Received& m) -> std::optional<DemoFrames> {
    if (m.command != 29) return std::nullopt;
    return DemoFrames{asFrame(zoneList(s.zone))};
  });

  // A zone of the meadow: its map in place of the player's (a zone the meadow lacks, and the
  // client's -1, go unanswered as before).
  state.addRule([bigTemplate](DemoSession& s, const Received& m) -> std::optional<DemoFrames> {
    if (m.command != 21) return std::nullopt;
    const std::optional<int> zone = demozones::firstByte(m);
    if (!zone || *zone < 0 || *zone >= kDemoZoneCount) return std::nullopt;
    s.zone = *zone;
    if (s.openingStep == 2) s.openingStep = 3;
    s.visitorWithLayout = s.openingStep >= 1;
    DemoFrames frames;
    // A big monster needs its frame rows before its map.
    if (s.zone == 1) frames.push_back(bigTemplate);
    frames.push_back(asFrame(mapClear()));
    frames.push_back(asFrame(mapInfo(demoZoneMap(s.zone, s.openingStep == 1))));
    return frames;
  });

  // "Đổi cờ": the flags on offer, the player's flag raised, a flag's picture.
  state.addRule([hero](DemoSession& s, const Received& m) -> std::optional<DemoFrames> {
    if (m.command != -103) return std::nullopt;
    const std::optional<int> action = demozones::firstByte(m);
    const std::optional<int> flag = m.payload.size() >= 2
                                        ? std::optional<int>(static_cast<int8_t>(m.payload[1]))
                                        : std::nullopt;
    const int rows = static_cast<int>(demoFlagRows().size());
    if (action == 0) return DemoFrames{asFrame(flagChoices(demoFlagRows()))};
    if (!flag || *flag < 0 || *flag >= rows) return std::nullopt;
    if (action == 1) {
      s.flag = *flag;
      return DemoFrames{asFrame(characterFlag(hero, *flag))};
    }
    if (action == 2) return DemoFrames{asFrame(flagPicture(*flag, kDemoFlagImage))};
    return std::nullopt;
  });
}

}  // namespace incomingtest
