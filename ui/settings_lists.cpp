/*
 * Builds the row texts of the panel's three lists and carries out the switches behind the settings
 * rows. A chosen index goes through onSettingsRow() to a toggle, which stores the choice as a byte
 * and rebuilds the settings rows. Only the index links a row to its switch, so onSettingsRow() and
 * buildSettingsList() must keep the same order. The flags themselves are spread over the canvas,
 * Char's state and GameScreen's state.
 */
#include "ui/settings_lists.h"

#include <array>
#include <string_view>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "core/util.h"
#include "net/session.h"
#include "tab/tab.h"
#include "ui/automation_hooks.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screen.h"
#include "ui/screens/login_screen.h"
#include "world/char.h"
#include "world/game_records.h"
#include "world/game_sound.h"

namespace game {
namespace {

// The flags live on the tab's canvas; with no canvas yet there is nothing to switch.
Canvas* canvas() { return Canvas::instanceOrNull(); }

bool onPhone() { return DeviceInfo::state().isIPhone; }

std::string row(bool on, std::string_view label) {
  return std::string(on ? SettingsLists::kOn : SettingsLists::kOff) + std::string(label);
}

void store(const char* key, bool on) { RecordStore::saveByte(key, on ? 1 : 0); }

// The cast gives null when there is no login screen or the screen held there is of another type;
// both count as a registered account.
bool onUnregisteredAccount() {
  const Canvas* c = canvas();
  const auto* login = c ? dynamic_cast<const LoginScreen*>(c->loginScreen.get()) : nullptr;
  return login && login->guestMode;
}

}  // namespace

SettingsLists& SettingsLists::instance() { return Tab::current().get<SettingsLists>(); }

void SettingsLists::returnToLogin() {
  // Closing the session needs no canvas, so it comes before the check and happens even when no
  // screen can be shown.
  net::Session::instance().close();
  Canvas* c = canvas();
  if (!c) return;
  if (c->panel) c->panel->close();
  // Showing the login screen resets it: the account field takes the focus.
  if (Screen* login = c->ensureLoginScreen()) login->switchTo();
}

void SettingsLists::toggleAuraSpecial() {
  // The canvas is only tested for here; the flag belongs to Char's state.
  Canvas* c = canvas();
  if (!c) return;
  bool& option = Char::state().isPaintAura;
  option = !option;
  store("isPaintAura", option);
  buildSettingsList();
}

void SettingsLists::toggleAuraPower() {
  Canvas* c = canvas();
  if (!c) return;
  bool& option = Char::state().isPaintAura2;
  option = !option;
  store("isPaintAura2", option);
  buildSettingsList();
}

void SettingsLists::toggleSound() {
  Canvas* c = canvas();
  if (!c) return;
  // The old value is kept because the flag flips before the branch that mutes or loads the sounds.
  const bool wasOn = c->settings().soundOn;
  c->settings().soundOn = !wasOn;
  if (wasOn) {
    GameSound::instance().muteAll();
    store("isPlaySound", false);
  } else {
    GameSound::instance().loadSounds();
    store("isPlaySound", true);
  }
  buildSettingsList();
}

void SettingsLists::toggleServerNotices() {
  Canvas* c = canvas();
  if (!c) return;
  const bool wasShown = c->settings().serverChatOn;
  c->settings().serverChatOn = !wasShown;
  // Stored inverted: 1 means hidden.
  store("serverchat", wasShown);
  buildSettingsList();
}

// Works without a canvas, since the flag sits in GameScreen's state. The skill bar is laid out
// after the flip so that it can follow the new value.
void SettingsLists::toggleVirtualKeyboard() {
  bool& on = GameScreen::state().analogEnabled;
  on = !on;
  store("analog", on);
  GameScreen::layoutSkillBar();
  buildSettingsList();
}

void SettingsLists::toggleLowGraphics() {
  Canvas* c = canvas();
  if (!c) return;
  // Only the stored value changes: it takes effect at the next start.
  store("lowGraphic", !c->settings().lowGraphics);
  c->showMessageAction(kRestartText, Canvas::kQuitGame, {});
  buildSettingsList();
}

// The phone's row 4 stands for one of two switches. The isTouch test must match the one in
// buildSettingsList(), or the row would name one option and switch the other. Without a canvas the
// call ends in toggleServerNotices(), which then does nothing.
void SettingsLists::toggleLastRow() {
  if (!onPhone()) return;
  const Canvas* c = canvas();
  if (c && c->viewport().isTouch) {
    toggleVirtualKeyboard();
  } else {
    toggleServerNotices();
  }
}

// Rows 0 to 2 mean the same on each device, while rows 3 and 4 depend on the device and the tab.
// An index outside 0 to 4 is ignored.
void SettingsLists::onSettingsRow(int rowIndex) {
  switch (rowIndex) {
    case 0:
      toggleAuraSpecial();
      return;
    case 1:
      toggleAuraPower();
      return;
    case 2:
      toggleSound();
      return;
    default:
      break;
  }
  if (onPhone()) {
    if (rowIndex == 3) toggleLowGraphics();
    if (rowIndex == 4) toggleLastRow();
    return;
  }
  // The second tab's list ends at row 3, so row 4 is accepted only in the first tab.
  if (rowIndex == 3) {
    // The screen-size question (kScreenSizeQuestion) is the panel's own dialog: no panel, no
    // question.
  } else if (rowIndex == 4 && !Tab::current().isSecond()) {
    Canvas* c = canvas();
    if (!c) return;
    // Unlike toggleLowGraphics(), this branch also flips the live flag, so the rebuilt row shows
    // the new mark at once.
    c->settings().lowGraphics = !c->settings().lowGraphics;
    store("lowGraphic", c->settings().lowGraphics);
    c->showMessageAction(kRestartText, Canvas::kQuitGame, {});
    buildSettingsList();
  }
}

// Optional rows sit in the middle, so an index alone does not identify a row: "Đổi cờ" is at 4 for
// a player with no disciple, at 5 with one and at 6 with both.
void SettingsLists::buildGameMenuList() {
  const Char& player = Char::player();
  std::vector<std::string> rows = {"Thông báo", "Chức Năng MOD", "Thông tin player", "Sổ sưu tầm"};
  if (player.hasDisciple) rows.emplace_back("Đệ tử");
  // The companion is the player's second disciple.
  if (player.hasSecondDisciple) rows.emplace_back(AutomationHooks::loverLabel);
  for (const char* r :
       {"Đổi cờ", "Đổi khu vực", "Chat thế giới", "Tài khoản", "Cấu hình", "Đổi tài khoản"})
    rows.emplace_back(r);
  const std::shared_ptr<TaskRecord>& task = World::instance().playerLists().task;
  // The task record may be missing, hence the null test. A guest at task 1 does not get the
  // registration row; at task 2 the row appears.
  if (onUnregisteredAccount() && task && task->taskId > 1)
    rows.emplace_back("Đăng kí để bảo vệ tài khoản");
  if (GameSound::instance().deleteAccountOption)
    rows.push_back(TextTable::instance().deleteAccount);
  gameMenuRows = std::move(rows);
}

// Leaves the former rows in place when the texts are not loaded or there is no canvas. Phones get
// five rows, the second tab four, and the first tab on other devices five.
void SettingsLists::buildSettingsList() {
  const TextTable& t = TextTable::instance();
  const Canvas* c = canvas();
  if (!t.textsLoaded || !c) return;
  std::vector<std::string> rows;
  rows.push_back(row(Char::state().isPaintAura, Util::trim(t.specialAura)));
  rows.push_back(row(Char::state().isPaintAura2, Util::trim(t.powerAura)));
  rows.push_back(row(c->settings().soundOn, Util::trim(t.soundLabel)));
  const bool small = DrawContext::zoom() >= 2;
  if (onPhone()) {
    rows.push_back(row(c->settings().lowGraphics, Util::trim(t.lowGraphics)));
    rows.push_back(c->viewport().isTouch ? row(GameScreen::state().analogEnabled, t.virtualKeyboard)
                                         : row(c->settings().serverChatOn, t.serverNotice));
  } else if (Tab::current().isSecond()) {
    // In the second tab the mark follows the size: zoom 1 gives an unmarked large-screen row, zoom
    // 2 a marked small-screen one. The first tab's row is always marked and only its label
    // changes.
    rows.push_back(row(small, small ? t.smallScreen : t.largeScreen));
  } else {
    rows.push_back(std::string(kOn) + (small ? t.smallScreen : t.largeScreen));
    rows.push_back(row(c->settings().lowGraphics, Util::trim(t.lowGraphics)));
  }
  settingsRows = std::move(rows);
}

void SettingsLists::buildAutomationList() {
  if (!TextTable::instance().textsLoaded) return;
  using Switch = AutomationHooks::Switch;
  const AutomationHooks& m = AutomationHooks::get();
  // Each label stands beside its switch, so moving a pair moves the row and its mark together.
  const std::array<std::pair<Switch, const char*>, 10> switches = {{
      {Switch::kHighFrameRate, AutomationHooks::highFrameRateLabel},
      {Switch::kZoneUpdate, AutomationHooks::zoneUpdateLabel},
      {Switch::kZoneCharacters, AutomationHooks::zoneCharactersLabel},
      {Switch::kDiscipleInfo, "Thông Tin Đệ Tử"},
      {Switch::kCrystallize, "Tự Động Pha Lê Hóa"},
      {Switch::kWheel, "Tự Động VQMM"},
      {Switch::kRevive, AutomationHooks::autoReviveLabel},
      {Switch::kAutoLogin, "Tự Động Đăng Nhập"},
      {Switch::kShortcutButtons, "Phím Tắt"},
      {Switch::kMapTravelButtons, "Phím XMAP"},
  }};
  std::vector<std::string> rows;
  for (const auto& [which, label] : switches) rows.push_back(row(m.isOn(which), label));
  automationRows = std::move(rows);
}

}  // namespace game
