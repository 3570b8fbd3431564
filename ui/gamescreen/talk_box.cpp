/*
 * Opens, times, paints and feeds input to the message boxes near the bottom of the screen. open()
 * builds a box, puts it on the overlay list and makes it the active one; sayPaged and sayScroll
 * then also hold it in State as pagedBox or scrollBox. Two BoxLayers on the canvas update, feed
 * and paint those held boxes, and the plain ones are painted after them. A paged box moves on
 * through its command, which perform hands to nextPage. A conversation locks the player's input
 * and a scrolling one hides the notice line, so the code that ends it must release both.
 */
#include "ui/gamescreen/talk_box.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/image/image_store.h"
#include "core/platform_services.h"
#include "core/text_font.h"
#include "core/utf8.h"
#include "tab/tab.h"
#include "ui/app_object.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/menu.h"
#include "ui/widgets/scroll_controller.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/game_sound.h"
#include "world/map/tile_map.h"

namespace game {

namespace {

constexpr int kLineFont = 15;
constexpr int kLineHeight = 12;
constexpr int kSelfTalkCharId = 5;
constexpr int kShortText = 9;
constexpr int kNarrowScreen = 128;
constexpr int kMaxWidth = 320;
constexpr int kKeptDisplayTime = 70;
constexpr int kFadeDisplayTime = 10;
constexpr int kBoxOutline = 0x6B4A2B;

Canvas* canvas() { return Canvas::instanceOrNull(); }

const Menu* shownMenu() {
  const Canvas* c = canvas();
  if (!c || !c->menu || !c->menu->isShowing()) return nullptr;
  return dynamic_cast<const Menu*>(c->menu.get());
}

MessageBubble& infoLine() { return GameScreen::state().noticeBubble; }

// Every message that stays until removed vanishes 10 frames from now.
void fadeKeptMessages() {
  MessageBubble& line = infoLine();
  line.bubble.shownFrames = 0;
  for (const auto& e : line.bubble.queue) {
    if (e->duration == ChatBubble::kPermanentDuration) e->duration = kFadeDisplayTime;
  }
}

// Pieces of a "|" line, empty ones kept: "|6|1|" is an empty right-aligned line and "|5|" an
// empty centred one, never their codes as text.
std::vector<std::string_view> splitBars(std::string_view line) {
  // "|6|1|Hi" gives an empty first piece, then 6, 1 and Hi, so the codes start at index 1. The
  // pieces point into the given line and must not outlive its text.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    pieces.push_back(line.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return pieces;
}

std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole piece must be the number: "12a", an empty piece and a value too large for int all
  // give nothing, and paintLines leaves such a line out.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The font of a colour code, in the box's dark text or in the list screens' light text.
int fontOf(int colour, bool light) {
  if (light) {
    switch (colour) {
      case 0:
        return 3;
      case 1:
        return 7;
      case 2:
        return 1;
      default:
        return 18;
    }
  }
  return Panel::fontForCode(colour);
}

constexpr int32_t kBoxGround = 0xFFFFFF;

void paintBox(DrawContext& g, int x, int y, int w, int h) {
  g.setColor(kBoxGround);
  g.fillRect(x + 2, y, w - 4, h);
  g.fillRect(x, y + 2, w, h - 4);
  g.fillRect(x + 1, y + 1, w - 2, h - 2);
  g.setColor(kBoxOutline);
  g.drawLine(x + 2, y, x + w - 3, y);
  g.drawLine(x + 2, y + h - 1, x + w - 3, y + h - 1);
  g.drawLine(x, y + 2, x, y + h - 3);
  g.drawLine(x + w - 1, y + 2, x + w - 1, y + h - 3);
}

bool keyPressed(InputState& in, KeySlot slot) {
  if (!in.keyPressed[slot]) return false;
  in.keyPressed[slot] = false;
  return true;
}

bool isPlainBox(const std::shared_ptr<Overlay>& o, const TalkBox::State& s) {
  const auto* box = dynamic_cast<const TalkBox*>(o.get());
  return box && box != s.pagedBox.get() && box != s.scrollBox.get();
}

void paintPlainBoxes(DrawContext& g) {
  const TalkBox::State& s = TalkBox::state();
  // A copy: painting never changes the list, but a box's owner may replace it meanwhile.
  const std::vector<std::shared_ptr<Overlay>> overlays = Overlay::state().overlays;
  for (const std::shared_ptr<Overlay>& o : overlays) {
    if (isPlainBox(o, s)) o->paint(g);
  }
}

// The canvas drives the current box: the scrolling one when there is one, else the paged one,
// and paints the paged box, then the scrolling box, then the other boxes.
class BoxLayer final : public CanvasLayer {
 public:
  explicit BoxLayer(bool scrolling) : scrolling_(scrolling) {}

  bool isShowing() const override {
    const TalkBox::State& s = TalkBox::state();
    if (scrolling_) return s.scrollBox != nullptr;
    if (s.pagedBox) return true;
    const auto& overlays = Overlay::state().overlays;
    return std::any_of(overlays.begin(), overlays.end(),
                       [&](const auto& o) { return isPlainBox(o, s); });
  }
  void update() override {
    const TalkBox::State& s = TalkBox::state();
    if (!scrolling_) stepSpeakersBoxes(s);
    // This reference keeps the box alive through both calls below: its command may close it or
    // replace it with the next page while handleInput is still running.
    const std::shared_ptr<TalkBox> box = scrolling_ ? s.scrollBox : s.pagedBox;
    if (!box) {
      // Only words beside a menu (an NPC's by its menu): the menu takes the keys.
      Canvas* c = canvas();
      if (!scrolling_ && c && c->menu && c->menu->isShowing()) {
        c->menu->update();
        c->menu->updateInput();
      }
      return;
    }
    box->update();
    box->handleInput();
  }
  void paint(DrawContext& g) override {
    const TalkBox::State& s = TalkBox::state();
    const std::shared_ptr<TalkBox> box = scrolling_ ? s.scrollBox : s.pagedBox;
    if (box) box->paint(g);
    // This holds for one of the two layers at a time, so the plain boxes are painted once: by the
    // scrolling layer while a scrolling box exists, else by the other.
    if (scrolling_ == (s.scrollBox != nullptr)) paintPlainBoxes(g);
  }

 private:
  // A speaker's box outside the paged and scrolling ones lives while it is the active box (the
  // words beside an NPC's menu, a page left behind): the active one takes its place and runs
  // down, the others go.
  static void stepSpeakersBoxes(const TalkBox::State& s) {
    const std::shared_ptr<TalkBox> current = TalkBox::active();
    // A copy, because update and remove can both take boxes off the list while this loop walks it.
    // It also keeps a removed box alive until the loop ends.
    const std::vector<std::shared_ptr<Overlay>> overlays = Overlay::state().overlays;
    for (const std::shared_ptr<Overlay>& o : overlays) {
      if (!isPlainBox(o, s)) continue;
      auto* box = static_cast<TalkBox*>(o.get());
      if (!box->speaker) continue;
      if (box == current.get())
        box->update();
      else
        Overlay::remove(box);
    }
  }

  bool scrolling_;
};

void attachToCanvas() {
  Canvas* c = canvas();
  if (!c) return;
  if (!dynamic_cast<BoxLayer*>(c->talkBox.get())) c->talkBox = std::make_shared<BoxLayer>(false);
  if (!dynamic_cast<BoxLayer*>(c->sayBox.get())) c->sayBox = std::make_shared<BoxLayer>(true);
}

}  // namespace

TalkBox::State& TalkBox::state() { return Tab::current().get<State>(); }

std::shared_ptr<TalkBox> TalkBox::active() { return Char::state().activeTalkBox.lock(); }

std::shared_ptr<TalkBox> TalkBox::open(const std::string& text, int delay,
                                       const std::shared_ptr<Char>& speaker) {
  State& s = state();
  attachToCanvas();
  // Holds back nextPage while the box is new. update counts this down to 0 on its tenth run, and
  // the input handled right after that run is the first that can turn the page.
  s.nextGuard = 10;
  auto box = std::make_shared<TalkBox>();
  const int screenW = canvasView::screenWidth();
  const Menu* menu = shownMenu();
  // The later rules win: a text of up to 9 characters narrows the box to 64, and a screen 128 wide
  // overrides both. The width must be settled before the text is split, and the split must come
  // before the height. With 3 lines the height is 61 less textTop, capped at the screen height
  // less 80.
  box->width = std::min(screenW - (menu ? menu->itemsX : 0) - 30, kMaxWidth);
  if (utf8::length(text) <= kShortText) box->width = 64;
  if (screenW == kNarrowScreen) box->width = kNarrowScreen;
  box->lines = TextFont::font(kLineFont).splitLines(text, box->width - 10);
  box->speaker = speaker;
  box->delay = delay;
  Char::state().activeTalkBox = box;
  box->height = std::min(kLineHeight * static_cast<int>(box->lines.size()) - box->textTop + 25,
                         canvasView::screenHeight() - 80);
  Overlay::state().overlays.push_back(box);
  s.selfTalk = speaker && speaker->charId == kSelfTalkCharId;
  if (s.selfTalk) infoLine().showMessage("", 1);
  // Starts the second that a "<n>" line waits before its first step down; paintLines reads this
  // same clock.
  s.lastStepTime = PlatformServices::nowMillis();
  return box;
}

std::shared_ptr<TalkBox> TalkBox::openWithIcon(const std::string& text, int delay,
                                               const std::shared_ptr<Char>& speaker, int iconId) {
  std::shared_ptr<TalkBox> box = open(text, delay, speaker);
  box->iconId = iconId;
  // paint centres the icon 15 above the bottom edge, so the box grows to make room for it there.
  box->height += 15;
  return box;
}

void TalkBox::sayPaged(const std::string& text, int delay, const std::shared_ptr<Char>& speaker) {
  std::vector<std::string> pages;
  std::size_t start = 0;
  while (true) {
    // Each line break starts a new page. A text ending in a break gets an empty last page, and a
    // text without content still gives one page, so pages.front() below has something to return.
    const std::size_t end = text.find('\n', start);
    pages.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  Char::state().inputLocked = true;
  std::shared_ptr<TalkBox> box = open(pages.front(), delay, speaker);
  const char* caption = pages.size() == 1 ? "Đóng" : "Tiếp tục";
  box->pages = std::move(pages);
  box->pageIndex = 0;
  // The command holds the box as a bare pointer, so nextPage has to point it at the new box when
  // the page changes.
  box->centreCommand = std::make_shared<UiCommand>(caption, box.get(), kNextPage, ActionParam{},
                                                   canvasView::screenWidth() / 2 - 35,
                                                   canvasView::screenHeight() - 35);
  state().pagedBox = box;
  GameSound::instance().playOpenDialog();
}

void TalkBox::sayWhenFree(const std::string& text, const std::shared_ptr<Char>& speaker) {
  State& s = state();
  // There is one waiting place: a second call during a conversation replaces the first text.
  // nextPage opens what waits here after the last page. With no conversation running, the place is
  // emptied again and the text opens now.
  s.pendingText = text;
  s.pendingSpeaker = speaker;
  if (s.pagedBox) return;
  s.pendingText.clear();
  s.pendingSpeaker.reset();
  sayPaged(text, kConversationDelay, speaker);
}

std::shared_ptr<TalkBox> TalkBox::sayScroll(const std::string& text, int delay,
                                            const std::shared_ptr<Char>& speaker) {
  State& s = state();
  if ((!speaker || speaker->charId != kSelfTalkCharId) && infoLine().expired()) {
    infoLine().enabled = false;
  }
  Char::state().inputLocked = true;
  std::shared_ptr<TalkBox> box = open(text, delay, speaker);
  box->pages = {text};
  box->pageIndex = 0;
  box->textShift = 5;
  // The scroller takes the box's rectangle below, so the position is needed now and cannot wait
  // for update. It is the place update gives a box with soft keys and no menu, 20 above the bottom
  // edge.
  box->x = canvasView::screenWidth() / 2 - box->width / 2 - 1;
  box->y = canvasView::screenHeight() - box->height - 20;
  s.scrollBox = box;
  s.scroller = std::make_shared<ScrollController>();
  s.scroller->setUp(static_cast<int>(box->lines.size()), kLineHeight, box->x, box->y + 7,
                    box->width + 2, box->height - 25, true, 1);
  GameSound::instance().playOpenDialog();
  return box;
}

void TalkBox::dropConversation() {
  State& s = state();
  // Taken out of State but held to the end of the method, so the box stays valid through its
  // removal from the overlay list. Without a paged box nothing is touched, which leaves the input
  // lock and the notice line of a scrolling box as they are.
  const std::shared_ptr<TalkBox> box = std::move(s.pagedBox);
  s.pagedBox.reset();
  if (!box) return;
  // Another box may have become the active one since this conversation opened, and that one must
  // stay active.
  if (active() == box) Char::state().activeTalkBox.reset();
  Overlay::remove(box.get());
  infoLine().enabled = true;
  Char::state().inputLocked = false;
}

void TalkBox::endAll() {
  dropConversation();
  // This has to come before close(), which forgets the active box.
  if (const std::shared_ptr<TalkBox> box = active()) Overlay::remove(box.get());
  close();
}

void TalkBox::update() {
  State& s = state();
  // This depends on the scroller in State, not on this box: while one exists, a box that updates
  // keeps the notice line hidden.
  if (s.scroller) {
    infoLine().enabled = false;
    s.scroller->advance();
  } else {
    infoLine().enabled = true;
  }
  const int screenW = canvasView::screenWidth();
  x = screenW / 2 - width / 2 - 1;
  textShift = 0;
  if (const Menu* menu = shownMenu()) {
    // With a menu up, the box stands on the menu's top edge. Otherwise it stands 5 above the
    // bottom of the screen, or 20 when there are soft keys, and then the text is raised by 5 as
    // well.
    y = menu->itemsY - height;
  } else {
    const GameScreen* screen = GameScreen::instanceOrNull();
    int lift = -5;
    if ((screen && (screen->left || screen->centre || screen->right)) || centreCommand ||
        leftCommand) {
      textShift = 5;
      lift = -20;
    }
    y = canvasView::screenHeight() - height + lift;
  }
  if (delay > 0) --delay;
  // Once the guard has run out, the shown count is put back to 0 on each run, so notices timed by
  // frames do not end behind the box. Those with a duration other than 70 are cut to 10 and go
  // soon after the box stops updating.
  if (s.nextGuard <= 0) {
    MessageBubble& line = infoLine();
    line.bubble.shownFrames = 0;
    for (const auto& e : line.bubble.queue) {
      if (e->duration != kKeptDisplayTime) e->duration = kFadeDisplayTime;
    }
  } else {
    --s.nextGuard;
  }
  if (textTop > 1) --textTop;
  const std::shared_ptr<TalkBox> current = active();
  // This takes the box off the overlay list only: State still holds a paged or scrolling box, and
  // its layer goes on painting it after the delay has run out. A speaker's box also leaves the
  // list as soon as it is not the active one.
  if ((speaker && current.get() != this) || delay < 1) Overlay::remove(this);
}

void TalkBox::paint(DrawContext& g) {
  if (TileMap::state().summonSceneActive) return;
  g.reset();
  // open() sets no position, so a new box is held back here until update has placed it, unless the
  // panel is shown.
  if ((x <= 0 || y <= 0) && !canvasView::panelShown()) return;
  paintBox(g, x, y, width + 2, height);
  const int bob = canvasView::frameCounter() % 10 < 3 ? 1 : 0;
  if (speaker) {
    ImageStore::drawImageById(g, speaker->avatarId, x + 14, y + bob, 0,
                              DrawContext::LEFT | DrawContext::BOTTOM);
  }
  if (iconId != 0) {
    ImageStore::drawImageById(g, iconId, x + (width + 2) / 2, y + bob + height - 15, 0,
                              DrawContext::HCENTER | DrawContext::VCENTER);
  }
  const State& s = state();
  int shift = 0;
  // The clip ends 16 above the bottom edge or close to it, so scrolled lines stay out of the strip
  // there. The stars and commands are painted after the reset below has lifted it.
  if (s.scroller) {
    g.setClip(x, y, width + 2, height - 16);
    shift = s.scroller->scrollY;
  } else if (selfScroll) {
    g.setClip(x, y + 1, width + 2, height - 17);
    shift = s.scrollY;
  }
  g.translate(0, -shift);
  paintLines(g, kLineHeight, false);
  g.translate(0, shift);
  g.reset();
  paintStars(g);
  paintCommands(g);
}

void TalkBox::paintText(DrawContext& g, int offset) {
  g.translate(0, -offset);
  paintLines(g, 0, true);
  g.reset();
  g.translate(0, offset);
}

void TalkBox::paintLines(DrawContext& g, int firstLineY, bool light) {
  // The colour carries over: a line without a code keeps the colour of the line above, and -1
  // stands until the first code. The alignment does not carry over; each line starts out centred.
  int colour = -1;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    const std::string& line = lines[j];
    const int row = static_cast<int>(j) * kLineHeight + firstLineY;
    const int ty = y + row + textTop - textShift;
    if (line.starts_with("--")) {
      g.setColor(light ? 0xFFFFFF : 0x000000);
      const int length = light ? width - 20 : width - 18;
      const int ly = y + row + textTop - 6;
      g.drawLine(x + 10, ly, x + 10 + length - 1, ly);
      continue;
    }
    int align = TextFont::CENTER;
    std::string_view text = line;
    if (line.starts_with("|")) {
      const std::vector<std::string_view> pieces = splitBars(line);
      // A line whose codes are not numbers is left out rather than guessed at.
      if (pieces.size() < 2) continue;
      // "|2|Hello" splits into an empty piece, 2 and Hello, so it is drawn centred in colour 2.
      // With four pieces the third is the alignment and the fourth is the text.
      const std::optional<int> code = number(pieces[1]);
      if (!code) continue;
      colour = *code;
      if (pieces.size() == 4) {
        const std::optional<int> a = number(pieces[2]);
        if (!a) continue;
        align = *a;
        text = pieces[3];
      } else if (pieces.size() == 3) {
        text = pieces[2];
      }
    }
    const TextFont& font = TextFont::font(fontOf(colour, light));
    // On the box's own white the line colours are made to read; the light texts stand on
    // whatever their screen paints.
    const auto draw = [&](std::string_view shown, int tx, int how) {
      if (light)
        font.drawString(g, shown, tx, ty, how);
      else
        font.drawStringOn(g, shown, tx, ty, how, kBoxGround);
    };
    if (text.starts_with("<")) {
      const std::size_t close = text.find('>');
      const std::optional<int> n =
          close == std::string_view::npos ? std::nullopt : number(text.substr(1, close - 1));
      if (!n) continue;
      const int64_t now = PlatformServices::nowMillis();
      // 0 means the count has not started. "<5>s" shows "5 s" on its first paint and "4 s" once a
      // second has passed since lastStepTime. A paint takes off one at most, however long the gap
      // was.
      if (countdownValue == 0) {
        countdownValue = *n;
      } else if (now - state().lastStepTime >= 1000) {
        --countdownValue;
        state().lastStepTime = now;
      }
      const std::string shown =
          std::to_string(countdownValue) + " " + std::string(text.substr(close + 1));
      draw(shown, x + width / 2, align);
      continue;
    }
    if (align == TextFont::RIGHT) {
      draw(text, x + width - 5, TextFont::RIGHT);
    } else if (align == TextFont::CENTER) {
      draw(text, x + width / 2, TextFont::CENTER);
    }
  }
}

void TalkBox::paintStars(DrawContext& g) {
  if (starSlots <= 0) return;
  const Panel::State::Images& im = Panel::state().images;
  const std::array<ImagePtr, 3> images{im.starEmpty, im.star, im.star8};
  const int cx = x + (width + 2) / 2;
  const int by = y + height;
  const auto row = [&](int count, int rowY, const auto& imageOf) {
    for (int k = 0; k < count; ++k) {
      const ImagePtr& image = imageOf(k);
      if (!image) continue;
      const int sx = cx + 20 * k + DrawContext::imageWidth(image) - count * 20 / 2;
      g.drawImage(image, sx, rowY, DrawContext::HCENTER | DrawContext::VCENTER);
    }
  };
  const auto empty = [&](int) -> const ImagePtr& { return images[0]; };
  const int slots = starSlots;
  const int filled = std::clamp<int>(filledStars, 0, slots);
  if (slots <= 4) {
    row(slots, by - 13, empty);
    row(filled, by - 13, [&](int) -> const ImagePtr& { return images[1]; });
    return;
  }
  // The top row takes the odd slot: 7 slots make 4 above and 3 below. With 5 filled, the top row
  // is full and one star goes at the left of the bottom row, as position 4 counted from 0.
  const int top = (slots + 1) / 2;
  const int bottom = slots - top;
  row(top, by - 17, empty);
  row(bottom, by - 8, empty);
  const auto filledAt = [&](int position) -> const ImagePtr& {
    return position >= kStarLimit ? images[2] : images[1];
  };
  if (filled >= top) {
    row(top, by - 17, [&](int k) -> const ImagePtr& { return filledAt(k); });
    // The bottom row's stars fill from its left, positioned as in a row of all its slots.
    for (int k = 0; k < filled - top; ++k) {
      const ImagePtr& image = filledAt(top + k);
      if (!image) continue;
      const int sx = cx + 20 * k + DrawContext::imageWidth(image) - bottom * 20 / 2;
      g.drawImage(image, sx, by - 8, DrawContext::HCENTER | DrawContext::VCENTER);
    }
  } else {
    for (int k = 0; k < filled; ++k) {
      const ImagePtr& image = filledAt(k);
      if (!image) continue;
      const int sx = cx + 20 * k + DrawContext::imageWidth(image) - top * 20 / 2;
      g.drawImage(image, sx, by - 17, DrawContext::HCENTER | DrawContext::VCENTER);
    }
  }
}

void TalkBox::paintCommands(DrawContext& g) {
  g.reset();
  if (centreCommand) Screen::paintSoftKeyBar(g, nullptr, centreCommand.get(), nullptr);
  if (leftCommand || rightCommand) {
    Screen::paintSoftKeyBar(g, leftCommand.get(), nullptr, rightCommand.get());
  }
}

void TalkBox::scrollLines(int n) {
  State& s = state();
  // clamp needs an upper bound that is not below the lower one, so a negative maxScroll counts as
  // 0 and leaves the text at its top.
  s.scrollY = std::clamp(s.scrollY + kLineHeight * n, 0, std::max(0, maxScroll));
}

void TalkBox::handleInput() {
  Canvas* c = canvas();
  if (!c) return;
  InputState& in = c->input();
  State& s = state();
  const bool desktop = DeviceInfo::state().isPC;
  const DirectionKeys& keys = directionKeys(desktop);
  if (selfScroll) {
    if (keyPressed(in, keys.down)) scrollLines(1);
    if (keyPressed(in, keys.up)) scrollLines(-1);
    if (in.pointerDown && in.isPointerIn(x, 0, width + 2, height)) {
      // dragY holds the pointer's last y, with 0 for no drag yet, so the first frame of a touch
      // only records it. A finger moving from 100 up to 90 adds 10 to scrollY.
      if (dragY != 0)
        s.scrollY = std::clamp(s.scrollY + dragY - in.pointerY, 0, std::max(0, maxScroll));
      dragY = in.pointerY;
    } else {
      dragY = 0;
    }
  }
  bool dragging = false;
  if (s.scroller) {
    ScrollController& sc = *s.scroller;
    if (!desktop) dragging = sc.updatePointer().isDragging;
    if (in.keyDown[keys.up]) sc.targetY = std::max(0, sc.targetY - kLineHeight);
    if (in.keyDown[keys.down]) sc.targetY = std::min(sc.limitY, sc.targetY + kLineHeight);
  }
  const auto run = [&](const std::shared_ptr<UiCommand>& command) {
    if (!command) return;
    // The command may close this box; keep it alive for its own action.
    const std::shared_ptr<UiCommand> keep = command;
    Screen::setPressedSoftKey(-1);
    keep->performAction();
  };
  const Screen* screen = c->currentScreen;
  // The box's own button is where the player sees it and clicks; the screen's centre soft key
  // is tested too, as a tap there has always paged the box.
  const bool centreTouched = Screen::isCommandTouched(centreCommand.get()) ||
                             (screen && Screen::isCommandTouched(screen->centre.get()));
  if (keyPressed(in, keys.fire) || centreTouched) {
    // Fire and a centre tap fall back to the left and then the right command, so they still work
    // in a box without a centre one. They are handled ahead of the drag check, so scrolling does
    // not block them.
    run(centreCommand ? centreCommand : leftCommand ? leftCommand : rightCommand);
    return;
  }
  // A drag that passes over a side soft key is scrolling, not a press.
  if (dragging) return;
  if (keyPressed(in, KeySlot::kLeftSoft) || Screen::isCommandTouched(leftCommand.get())) {
    // Cleared before the command runs, so that whatever it opens does not get the same tap.
    in.clearPointer();
    run(leftCommand);
  } else if (keyPressed(in, KeySlot::kRightSoft) || Screen::isCommandTouched(rightCommand.get())) {
    in.clearPointer();
    run(rightCommand);
  }
}

// Ends the scrolling box and forgets the active one; pagedBox is left to dropConversation and
// nextPage. After self-talk the front notice gets 10 frames counted from now.
void TalkBox::close() {
  State& s = state();
  const bool self = s.selfTalk;
  s.scroller.reset();
  Char::state().activeTalkBox.reset();
  s.scrollBox.reset();
  infoLine().enabled = true;
  Char::state().inputLocked = false;
  if (self) {
    MessageBubble& line = infoLine();
    line.bubble.shownFrames = 0;
    if (!line.bubble.queue.empty()) line.bubble.queue.front()->duration = kFadeDisplayTime;
  }
}

void TalkBox::nextPage(TalkBox& box) {
  State& s = state();
  if (s.nextGuard > 0) return;
  const std::size_t next = static_cast<std::size_t>(box.pageIndex) + 1;
  if (next < box.pages.size()) {
    // The new page takes over what is left of the old box's delay, while open() starts nextGuard
    // again, so each page has its own wait.
    std::shared_ptr<TalkBox> page = open(box.pages[next], box.delay, box.speaker);
    page->pages = box.pages;
    page->pageIndex = static_cast<int32_t>(next);
    page->centreCommand = box.centreCommand;
    // The command now pages the new box; the old one leaves with its removal.
    if (page->centreCommand) page->centreCommand->listener = page.get();
    // From here State no longer holds the old box; the layer's own reference carries it to the end
    // of the input step.
    s.pagedBox = page;
    return;
  }
  // The last command of the old box keeps it alive while it runs.
  const std::shared_ptr<TalkBox> ending = s.pagedBox;
  Char::state().activeTalkBox.reset();
  s.pagedBox.reset();
  infoLine().enabled = true;
  Char::state().inputLocked = false;
  // This must follow the release above: sayPaged locks the input again, and releasing afterwards
  // would unlock the new conversation.
  if (!s.pendingText.empty() || s.pendingSpeaker) {
    const std::string text = std::move(s.pendingText);
    const std::shared_ptr<Char> speaker = std::move(s.pendingSpeaker);
    // A string that was moved from has no promised content. Left uncleared, it could open again
    // when the next conversation ends.
    s.pendingText.clear();
    s.pendingSpeaker.reset();
    sayPaged(text, kConversationDelay, speaker);
  } else if (s.selfTalk) {
    fadeKeptMessages();
  }
}

void TalkBox::perform(int action, const ActionParam& param) {
  switch (action) {
    case kOpenLink: {
      // Only plain web addresses open; a failure leaves the client as it is. A phone leaves for
      // the browser: the client quits and the notice stays for the player's return. It quits
      // only for a link the browser took, since a refused one would leave nothing to return
      // from; the notice then closes as on a computer.
      bool opened = false;
      // Without a link in the parameter or without an application object, opened stays false, and
      // the box closes below.
      if (const std::optional<std::string> link = paramText(param)) {
        if (AppObject* app = AppObject::instanceOrNull()) opened = app->openLink(*link);
      }
      const bool leftForBrowser = opened && !DeviceInfo::state().isPC;
      if (leftForBrowser) {
        if (AppObject* app = AppObject::instanceOrNull()) app->quit();
      }
      if (Canvas* c = canvas()) c->closeDialog();
      if (!leftForBrowser) close();
      break;
    }
    case kNextPage:
      nextPage(*this);
      break;
    case kClose:
      close();
      break;
    default:
      break;
  }
}

}  // namespace game
