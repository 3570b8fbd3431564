// Server texts and the commands of the phase before the first login: back to the server list,
// the client type, and the settings the server pushes (its server list, the download
// transform).
#include <string>

#include "core/device_info.h"
#include "core/download_transform.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "incoming/automation_link.h"
#include "incoming/handler_families.h"
#include "incoming/resource_handlers.h"
#include "net/data_error.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/game_ui.h"
#include "world/world.h"
#include "world/world_events.h"

namespace game {
namespace {

constexpr const char* kClientTypeRecord = "clienttype";
constexpr const char* kZoomRecord = "lastZoomlevel";
constexpr const char* kAdminLinkRecord = "AdminLink";
constexpr const char* kOpenPowerLimitText = "Vui lòng mở giới hạn sức mạnh";
constexpr const char* kStatsAtMaximumText = "Chỉ số đã đạt tối đa";

bool hasResourceVersion() {
  const auto version = RecordStore::loadString(incoming::ResourceDownload::kVersionRecord);
  return version && !version->empty();
}

// -26: a server text in the message dialog; whatever waited for the server stops waiting.
void serverDialog(World& world, net::Message& m) {
  GameUi& ui = world.gameUi();
  ui.connectionAnswered();
  ui.loginAnswered();
  std::string text = m.reader().readUTF();
  if (text == kOpenPowerLimitText || text.empty()) {
    AutomationLink::get().statsAtMaximum();
    world.events().infoLine(kStatsAtMaximumText);
  }
  // The server's dialog ends every wait, the map's too: the world takes input behind it again.
  Char::state().mapLoading = false;
  ui.showServerText(text);
  AutomationLink::get().serverTextShown();
}

// -25 and 94: a line of the information messages.
void infoMessage(World& world, net::Message& m) { world.events().infoLine(m.reader().readUTF()); }

// -88: back to the server list.
void showServerList(World& world, net::Message&) { world.gameUi().showServerList(); }

// -92: the client type. A client without downloaded resources starts from a clean store of
// downloaded data and is asked to restart; the player's accounts and settings stay.
void clientType(World& world, net::Message& m) {
  DeviceInfo& device = DeviceInfo::state();
  device.typeClient = m.reader().readByte();
  if (!hasResourceVersion()) RecordStore::clearAll();
  RecordStore::saveByte(kClientTypeRecord, device.typeClient);
  RecordStore::saveByte(kZoomRecord, DrawContext::zoom());
  if (!hasResourceVersion()) world.gameUi().askRestartForData();
}

// -29, and -128 after Controller2's share: sub-command 2 a server list, unless a list the
// server locked is in force; 4 the download transform (tab 1's setting).
void serverSettings(World& world, net::Message& m) {
  net::DataReader& r = m.reader();
  switch (r.readByte()) {
    case 2: {
      std::string link = r.readUTF();
      if (RecordStore::loadByte(kAdminLinkRecord) == 1) return;
      if (!world.gameUi().loadServerList(link)) throw net::ReadError("server list refused");
      world.pushedServerListFlag = r.readByte() == 1;
      RecordStore::saveByte(kAdminLinkRecord, r.readByte());
      break;
    }
    case 4:
      if (Tab::current().isSecond()) break;
      DownloadTransform::setEnabled(r.readBoolean());
      AutomationLink::get().downloadTransformChanged();
      break;
    default:
      break;
  }
}

}  // namespace

std::span<const HandlerEntry> serverHandlers() {
  static constexpr HandlerEntry kEntries[] = {
      {Command::SERVER_DIALOG, Stage::First, &serverDialog, "SERVER_DIALOG"},
      {Command::INFO_MESSAGE, Stage::First, &infoMessage, "INFO_MESSAGE"},
      {Command::INFO_TICKER_TEXT, Stage::First, &infoMessage, "INFO_TICKER_TEXT"},
      {Command::SHOW_SERVER_LIST, Stage::First, &showServerList, "SHOW_SERVER_LIST"},
      {Command::CLIENT_TYPE, Stage::First, &clientType, "CLIENT_TYPE"},
      {Command::SERVER_SETTINGS, Stage::First, &serverSettings, "SERVER_SETTINGS"},
      {Command::CHAR_EFFECT, Stage::First, &serverSettings, "CHAR_EFFECT"},
  };
  return kEntries;
}

}  // namespace game
