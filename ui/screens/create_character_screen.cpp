/*
 * Lets a player name a new character and pick one of three races and three heads, then sends the
 * choice to the server. The constructor lays out the form and loads the decorations, and switchTo
 * draws a new random race and head. updateKeys moves between row 0 (name), row 1 (race) and row 2
 * (head) by keys or taps, and paint shows the result. The selected row, the race names and the
 * decorations live in the tab's State; the picks and positions are members of the screen. perform
 * checks the name before a request goes out.
 */
#include "ui/screens/create_character_screen.h"

#include <exception>

#include "core/automation_log.h"
#include "core/debug_log.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/frame_painter.h"
#include "core/text_font.h"
#include "core/util.h"
#include "engine/keyboard.h"
#include "engine/resources.h"
#include "net/data_reader.h"
#include "net/session.h"
#include "protocol/requests.h"
#include "tab/tab.h"
#include "ui/background.h"
#include "ui/canvas.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/pregame_form.h"
#include "ui/screens/server_list_state.h"
#include "world/char.h"
#include "world/game_data.h"
#include "world/map/bg_item.h"
#include "world/map/tile_map.h"
#include "world/small_records.h"

namespace game {

namespace {

constexpr const char* kArrowPath = "/mainImage/myTexture2darrow3.png";
constexpr const char* kSoftKeyPath = "/mainImage/myTexture2dbtnl.png";
constexpr const char* kSoftKeyPressedPath = "/mainImage/myTexture2dbtnlf.png";
constexpr int kNameFont = 5;
constexpr int kSelectedRaceFont = 2;

// Adding count before the second remainder brings a negative value into range: wrap(-1, 3) is (-1
// + 3) % 3 = 2, and wrap(3, 3) is 0. A step past either end so comes round to the other; count
// must not be 0.
int wrap(int value, int count) { return (value % count + count) % count; }

bool isPC() { return DeviceInfo::state().isPC; }

// The login screen marks a player on an automatically made (guest) account.
bool onGuestAccount() {
  // The cast gives null both when there is no login screen and when the screen is of another type,
  // and either counts as no guest account.
  const auto* login = dynamic_cast<const LoginScreen*>(Canvas::instance().loginScreen.get());
  return login && login->guestMode;
}

void backToServerList() {
  Canvas& c = Canvas::instance();
  net::Session::instance().close();
  if (Screen* screen = c.ensureServerSelectScreen()) screen->switchTo();
}

}  // namespace

CreateCharScreen::State& CreateCharScreen::state() { return Tab::current().get<State>(); }

CreateCharScreen& CreateCharScreen::instance() {
  // The constructor runs while s.instance is still null, so the code it calls may use state() but
  // not instance(), which would start building a second screen.
  State& s = state();
  if (!s.instance) s.instance = std::make_shared<CreateCharScreen>();
  return *s.instance;
}

void CreateCharScreen::loadDecorations(const std::array<int, kRaces>& maps) {
  State& s = state();
  // Returning before emplace leaves the optional empty, which paintDecorations takes as nothing to
  // draw.
  if (Canvas::instance().settings().lowGraphics) return;
  // Starts with three empty lists, so a race whose table is not reached still has a list that can
  // be indexed.
  s.decorationLists.emplace();
  for (std::size_t j = 0; j < maps.size(); ++j) {
    const auto bytes = engine::resources::read("res/mymap/mapTable" + std::to_string(maps[j]));
    if (!bytes) return;
    auto& list = (*s.decorationLists)[j];
    try {
      net::DataReader reader{std::span<const uint8_t>(*bytes)};
      // A table is a count followed by records of three shorts: template id, column, row. A zero
      // or negative count gives an empty list.
      const int16_t n = reader.readShort();
      for (int i = 0; i < n; ++i) {
        const int16_t templateId = reader.readShort();
        const int16_t col = reader.readShort();
        const int16_t row = reader.readShort();
        // The whole record has been read by now, so skipping an unknown template leaves the reader
        // at the start of the next record.
        if (auto item = BgItem::fromTemplate(templateId, col, row)) list.push_back(std::move(item));
      }
    } catch (const std::exception&) {
      // A short table ends the loading; the lists read so far stay.
      list.clear();
      return;
    }
  }
}

CreateCharScreen::CreateCharScreen() {
  Canvas& c = Canvas::instance();
  figureDrop = 45;
  try {
    // Decorations are optional: an error that escapes the loader must not keep the form from being
    // built.
    loadDecorations(kDecorationMaps);
  } catch (const std::exception&) {
  }
  const int w = c.viewport().screenWidth;
  const int h = c.viewport().screenHeight;
  // Centres a 160 x 160 area: on a 320 x 240 screen panelX is 80 and panelY is 40, which puts the
  // name field at y 10. The other parts of the form are placed relative to this corner.
  panelX = (w - 160) / 2;
  panelY = (h - 160) / 2;
  figureX = w / 2;
  figureY = panelY + 70;
  // The client keeps no pop-up box shared with the game screen; its top is read only by the
  // field's place under the keyboard: 10 on a small screen, where the box is 128 x 100 and
  // centred across, else the top of that box centred on the screen.
  popupTop = (h - 100) / 2;
  if (w <= 200) {
    popupTop = 10;
    // The two changes cancel out for the feet, drawn at figureY + figureDrop: 70 + 45 and 85 + 30
    // are both panelY + 115. Only what hangs on figureY alone, the head's arrows, moves down by
    // 15.
    figureY += 15;
    figureDrop -= 15;
  }
  nameField.width = w < 200 ? 60 : 160;
  nameField.height = PregameForm::fieldHeight();
  nameField.x = panelX;
  nameField.y = panelY - 30;
  nameField.hint = "Tên nhân vật";
  nameField.keyboardShowsInput = true;
  nameField.setInputType(TextField::TEXT);
  // Holds until the first update, which sets the focus from the selected row.
  nameField.focused = !c.viewport().isTouch;
  race = 1;
  hair = 0;
  centre = std::make_shared<UiCommand>("Tạo mới", this, CREATE);
  left = std::make_shared<UiCommand>("Đóng", this, CLOSE);
  if (!c.viewport().isTouch) right = nameField.deleteCommand;
  // paint moves the field off the desktop and puts it back to this y on the desktop.
  fieldY = nameField.y;
  raceFontStyle = kNameFont;
  arrowImage = Canvas::loadImageX4(kArrowPath);
  // Its soft keys stand on the game's buttons, which load with the game screen, after this
  // one: without them the captions stood on the bare ground.
  FramePainter::Chrome& chrome = FramePainter::chrome();
  if (!chrome.softKeyImage) chrome.softKeyImage = Canvas::loadImageX4(kSoftKeyPath);
  if (!chrome.softKeyPressedImage)
    chrome.softKeyPressedImage = Canvas::loadImageX4(kSoftKeyPressedPath);
}

void CreateCharScreen::switchTo() {
  Canvas& c = Canvas::instance();
  c.login.proceed = false;
  if (c.menu) c.menu->hide();
  c.closeDialog();
  Background::setUpNow();
  Background::loadBackground(2);
  Screen::switchTo();
  // Both picks index the part tables directly, so they must stay from 0 to 2. The selected row is
  // not reset here and stays where it was.
  race = Util::random(kRaces);
  hair = Util::random(kHeads);
  // paint returns at once while this flag is set, so the screen would stay undrawn without the
  // reset.
  Char::state().mapLoading = false;
  ServerListState::instance().connectPolls = 0;
}

void CreateCharScreen::keyTyped(int code) { nameField.keyPressed(code); }

void CreateCharScreen::update() {
  breathTick = breathTick + 1 >= 31 ? 0 : breathTick + 1;
  // Ticks run from 0 to 30. Ticks 0 to 4 give pose 0, 5 to 14 pose 1, 15 to 19 pose 0, 20 to 29
  // pose 1; tick 30 is pose 0 again and joins the next cycle.
  breathPose = breathTick % 15 > 4 ? 1 : 0;
  nameField.update();
  nameField.focused = state().row == 0;
}

void CreateCharScreen::setRow(int row, int fontStyle) {
  state().row = row;
  // The switch in updateKeys has already run for the old row when a tap gets here, so the font is
  // set along with the row.
  raceFontStyle = fontStyle;
}

void CreateCharScreen::updateKeys() {
  Canvas& c = Canvas::instance();
  State& s = state();
  const DirectionKeys& keys = directionKeys(isPC());
  const KeyStates& pressed = c.input().keyPressed;
  if (pressed[keys.up])
    s.row = wrap(s.row - 1, 3);
  else if (pressed[keys.down] || pressed[KeySlot::kTab])
    s.row = wrap(s.row + 1, 3);
  // Left wins when both are pressed. A step of 0 leaves race or hair as it is, so the cases below
  // can apply it without a test.
  const int step = pressed[keys.left] ? -1 : pressed[keys.right] ? 1 : 0;
  switch (s.row) {
    case 0:
      if (!c.viewport().isTouch) right = nameField.deleteCommand;
      nameField.update();
      raceFontStyle = kNameFont;
      break;
    case 1:
      race = wrap(race + step, kRaces);
      right = nullptr;
      raceFontStyle = kSelectedRaceFont;
      break;
    default:
      hair = wrap(hair + step, kHeads);
      right = nullptr;
      raceFontStyle = kNameFont;
      break;
  }
  // The first box that holds the pointer wins. The race name's box is measured from the current
  // name, so it changes width with the race.
  if (c.input().pointerReleased) {
    const TextFont& font = TextFont::font(kNameFont);
    const std::string& name = s.raceNames[race];
    const int bw = font.getWidth(name);
    const int bh = font.getHeight();
    const int w = c.viewport().screenWidth;
    if (c.isPointerIn(nameField.x, nameField.y, nameField.width, nameField.height)) {
      setRow(0, kNameFont);
    } else if (c.isPointerIn((w - bw) / 2 - 10, panelY + 20, bw + 10, bh + 10)) {
      setRow(1, kSelectedRaceFont);
    } else if (c.isPointerIn(panelX + 40, panelY + 80, 80, 80)) {
      setRow(2, kNameFont);
    } else if (const int raceStep = arrowAt(panelY + 25)) {
      s.row = 1;
      race = wrap(race + raceStep, kRaces);
    } else if (const int hairStep = arrowAt(figureY + 20)) {
      s.row = 2;
      hair = wrap(hair + hairStep, kHeads);
    }
  }
  // While the on-screen keyboard is up the soft keys are neither handled here nor drawn in paint.
  if (!engine::Keyboard::visible()) Screen::updateKeys();
  // Cleared last, after the base class has seen the presses, so that one press does not act again
  // in the next frame.
  c.clearKeyDownStates();
  c.clearKeyPressedStates();
}

int CreateCharScreen::arrowAt(int y) const {
  const Canvas& c = Canvas::instance();
  // Each touch box begins 10 to the left of and 10 above the point at which paintArrows draws its
  // arrow: the race's arrows are drawn at panelY + 35 and tested from panelY + 25. Move both
  // together.
  if (c.isPointerIn(panelX + 10, y, 23, 26)) return -1;
  if (c.isPointerIn(panelX + 130, y, 23, 26)) return 1;
  return 0;
}

void CreateCharScreen::paintArrows(DrawContext& g, int y) const {
  if (!arrowImage) return;
  // One picture serves both sides; the transform argument, 3 or 0, tells them apart.
  g.drawRegion(arrowImage, 0, 0, 13, 16, 3, panelX + 20, y, 3);
  g.drawRegion(arrowImage, 0, 0, 13, 16, 0, panelX + 140, y, 3);
}

void CreateCharScreen::paintFigure(DrawContext& g) const {
  const int feetY = figureY + figureDrop;
  if (const ImagePtr& shadow = TileMap::state().shadowImage)
    g.drawImage(shadow, figureX, feetY, DrawContext::HCENTER | DrawContext::VCENTER);
  try {
    // Head, then part one and part two, each at its row of the breathing pose.
    Char::paintFigure(g, kHeadParts[race][hair], kPartTwo[race], kPartOne[race], figureX, feetY,
                      breathPose);
  } catch (const std::exception& e) {
    // The message alone: an exception here carries no stack to write after it.
    AutomationLog::logToFile(std::string("Error at paint CreateChar: ") + e.what());
  }
}

int CreateCharScreen::standingPartTwoY() const {
  const auto& parts = GameData::state().partTemplates;
  const int id = kPartTwo[race];
  const Char::PartFrame& row = Char::frameLayouts[0][2];
  // The part templates may be fewer than the id asks for, or hold an empty entry. The result is
  // then 0, so the field can be placed without them.
  if (id >= static_cast<int>(parts.size()) || !parts[static_cast<std::size_t>(id)]) return 0;
  const auto& pieces = parts[static_cast<std::size_t>(id)]->pieces;
  if (row.frame < 0 || static_cast<std::size_t>(row.frame) >= pieces.size()) return 0;
  return pieces[static_cast<std::size_t>(row.frame)].dy;
}

void CreateCharScreen::paintDecorations(DrawContext& g) const {
  const State& s = state();
  // The setting is tested again because it can be turned on after the lists were loaded.
  if (Canvas::instance().settings().lowGraphics || !s.decorationLists) return;
  for (const std::shared_ptr<BgItem>& item : (*s.decorationLists)[static_cast<std::size_t>(race)])
    if (item && item->imageId != -1 && item->layer == 3) item->paint(g);
}

void CreateCharScreen::paint(DrawContext& g) {
  Canvas& c = Canvas::instance();
  const State& s = state();
  if (Char::state().mapLoading) return;
  Background::paintBackground(g);
  // Cancels whatever offset the background left, since the form is laid out in screen coordinates.
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  if (!c.currentDialog) {
    if (c.uiPaint) c.uiPaint->paintRoundFrame(panelX - 20, panelY - 60, 200, 220, g);
    TextFont::font(raceFontStyle)
        .drawString(g, s.raceNames[race], c.viewport().screenWidth / 2, panelY + 30,
                    TextFont::CENTER);
    paintArrows(g, panelY + 35);
    paintFigure(g);
    paintArrows(g, figureY + 30);
    paintDecorations(g);
    if (isPC()) {
      nameField.y = fieldY;
    } else {
      const int w = c.viewport().screenWidth;
      int base = 110;
      int gap = 60;
      if (w > c.viewport().screenHeight) {
        base = 100;
        gap = 45;
        if (DrawContext::keyboardLift() != 0) {
          base = (w == 128 ? 75 : 105) + popupTop + standingPartTwoY() + figureDrop;
          gap = 35;
        }
      }
      // With a field height of 20, an upright screen gives 110 - 20 - 60 + 5 = 35 and a wide one
      // 100 - 20 - 45 + 5 = 40. On 320 x 240 with the keyboard up and a part offset of 0, base is
      // 105 + 70 + 0 + 45 = 220 and y is 170. updateKeys tests taps against this same y, so the
      // touch box follows the field.
      nameField.y = base - nameField.height - gap + 5;
    }
    nameField.paint(g);
    g.setClip(0, 0, c.viewport().screenWidth, c.viewport().screenHeight);
  }
  if (!engine::Keyboard::visible()) Screen::paint(g);
}

void CreateCharScreen::perform(int action, const ActionParam& /*param*/) {
  Canvas& c = Canvas::instance();
  switch (action) {
    case CREATE: {
      const std::string& name = nameField.text();
      const int n = nameField.length();
      if (name.empty())
        c.showMessage("Bạn chưa nhập tên nhân vật");
      else if (n < kMinName)
        c.showMessage("Tên nhân vật quá ngắn");
      else if (n > kMaxName)
        c.showMessage("Tên nhân vật không được quá 15 kí tự");
      else {
        c.showWaiting();
        // Lengths from 5 to 15 get here. The head goes out as its part id and not as its index:
        // race 1 with hair 2 sends 32.
        Requests::instance().createCharacter(name, race, kHeadParts[race][hair]);
      }
      break;
    }
    case CLOSE:
      // A guest is asked first, and the connection stays open until the answer is CONFIRM_CLOSE.
      if (onGuestAccount()) {
        c.showTwoCommands(PregameForm::kGuestLossText,
                          std::make_shared<UiCommand>("Có", this, CONFIRM_CLOSE),
                          std::make_shared<UiCommand>("Không", this, CANCEL_CLOSE));
      } else {
        backToServerList();
      }
      break;
    case CONFIRM_CLOSE:
      net::Session::instance().close();
      c.closeDialog();
      if (Screen* screen = c.ensureServerSelectScreen()) screen->switchTo();
      break;
    case CANCEL_CLOSE:
      c.closeDialog();
      break;
    default:
      break;
  }
}

}  // namespace game
