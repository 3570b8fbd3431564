// The people pages and the plain text pages.
#include <memory>

#include "core/draw_context.h"
#include "ui/panel/panel.h"
#include "world/char.h"

namespace game {

void Panel::paintMessageList(DrawContext&) {}
void Panel::paintFriendList(DrawContext&) {}
void Panel::paintEnemyList(DrawContext&) {}
void Panel::paintCommandList(DrawContext&) {}
void Panel::paintTravelList(DrawContext&) {}
void Panel::paintSettingsList(DrawContext&) {}
void Panel::paintAccountPage(DrawContext&) {}
void Panel::paintAutoOptions(DrawContext&) {}
void Panel::paintInfoText(DrawContext&) {}

}  // namespace game
