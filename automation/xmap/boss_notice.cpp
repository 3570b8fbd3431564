/*
 * Turns a ticker text into a record of boss, map and arrival time, and paints that record as one
 * overlay line. fromNotice cuts the text at its fixed phrases and stamps it with the clock, and
 * the constructor looks up the map's id by name. paint picks a style from the tab and the current
 * map, draws what lineText gives, and leaves the width in lineWidth.
 */
#include "automation/xmap/boss_notice.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "automation/mod_controller.h"
#include "core/draw_context.h"
#include "core/format.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "core/utf8.h"
#include "core/util.h"
#include "tab/tab.h"
#include "world/char.h"
#include "world/character_list.h"
#include "world/map/tile_map.h"
#include "world/world.h"

namespace game {
namespace {

constexpr std::size_t kLeadLength = 5;
constexpr const char* kAppearedAt = " vừa xuất hiện tại";
constexpr const char* kZone = " khu vực";

constexpr int kDefaultStyle = 13;
constexpr int kHereStyle = 15;
constexpr int kSecondTabStyle = 24;
constexpr int kOutlineStyle = 14;

std::string lowerTrimmed(const std::string& text) { return utf8::toLower(Util::trim(text)); }

// The lead is five characters, not bytes: a lead with a Vietnamese letter must not be cut
// inside it.
std::string leadOf(const std::string& text) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < kLeadLength && at < text.size(); ++n) {
    // Takes a character's first byte; the loop below takes its continuation bytes (10xxxxxx), so
    // "Đ" is two bytes but counts once.
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

}  // namespace

// mapId is looked up from the member bossMapName, as the parameter has been moved from by then;
// this needs bossMapName declared before mapId.
BossNotice::BossNotice(std::string name, std::string mapName, int64_t createdAtMillis)
    : bossName(std::move(name)),
      bossMapName(std::move(mapName)),
      mapId(ModController::findMapByName(bossMapName)),
      createdAt(createdAtMillis) {}

std::optional<BossNotice> BossNotice::fromNotice(const std::string& text) {
  const std::string lead = leadOf(text);
  if (lead.empty()) return std::nullopt;
  // With the lead "BOSS ", "BOSS A vừa xuất hiện tại B khu vực 5" becomes "|A| B| 5": piece 0 is
  // empty, 1 the name, 2 the map. The zone is not kept.
  std::string marked = Format::replaceAll(text, lead, "|");
  marked = Format::replaceAll(marked, kAppearedAt, "|");
  marked = Format::replaceAll(marked, kZone, "|");
  const std::vector<std::string> pieces = Util::split(marked, "|");
  if (pieces.size() < 3) return std::nullopt;
  return BossNotice(std::string(Util::trim(pieces[1])), std::string(Util::trim(pieces[2])),
                    PlatformServices::nowMillis());
}

bool BossNotice::isForCurrentMap() const {
  return lowerTrimmed(TileMap::state().mapName) == lowerTrimmed(bossMapName);
}

std::string BossNotice::lineText() const {
  // A clock set back would give a negative age, so it counts as 0; 125999 ms gives 125 s.
  const int64_t ageSeconds = std::max<int64_t>(0, PlatformServices::nowMillis() - createdAt) / 1000;
  return bossName + " - " + bossMapName + " - " + Format::formatMinutes(ageSeconds) + " <<";
}

void BossNotice::paint(DrawContext& g, int right, int top) {
  int style = kDefaultStyle;
  const bool here = isForCurrentMap();
  if (Tab::current().isSecond()) {
    // The second tab uses the "here" style only when a character with the boss's exact name is in
    // the list; on the boss's map without it, the line falls back to the default style.
    style = kSecondTabStyle;
    if (here) {
      const CharacterList& people = World::instance().characters;
      bool bossOnMap = false;
      for (std::size_t i = 0; i < people.size() && !bossOnMap; ++i)
        bossOnMap = people[i] && people[i]->name == bossName;
      style = bossOnMap ? kHereStyle : kDefaultStyle;
    }
  } else if (here) {
    style = kHereStyle;
  }
  if (here) top += 2;
  const TextFont& font = TextFont::font(style);
  const std::string text = lineText();
  const int w = font.getWidth(text);
  lineWidth = w;
  // On a plate as the overlay's other lines on the sky, under the row's own light shade.
  font.drawPlate(g, text, right, top, TextFont::RIGHT, TextFont::kDarkPlateOpacity);
  // With right 200 and w 80 the shade runs from x 117 to 199.
  g.fillRectAlpha(right - w - 3, top + 3, w + 2, 10, 0x000000, 0.2f);
  font.drawStringOutlined(g, text, right, top, TextFont::RIGHT, TextFont::font(kOutlineStyle));
}

}  // namespace game
