/*
 * Turns chat words, keys, notices and list picks into calls on the walker, and keeps the travel's
 * state per tab. frameStep drives the rest: it advances the graph's loading first and then the
 * walker, which does nothing while a load is running. Starting a travel only records the
 * destination, so planning and moving happen on later frames. One flag tells a destination list
 * the travel asked for from one to be shown, and another tells which kind of list a picked row
 * belongs to.
 */
#include "automation/xmap/map_travel.h"

#include <algorithm>
#include <string_view>

#include "automation/mod_controller.h"
#include "automation/xmap/map_graph.h"
#include "automation/xmap/map_travel_data.h"
#include "automation/xmap/map_travel_walker.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "core/utf8.h"
#include "core/util.h"
#include "incoming/map_handlers.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/top_notice.h"
#include "ui/panel/panel.h"
#include "world/char.h"
#include "world/world.h"

namespace game {
namespace {

constexpr const char* kAreaClosedText = "Bạn chưa thể đến khu vực này";
constexpr const char* kProtectionText = "chức năng bảo vệ";
// Searched for in lowered text, so it must stay in lower case; the lowered kCancelReport matches
// it too.
constexpr const char* kCancelledText = "đã hủy xmap";
constexpr const char* kCancelReport = "Đã hủy Xmap";
constexpr const char* kNormalCapsuleReport = "Sử dụng capsule thường Xmap: ";
constexpr const char* kSpecialCapsuleReport = "Sử dụng capsule đặc biệt Xmap: ";
constexpr const char* kWord = "xmp";

constexpr int kTravelKey = 'x';
constexpr int kCapsuleKey = 'c';

void say(const std::string& text) { GameScreen::addInfoLine(text); }

// The list that answers is read by the graph loader, not shown.
void useCapsule(int templateId) {
  // Cleared before the request goes out, so that onDestinationList takes the next list as the
  // answer: it sets the flag again and leaves the panel closed.
  MapTravel::state().destinationListArrived = false;
  Requests::instance().useItem(0, 1, ModController::bagIndexOfTemplate(templateId), -1,
                               Char::player().status);
}

bool flip(bool& flag, const char* report) {
  flag = !flag;
  say(std::string(report) + (flag ? "Bật" : "Tắt"));
  return true;
}

}  // namespace

MapTravel::State& MapTravel::state() { return Tab::current().get<State>(); }

void MapTravel::frameStep() {
  MapGraph& graph = MapGraph::instance();
  if (graph.loading) graph.stepLoading();
  if (state().travelling) MapTravelWalker::step();
}

void MapTravel::onNotice(const std::string& text) {
  // Compared whole and with its case, and before the travelling test, so this notice drops the
  // loaded links and hides the panel even when no travel is under way.
  if (text == kAreaClosedText) {
    MapTravelWalker::cancelTravel();
    return;
  }
  if (!state().travelling) return;
  const std::string lower = utf8::toLower(text);
  if (lower.find(kProtectionText) != std::string::npos ||
      lower.find(kCancelledText) != std::string::npos)
    MapTravelWalker::cancelTravel();
}

void MapTravel::onMapListChoice(int index) {
  // The same panel rows mean two things: in travel's own list the row names a destination map,
  // otherwise its index goes to the server as the pick.
  if (state().mapListShown) {
    const std::vector<std::string>& names = World::instance().travelNames.names();
    if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return;
    TopNotice::instance().clearTopNotice();
    startTravel(MapGraph::parseEntryMapId(names[static_cast<std::size_t>(index)]));
    return;
  }
  MapTravelWalker::rememberPreviousPlace();
  Requests::instance().selectTransportMap(index);
}

void MapTravel::onDestinationList() {
  State& s = state();
  // The server's list replaces travel's own, so later picks must go to the server again.
  s.mapListShown = false;
  if (s.destinationListArrived) {
    Panel& panel = Panel::main();
    panel.showTravel();
    panel.show();
  } else {
    s.destinationListArrived = true;
  }
}

void MapTravel::startTravel(int mapId) { MapTravelWalker::startTravel(mapId); }

void MapTravel::travelTo(int mapId) { MapTravelWalker::travelTo(mapId); }

bool MapTravel::Chat(const std::string& text) {
  State& s = state();
  // While travelling, either form cancels and the number is ignored: "xmp25" sets out for 25 when
  // idle, but sent during a travel it only stops it.
  if (text == kWord || startsWithNumber(text, kWord)) {
    if (s.travelling) {
      MapTravelWalker::cancelTravel();
      say(kCancelReport);
    } else if (text == kWord) {
      MapTravelWalker::openGroupMenu();
    } else {
      startTravel(numberAfter(text, kWord));
    }
    return true;
  }
  if (text == "csb") return flip(s.useNormalCapsule, kNormalCapsuleReport);
  if (text == "csdb") return flip(s.useSpecialCapsule, kSpecialCapsuleReport);
  return false;
}

bool MapTravel::handleTravelKey(int key) {
  if (key == kTravelKey) return Chat(kWord), true;
  if (key == kCapsuleKey) return Chat("csb"), true;
  return false;
}

bool MapTravel::startsWithNumber(const std::string& text, const std::string& prefix) {
  if (!text.starts_with(prefix)) return false;
  // Blanks around the number are allowed, as the game's integer reading allows them.
  const std::string_view rest = Util::trim(std::string_view(text).substr(prefix.size()));
  return PlatformServices::parseInteger(rest).has_value();
}

int32_t MapTravel::numberAfter(const std::string& text, const std::string& prefix) {
  if (!text.starts_with(prefix)) return 0;
  const std::string_view rest = Util::trim(std::string_view(text).substr(prefix.size()));
  // 0 stands for a failed reading as well as a typed 0, so Chat asks startsWithNumber first.
  return PlatformServices::parseInteger(rest).value_or(0);
}

void MapTravel::useNormalCapsuleItem() { useCapsule(MapTravelData::kNormalCapsuleTemplate); }
void MapTravel::useSpecialCapsuleItem() { useCapsule(MapTravelData::kSpecialCapsuleTemplate); }

}  // namespace game
