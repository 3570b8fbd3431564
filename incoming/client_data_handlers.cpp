// Controller2's commands of client data: the two ping echoes, the values the server keeps on
// the client (advert values, a canvas switch, data blocks by key) and the image source list.
#include <cstdint>
#include <string>

#include "core/debug_log.h"
#include "core/format.h"
#include "engine/clock.h"
#include "incoming/dispatch_failure.h"
#include "incoming/handler_families.h"
#include "net/bytes.h"
#include "protocol/requests.h"
#include "world/game_ui.h"
#include "world/image_source.h"
#include "world/server_data.h"
#include "world/world.h"

namespace game {
namespace {

// -120 and -121: each echo is answered at once, so the pings run while the server answers.
void echoFirstPing(World&, net::Message&) {
  Requests& r = Requests::instance();
  r.setPingTime1(engine::wallClockMillis() - r.pingSentAt1());
  r.echoFirstPing();
}

void echoSecondPing(World&, net::Message&) {
  Requests& r = Requests::instance();
  r.setPingTime2(engine::wallClockMillis() - r.pingSentAt2());
  r.echoSecondPing();
}

// -89
void serverSwitch(World& world, net::Message& m) {
  world.gameUi().setServerSwitch(m.reader().readByte() == 1);
}

// 114: a payload that ends early keeps what it stored, without a line.
void advertSettings(World&, net::Message& m) {
  try {
    net::DataReader& r = m.reader();
    (void)r.readUTF();
    Format::Adverts& a = Format::adverts();
    a.advertFlagQ = r.readByte();
    a.advertFlagR = r.readByte();
  } catch (const std::exception& e) {
    stopOnProgrammingFault(e);
  }
}

// 121
void advertId(World&, net::Message& m) {
  Format::Adverts& a = Format::adverts();
  a.advertPublicId = m.reader().readUTF();
  a.advertSecondId = m.reader().readUTF();
  DebugLog::logInfo("advert ids received, public id " + a.advertPublicId);
}

// -110: the server keeps data blocks on the client under a number: 0 stores one, 1 asks for
// one back. A block past the store's limits is not kept, and a fetch of it answers "none".
void serverData(World&, net::Message& m) {
  net::DataReader& r = m.reader();
  switch (r.readByte()) {
    case 0: {
      const int32_t key = r.readInt();
      const int length = r.checkCount(r.readShort(), 1);
      ServerData::store(key, r.readBytes(static_cast<std::size_t>(length)));
      break;
    }
    case 1:
      ServerData::answer(r.readInt());
      break;
    default:
      break;
  }
}

// -111
void imageSourceList(World&, net::Message& m) { ImageSource::onImageSources(m.reader()); }

}  // namespace

std::span<const HandlerEntry> clientDataHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::PING_ECHO_1, Stage::Controller2, &echoFirstPing, "PING_ECHO_1"},
      {Command::PING_ECHO_2, Stage::Controller2, &echoSecondPing, "PING_ECHO_2"},
      {Command::SERVER_SWITCH, Stage::Controller2, &serverSwitch, "SERVER_SWITCH"},
      {Command::ADVERT_SETTINGS, Stage::Controller2, &advertSettings, "ADVERT_SETTINGS"},
      {Command::ADVERT_ID, Stage::Controller2, &advertId, "ADVERT_ID"},
      {Command::SERVER_DATA, Stage::Controller2, &serverData, "SERVER_DATA"},
      {Command::IMAGE_SOURCE_LIST, Stage::Controller2, &imageSourceList, "IMAGE_SOURCE_LIST"},
  };
  return kEntries;
}

}  // namespace game
