// The header's lines: the character, the pet, the place, the clan and the account.
#include <memory>

#include "core/draw_context.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace game {

void Panel::paintMySummary(DrawContext&) {}
void Panel::paintCharacterSummary(DrawContext&, const std::shared_ptr<Char>&) {}
void Panel::paintMyStats(DrawContext&) {}
void Panel::paintStandingInfo(DrawContext&) {}
void Panel::paintDiscipleSummary(DrawContext&, bool) {}
void Panel::paintDiscipleInfo(DrawContext&, bool) {}
void Panel::paintDiscipleStatus(DrawContext&, bool) {}
void Panel::paintClanInfo(DrawContext&) {}
void Panel::paintAccountInfo(DrawContext&) {}
void Panel::paintTradeSteps(DrawContext&) {}
void Panel::paintZoneInfo(DrawContext&) {}
void Panel::paintMapInfo(DrawContext&) {}
void Panel::paintShopInfo(DrawContext&) {}
void Panel::paintBoxInfo(DrawContext&) {}
void Panel::paintCombineInfo(DrawContext&) {}

}  // namespace game
