// The task, skill and clan pages.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/format.h"
#include "core/image/image_store.h"
#include "core/int32.h"
#include "core/text_font.h"
#include "core/util.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/widgets/scroll_controller.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/clan.h"
#include "world/game_data.h"
#include "world/game_records.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/skill.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kCentred = DrawContext::HCENTER | DrawContext::VCENTER;
constexpr int kTopLeft = 0;

// The region maps end before map 53: the button would open nothing there.
constexpr int kFirstMapWithoutRegion = 53;
constexpr int kLineStep = 12;
const char* const kClassHint =
    "Sau khi gia nhập vào lớp học, thì có thể nhận nhiệm vụ từ hiệu trưởng";

constexpr int32_t kIntrinsicRow = 0xFFD084;
constexpr int32_t kIntrinsicRowSelected = 0xFFFB84;
constexpr int32_t kMasteryBarBack = 0x6D646E;
constexpr int32_t kMasteryBar = 0xB6FD36;
constexpr int kMasteryBarWidth = 50;
constexpr int kFirstSkillRow = 6;
constexpr int kIntrinsicRowIndex = 5;

constexpr int kFixedClanRows = 2;
constexpr int kAnswerButtonWidth = 40;
constexpr int kCapsuleIcon = 7223;
const std::array<const char*, 5> kSoloClanText{
    "Hiện tại bang chỉ có", " 1 thành viên là bạn.", " Xin chờ có người xin vào.",
    " Bạn có thể chọn vào nhân vật", " khác để mời họ vào bang"};

const TextFont& font(int style) { return TextFont::font(style); }

void drawSmall(DrawContext& g, int id, int x, int y, int anchor) {
  ImageStore::drawImageById(g, id, x, y, DrawContext::TRANS_NONE, anchor);
}

// The arrows of the scroll sheet's corner: up is the down arrow flipped.
void drawArrow(DrawContext& g, bool up, int x, int y) {
  g.drawRegion(Monster::arrowSheet(), 0, 0, 9, 6,
               up ? DrawContext::TRANS_MIRROR_ROT180 : DrawContext::TRANS_NONE, x, y, kTopLeft);
}

// The open step's text shakes right in the second half of every 20 frames.
int jitter() {
  const int frame = canvasView::frameCounter();
  return frame % 20 >= 11 ? (frame % 4) / 2 : 0;
}

template <typename T>
std::optional<T> at(const std::vector<T>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
  return list[static_cast<std::size_t>(index)];
}

// --- The skill page's texts.

struct StatRow {
  int icon;
  std::string label;
  std::string value;
  std::string cost;
  int step;
};

StatRow statRow(const Char& p, int row) {
  switch (row) {
    case 0:
      return {567, "HP", Format::formatGrouped(p.baseHp),
              Format::formatGrouped(int32::addSaturated64(p.baseHp, 1000)), p.hpPerPoint};
    case 1:
      return {569, "KI", Format::formatGrouped(p.baseKi),
              Format::formatGrouped(int32::addSaturated64(p.baseKi, 1000)), p.kiPerPoint};
    case 2:
      return {568, "Sức đánh", Format::formatGrouped(p.baseDamage),
              Format::formatGrouped(int32::scaleSaturated64(p.baseDamage, 100, 1)),
              p.damagePerPoint};
    case 3:
      return {721, "Giáp", Format::formatGrouped(p.baseArmor),
              Format::formatGrouped(static_cast<int64_t>(p.baseArmor) * 100000 + 500000),
              p.armorPerPoint};
    default:
      return {719, "Chí mạng", std::to_string(p.baseCritical) + "%",
              Util::formatThousands(Panel::powerStep(std::min(p.baseCritical, 13))),
              p.criticalPerPoint};
  }
}

int64_t levelCost(const SkillTemplate& t, int level) {
  const std::optional<std::shared_ptr<Skill>> record = at(t.levels, level);
  return record && *record ? (*record)->potentialNeeded : 0;
}

// The three masters' pupils learn from another teacher.
bool learntElsewhere(int templateId) { return templateId >= 24 && templateId <= 26; }

// --- The clan page's rows.

int nameFontOfRole(int role) {
  switch (role) {
    case 0:
      return 1;
    case 1:
      return 7;
    case 2:
      return 6;
    default:
      return 5;
  }
}

// The standing head frame of a head part, the way the character lists show a face.
void paintHead(DrawContext& g, int headPart, int x, int y) {
  const auto& parts = GameData::state().partTemplates;
  if (headPart < 0 || static_cast<std::size_t>(headPart) >= parts.size() || !parts[headPart])
    return;
  const Char::PartFrame& pose = Char::frameLayouts[0][0];
  const auto& pieces = parts[static_cast<std::size_t>(headPart)]->pieces;
  if (pose.frame < 0 || static_cast<std::size_t>(pose.frame) >= pieces.size()) return;
  const PartPiece& piece = pieces[static_cast<std::size_t>(pose.frame)];
  drawSmall(g, piece.imageId, x + piece.dx, y + piece.dy + 3, kTopLeft);
}

// The emblem once its pictures are known; an emblem never met is asked for once.
void paintEmblem(DrawContext& g, int emblemId, int x, int y) {
  // The catalogue keys emblems by 16 bits: look up by the same key that is stored, or an id
  // past that range would be asked for again every frame.
  const auto key = static_cast<int16_t>(emblemId);
  const std::shared_ptr<ClanEmblem> emblem = ClanEmblem::find(key);
  if (!emblem) {
    auto asked = std::make_shared<ClanEmblem>();
    asked->id = key;
    ClanEmblem::request(asked);
    return;
  }
  if (emblem->frames && !emblem->frames->empty())
    drawSmall(g, emblem->frames->front(), x, y, kCentred);
}

}  // namespace

void Panel::paintTaskPage(DrawContext& g) {
  const int x0 = listX();
  const int y0 = listY();
  const int w = listW();
  const int h = listH();
  const int b = canvasView::screenHeight() < 301 ? -15 : -20;
  const Char& player = Char::player();

  if (state().mapEnabled && TileMap::state().mapId < kFirstMapWithoutRegion) {
    const auto& images = GameScreen::state().images;
    g.drawImage(mapButtonPressed ? images.buttonFocused : images.button, x0 + w / 2, y0 + h + b,
                kCentred);
    font(5).drawString(g, "Bản đồ", x0 + w / 2, y0 + h + b - 5, TextFont::CENTER);
  }
  lineX = x0 + 5;
  firstLineY = y0 + 14;
  lineY = y0 + 14;
  g.setClip(x0, y0, w, h - 35);
  if (taskScroller) {
    if (taskScroller->scrollY > 0) drawArrow(g, true, x0 + w - 12, y0 + 3);
    if (taskScroller->scrollY < taskScroller->limitY) drawArrow(g, false, x0 + w - 12, y0 + h - 45);
    g.translate(0, -taskScroller->scrollY);
  }
  lineCount = 0;

  const std::shared_ptr<TaskRecord> task = World::instance().playerLists().task;
  if (task) {
    const auto& title = task->nameLines;
    for (std::size_t j = 0; j < title.size(); ++j) {
      font(14).drawString(g, title[j], x0 + w / 2, lineY - 5 + kLineStep * static_cast<int>(j),
                          TextFont::CENTER);
      ++lineCount;
    }
    lineY += kLineStep * static_cast<int>(title.size()) - kLineStep;

    const int x = lineX + 5;
    const int current = task->stepIndex;
    bool openDrawn = false;
    int lastStep = 0;
    const auto drawLine = [&](const std::string& text, int style, int dx) {
      lineY += kLineStep;
      font(style).drawString(g, text, x + dx, lineY, TextFont::LEFT);
    };
    // The first step still to do stands out; the ones after it are only hinted at.
    const auto drawOpen = [&](const std::string& text) {
      if (openDrawn) {
        drawLine("- ...", 14, 0);
      } else {
        drawLine(text, 16, jitter());
      }
      openDrawn = true;
    };
    const int steps = static_cast<int>(task->stepNames.size());
    for (int k = 0; k < steps; ++k) {
      const std::optional<std::string>& name = task->stepNames[static_cast<std::size_t>(k)];
      if (!name) {
        if (k < current) continue;
        const std::optional<std::string> last =
            at(task->stepNames, lastStep).value_or(std::nullopt);
        drawLine("- " + last.value_or(std::string()), openDrawn ? 14 : 16,
                 openDrawn ? 0 : jitter());
        continue;
      }
      const int count = at(task->stepCounts, k).value_or(static_cast<int16_t>(-1));
      const std::string text = "- " + *name;
      if (count == -1) {
        if (k < current) {
          drawLine(text, 18, 0);
        } else {
          drawOpen(text);
        }
      } else if (k == current) {
        const std::string shown = count == 1 ? text
                                             : text + " (" + std::to_string(task->count) + "/" +
                                                   std::to_string(count) + ")";
        if (task->count == count) {
          drawLine(shown, 10, 0);
        } else {
          drawOpen(shown);
        }
      } else if (k < current) {
        const std::string c = std::to_string(count);
        drawLine(count == 1 ? text : text + " (" + c + "/" + c + ")", 18, 0);
      } else {
        drawOpen(count == 1 ? text : text + " 0/" + std::to_string(count));
      }
      ++lineCount;
      lastStep = k;
    }

    lineY += 5;
    for (const std::string& line : task->detailLines) {
      lineY += kLineStep;
      font(12).drawString(g, line, x, lineY, TextFont::LEFT);
      ++lineCount;
    }
  } else {
    const bool classless = player.charClass && player.charClass->id == 0;
    if (player.progressStage != 9 || !classless) return;
    lineY = firstLineY;
    for (const std::string& line : font(18).splitLines(kClassHint, 150)) {
      font(18).drawString(g, line, lineX + 5, lineY, TextFont::LEFT);
      lineY += kLineStep;
    }
    lineY -= kLineStep;
  }

  // The range is fixed by the first frame; a new set-up of the panel measures again.
  if (!taskScroller) {
    taskScroller = std::make_shared<ScrollController>();
    taskScroller->setUp(lineCount, kLineStep, x0, y0, w, h + b - 40, true, 1);
  }
}

void Panel::paintSkillPage(DrawContext& g) {
  const Char& player = Char::player();
  const State& s = state();
  const int x0 = listX();
  const int w = listW();
  const int tx = x0 + 35;
  const std::vector<std::shared_ptr<SkillTemplate>> none;
  const auto& templates = player.charClass ? player.charClass->skills : none;
  const int rows = static_cast<int>(templates.size()) + kFirstSkillRow;
  const ImagePtr& slot = GameScreen::state().images.skillSlot;

  beginList(g);
  for (int j = 0; j < rows; ++j) {
    if (!rowShown(j)) continue;
    const int y = rowTop(j);
    const bool selected = j == selectedRow;
    if (j == kIntrinsicRowIndex) {
      g.setColor(selected ? kIntrinsicRowSelected : kIntrinsicRow);
    } else {
      g.setColor(selected ? kRowSelected : kRowNormal);
    }
    g.fillRect(x0 + 30, y, w - 30, rowHeight - 1);
    g.drawImage(slot, x0, y, kTopLeft);

    if (j < kIntrinsicRowIndex) {
      const StatRow r = statRow(player, j);
      drawSmall(g, r.icon, x0 + 4, y + 4, kTopLeft);
      font(2).drawString(g, r.label + " gốc: " + r.value, tx, y + 3, TextFont::LEFT);
      font(12).drawString(g, r.cost + " tiềm năng: tăng " + std::to_string(r.step), tx, y + 15,
                          TextFont::LEFT);
      continue;
    }
    if (j == kIntrinsicRowIndex) {
      const std::string& intrinsic = World::instance().intrinsicText;
      if (intrinsic.empty()) continue;
      drawSmall(g, s.intrinsicIcon, x0 + 4, y + 4, kTopLeft);
      const std::vector<std::string> lines = font(10).splitLines(intrinsic, 120);
      for (std::size_t k = 0; k < lines.size(); ++k) {
        font(12).drawString(g, lines[k], tx, y + 3 + kLineStep * static_cast<int>(k),
                            TextFont::LEFT);
      }
      continue;
    }

    const std::shared_ptr<SkillTemplate>& t =
        templates[static_cast<std::size_t>(j - kFirstSkillRow)];
    if (!t) continue;
    drawSmall(g, t->iconId, x0 + 4, y + 4, kTopLeft);
    const std::shared_ptr<Skill> learnt = player.findSkill(t->templateId);
    if (!learnt) {
      font(7).drawString(g, t->name, tx, y + 3, TextFont::LEFT);
      const std::string ending = learntElsewhere(t->templateId) ? "tiềm năng đến Oster học"
                                                                : "tiềm năng đến Sư phụ để học";
      font(12).drawString(g, "Đủ " + Util::formatThousands(levelCost(*t, 0)) + " " + ending, tx,
                          y + 15, TextFont::LEFT);
      continue;
    }
    font(2).drawString(g, t->name, tx, y + 3, TextFont::LEFT);
    font(16).drawString(g, "Cấp: " + std::to_string(learnt->level), x0 + w - 5, y + 3,
                        TextFont::RIGHT);
    if (learnt->level == t->maxLevel) {
      font(12).drawString(g, "Đã đạt cấp tối đa", tx, y + 15, TextFont::LEFT);
    } else if (t->isKind4()) {
      const std::string label = "Thành thạo: ";
      font(12).drawString(g, label, tx, y + 15, TextFont::LEFT);
      font(12).drawString(g, "(" + learnt->percentText() + ")", x0 + w - 5, y + 15,
                          TextFont::RIGHT);
      const int bx = tx + font(12).getWidth(label);
      g.setColor(kMasteryBarBack);
      g.fillRect(bx, y + 19, kMasteryBarWidth, 5);
      // A server count past complete still fills only the bar.
      const int filled = std::clamp(static_cast<int>(learnt->percent) / 20, 0, kMasteryBarWidth);
      g.setColor(kMasteryBar);
      g.fillRect(bx, y + 19, filled, 5);
    } else {
      font(12).drawString(g,
                          "Cấp " + std::to_string(learnt->level + 1) + " cần " +
                              Util::formatThousands(levelCost(*t, learnt->level)) + " tiềm năng",
                          tx, y + 15, TextFont::LEFT);
    }
  }
  paintScrollArrows(g);
}

void Panel::paintClanPage(DrawContext& g) {
  const int x0 = listX();
  const int y0 = listY();
  const int w = listW();
  const int h = listH();
  const int cx = x0 + w / 2;
  const int bw = tabWidth;
  const int d = rowHeight - 1;
  const auto& messages = ClanMessage::state().messages;

  g.setClip(x0, y0, w, h);
  g.translate(-slideOffset, -scrollOffset);
  // The list's clip again after a row clipped a part of itself, in the moved space.
  const auto restoreClip = [&] { g.setClip(x0 + slideOffset, y0 + scrollOffset, w, h); };

  if (rowCount == kFixedClanRows) {
    font(12).drawString(g, clanStatus, cx, y0 + h / 2 - font(10).getHeight() / 2 + 24,
                        TextFont::CENTER);
    const bool messagesShown = !clanListView && !clanMembersView && clanMessagesView;
    const auto& own = World::instance().social.clanMembers();
    if (messagesShown && own && own->size() == 1) {
      for (std::size_t k = 0; k < kSoloClanText.size(); ++k) {
        font(5).drawString(g, kSoloClanText[k], cx,
                           y0 + h / 2 - 6 + kLineStep * static_cast<int>(k), TextFont::CENTER);
      }
    }
  }
  const bool listShown = clanListView;
  const bool membersShown = !listShown && clanMembersView;
  const bool messagesShown = !listShown && !membersShown && clanMessagesView;
  if (messagesShown) rowCount = static_cast<int>(messages.size()) + kFixedClanRows;
  const Social& social = World::instance().social;
  const auto& viewed = social.viewedClanMembers();
  const auto& members = viewed ? viewed : social.clanMembers();

  for (int j = 0; j < rowCount; ++j) {
    if (!rowShown(j)) continue;
    const int y = rowTop(j);
    const bool selected = j == selectedRow;
    if (j == 0) {
      const int n = static_cast<int>(clanButtons.size());
      for (int k = 0; k < n; ++k) {
        const int bx = cx - bw * n / 2 + k * bw;
        g.setColor(selected && k == selectedColumn ? kRowSelected : kButtonColour);
        g.fillRect(bx, y, bw - 1, d);
        const Caption& caption = clanButtons[static_cast<std::size_t>(k)];
        for (std::size_t l = 0; l < caption.size(); ++l) {
          font(14).drawString(g, caption[l], bx + bw / 2, y + 11 * static_cast<int>(l),
                              TextFont::CENTER);
        }
      }
      continue;
    }
    if (j == 1) {
      g.setColor(selected ? kRowSelected : kRowNormal);
      g.fillRect(x0, y, w, d);
      if (!clanTitle.empty()) font(5).drawString(g, clanTitle, cx, y + 6, TextFont::CENTER);
      continue;
    }
    const int entry = j - kFixedClanRows;

    if (listShown) {
      if (!clanSearchResult) continue;
      const std::shared_ptr<Clan> clan = at(*clanSearchResult, entry).value_or(nullptr);
      if (!clan) continue;
      paintRowBack(g, j, 24, 24);
      paintEmblem(g, clan->emblemId, x0 + 12, y + d / 2);
      font(6).drawString(g, clan->listName(), x0 + 29, y, TextFont::LEFT);
      g.setClip(x0 + 24, y, w - 34, d);
      font(16).drawString(g, clan->slogan, x0 + 29, y + 11, TextFont::LEFT);
      restoreClip();
      font(12).drawString(g, std::to_string(clan->members) + "/" + std::to_string(clan->maxMembers),
                          x0 + w - 5, y, TextFont::RIGHT);
    } else if (membersShown) {
      if (!members) continue;
      const std::shared_ptr<ClanMember> m = at(*members, entry).value_or(nullptr);
      if (!m) continue;
      paintRowBack(g, j, 24, 24);
      paintHead(g, m->parts[0], x0, y);
      restoreClip();
      font(nameFontOfRole(m->role)).drawString(g, m->name, x0 + 29, y, TextFont::LEFT);
      font(16).drawString(g, "Sức mạnh: " + m->powerText, x0 + 29, y + 11, TextFont::LEFT);
      drawSmall(g, kCapsuleIcon, x0 + w - 7, y + 12, kCentred);
      font(16).drawString(g, std::to_string(m->clanCapsules), x0 + w - 15, y + 6, TextFont::RIGHT);
    } else if (messagesShown) {
      const std::shared_ptr<ClanMessage> msg = at(messages, entry).value_or(nullptr);
      if (!msg) continue;
      const int answers = msg->buttons ? static_cast<int>(msg->buttons->size()) : 0;
      // A message with answers is chosen by its buttons, never as a whole row.
      g.setColor(selected && answers == 0 ? kRowSelected : kRowNormal);
      g.fillRect(x0, y, w, d);
      msg->paint(g, x0, y, w);
      const auto& images = GameScreen::state().images;
      for (int i = 0; i < answers; ++i) {
        const int bx = x0 + w - answers * kAnswerButtonWidth + 18 + kAnswerButtonWidth * i;
        const bool focused = selected && i == selectedColumn;
        g.drawImage(focused ? images.buttonFocused2 : images.button2, bx, y + d / 2, kCentred);
        font(focused ? 6 : 5)
            .drawString(g, (*msg->buttons)[static_cast<std::size_t>(i)], bx, y + 6,
                        TextFont::CENTER);
      }
    }
  }
  paintScrollArrows(g);
}

}  // namespace game
