// The panel's painting: the frame, the header, the money bar, the title or tab bar, the page
// of the type and tab, the information box's extras and the scroll arrows.
#include <optional>
#include <string>

#include "core/draw_context.h"
#include "core/text_font.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "ui/ui_command.h"
#include "ui/widgets/menu.h"

namespace game {
namespace {

// The titles of the types that show one fixed title in place of the tab bar, and whether it
// stands at the list's centre (else over the first tab).
struct Title {
  std::string text;
  bool atListCentre = false;
};

std::optional<Title> fixedTitle(const Panel& p) {
  const bool secondExists = Panel::second() != nullptr;
  switch (p.type) {
    case Panel::TYPE_TRADE:
      if (!p.isMainPanel()) return Title{"Item nhận", true};
      return std::nullopt;
    case Panel::TYPE_COMBINE:
      if (secondExists) return Title{"Nâng cấp", true};
      return std::nullopt;
    case Panel::TYPE_BOX:
      if (secondExists) return Title{"Rương đồ", true};
      return std::nullopt;
    case Panel::TYPE_ZONE:
      return Title{"Chọn khu vực", false};
    case Panel::TYPE_MAP:
      return Title{"Bản đồ", false};
    case Panel::TYPE_BAG:
      return Title{"Trang bị", false};
    case Panel::TYPE_MESSAGE:
      return Title{"Tin nhắn [Ấn để chat]", false};
    case Panel::TYPE_ACHIEVEMENT:
      return Title{"Nhiệm vụ thành tích", true};
    case Panel::TYPE_CHARACTER_MENU:
      return Title{"Bạn muốn làm gì", false};
    case Panel::TYPE_FRIEND:
      return Title{"Bạn bè", true};
    case Panel::TYPE_TRAVEL:
      return Title{"Chọn nơi muốn đến", false};
    case Panel::TYPE_RANK:
      return Title{p.rankTitle, true};
    case Panel::TYPE_ENEMY:
      return Title{"Kẻ thù", true};
    case Panel::TYPE_SIDE_SHOP:
      return Title{"Kí gửi", false};
    case Panel::TYPE_ITEM_LIST:
      return Title{"Đổi cờ", true};
    case Panel::TYPE_SETTINGS:
      return Title{"Cấu hình", true};
    case Panel::TYPE_ACCOUNT:
      return Title{"Tài khoản", true};
    case Panel::TYPE_AUTO:
      return Title{"Chức năng auto", true};
    case Panel::TYPE_NOTICE:
    case Panel::TYPE_NOTICE_TEXT:
      return Title{"Thông báo", true};
    case Panel::TYPE_AUTO_SETTINGS:
      return Title{"Chức Năng MOD", true};
    case Panel::TYPE_STATS:
      return Title{"Thông tin player", true};
    default:
      return std::nullopt;
  }
}

constexpr int32_t kFrameBorder = 0x664400;
constexpr int32_t kFrameFill = 0xDAC9B4;
constexpr int32_t kHeaderFill = 0x987B55;
constexpr int32_t kTitleLine = 0xCE5E0C;
constexpr int32_t kTabFill = 0xEFECE7;
constexpr int32_t kTabSelectedFill = 0xF9FF4A;

}  // namespace

// The frame, the header strip and the title or tab bar; the pages come with the painting.
void Panel::paint(DrawContext& g) {
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  g.translate(-slideOffset, 0);
  g.translate(frameX, frameY);
  Panel* mainPanel = nullptr;
  if (Canvas* c = Canvas::instanceOrNull()) mainPanel = dynamic_cast<Panel*>(c->panel.get());
  if (mainPanel && mainPanel->combineResult != -1) return;

  g.setColor(kFrameBorder);
  g.fillRect(frameX, frameY, frameW, frameH);
  g.setColor(kFrameFill);
  g.fillRect(frameX + 1, frameY + 1, frameW - 2, frameH - 2);
  g.setColor(kHeaderFill);
  g.fillRect(frameX + 1, frameY + 1, frameW - 2, 50);

  if (const std::optional<Title> title = fixedTitle(*this)) {
    const int x = title->atListCentre ? listX() + listW() / 2 : tabsX + tabWidth / 2;
    TextFont::font(5).drawString(g, title->text, x, 59, 2);
  } else {
    for (int j = 0; j < tabCount(); ++j) {
      const int x = tabsX + j * tabWidth;
      g.setColor(kFrameBorder);
      g.fillRect(x, 52, tabWidth - 1, 25);
      g.setColor(j == currentTab ? kTabSelectedFill : kTabFill);
      g.fillRect(x + 1, 53, tabWidth - 3, 23);
      const Caption& caption = tabCaptions[static_cast<std::size_t>(j)];
      const TextFont& font = TextFont::font(j == currentTab ? 12 : 14);
      const int cx = x + tabWidth / 2;
      if (caption.size() < 2 || caption[1].empty()) {
        font.drawString(g, caption.empty() ? std::string() : caption[0], cx, 59, 2);
      } else {
        font.drawString(g, caption[0], cx, 53, 2);
        font.drawString(g, caption[1], cx, 64, 2);
      }
    }
  }
  g.setColor(kTitleLine);
  g.fillRect(frameX + 1, 78, frameW - 2, 1);

  g.translate(-g.getTranslateX(), -g.getTranslateY());
  if (Canvas* c = Canvas::instanceOrNull()) c->resetClip(g);
  if (closeCommand && slideOffset == slideTarget) {
    const Canvas* c = Canvas::instanceOrNull();
    if (!c || !c->menu || !c->menu->isShowing()) closeCommand->paint(g);
  }
  g.translate(frameX, frameY);
  g.translate(-slideOffset, 0);
}

void Panel::paintScrollArrows(DrawContext&) {}

}  // namespace game
