// What the second dispatcher shows in the map: an effect the server plays at a point, the map
// event's progress and its finish, an NPC's pictures with their countdown and what an NPC says.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "incoming/handler_families.h"
#include "net/data_reader.h"
#include "net/message.h"
#include "world/effects/effect.h"
#include "world/effects/effect_list.h"
#include "world/game_ui.h"
#include "world/npc.h"
#include "world/world.h"

namespace game {
namespace {

// MAP_EFFECT: every field the payload leaves out takes its default, so even an empty payload
// plays effect 0.
void mapEffect(World&, net::Message& message) {
  net::DataReader& r = message.reader();
  const int loops = r.remaining() >= 1 ? r.readByte() : 0;
  const int layer = r.remaining() >= 1 ? r.readByte() : 0;
  const int effectId = r.remaining() >= 1 ? r.readUnsignedByte() : 0;
  const int x = r.remaining() >= 2 ? r.readShort() : 0;
  const int y = r.remaining() >= 2 ? r.readShort() : 0;
  const int loopFrame = r.remaining() >= 2 ? r.readShort() : -1;
  EffectList::add(std::make_shared<Effect>(effectId, x, y, layer, loops, loopFrame));
}

void eventProgress(World& world, net::Message& message) {
  world.eventProgress = message.reader().readByte();
  // The finish plays at the map's celebrating NPCs too.
  if (world.eventProgress == 101) Npc::state().burstActive = true;
  world.gameUi().eventProgressed(world.eventProgress);
}

void npcImageTimer(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int16_t templateId = r.readShort();
  const int count = r.readByte();
  const std::shared_ptr<Npc> npc = world.npcByTemplate(templateId);
  if (!npc) throw net::ReadError("no NPC of template " + std::to_string(templateId));
  std::vector<int32_t> images(static_cast<std::size_t>(r.checkCount(count, 2)));
  for (int32_t& image : images) image = r.readShort();
  npc->images = std::move(images);
  const int index = r.readByte();
  npc->setCountdown(index, r.readInt());
}

void npcSay(World& world, net::Message& message) {
  net::DataReader& r = message.reader();
  const int16_t templateId = r.readShort();
  const std::string text = r.readUTF();
  DebugLog::logInfo("npc " + std::to_string(templateId) + " says: " + text);
  if (const std::shared_ptr<Npc> npc = world.npcByTemplate(templateId)) npc->showChat(text);
}

}  // namespace

std::span<const HandlerEntry> worldDisplayHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::MAP_EFFECT, Stage::Controller2, &mapEffect, "MAP_EFFECT"},
      {Command::EVENT_PROGRESS, Stage::Controller2, &eventProgress, "EVENT_PROGRESS"},
      {Command::NPC_IMAGE_TIMER, Stage::Controller2, &npcImageTimer, "NPC_IMAGE_TIMER"},
      {Command::NPC_SAY, Stage::Controller2, &npcSay, "NPC_SAY"},
  };
  return kEntries;
}

}  // namespace game
