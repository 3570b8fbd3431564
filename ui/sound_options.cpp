#include "ui/sound_options.h"

#include <array>
#include <string_view>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/sound_player.h"
#include "core/text_table.h"
#include "core/util.h"
#include "net/session.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/screen.h"

namespace game {
namespace {

// The flags live on the tab's canvas; with no canvas yet there is nothing to switch.
Canvas* canvas() { return Canvas::instanceOrNull(); }

std::string row(bool on, std::string_view label) {
  return std::string(on ? SoundOptions::kOn : SoundOptions::kOff) + std::string(label);
}

void store(const char* key, bool on) { RecordStore::saveByte(key, on ? 1 : 0); }

constexpr std::array<const char*, 10> kModLabels = {
    "FPS Cao",          "Cập Nhật Khu",       "Nhân Vật Trong Khu",
    "Thông Tin Đệ Tử",  "Tự Động Pha Lê Hóa", "Tự Động VQMM",
    "Tự Động Hồi Sinh", "Tự Động Đăng Nhập",  "Phím Tắt",
    "Phím XMAP",
};
static_assert(kModLabels.size() == SoundOptions::ModSwitches{}.size());

}  // namespace

SoundOptions& SoundOptions::instance() { return Tab::current().get<SoundOptions>(); }

int SoundOptions::fromScene() const { return Tab::current().isSecond() ? 1 : 0; }

bool SoundOptions::onPhone() const { return DeviceInfo::state().isIPhone; }

void SoundOptions::cue(int sound, float volume, bool counted) {
  if (counted) ++cueCount;
  SoundFunc::playSound(sound, volume, fromScene());
}

void SoundOptions::playHpUp() { cue(SoundFunc::HP_UP, 0.5f, false); }

void SoundOptions::playHit(bool isKick, float /*volume*/) {
  const int r = PlatformServices::randomBelow(3);
  const int sound = r == 0 ? (isKick ? SoundFunc::LOW_KICK : SoundFunc::LOW_PUNCH)
                           : (isKick ? SoundFunc::MEDIUM_KICK : SoundFunc::MEDIUM_PUNCH);
  cue(sound, 0.1f, true);
}

void SoundOptions::playVexa() { cue(SoundFunc::MERIDAN, 0.5f, true); }
void SoundOptions::playRain() { SoundFunc::playMusic(SoundFunc::RAIN, 0.3f, 0, fromScene()); }
void SoundOptions::playCharge() { cue(SoundFunc::VELANI_CHARGE, 0.3f, true); }
void SoundOptions::playGong() { cue(SoundFunc::GONG, 0.2f, true); }
void SoundOptions::playGetItem() { cue(SoundFunc::GET_ITEM, 0.3f, true); }
void SoundOptions::playBigExplode() { cue(SoundFunc::BIG_EXPLODE, 0.5f, true); }
void SoundOptions::playExplode() { cue(SoundFunc::EXPLODE_1, 0.5f, true); }
void SoundOptions::playExplodeHit() { cue(SoundFunc::EXPLODE_1, 0.5f, true); }
void SoundOptions::playTraiDatRuvo() { cue(SoundFunc::TRAIDAT_RUVO, 1.0f, true); }
void SoundOptions::playVelaniRuvo() { cue(SoundFunc::VELANI_RUVO, 0.3f, true); }
void SoundOptions::playKorruRuvo() { cue(SoundFunc::KORRU_RUVO, 0.3f, true); }
void SoundOptions::playVelaniLazer() { cue(SoundFunc::VELANI_LAZER, 0.3f, true); }
void SoundOptions::playRuvoBlast(int kind) {
  cue(kind == 13 ? SoundFunc::NORMAL_RUVO : SoundFunc::KORRU_RUVO, 0.1f, true);
}

namespace {
bool onEighthFrame() {
  const Canvas* c = canvas();
  return c && (c->frameCount & 7) == 0;
}
}  // namespace

void SoundOptions::playRun(float volume) {
  if (onEighthFrame()) cue(SoundFunc::MOVE, volume, true);
}

void SoundOptions::playRunFast(float /*volume*/) {
  if (onEighthFrame()) cue(SoundFunc::KHICHAY, 0.2f, true);
}

void SoundOptions::playLand() { cue(SoundFunc::MOVE, 0.1f, true); }
void SoundOptions::playFlyStart() { cue(SoundFunc::MOVE, 0.2f, true); }
void SoundOptions::playFly() { cue(SoundFunc::FLY, 0.2f, true); }
void SoundOptions::playRevive() { cue(SoundFunc::HOISINH, 0.5f, true); }
void SoundOptions::playPanelOpen() { cue(SoundFunc::PANEL_OPEN, 0.5f, true); }
void SoundOptions::playPanelClick() { cue(SoundFunc::PANEL_CLICK, 0.5f, true); }
void SoundOptions::playButtonClick() { cue(SoundFunc::BUTTON_CLICK, 0.5f, true); }
void SoundOptions::playMenuOpen() { cue(SoundFunc::BUTTON_CLOSE, 0.5f, true); }
void SoundOptions::playEatBean() { cue(SoundFunc::EAT_PEAN, 0.5f, true); }
void SoundOptions::playOpenDialog() { cue(SoundFunc::OPEN_DIALOG, 0.5f, false); }
void SoundOptions::playRadarClick() { cue(SoundFunc::RADAR_CLICK, 0.5f, false); }
void SoundOptions::playRadarItem() { cue(SoundFunc::RADAR_ITEM, 0.5f, false); }

void SoundOptions::playAirShip() {
  const bool odd = (airShipToggle++ & 1) != 0;
  if (odd) SoundFunc::playMusic(SoundFunc::AIR_SHIP, 0.3f, 0, fromScene());
}

void SoundOptions::tickWheel() {
  if (++cueCount % 15 == 0) SoundFunc::playSound(SoundFunc::TRAIDAT_RUVO, 0.5f, fromScene());
}

void SoundOptions::playEffectSound(int /*x*/, int /*y*/, int soundId, float volume) {
  SoundFunc::playSound(soundId, volume, fromScene());
}

void SoundOptions::playEffect(int effect, float volume) {
  const bool counted = effect != SoundFunc::OPEN_DIALOG && effect != SoundFunc::HP_UP &&
                       effect != SoundFunc::RADAR_CLICK && effect != SoundFunc::RADAR_ITEM;
  cue(effect, volume, counted);
}

bool SoundOptions::isRunClipPlaying() const { return SoundFunc::isRunSoundPlaying(); }

void SoundOptions::loadSounds(int /*mapId*/) {
  SoundFunc::init(SoundFunc::kMusicCount, SoundFunc::kSoundCount);
}

void SoundOptions::stopAllSounds() { SoundFunc::stopAll(); }

void SoundOptions::soundOff() {
  SoundFunc::setStopFlag(true);
  stopAllSounds();
}

void SoundOptions::backToLogin() {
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
  store("serverchat", wasShown);
  buildOptionsMenu();
}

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
  if (c && c->viewport().isTouch) {
    toggleAnalog();
  } else {
    toggleServerChat();
  }
}

void SoundOptions::toggleLowGraphic() {
  Canvas* c = canvas();
  if (!c) return;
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
    c->settings().lowGraphics = !c->settings().lowGraphics;
    store("lowGraphic", c->settings().lowGraphics);
    c->showMessageAction(kRestartText, Canvas::kQuitGame, {});
    buildOptionsMenu();
  }
}

void SoundOptions::buildGameMenu(const GameMenuFacts& facts) {
  std::vector<std::string> rows = {"Thông báo", "Chức Năng MOD", "Thông tin player", "Sổ sưu tầm"};
  if (facts.hasDisciple) rows.emplace_back("Đệ tử");
  if (facts.hasCompanion) rows.emplace_back("Người iuu");
  for (const char* r :
       {"Đổi cờ", "Đổi khu vực", "Chat thế giới", "Tài khoản", "Cấu hình", "Đổi tài khoản"})
    rows.emplace_back(r);
  if (facts.guestAccount && facts.taskIndex > 1) rows.emplace_back("Đăng kí để bảo vệ tài khoản");
  if (deleteAccountOption) rows.push_back(TextTable::instance().deleteAccount);
  gameMenuRows = std::move(rows);
}

void SoundOptions::buildOptionsMenu() {
  const TextTable& t = TextTable::instance();
  const Canvas* c = canvas();
  if (!t.textsLoaded || !c) return;
  std::vector<std::string> rows;
  rows.push_back(row(c->settings().paintAura, Util::trim(t.specialAura)));
  rows.push_back(row(c->settings().paintAura2, Util::trim(t.powerAura)));
  rows.push_back(row(c->settings().soundOn, Util::trim(t.soundLabel)));
  const bool small = DrawContext::zoom() >= 2;
  if (onPhone()) {
    rows.push_back(row(c->settings().lowGraphics, Util::trim(t.lowGraphics)));
    rows.push_back(c->viewport().isTouch ? row(analog, t.virtualKeyboard)
                                         : row(c->settings().serverChatOn, t.serverNotice));
  } else if (Tab::current().isSecond()) {
    rows.push_back(row(small, small ? t.smallScreen : t.largeScreen));
  } else {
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

}  // namespace game
