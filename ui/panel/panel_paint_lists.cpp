// The shop page, the trade offer lists, the pet's information and orders, the ranking, the
// achievements and the notices.
#include "core/draw_context.h"
#include "ui/panel/panel.h"

namespace game {

void Panel::paintShopPage(DrawContext&) {}
void Panel::paintTradeList(DrawContext&, bool) {}
void Panel::paintPetInfo(DrawContext&) {}
void Panel::paintPetCommands(DrawContext&) {}
void Panel::paintRankList(DrawContext&) {}
void Panel::paintAchievements(DrawContext&) {}
void Panel::paintNoticeList(DrawContext&) {}
void Panel::paintNoticeText(DrawContext&) {}

}  // namespace game
