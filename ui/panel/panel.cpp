// The panel's construction, its class-wide state and what the canvas calls each frame.
#include "ui/panel/panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_font.h"
#include "tab/tab.h"
#include "ui/gamescreen/chat_bubble.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/gamescreen/talk_box.h"
#include "ui/ui_command.h"
#include "ui/widgets/input_dialog.h"
#include "ui/widgets/scroll_controller.h"
#include "world/char.h"

namespace game {
namespace {

// Builds the panel's shared tables and its objects, finds the right panel for a caller, and
// carries its state over a login or a change of screen size. Captions, settings and images live in
// one State per game tab, reached through Tab::current(), so panels of the same tab see the same
// values, while the dot colours and region places are constant for the whole program. The
// constructor copies its tab captions out of that State, and callers reach the main panel through
// mainShared(), which makes it on demand. Page layout, painting and input are left to the methods
// declared in the header.
Panel::CaptionSet oneEmptyTab() { return {{""}}; }

Panel::State makeState() {
  Panel::State s;
  s.functionCaptions = {"Thông báo", "Đổi cờ",   "Đổi khu vực",  "Chat thế giới",
                        "Tài khoản", "Cấu hình", "Đổi tài khoản"};
  // The fourth caption is picked once, when the state is built: a zoom of 1 gives "Màn hình lớn",
  // a zoom of 2 gives "Màn hình nhỏ". A later change of zoom does not rewrite it by itself.
  s.settingsEntries = {"Âm thanh", "Tăng đồ họa (cho máy mạnh)", "Bàn phím ảo",
                       DrawContext::zoom() < 2 ? "Màn hình lớn" : "Màn hình nhỏ"};
  // The optional row goes last, so rows 0 to 3 keep the same index whether or not the tab is the
  // second one.
  if (!Tab::current().isSecond()) s.settingsEntries.push_back("Cấu hình thấp");
  s.autoOptionEntries = {""};
  s.accountEntries = {"Mã bảo vệ", "Bạn bè", "Kẻ thù", "Tin nhắn", "Nạp tiền"};
  s.autoFunctionRows = {"Tự động hồi sinh"};
  // The tab's state is made before the texts are loaded: the panel's own captions stand here.
  s.boxTabs = {{"Rương", "Đồ"}, {"Hành", "Trang"}};
  s.combineTabs = {{"Kết", "hợp"}, {"Hành", "Trang"}};
  s.zoneTabs = {{"Khu", "Vực"}};
  s.mapTabs = {{"Bản", "đồ"}};
  s.tradeTabs = {{"Hành", "Trang"}, {"Item", "cho"}, {"Item", "nhận"}};
  s.petTabs = {{"Đệ", "Tử"}, {"Thông", "Tin"}, {"Trạng", "Thái"}, {"Hành", "Trang"}};
  return s;
}

struct StateHolder {
  Panel::State state = makeState();
  // Serves the tab while the canvas's panel slot is empty of a panel of ours (no canvas yet,
  // or a stand-in there).
  std::shared_ptr<Panel> detached;
};

constexpr std::array<std::array<int32_t, 6>, 7> kDotColours{{
    {0xFFFFFF, 0xE4E4E5, 0xCDCECF, 0xB2B2B3, 0x939494, 0x787878},
    {0x00F200, 0x00E500, 0x00CC00, 0x00B300, 0x009900, 0x008000},
    {0xCE00FF, 0xB800E5, 0xA300CC, 0x8F00B3, 0x7A0099, 0x660080},
    {0xFF7F00, 0xE57300, 0xCC6600, 0xB35900, 0x994C00, 0x804000},
    {0x0090FF, 0x0082E5, 0x006DCC, 0x005FB3, 0x005299, 0x004480},
    {0xFFFC00, 0xE5D800, 0xC0CC00, 0xB3B100, 0x999000, 0x7E8000},
    {0xFF0000, 0xE50000, 0xCC0000, 0xB30000, 0x990000, 0x800000},
}};

// The map ids drawn on each region's picture and their places on it.
std::vector<Panel::RegionPlace> places(std::initializer_list<int> ids,
                                       std::initializer_list<int> xs,
                                       std::initializer_list<int> ys) {
  std::vector<Panel::RegionPlace> out;
  auto x = xs.begin();
  auto y = ys.begin();
  // The three lists are read in step and only ids is bounded, so xs and ys need at least as many
  // entries as ids; a shorter one would be read past its end. In the first region, id 21 pairs
  // with 39 and 28.
  for (const int id : ids) out.push_back({id, *x++, *y++});
  return out;
}

const std::array<std::vector<Panel::RegionPlace>, 3>& regionTable() {
  static const std::array<std::vector<Panel::RegionPlace>, 3> table{
      places({21, 0, 1, 2, 24, 3, 4, 5, 6, 27, 28, 29, 30, 42, 47, 46},
             {39, 42, 105, 93, 61, 93, 142, 165, 210, 100, 165, 220, 233, 10, 125, 125},
             {28, 60, 48, 96, 88, 131, 136, 95, 32, 200, 189, 167, 120, 110, 20, 20}),
      places({22, 7, 8, 9, 25, 11, 12, 13, 10, 31, 32, 33, 34, 43},
             {55, 30, 93, 80, 24, 149, 219, 220, 233, 170, 148, 195, 148, 10},
             {136, 84, 69, 34, 25, 42, 32, 110, 192, 70, 106, 156, 210, 57}),
      places({23, 14, 15, 16, 26, 17, 18, 20, 19, 35, 36, 37, 38, 44},
             {90, 95, 144, 234, 231, 122, 176, 158, 205, 54, 105, 159, 231, 27},
             {10, 43, 20, 36, 69, 87, 112, 167, 160, 151, 173, 207, 194, 29}),
  };
  return table;
}

}  // namespace

Panel::State& Panel::state() { return Tab::current().get<StateHolder>().state; }

// An index of -3 gives the first step, 50000000, and 20 gives the last, 170000000000. The bound 13
// is the last index of kPowerSteps and must follow its size.
int64_t Panel::powerStep(int index) {
  return kPowerSteps[static_cast<std::size_t>(std::clamp(index, 0, 13))];
}

const std::array<std::array<int32_t, 6>, 7>& Panel::dotColours() { return kDotColours; }

const std::vector<Panel::RegionPlace>& Panel::regionPlaces(int region) {
  // The result is a reference, so the empty answer for an unknown region has to be an object that
  // outlives the call.
  static const std::vector<RegionPlace> none;
  if (region < 0 || region > 2) return none;
  return regionTable()[static_cast<std::size_t>(region)];
}

std::shared_ptr<Panel> Panel::mainShared() {
  Canvas* c = Canvas::instanceOrNull();
  // The slot is filled only after the constructor returns. The constructor must therefore not call
  // main() or isMainPanel(): they would find the slot still empty and build another panel, without
  // end.
  if (c && !c->panel) c->panel = std::make_shared<Panel>();
  if (c) {
    if (auto panel = std::dynamic_pointer_cast<Panel>(c->panel)) return panel;
  }
  // Once the canvas holds a Panel, the spare is no longer returned and nothing here copies its
  // state across, so a reference taken from main() before then may name a different object.
  std::shared_ptr<Panel>& spare = Tab::current().get<StateHolder>().detached;
  if (!spare) spare = std::make_shared<Panel>();
  return spare;
}

Panel& Panel::main() { return *mainShared(); }

Panel* Panel::second() {
  Canvas* c = Canvas::instanceOrNull();
  // An empty slot and a canvas panel of another class both give null. The pointer does not own the
  // panel, which can go when the canvas drops it.
  return c ? dynamic_cast<Panel*>(c->secondPanel.get()) : nullptr;
}

// Asking can itself create the main panel, as mainShared() fills an empty slot.
bool Panel::isMainPanel() const { return mainShared().get() == this; }

bool Panel::touchScreen() {
  // Without a canvas the device counts as keyboard driven, so clearedSelection() gives 0.
  const Canvas* c = Canvas::instanceOrNull();
  return c && c->viewport().isTouch;
}

int Panel::clearedSelection() { return touchScreen() ? -1 : 0; }

// The region map picture and the option marks are not loaded here and stay empty after this call.
void Panel::loadImages() {
  State::Images& im = state().images;
  im.hand = Canvas::loadImageX4("/mainImage/myTexture2dbantay.png");
  im.close = Canvas::loadImageX4("/mainImage/myTexture2dbtX.png");
  im.money = Canvas::loadImageX4("/mainImage/myTexture2dimgMoney.png");
  im.goldBar = Canvas::loadImageX4("/mainImage/thoivang.png");
  im.diamond = Canvas::loadImageX4("/mainImage/myTexture2dimgDiamond.png");
  im.lockedDiamond = Canvas::loadImageX4("/mainImage/luongkhoa.png");
  im.up = Canvas::loadImageX4("/mainImage/myTexture2dup.png");
  im.down = Canvas::loadImageX4("/mainImage/myTexture2ddown.png");
  im.star = Canvas::loadImageX4("/mainImage/star.png");
  im.starEmpty = Canvas::loadImageX4("/mainImage/starE.png");
  im.star8 = Canvas::loadImageX4("/mainImage/star8.png");
  im.newBadge = Canvas::loadImageX4("/mainImage/new.png");
  im.ticket = Canvas::loadImageX4("/mainImage/ticket12.png");
}

Panel::Panel() {
  State& s = state();
  selectCommand = std::make_shared<UiCommand>("Chọn", this, 0);
  // The fill comes first because the lines below overwrite single entries. Types 0, 1, 5 and 6 end
  // with no caption set at all, so a reader must test the optional before using it.
  captionsByType.fill(oneEmptyTab());
  for (const int t : {0, 1, 5, 6}) captionsByType[static_cast<std::size_t>(t)].reset();
  // These are copies: changing a caption set in the State later does not reach a panel already
  // built.
  captionsByType[TYPE_BOX] = s.boxTabs;
  captionsByType[TYPE_ZONE] = s.zoneTabs;
  captionsByType[TYPE_MAP] = s.mapTabs;
  captionsByType[TYPE_COMBINE] = s.combineTabs;
  captionsByType[TYPE_TRADE] = s.tradeTabs;
  captionsByType[TYPE_PET] = s.petTabs;
  captionsByType[TYPE_PET2] = s.petTabs;
  clanButtons = {{"Tìm", "bang"}, {"Lập", "bang"}};
  petCommands = {"Đi theo", "Bảo vệ", "Tấn công", "Về nhà", "Hợp thể", "Hợp thể vĩnh viễn"};
  resetTabMemory();
  closeCommand = std::make_shared<UiCommand>("", this, kClose);
  closeCommand->image = Canvas::loadImageX4("/mainImage/myTexture2dbtX.png");
  closeCommand->flareCentered = true;
}

Panel::~Panel() = default;

void Panel::resetTabMemory() {
  const Canvas* c = Canvas::instanceOrNull();
  // The press point is kept with the map's scroll added: a scroll of 30 and a press at 100 give
  // 130. Without a canvas it is the scroll alone.
  touchX = mapScrollX + (c ? c->input().pressX : 0);
  touchY = mapScrollY + (c ? c->input().pressY : 0);
  // The array starts as zeros, and 0 is a real tab index; -1 cannot be taken for one.
  lastTab.fill(-1);
}

void Panel::resetForLogin(bool touch) {
  currentTab = 0;
  selectedRow = touch ? -1 : 0;
  isShown = false;
  resetTabMemory();
  // Dropping the second panel stays last: if this object is that panel, the reset may destroy it,
  // so no member may be touched afterwards.
  if (Canvas* c = Canvas::instanceOrNull()) c->secondPanel.reset();
}

bool Panel::worldChatOn() {
  State& s = state();
  if (!s.viewWorldChat) {
    const std::optional<RecordStore::Bytes> stored = RecordStore::loadBytes("viewchat");
    // A missing or empty record means on, and the test for empty also guards the read of the first
    // byte. The answer is then cached, so code that changes the record must update viewWorldChat
    // too.
    s.viewWorldChat = !stored || stored->empty() || (*stored)[0] != 0;
  }
  return *s.viewWorldChat;
}

void Panel::openTargetMenu(const std::shared_ptr<Char>& target,
                           const std::vector<TargetMenuEntry>& entries) {
  Panel& panel = main();
  // Both lists are emptied before filling, or the rows of the previous target's menu would remain.
  // The target must not be null when there are entries, since each one writes through it.
  panel.commandValues.clear();
  panel.commandList.clear();
  for (const TargetMenuEntry& e : entries) {
    panel.commandValues.add(std::to_string(e.value));
    target->menuValue = e.value;
    auto command = std::make_shared<UiCommand>(e.caption, nullptr, GameScreen::kCharacterAction,
                                               ActionParam(target));
    command->subCaption = e.info;
    panel.addCommand(std::move(command));
  }
  panel.showCharacterMenu(target);
  panel.show();
}

// Code 6 has no case and takes 10 like an unknown one. These codes are separate from those of
// fontForColour: 4 gives 17 here and 2 there.
int Panel::fontForCode(int code) {
  switch (code) {
    case 0:
      return 5;
    case 1:
      return 7;
    case 2:
      return 2;
    case 3:
      return 15;
    case 4:
      return 17;
    case 5:
      return 16;
    case 7:
      return 1;
    case 8:
      return 4;
    default:
      return 10;
  }
}

int Panel::fontForColour(int colour) {
  switch (colour) {
    case 1:
      return 7;
    case 3:
      return 13;
    case 4:
      return 2;
    case 5:
      return 4;
    case 6:
      return 1;
    case 7:
      return 5;
    default:
      return 3;
  }
}

// --- What the canvas calls.

void Panel::update() { updatePanel(); }

// This is the frame's resting place; the slide offset is not added while the panel moves.
engine::RectI Panel::rect() const { return {frameX, frameY, frameW, frameH}; }

void Panel::relayout() {
  // The tab, row and per-tab lists are copied before setType() runs, since it sets the type up
  // anew and they are put back afterwards.
  const int tab = currentTab;
  const int selected = selectedRow;
  const std::vector<int> rows = tabSelected;
  const std::vector<int> scrolls = tabScroll;
  setType(position);
  // The old tab returns only if it still exists: with tab 2 open and just two tabs now,
  // setType()'s choice stands. The per-tab lists likewise return only at equal length, so their
  // size keeps matching the new layout.
  if (tab < tabCount()) currentTab = tab;
  selectedRow = selected;
  if (rows.size() == tabSelected.size()) tabSelected = rows;
  if (scrolls.size() == tabScroll.size()) tabScroll = scrolls;
  // The offset jumps to its target so that a resize does not replay the slide.
  slideOffset = slideTarget;
}

int Panel::newBadgeWidth() const { return DrawContext::imageWidth(state().images.newBadge); }

}  // namespace game
