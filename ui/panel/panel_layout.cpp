// Panel layout and the set-up of its types.
#include "ui/panel/panel.h"

#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/ui_command.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/skill.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace game {

void Panel::setType(int side) {}
void Panel::show() {}
void Panel::showMain() {}
void Panel::showShop(int kind) {}
void Panel::showBox() {}
void Panel::showZones() {}
void Panel::showMap() {}
void Panel::showBag() {}
void Panel::showMessages() {}
void Panel::showAchievements() {}
void Panel::showCharacterMenu(const std::shared_ptr<Char>& c) {}
void Panel::showFriends() {}
void Panel::showCombine() {}
void Panel::showTravel() {}
void Panel::showRank(int8_t flag) {}
void Panel::showEnemies() {}
void Panel::showSideShop() {}
void Panel::showItemList() {}
void Panel::showPet() {}
void Panel::showPet2() {}
void Panel::openSettingsList() {}
void Panel::openAccountList() {}
void Panel::openAutoFunctionPage() {}
void Panel::openAutoList() {}
void Panel::openNoticeList() {}
void Panel::openNoticeText() {}
void Panel::openStatChoice() {}
void Panel::openIconListPage() {}
void Panel::showPlayerInfo() {}
std::string Panel::playerInfoText(const Char& player) { return {}; }
void Panel::refreshTravel() {}
void Panel::refreshSideShop() {}
void Panel::refreshBag(bool clearSelection) {}
void Panel::refreshCommands() {}
void Panel::refreshItemList() {}
void Panel::refreshFriends() {}
void Panel::refreshEnemies() {}
void Panel::refreshRank() {}
void Panel::refreshMessages() {}
void Panel::refreshShop() {}
void Panel::refreshBoxItems() {}
void Panel::refreshCombine() {}
void Panel::refreshAuto() {}
void Panel::refreshPetEquipment(bool second) {}
void Panel::refreshPetInfo(bool second) {}
void Panel::refreshPetCommands() {}
void Panel::refreshSkills() {}
void Panel::refreshFunctions() {}
void Panel::refreshClan() {}
void Panel::refreshClanRows() {}
void Panel::refreshMessageRows() {}
void Panel::refreshInfoText() {}
void Panel::refreshZones() {}
void Panel::refreshMap() {}
int Panel::pagesFor(int slots) { return 0; }
int Panel::rowsOnPage(int slots, int page) { return 0; }
int Panel::currentMapX() const { return -1; }
int Panel::currentMapY() const { return -1; }
int Panel::taskMapX() const { return -1; }
int Panel::taskMapY() const { return -1; }
void Panel::addMessage(std::shared_ptr<ChatBubbleEntry> message) {}
void Panel::addCommand(std::shared_ptr<UiCommand> command) {}
void Panel::layoutTabs() {}
void Panel::restoreScroll(ScrollRule rule) {}
void Panel::setRows(int rows, int height, ScrollRule rule) {}

}  // namespace game
