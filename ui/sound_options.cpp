/*
 * Switches the tab's sound and display options and renders them, the game menu and the mod
 * switches as lists of row texts. selectOption() turns a row index into a toggle, which stores a
 * byte and then calls buildOptionsMenu() to renew the marks. Most option flags are read from the
 * canvas, but analog is kept here, and the game menu's facts and the mod switches are passed in by
 * the caller. The Panel methods at the end act on this same per-tab object.
 */
#include "ui/sound_options.h"

#include <array>
#include <string_view>

#include "automation/mod_controller.h"
#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/record_store.h"
#include "core/sound_player.h"
#include "core/text_table.h"
#include "core/util.h"
#include "net/session.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/panel/panel.h"
#include "ui/screen.h"
#include "world/game_sounds.h"

namespace game {
namespace {

// The flags live on the tab's canvas; with no canvas yet there is nothing to switch.
Canvas* canvas() { return Canvas::instanceOrNull(); }

std::string row(bool on, std::string_view label) {
  return std::string(on ? SoundOptions::kOn : SoundOptions::kOff) + std::string(label);
}

void store(const char* key, bool on) { RecordStore::saveByte(key, on ? 1 : 0); }

// Position is the only link between a label and its switch: kModLabels[3] is shown with
// switches[3], so callers must fill ModSwitches in this order.
constexpr std::array<const char*, 10> kModLabels = {
    ModController::highFrameRateLabel,
    ModController::zoneUpdateLabel,
    ModController::zoneCharactersLabel,
    "Thông Tin Đệ Tử",
    "Tự Động Pha Lê Hóa",
    "Tự Động VQMM",
    ModController::autoReviveLabel,
    "Tự Động Đăng Nhập",
    "Phím Tắt",
    "Phím XMAP",
};
// A label added without widening ModSwitches stops the build here, before buildModMenu() could
// index past the end of the switches.
static_assert(kModLabels.size() == SoundOptions::ModSwitches{}.size());

}  // namespace

SoundOptions& SoundOptions::instance() { return Tab::current().get<SoundOptions>(); }

bool SoundOptions::onPhone() const { return DeviceInfo::state().isIPhone; }

void SoundOptions::loadSounds(int /*mapId*/) {
  SoundFunc::init(SoundFunc::kMusicCount, SoundFunc::kSoundCount);
}

// Leaves the soundOn flag and its record alone; toggleSound() changes those.
void SoundOptions::soundOff() {
  SoundFunc::setStopFlag(true);
  GameSounds::instance().stopAllSounds();
}

void SoundOptions::backToLogin() {
  // Comes before the canvas check because the connection must end even when there is no panel or
  // login screen to reach.
  net::Session::instance().close();
  Canvas* c = canvas();
  if (!c) return;
  if (c->panel) c->panel->close();
  // Showing the login screen resets it: the account field takes the focus.
  if (Screen* login = c->ensureLoginScreen()) login->switchTo();
}

void SoundOptions::toggleSound() {
  Canvas* c = canvas();
  if (!c) return;
  // Read before the flip, as the branch below depends on the state being left.
  const bool wasOn = c->settings().soundOn;
  c->settings().soundOn = !wasOn;
  if (wasOn) {
    soundOff();
    store("isPlaySound", false);
  } else {
    loadSounds();
    store("isPlaySound", true);
  }
  buildOptionsMenu();
}

void SoundOptions::toggleServerChat() {
  Canvas* c = canvas();
  if (!c) return;
  const bool wasShown = c->settings().serverChatOn;
  c->settings().serverChatOn = !wasShown;
  // The record holds "hidden", the opposite of serverChatOn, so the value from before the flip is
  // already the right one: going from shown to hidden stores 1.
  store("serverchat", wasShown);
  buildOptionsMenu();
}

// The flag is a member, so it is flipped and stored even without a canvas; only the rebuilding of
// the rows is then skipped.
void SoundOptions::toggleAnalog() {
  analog = !analog;
  store("analog", analog);
  // The world screen reads the stored `analog` when it is made and lays its touch controls
  // out from it.
  buildOptionsMenu();
}

void SoundOptions::toggleTouchOption() {
  if (!onPhone()) return;
  const Canvas* c = canvas();
  // This test has to agree with the one that labels row 4 in buildOptionsMenu(), so that the row
  // switches the option it names. A missing canvas leads to toggleServerChat(), which returns at
  // once.
  if (c && c->viewport().isTouch) {
    toggleAnalog();
  } else {
    toggleServerChat();
  }
}

void SoundOptions::toggleLowGraphic() {
  Canvas* c = canvas();
  if (!c) return;
  // Stores the opposite of the running flag and leaves that flag as it is, so the rebuilt row
  // keeps its mark while the message asks for a restart.
  store("lowGraphic", !c->settings().lowGraphics);
  c->showMessageAction(kRestartText, Canvas::kQuitGame, {});
  buildOptionsMenu();
}

void SoundOptions::togglePaintAura() {
  Canvas* c = canvas();
  if (!c) return;
  c->settings().paintAura = !c->settings().paintAura;
  store("isPaintAura", c->settings().paintAura);
  buildOptionsMenu();
}

void SoundOptions::togglePaintAura2() {
  Canvas* c = canvas();
  if (!c) return;
  c->settings().paintAura2 = !c->settings().paintAura2;
  store("isPaintAura2", c->settings().paintAura2);
  buildOptionsMenu();
}

// The cases follow the row order of buildOptionsMenu(), so a row inserted there needs its case
// moved here. The first three rows are common to all devices, and the phone branch returns before
// the other devices' meaning of rows 3 and 4 is tried.
void SoundOptions::selectOption(int rowIndex) {
  switch (rowIndex) {
    case 0:
      togglePaintAura();
      return;
    case 1:
      togglePaintAura2();
      return;
    case 2:
      toggleSound();
      return;
    default:
      break;
  }
  if (onPhone()) {
    if (rowIndex == 3) toggleLowGraphic();
    if (rowIndex == 4) toggleTouchOption();
    return;
  }
  if (rowIndex == 3) {
    // The screen-size question (kScreenSizeQuestion) is the panel's own dialog: no panel, no
    // question.
  } else if (rowIndex == 4 && !Tab::current().isSecond()) {
    Canvas* c = canvas();
    if (!c) return;
    // Here the running flag changes along with the record, so the row's mark changes at once. The
    // second tab never gets this far, as its list has no row 4.
    c->settings().lowGraphics = !c->settings().lowGraphics;
    store("lowGraphic", c->settings().lowGraphics);
    c->showMessageAction(kRestartText, Canvas::kQuitGame, {});
    buildOptionsMenu();
  }
}

void SoundOptions::buildGameMenu(const GameMenuFacts& facts) {
  std::vector<std::string> rows = {"Thông báo", "Chức Năng MOD", "Thông tin player", "Sổ sưu tầm"};
  if (facts.hasDisciple) rows.emplace_back("Đệ tử");
  if (facts.hasCompanion) rows.emplace_back(ModController::loverLabel);
  for (const char* r :
       {"Đổi cờ", "Đổi khu vực", "Chat thế giới", "Tài khoản", "Cấu hình", "Đổi tài khoản"})
    rows.emplace_back(r);
  // Both facts are needed: a guest at task index 1 gets no registration row, and at 2 the row is
  // added.
  if (facts.guestAccount && facts.taskIndex > 1) rows.emplace_back("Đăng kí để bảo vệ tài khoản");
  if (deleteAccountOption) rows.push_back(TextTable::instance().deleteAccount);
  gameMenuRows = std::move(rows);
}

// The rows are collected in a local list and moved in at the end, so an early return for unloaded
// texts or a missing canvas keeps the previous list.
void SoundOptions::buildOptionsMenu() {
  const TextTable& t = TextTable::instance();
  const Canvas* c = canvas();
  if (!t.textsLoaded || !c) return;
  std::vector<std::string> rows;
  rows.push_back(row(c->settings().paintAura, Util::trim(t.specialAura)));
  rows.push_back(row(c->settings().paintAura2, Util::trim(t.powerAura)));
  rows.push_back(row(c->settings().soundOn, Util::trim(t.soundLabel)));
  // A zoom of 2 or more is labelled as the small screen, zoom 1 as the large one.
  const bool small = DrawContext::zoom() >= 2;
  if (onPhone()) {
    rows.push_back(row(c->settings().lowGraphics, Util::trim(t.lowGraphics)));
    rows.push_back(c->viewport().isTouch ? row(analog, t.virtualKeyboard)
                                         : row(c->settings().serverChatOn, t.serverNotice));
  } else if (Tab::current().isSecond()) {
    rows.push_back(row(small, small ? t.smallScreen : t.largeScreen));
  } else {
    // Always marked, unlike the second tab's row, whose mark depends on the size.
    rows.push_back(std::string(kOn) + (small ? t.smallScreen : t.largeScreen));
    rows.push_back(row(c->settings().lowGraphics, Util::trim(t.lowGraphics)));
  }
  optionRows = std::move(rows);
}

void SoundOptions::buildModMenu(const ModSwitches& switches) {
  if (!TextTable::instance().textsLoaded) return;
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < kModLabels.size(); ++i)
    rows.push_back(row(switches[i], kModLabels[i]));
  modRows = std::move(rows);
}

// Only the flag changes here; the row appears or goes at the next buildGameMenu().
void Panel::offerAccountDeletion(bool offered) {
  SoundOptions::instance().deleteAccountOption = offered;
}

void Panel::rebuildOptionRows() { SoundOptions::instance().buildOptionsMenu(); }

}  // namespace game
