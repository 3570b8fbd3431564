// The panel's information texts and its text blocks.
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

void Panel::buildItemInfo(const std::shared_ptr<Item>& item) {}
void Panel::buildClanMessageInfo(const std::shared_ptr<ClanMessage>& message) {}
void Panel::buildClanMemberInfo(const std::shared_ptr<ClanMember>& member) {}
void Panel::buildClanInfo(const std::shared_ptr<Clan>& clan) {}
void Panel::buildRankInfo(const std::shared_ptr<RankEntry>& entry) {}
void Panel::buildSkillInfo(const std::shared_ptr<SkillTemplate>& skillTemplate,
                           const std::shared_ptr<Skill>& learned, const std::shared_ptr<Skill>& next) {}
void Panel::showFriendDetail(const std::shared_ptr<FriendEntry>& entry) {}
void Panel::showChatDetail(const std::shared_ptr<ChatBubbleEntry>& entry) {}
void Panel::setReceivedCount(int32_t received, int32_t asked) {}
void Panel::placeInfoBox(TalkBox& box, const std::string& text) {}
int64_t Panel::compareWithWorn(const std::shared_ptr<Item>& item) { return -1; }
void Panel::drawWrappedText(DrawContext& g, int font, const std::string& text, int x, int y,
                            int alignment) {}
void Panel::drawColouredLines(DrawContext& g, int font, const std::vector<std::string>& lines,
                              int x, int y, int alignment) {}
std::shared_ptr<ClanMember> Panel::selectedMember() const { return nullptr; }
std::shared_ptr<Clan> Panel::selectedClan() const { return nullptr; }
std::shared_ptr<ClanMessage> Panel::selectedClanMessage() const { return nullptr; }

}  // namespace game
