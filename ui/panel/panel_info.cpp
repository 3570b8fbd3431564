// The panel's information texts and its text blocks.
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/debug_log.h"
#include "core/draw_context.h"
#include "core/format.h"
#include "core/text_font.h"
#include "core/text_table.h"
#include "core/util.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/panel/panel.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/items/item.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {
namespace {

// Builds the text shown in the panel's information box for items, clans, members, ranks, skills,
// friends and chat, and draws longer text blocks line by line. Each builder joins one string of
// lines that start with codes such as |1|, has placeInfoBox wrap and position it, and only then
// stores the box in infoBox. The box shares infoIcon, infoParts and infoCharacter as its picture,
// so a builder must clear those left by the previous box. The selected... functions at the end
// turn the selected row into a clan entry.
constexpr int kBoxFont = 15;
constexpr int kLineHeight = 12;
// The box stays until the panel replaces it.
constexpr int kBoxLife = 10000000;
constexpr int kEntryOffset = 7;
constexpr int kTextOffset = 10;
constexpr int kTopMargin = 10;
// Rows 0 and 1 of the clan page are its own rows, not entries.
constexpr int kFixedClanRows = 2;

constexpr int kOptionQuality = 41;
constexpr int kOptionUpgrade = 72;
constexpr int kOptionFilledStars = 102;
constexpr int kOptionStarSlots = 107;
constexpr int kUltimateSkillKind = 4;

std::string str(int64_t v) { return std::to_string(v); }

Menu* commandMenu() {
  // Null when there is no canvas or its menu is of another type; placeInfoBox then measures from
  // the bottom of the screen.
  Canvas* c = Canvas::instanceOrNull();
  return c ? dynamic_cast<Menu*>(c->menu.get()) : nullptr;
}

int screenHeight() {
  const Canvas* c = Canvas::instanceOrNull();
  return c ? c->viewport().screenHeight : 0;
}

const ClanMember* memberWithId(const std::optional<std::vector<std::shared_ptr<ClanMember>>>& list,
                               int32_t id) {
  if (!list) return nullptr;
  for (const auto& m : *list) {
    // The list may hold empty entries. The pointer returned belongs to the list, so use it at once
    // and do not keep it.
    if (m && m->id == id) return m.get();
  }
  return nullptr;
}

std::string capsuleAndBeanLines(const ClanMember& m) {
  const TextTable& t = TextTable::instance();
  // Begins with a line break and ends without one, so it can be appended straight after a finished
  // line.
  return "\n|5|" + t.capsuleForClan + ": " + str(m.clanCapsules) + "\n|5|" + t.capsulePersonal +
         ": " + str(m.ownCapsules) + "\n|4|" + t.giveBeans + ": " + str(m.beansGiven) +
         t.timesSuffix + "\n|4|" + t.receiveBeans + ": " + str(m.beansReceived) + t.timesSuffix;
}

std::string raceLine(int race) {
  const TextTable& t = TextTable::instance();
  switch (race) {
    case 0:
      return "\n|7|1|" + t.forEarthRace;
    case 1:
      return "\n|7|1|" + t.forVelaniRace;
    case 2:
      return "\n|7|1|" + t.forKorruRace;
    default:
      // Any other race value is an item for every race.
      return {};
  }
}

// The name line's code by the quality option's value; none for a value that has no line.
std::optional<std::string> qualityCode(int64_t value) {
  switch (value) {
    case 1:
      return "|0|1|";
    case 2:
      return "|2|1|";
    case 3:
      return "|8|1|";
    case 4:
      return "|7|1|";
    default:
      return std::nullopt;
  }
}

// An option without a template gets -1, which equals none of the option constants.
int optionId(const ItemOption& o) { return o.optionTemplate ? o.optionTemplate->id : -1; }

// The limit keeps a large value from wrapping when it is narrowed to 8 bits: 200 becomes 127 and
// -3 becomes 0.
int8_t starCount(int64_t value) { return static_cast<int8_t>(std::clamp<int64_t>(value, 0, 127)); }

std::string skillEffect(const SkillTemplate& t, const Skill& s) {
  // The # in the template's text marks where the level's own value goes, so one text serves every
  // level.
  return Util::replace(t.effectText, "#", str(s.effectValue));
}

std::string skillCost(const SkillTemplate& t, const Skill& s) {
  // Only cost kind 1 has a text, given as a percentage; for the others the result is empty.
  if (t.kiCostKind != 1) return {};
  return TextTable::instance().kiCostPrefix + str(s.kiCost) + "%";
}

std::string skillCooldown(const Skill& s) {
  return TextTable::instance().cooldownLabel + ": " + s.cooldownText() + "s";
}

// Draws line j of a block when it lies in the window around the centre; the counters cover
// every line after the first, drawn or not.
template <typename DrawLine>
void drawBlock(Panel& p, std::size_t count, int x, int y, int window, DrawLine&& draw) {
  for (std::size_t j = 0; j < count; ++j) {
    const int row = static_cast<int>(j);
    // The first line does not move the counters, so a block of 5 lines adds 4 to lineCount and 48
    // to lineY.
    if (row > 0) {
      y += kLineHeight;
      p.lineY += kLineHeight;
      ++p.lineCount;
    }
    // Both ends are excluded: with the centre at 20 and a window of 15, rows 6 to 34 are shown,
    // and row 0 in any case.
    const bool inWindow =
        row == 0 || (p.textWindowCentre - window < row && row < p.textWindowCentre + window);
    // Called for hidden lines as well, since drawColouredLines has to read their prefixes; the
    // callback itself must respect inWindow.
    draw(j, x, y, inWindow);
  }
}

}  // namespace

void Panel::placeInfoBox(TalkBox& box, const std::string& text) {
  box.selfScroll = false;
  box.width = kInfoBoxWidth;
  box.x = frameX + 3;
  // With a frame away from the left edge the box moves further left by 8 and by the difference of
  // the two widths. If the widths are equal, it starts 5 to the left of the frame.
  if (frameX != 0) box.x = frameX + 3 - 8 - std::abs(kInfoBoxWidth - frameW);
  box.lines = TextFont::font(kBoxFont).splitLines(text, kInfoTextWidth);
  box.speaker.reset();
  box.delay = kBoxLife;
  box.textTop = kEntryOffset;
  box.textShift = kTextOffset;
  const int textHeight = static_cast<int>(box.lines.size()) * kLineHeight;
  box.height = textHeight + 18;
  box.maxScroll = 0;
  // On a screen 240 high the room is 160. Ten lines need 120 + 18 = 138 and fit; fifteen need 198,
  // so the box is cut to 160 and can scroll by 180 - 160 + 17 = 37.
  const int room = std::max(0, screenHeight() - 80);
  if (box.height > room) {
    box.height = room;
    box.maxScroll = std::max(0, textHeight - box.height + 17);
    // The scroll position is shared by all talk boxes, so a new scrolling box has to start it from
    // the top.
    TalkBox::state().scrollY = 0;
    box.selfScroll = true;
  }
  Menu* menu = commandMenu();
  int menuY = menu ? menu->itemsY : screenHeight();
  box.y = menuY - box.height;
  // The box keeps its top on screen; the menu under it gives way.
  if (box.y < kTopMargin) {
    // Moves the menu by as much as the box had to come down, so the two still touch. With the menu
    // at 150 and a box 160 high, the top would be -10; the box goes to 10 and the menu to 170.
    menuY += kTopMargin - box.y;
    box.y = kTopMargin;
  }
  if (menu) menu->itemsY = menuY;
}

int64_t Panel::compareWithWorn(const std::shared_ptr<Item>& item) {
  // The options of 22 and 23 arrive as 6 and 7 in thousands (ItemOption's constructor), so
  // the comparison reads them as they are.
  const std::vector<std::shared_ptr<Item>>& worn = Char::player().bodyItems;
  // The item's own compare value is refreshed against the worn items before the comparison, so the
  // call also changes the item.
  if (item) item->updateCompareValue(worn);
  return Item::compare(item.get(), worn);
}

void Panel::buildItemInfo(const std::shared_ptr<Item>& item) {
  if (!item) return;
  // The panel's fields are assigned only after the whole text is built and placed, so an exception
  // on the way is logged and leaves the previous box as it was.
  try {
    if (!item->itemTemplate) throw std::runtime_error("item without template");
    const ItemTemplate& t = *item->itemTemplate;
    const TextTable& texts = TextTable::instance();
    const Char& player = Char::player();
    auto box = std::make_shared<TalkBox>();
    std::string text;
    if (t.race != player.race) text += raceLine(t.race);

    std::string suffix;
    if (item->options) {
      for (const ItemOption& o : *item->options) {
        // There is no break here: if an item has several upgrade options, the last one gives the
        // suffix. A value of 7 turns the name into "name [+7]".
        if (optionId(o) == kOptionUpgrade) suffix = " [+" + str(o.param) + "]";
      }
    }
    const std::string name = t.name + suffix;
    // Points into the item's option list and is valid only while that list stays unchanged.
    const ItemOption* quality = nullptr;
    if (item->options) {
      for (const ItemOption& o : *item->options) {
        if (optionId(o) == kOptionQuality) {
          quality = &o;
          break;
        }
      }
    }
    if (!quality) {
      text += "|0|1|" + name;
    } else if (const std::optional<std::string> code = qualityCode(quality->param)) {
      // The first quality option decides; a value without a colour has no name line.
      text += *code + name;
    }

    if (item->options) {
      for (const ItemOption& o : *item->options) {
        if (!o.optionTemplate) continue;
        const int id = o.optionTemplate->id;
        // An option whose name starts with $ works as a switch: 1 and 0 give the same text under
        // different codes, and another value gives no line.
        if (o.optionTemplate->name.starts_with("$")) {
          if (o.param == 1) text += "\n|1|1|" + o.plainText();
          if (o.param == 0) text += "\n|0|1|" + o.plainText();
          continue;
        }
        const std::string line = o.text();
        // The upgrade is already part of the name, so it gets no line of its own.
        if (line.empty() || id == kOptionUpgrade) continue;
        // The star options fill the box's two counts instead of adding text.
        if (id == kOptionFilledStars || id == kOptionStarSlots) {
          (id == kOptionFilledStars ? box->filledStars : box->starSlots) = starCount(o.param);
          DebugLog::logInfo("STAR SLOT= " + str(o.param));
          continue;
        }
        text += "\n|1|1|" + line;
      }
    }

    if (t.requiredPower > 1) {
      const std::string label = texts.powerRequired + ": " + str(t.requiredPower);
      // With 1000 required and 800 owned, both figures are listed under code 3. With exactly 1000
      // owned the requirement counts as met and stands alone under code 6.
      if (player.power < t.requiredPower) {
        text += "\n|3|1|" + label + "\n|3|1|" + texts.yourPower + ": " + str(player.power);
      } else {
        text += "\n|6|1|" + label;
      }
    } else {
      text += "\n|6|1|";
    }
    // Called for the compare value it stores in the item; the returned number is not needed here.
    compareWithWorn(item);
    text += "\n--\n|6|" + t.description;
    // The line under the description is the note a shop's item carries; the two texts that
    // come with every bag, body and box item are kept, never shown.
    if (!item->extraText.empty()) {
      // The second separator appears only when a description stands above the note, which avoids
      // two in a row.
      if (!t.description.empty()) text += "\n--";
      text += "\n|2|" + item->extraText;
    }
    // Adds empty lines at the bottom for an item with star slots. This has to come before
    // placeInfoBox, which takes the height from the number of lines.
    if (box->starSlots > 0) text += "\n\n";
    placeInfoBox(*box, text);
    infoBox = std::move(box);
    infoIcon = t.iconId;
    infoParts.reset();
    infoCharacter.reset();
  } catch (const std::exception& e) {
    DebugLog::logError(std::string("ex ") + e.what());
  }
}

void Panel::buildClanMessageInfo(const std::shared_ptr<ClanMessage>& message) {
  if (!message) return;
  const TextTable& texts = TextTable::instance();
  std::string text = "|0|" + message->senderName + "\n|1|" + rankCaption(message->senderRole);
  // Cleared before the search, so a sender who is not in the clan's member list does not inherit
  // the picture of the previous box.
  infoParts.reset();
  if (const ClanMember* m =
          memberWithId(World::instance().social.clanMembers(), message->senderId)) {
    text += capsuleAndBeanLines(*m);
    infoParts = m->parts;
  }
  text += "\n--";
  for (const std::string& line : message->lines) text += "\n" + line;
  // This line has to stay the last one of the text, because setReceivedCount later overwrites the
  // last line of the box.
  if (message->kind == ClanMessage::kBeans) {
    text +=
        "\n|6|" + texts.receivedLabel + " " + str(message->received) + "/" + str(message->wanted);
  }
  auto box = std::make_shared<TalkBox>();
  placeInfoBox(*box, text);
  infoBox = std::move(box);
  infoCharacter.reset();
}

void Panel::buildClanMemberInfo(const std::shared_ptr<ClanMember>& member) {
  if (!member) return;
  const TextTable& texts = TextTable::instance();
  std::string text = "|0|1|" + member->name;
  // The role chooses only the line's code; the words come from rankCaption.
  switch (member->role) {
    case 0:
      text += "\n|7|1|";
      break;
    case 1:
      text += "\n|1|1|";
      break;
    case 2:
      text += "\n|0|1|";
      break;
    default:
      text += "\n|2|1|";
      break;
  }
  text += rankCaption(member->role);
  text += "\n|2|1|" + texts.powerLabel + ": " + member->powerText + "\n--";
  text += capsuleAndBeanLines(*member);
  text += "\n|6|" + texts.joinDate + ": " + member->joinedText;
  auto box = std::make_shared<TalkBox>();
  placeInfoBox(*box, text);
  infoBox = std::move(box);
  infoParts = member->parts;
  selectedItem.reset();
  infoCharacter.reset();
}

void Panel::buildClanInfo(const std::shared_ptr<Clan>& clan) {
  if (!clan) return;
  try {
    const TextTable& texts = TextTable::instance();
    std::string text = "|0|" + clan->name;
    // Split here first so that each piece of a long slogan gets its own code; placeInfoBox then
    // wraps the whole text again to the box's width.
    for (const std::string& line :
         TextFont::font(kBoxFont).splitLines(clan->slogan, listW() - 60)) {
      text += "\n|2|" + line;
    }
    text += "\n--";
    text += "\n|7|" + texts.clanLeaderLabel + ": " + clan->leader;
    text += "\n|1|" + texts.powerPoints + ": " + clan->power;
    text += "\n|4|" + texts.membersLabel + ": " + str(clan->members) + "/" + str(clan->maxMembers);
    text += "\n|4|" + texts.levelLabel + ": " + str(clan->level);
    text += "\n|4|" + texts.foundedOnPrefix + Format::formatDateHour(clan->founded);
    auto box = std::make_shared<TalkBox>();
    placeInfoBox(*box, text);
    infoBox = std::move(box);
    // The emblem is the picture: nothing drawn until its images have arrived.
    const std::shared_ptr<ClanEmblem> emblem = ClanEmblem::find(clan->emblemId);
    // An emblem that is unknown, or has no frames yet, gives -1; otherwise its first frame is
    // used.
    infoIcon = emblem && emblem->frames && !emblem->frames->empty() ? emblem->frames->front() : -1;
    infoParts.reset();
    infoCharacter.reset();
    selectedItem.reset();
  } catch (const std::exception& e) {
    DebugLog::logError(std::string("Throw  exception ") + e.what());
  }
}

void Panel::buildRankInfo(const std::shared_ptr<RankEntry>& entry) {
  if (!entry) return;
  const std::string text = "|0|1|" + entry->name + "\n|1|Top " + str(entry->rank) + "\n|1|" +
                           entry->firstText + "\n|2|" + entry->secondText;
  auto box = std::make_shared<TalkBox>();
  placeInfoBox(*box, text);
  infoBox = std::move(box);
  // The entry's parts are the picture here, so a character left from an earlier box is cleared
  // below.
  infoParts = entry->parts;
  selectedItem.reset();
  infoCharacter.reset();
}

void Panel::buildSkillInfo(const std::shared_ptr<SkillTemplate>& skillTemplate,
                           const std::shared_ptr<Skill>& learned,
                           const std::shared_ptr<Skill>& next) {
  if (!skillTemplate) return;
  const SkillTemplate& t = *skillTemplate;
  const TextTable& texts = TextTable::instance();
  std::string text = "|0|" + t.name;
  for (const std::string& line : t.descriptionLines) text += "\n|4|" + line;
  text += "\n--";
  // Reads next without a check, so call it only where next is known to be set.
  const auto needed = [&](const std::string& prefix) {
    return "\n|1|" + prefix + Util::formatMillions(next->potentialNeeded) + " " +
           texts.potentialWord;
  };
  if (learned) {
    text += "\n|2|" + texts.skillLevelLabel + ": " + str(learned->level);
    text += "\n|5|" + skillEffect(t, *learned);
    text += "\n|5|" + skillCost(t, *learned);
    text += "\n|5|" + skillCooldown(*learned);
    text += "\n--";
    // At the highest level nothing about a next level is listed, even if one was passed in.
    if (learned->level >= t.maxLevel) {
      text += "\n|0|" + texts.maxLevelReached;
    } else if (next) {
      // A skill of this kind shows the next level's effect but not the potential it needs.
      if (t.kind != kUltimateSkillKind) text += needed(texts.nextLevelNeedsPrefix);
      text += "\n|4|" + skillEffect(t, *next);
    }
  } else {
    text += "\n|2|" + texts.notLearned;
    // A skill not yet learned is described by the values of the level passed as next; without one,
    // the text ends after the notice.
    if (next) {
      text += needed(texts.toLearnNeedsPrefix);
      text += "\n|4|" + skillEffect(t, *next);
      text += "\n|4|" + skillCost(t, *next);
      text += "\n|4|" + skillCooldown(*next);
    }
  }
  selectedItem.reset();
  infoParts.reset();
  infoCharacter.reset();
  auto box = std::make_shared<TalkBox>();
  placeInfoBox(*box, text);
  infoBox = std::move(box);
  infoIcon = 0;
}

void Panel::showFriendDetail(const std::shared_ptr<FriendEntry>& entry) {
  if (!entry) return;
  const TextTable& texts = TextTable::instance();
  // An entry may lack its character; the name line is then empty and no character is drawn.
  const std::string name = entry->character ? entry->character->name : std::string();
  std::string text = "|0|1|" + name + "\n";
  text += entry->online ? "|4|1|" + texts.onlineLabel : "|3|1|" + texts.offlineLabel;
  text += "\n--\n|5|" + texts.powerLabel + ": " + entry->text;
  auto box = std::make_shared<TalkBox>();
  placeInfoBox(*box, text);
  infoBox = std::move(box);
  infoCharacter = entry->character;
  // The character is the picture; parts of an earlier box would be drawn over it.
  infoParts.reset();
  selectedItem.reset();
}

void Panel::showChatDetail(const std::shared_ptr<ChatBubbleEntry>& entry) {
  if (!entry) return;
  // The bubble does not keep its speaker alive. If the character is gone, the name is empty and
  // there is no picture; otherwise infoCharacter holds it from here on.
  const std::shared_ptr<Char> speaker = entry->speaker.lock();
  const std::vector<std::string> parts = Util::split(entry->text, "|");
  // A text with fewer than two bars has no third part: its last part is shown.
  const std::string said = parts.size() > 2 ? parts[2] : parts.empty() ? "" : parts.back();
  const std::string text =
      "|0|1|" + (speaker ? speaker->name : std::string()) + "\n\n--\n|5|" + said;
  auto box = std::make_shared<TalkBox>();
  placeInfoBox(*box, text);
  infoBox = std::move(box);
  infoCharacter = speaker;
  infoParts.reset();
  selectedItem.reset();
}

void Panel::setReceivedCount(int32_t received, int32_t asked) {
  // Changes the last line of whatever box is open without placing it again, so call it only while
  // a bean request's box is shown. An empty box has no last line to replace.
  if (!infoBox || infoBox->lines.empty()) return;
  infoBox->lines.back() =
      TextTable::instance().receivedLabel + " " + str(received) + "/" + str(asked);
}

// The task page draws its record's lines as they arrive, already split; this wraps a text that
// comes whole, to the width the page set.
void Panel::drawWrappedText(DrawContext& g, int font, const std::string& text, int x, int y,
                            int alignment) {
  const Canvas* c = Canvas::instanceOrNull();
  const bool wideTouch = c && c->viewport().isTouch && c->viewport().screenWidth > 319;
  const TextFont& f = TextFont::font(font);
  // On a touch screen at least 320 wide the text stays 20 short of the set width, elsewhere 10: a
  // width of 300 wraps at 280 or 290.
  const std::vector<std::string> lines = f.splitLines(text, textWidth - (wideTouch ? 20 : 10));
  drawBlock(*this, lines.size(), x, y, 15, [&](std::size_t j, int lx, int ly, bool shown) {
    if (shown) f.drawString(g, lines[j], lx, ly, alignment);
  });
}

void Panel::drawColouredLines(DrawContext& g, int font, const std::vector<std::string>& lines,
                              int x, int y, int alignment) {
  int current = font;
  drawBlock(*this, lines.size(), x, y, 30, [&](std::size_t j, int lx, int ly, bool shown) {
    std::string_view line = lines[j];
    // Every line's prefix counts, drawn or not: it sets the font of the lines after it.
    if (line.size() >= 2 && line[0] == 'c' && line[1] >= '0' && line[1] <= '2') {
      static constexpr int kPrefixFonts[] = {5, 4, 7};
      current = kPrefixFonts[line[1] - '0'];
      line.remove_prefix(2);
    }
    if (shown) TextFont::font(current).drawString(g, line, lx, ly, alignment);
  });
}

std::shared_ptr<ClanMember> Panel::selectedMember() const {
  if (selectedRow < kFixedClanRows) return nullptr;
  const Social& social = World::instance().social;
  const auto& viewed = social.viewedClanMembers();
  // Another clan's list, once present, takes precedence over the player's own, even when it is
  // empty.
  const auto& list = viewed ? viewed : social.clanMembers();
  if (!list) return nullptr;
  // Row 2 is entry 0. The check at the top keeps the difference from going negative, which would
  // become a huge index after the cast.
  const auto index = static_cast<std::size_t>(selectedRow - kFixedClanRows);
  return index < list->size() ? (*list)[index] : nullptr;
}

std::shared_ptr<Clan> Panel::selectedClan() const {
  // Null while no search result is held, or for one of the page's two fixed rows.
  if (selectedRow < kFixedClanRows || !clanSearchResult) return nullptr;
  const auto index = static_cast<std::size_t>(selectedRow - kFixedClanRows);
  return index < clanSearchResult->size() ? (*clanSearchResult)[index] : nullptr;
}

std::shared_ptr<ClanMessage> Panel::selectedClanMessage() const {
  if (selectedRow < kFixedClanRows) return nullptr;
  const auto& messages = ClanMessage::state().messages;
  const auto index = static_cast<std::size_t>(selectedRow - kFixedClanRows);
  // The list can be shorter than the selected row suggests; a row past its end gives null, so
  // callers must check the result.
  return index < messages.size() ? messages[index] : nullptr;
}

// The box lies over the list from the top of the screen down; the menu leaves a tap on it alone.
bool Panel::infoBoxTakesPointer() const {
  const Canvas* c = Canvas::instanceOrNull();
  return c && infoBox && c->isPointerIn(infoBox->x, 0, infoBox->width + 2, infoBox->height);
}

}  // namespace game
