// The hub's menus, its command handler and the account manager's buttons.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/debug_access_code.h"
#include "automation/mod_controller.h"
#include "automation/training_settings.h"
#include "automation/xmap/map_travel.h"
#include "automation/xmap/map_travel_walker.h"
#include "core/account_list.h"
#include "core/automation_log.h"
#include "core/device_info.h"
#include "core/download_transform.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "core/scene_loader.h"
#include "net/message.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/chat_box.h"
#include "world/canvas_view.h"
#include "world/char.h"
#include "world/map/tile_map.h"
#include "world/monster_template.h"
#include "world/monsters/monster.h"
#include "world/world.h"

namespace game {
namespace {

constexpr int kMenuKind = 0;
constexpr float kMusicVolume = 0.5f;

// Integer syntax as the game reads typed numbers: an optional sign, then decimal digits that
// fit 32 bits, nothing else.
std::optional<int32_t> parseInt(std::string_view text) {
  return PlatformServices::parseInteger(text);
}

const char* onOff(bool on) { return on ? ModController::kOn : ModController::kOff; }

void say(const std::string& text) { GameScreen::addInfoLine(text); }

// A switch entry shows its state after the caption; so does the message of its command.
void flip(bool& flag, const std::string& prefix) {
  flag = !flag;
  say(prefix + onOff(flag));
}

UiCommandPtr entry(std::string caption, int command, ActionParam param = {}) {
  return std::make_shared<UiCommand>(std::move(caption), &ModController::instance(), command,
                                     std::move(param));
}

void showMenu(std::vector<UiCommandPtr> entries) {
  Canvas* canvas = Canvas::instanceOrNull();
  if (canvas && canvas->menu) canvas->menu->show(std::move(entries), kMenuKind);
}

std::string monsterName(const Monster& m) {
  const std::shared_ptr<MonsterTemplate> t = m.monsterTemplate();
  return t ? t->name : std::string();
}

// A monster entry carries the monster weakly: the map may change while the menu is open.
std::shared_ptr<Monster> monsterParam(const ActionParam& param) {
  if (const auto* weak = std::any_cast<std::weak_ptr<Monster>>(&param)) return weak->lock();
  if (const auto* shared = std::any_cast<std::shared_ptr<Monster>>(&param)) return *shared;
  return nullptr;
}

const Item* itemParam(const ActionParam& param) {
  if (const auto* item = std::any_cast<Item>(&param)) return item;
  if (const auto* shared = std::any_cast<std::shared_ptr<Item>>(&param)) return shared->get();
  if (const auto* shared = std::any_cast<std::shared_ptr<const Item>>(&param)) return shared->get();
  return nullptr;
}

std::optional<bool> flagParam(const ActionParam& param) {
  if (const auto* flag = std::any_cast<bool>(&param)) return *flag;
  return std::nullopt;
}

void showBeansMenu() {
  const ModController::State& s = ModController::state();
  showMenu({
      entry(std::string("Tự động ăn đậu ") + onOff(s.autoBeans), ModController::kAutoBeans),
      entry("Ăn đậu dưới " + std::to_string(s.beanHpPercent) + "% HP", ModController::kBeanHpInput),
      entry("Ăn đậu dưới " + std::to_string(s.beanMpPercent) + "% MP", ModController::kBeanMpInput),
      entry(std::string("Buff đậu cho đệ ") + onOff(s.beanForDisciple),
            ModController::kBeanForDisciple),
  });
}

void showBossMenu() {
  const ModController::State& s = ModController::state();
  showMenu({
      entry(std::string("Thông báo BOSS ") + onOff(s.bossNotices), ModController::kBossNotices),
      entry(s.drawBossLines ? "Kẻ đường tới BOSS [Bật]" : "Đường kẻ tới BOSS [Tắt]",
            ModController::kBossLines),
      entry(std::string("Focus BOSS ") + onOff(s.focusBoss), ModController::kFocusBoss),
  });
}

void showTrainingMenu() {
  const ModController::State& s = ModController::state();
  const TrainingSettings::State& t = TrainingSettings::state();
  std::vector<UiCommandPtr> entries;
  std::vector<int> listed;
  for (const std::shared_ptr<Monster>& m : World::instance().monsters) {
    if (!m || !Char::canAttackMonster(m.get())) continue;
    const int id = m->templateId;
    if (std::find(listed.begin(), listed.end(), id) != listed.end() ||
        std::find(s.slaughterList.begin(), s.slaughterList.end(), id) != s.slaughterList.end())
      continue;
    listed.push_back(id);
    entries.push_back(entry("Tàn sát " + monsterName(*m), ModController::kSlaughterMonster,
                            std::weak_ptr<Monster>(m)));
  }
  entries.push_back(
      entry(std::string("Tàn sát ") + onOff(s.slaughterMonsters), ModController::kSlaughter));
  if (Tab::current().isSecond())
    entries.push_back(entry(std::string("Tàn sát\nngười ") + onOff(t.slaughterCharacters),
                            ModController::kSlaughterCharacters));
  entries.push_back(
      entry(std::string("Tự đánh ") + onOff(s.autoAttack), ModController::kAutoAttack));
  entries.push_back(entry(std::string("Né siêu quái ") + onOff(t.avoidSuperMonsters),
                          ModController::kAvoidSuperMonsters));
  entries.push_back(
      entry(std::string("Vượt địa hình ") + onOff(t.crossTerrain), ModController::kCrossTerrain));
  entries.push_back(entry(std::string("Dịch chuyển\n") + onOff(t.teleportToTarget),
                          ModController::kTeleportToTarget));
  entries.push_back(
      entry(std::string("Goback Tọa Độ ") + onOff(t.returnToSpot), ModController::kReturnToSpot));
  entries.push_back(entry("Xoá danh sách tàn sát", ModController::kClearSlaughterList));
  showMenu(std::move(entries));
}

void showOtherMenu() {
  const ModController::State& s = ModController::state();
  const bool second = Tab::current().isSecond();
  std::vector<UiCommandPtr> entries;
  if (second) {
    if (ModController::tabTwoAllowed())
      entries.push_back(entry("Chuyển Tab", ModController::kSecondTab));
  } else if (s.tabTwoAllowed) {
    const bool exists = SceneLoader::newSceneLoaded();
    entries.push_back(entry(exists ? "Chuyển\nTab 2" : "Tạo\nTab 2", ModController::kSecondTab));
    if (exists) entries.push_back(entry("Xoá\nTab 2", ModController::kCloseSecondTab));
  }
  entries.push_back(entry("Tốc độ\nGame", ModController::kGameSpeedInput));
  entries.push_back(
      entry(std::string("Tự động\nChat ") + onOff(s.autoChat), ModController::kAutoChat));
  entries.push_back(entry(std::string("Tự động\nChat Thế\nGiới ") + onOff(s.autoWorldChat),
                          ModController::kAutoWorldChat));
  entries.push_back(entry("Load ô\nskill", ModController::kFillSkillSlots));
  entries.push_back(entry("Lưu\ncài đặt", ModController::kSaveSettings));
  entries.push_back(entry("Xoá\ncài đặt", ModController::kClearSettings));
  if (!second) entries.push_back(entry(s.musicOn ? "Tắt nhạc" : "Bật nhạc", ModController::kMusic));
  showMenu(std::move(entries));
}

void showPickMenu() {
  const TrainingSettings::State& t = TrainingSettings::state();
  showMenu({
      entry(std::string("Tự động nhặt ") + onOff(t.autoPick), ModController::kAutoPick),
      entry(std::string("Nhặt tất cả ") + onOff(t.pickAll), ModController::kPickAll),
      entry(std::string("Nhặt xa\n") + onOff(t.pickFar), ModController::kPickFar),
  });
}

// Massacre of monsters and of players exclude each other: turning to one clears the other.
void setSlaughter(const ActionParam& param) {
  ModController::State& s = ModController::state();
  TrainingSettings::state().slaughterCharacters = false;
  s.slaughterMonsters = flagParam(param).value_or(!s.slaughterMonsters);
  say(std::string("Tàn sát ") + onOff(s.slaughterMonsters));
}

void setSlaughterCharacters(const ActionParam& param) {
  TrainingSettings::State& t = TrainingSettings::state();
  ModController::state().slaughterMonsters = false;
  t.slaughterCharacters = flagParam(param).value_or(!t.slaughterCharacters);
  say(std::string("Tàn sát người ") + onOff(t.slaughterCharacters));
}

void slaughterMonster(const ActionParam& param) {
  const std::shared_ptr<Monster> m = monsterParam(param);
  if (!m) return;
  std::vector<int>& list = ModController::state().slaughterList;
  if (std::find(list.begin(), list.end(), m->templateId) == list.end())
    list.push_back(m->templateId);
  say("Tàn sát " + monsterName(*m));
  setSlaughter(true);
}

void switchReturnToSpot() {
  TrainingSettings::State& t = TrainingSettings::state();
  t.returnToSpot = !t.returnToSpot;
  if (t.returnToSpot) {
    const TileMap::State& map = TileMap::state();
    const Char& p = Char::player();
    t.returnMap = map.mapId;
    t.returnZone = map.zoneId;
    t.returnX = p.x;
    t.returnY = p.y;
    say("Map Goback: " + map.mapName + " | Khu: " + std::to_string(map.zoneId));
    say("Tọa độ X: " + std::to_string(p.x) + " | Y: " + std::to_string(p.y));
  } else {
    t.returnMap = -1;
    t.returnZone = -1;
  }
  say(std::string("Goback tọa độ ") + onOff(t.returnToSpot));
}

void travelToBoss(const ActionParam& param) {
  // The game screen's own command 1 (closing its dialog) reaches the hub too, without a text.
  const std::optional<std::string> text = paramText(param);
  if (!text) return;
  const std::optional<int32_t> map = parseInt(*text);
  if (!map) {
    say("Địa điểm không hợp lệ!");
    return;
  }
  MapTravel::startTravel(*map);
  say("Di chuyển đến boss ở MAP " + std::to_string(*map));
}

// The argument is the user name, "|" and a code; the server list screen leaves the code out,
// so the stored password is read here and goes nowhere else.
void debugServerEntry(const ActionParam& param) {
  const std::string text = paramText(param).value_or("");
  const std::size_t bar = text.find('|');
  std::string address = text.substr(0, bar);
  std::string code;
  if (bar != std::string::npos) code = text.substr(bar + 1, text.find('|', bar + 1) - bar - 1);
  if (code.empty()) code = RecordStore::loadString(LoginScreen::kPasswordRecord).value_or("");
  if (DebugAccessCode::matches(code)) {
    std::replace(address.begin(), address.end(), ',', ':');
    ServerListScreen::setCustomServerList("IP:" + address + ":0,0,0");
  }
  if (Canvas* canvas = Canvas::instanceOrNull())
    canvas->showMessageAction(Canvas::kRestartText, Canvas::kQuitGame, {});
}

void clearSettings() {
  RecordStore::deleteRecord(ModController::kSettingsRecord);
  ModController::State& s = ModController::state();
  const ModController::State defaults;
  s.highFrameRate = defaults.highFrameRate;
  s.showZoneCharacters = defaults.showZoneCharacters;
  s.showShortcutButtons = defaults.showShortcutButtons;
  s.showMapTravelButtons = defaults.showMapTravelButtons;
  s.beanHpPercent = defaults.beanHpPercent;
  s.beanMpPercent = defaults.beanMpPercent;
  s.bossNotices = defaults.bossNotices;
  // The last three are tab 1's; tab 2 only reads them.
  if (!Tab::current().isSecond()) {
    net::Message::setLongAsInt(true);
    DownloadTransform::setEnabled(false);
    AutomationLog::setDebugMode(false);
  }
  say("Đã xoá toàn bộ cài đặt");
}

// The music files the player put in the data folder: the first one loops while the switch is
// on (with none loaded the switch only changes its caption).
void switchMusic() {
  ModController::State& s = ModController::state();
  s.musicOn = !s.musicOn;
  s.musicSource.reset();
  if (s.musicOn && !s.musicClips.empty()) {
    s.musicSource = std::make_unique<engine::audio::Source>();
    s.musicSource->setClip(s.musicClips.front());
    s.musicSource->setLoop(true);
    s.musicSource->setVolume(kMusicVolume);
    s.musicSource->play();
  }
}

void secondTab() {
  if (!ModController::tabTwoAllowed()) return;
  if (Tab::current().isSecond()) {
    SceneLoader::switchBackToFirstTab();
  } else {
    SceneLoader::createOrSwitchSecondTab();
    // The scene loader stopped every sound; this tab's music stops with them.
    ModController::state().musicOn = false;
    ModController::state().musicSource.reset();
  }
}

void statRaiseInput(const ActionParam& param) {
  const std::optional<std::string> text = paramText(param);
  if (!text) return;
  const std::size_t dash = text->find('-');
  const std::string_view all(*text);
  const std::string_view before = all.substr(0, dash);
  const std::string_view after =
      dash == std::string::npos ? std::string_view{} : all.substr(dash + 1);
  ModController::State& s = ModController::state();
  s.raiseStatIndex = parseInt(before).value_or(0);
  s.raiseStatOwner = parseInt(after).value_or(0);
  Panel::main().hide();
  ModController::openNumberInput("Tăng đến mức", "VD: 220000");
}

LoginScreen* currentLoginScreen() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->currentScreen || canvas->currentScreen != canvas->loginScreen.get())
    return nullptr;
  return dynamic_cast<LoginScreen*>(canvas->currentScreen);
}

// One-tap login: the account becomes the tab's stored login, the password sealed by the store.
void loginWithAccount(const ActionParam& param) {
  const auto* account = std::any_cast<Account>(&param);
  if (!account) return;
  LoginScreen::storeAccount(account->userName, account->password);
  if (LoginScreen* screen = currentLoginScreen()) {
    screen->refillFields();
    screen->login();
  }
  ModController::state().accountManagerOpen = false;
}

void deleteAccount(const ActionParam& param) {
  const auto* account = std::any_cast<Account>(&param);
  if (!account) return;
  ModController::State& s = ModController::state();
  const auto found = std::find(s.accounts.begin(), s.accounts.end(), *account);
  if (found == s.accounts.end()) return;
  const auto index = found - s.accounts.begin();
  s.accounts.erase(found);
  if (index < static_cast<std::ptrdiff_t>(s.accountButtons.size()))
    s.accountButtons.erase(s.accountButtons.begin() + index);
  if (index < static_cast<std::ptrdiff_t>(s.accountDeleteButtons.size()))
    s.accountDeleteButtons.erase(s.accountDeleteButtons.begin() + index);
  AccountList::instance().removeAccount(*account);
}

}  // namespace

void ModController::showCategoryMenu() {
  showMenu({
      entry("Bản đồ", kMapTravelMenu),
      entry("Luyện tập", kTrainingMenu),
      entry("Nhặt đồ", kPickMenu),
      entry("Đậu thần", kBeansMenu),
      entry("BOSS", kBossMenu),
      entry("Khác", kOtherMenu),
  });
}

void ModController::perform(int action, const ActionParam& param) {
  State& s = state();
  TrainingSettings::State& t = TrainingSettings::state();
  const bool second = Tab::current().isSecond();
  switch (action) {
    case kTravelToBoss:
      travelToBoss(param);
      break;
    case kCancelBossTravel:
      say("Đã huỷ di chuyển đến Boss");
      break;
    case kBeansMenu:
      showBeansMenu();
      break;
    case kAutoBeans:
      flip(s.autoBeans, "Tự động ăn đậu ");
      break;
    case kBeanHpInput:
      openNumberInput("% HP", "VD: 20");
      break;
    case kBeanMpInput:
      openNumberInput("% MP", "VD: 20");
      break;
    case kBeanForDisciple:
      flip(s.beanForDisciple, "Buff đậu cho đệ ");
      break;
    case kDebugServer:
      debugServerEntry(param);
      break;
    case kBossMenu:
      showBossMenu();
      break;
    case kReturnToSpot:
      switchReturnToSpot();
      break;
    case kAutoAttack:
      flip(s.autoAttack, "Tự đánh ");
      break;
    case kAvoidSuperMonsters:
      flip(t.avoidSuperMonsters, "Né siêu quái ");
      break;
    case kSlaughter:
      setSlaughter(param);
      break;
    case kTrainingMenu:
      showTrainingMenu();
      break;
    case kBossNotices:
      flip(s.bossNotices, "Thông báo BOSS ");
      saveSettings();
      break;
    case kBossLines:
      flip(s.drawBossLines, "Kẻ đường tới BOSS ");
      break;
    case kSlaughterCharacters:
      if (second) setSlaughterCharacters(param);
      break;
    case kSlaughterMonster:
      slaughterMonster(param);
      break;
    case kClearSlaughterList:
      s.slaughterList.clear();
      say("Đã xoá danh sách quái tàn sát!");
      break;
    case kFocusBoss:
      flip(s.focusBoss, "Focus BOSS ");
      break;
    case kOtherMenu:
      showOtherMenu();
      break;
    case kGameSpeedInput:
      openNumberInput("Nhập tốc độ game", "1 đến 3");
      break;
    case kAutoChat:
      flip(s.autoChat, "Tự động chat ");
      break;
    case kAutoWorldChat:
      flip(s.autoWorldChat, "Tự động chat thế giới ");
      break;
    case kFillSkillSlots:
      fillSkillSlots();
      say("Đã load ô skill");
      break;
    case kSaveSettings:
      saveSettings();
      say("Đã lưu toàn bộ cài đặt");
      break;
    case kClearSettings:
      clearSettings();
      break;
    case kSecondTab:
      secondTab();
      break;
    case kCloseSecondTab:
      if (!second) say(SceneLoader::closeSecondTab());
      break;
    case kMusic:
      if (!second) switchMusic();
      break;
    case kCategoryMenu:
      if (!second) showCategoryMenu();
      break;
    case kCrossTerrain:
      flip(t.crossTerrain, "Vượt địa hình ");
      break;
    case kTeleportToTarget:
      flip(t.teleportToTarget, "Dịch chuyển đến quái\n");
      break;
    case kPickMenu:
      showPickMenu();
      break;
    case kAutoPick:
      flip(t.autoPick, "Tự động nhặt ");
      break;
    case kPickAll:
      flip(t.pickAll, "Nhặt tất cả ");
      break;
    case kPickFar:
      flip(t.pickFar, "Nhặt xa ");
      break;
    case kStatRaiseInput:
      statRaiseInput(param);
      break;
    case kOpenAccountManager:
      s.accountManagerOpen = true;
      break;
    case kLoginWithAccount:
      loginWithAccount(param);
      break;
    case kDeleteAccount:
      deleteAccount(param);
      break;
    case kCloseAccountManager:
      s.accountManagerOpen = false;
      break;
    case kAddAutoItem:
    case kRemoveAutoItem:
      if (const Item* item = itemParam(param)) toggleAutoItem(*item, action == kAddAutoItem);
      break;
    case kMapTravelMenu:
      MapTravelWalker::openGroupMenu();
      break;
    default:
      break;
  }
}

void ModController::loadAccounts() {
  AccountList& list = AccountList::instance();
  list.loadAccounts();
  State& s = state();
  s.accounts = list.accounts();
  s.accountButtons.clear();
  s.accountDeleteButtons.clear();
  for (const Account& account : s.accounts) {
    auto login =
        std::make_shared<UiCommand>(account.userName, &instance(), kLoginWithAccount, account);
    login->setType();
    auto remove = std::make_shared<UiCommand>("Xoá", &instance(), kDeleteAccount, account);
    remove->setTypeSmall();
    s.accountButtons.push_back(std::move(login));
    s.accountDeleteButtons.push_back(std::move(remove));
  }
}

std::vector<std::pair<UiCommandPtr, UiCommandPtr>> ModController::accountButtonPairs() {
  const State& s = state();
  std::vector<std::pair<UiCommandPtr, UiCommandPtr>> pairs;
  const std::size_t n = std::min(s.accountButtons.size(), s.accountDeleteButtons.size());
  for (std::size_t i = 0; i < n; ++i)
    pairs.emplace_back(s.accountButtons[i], s.accountDeleteButtons[i]);
  return pairs;
}

void ModController::fillSkillSlots() {
  GameScreen::State& screen = GameScreen::state();
  const bool keys = !canvasView::touchScreen() || DeviceInfo::state().isPC;
  GameScreen::SkillSlots& slots = keys ? screen.keySkillSlots : screen.screenSkillSlots;
  const std::vector<std::shared_ptr<Skill>> skills = Char::player().skills;
  for (std::size_t j = 0; j < skills.size() && j < slots.size(); ++j) {
    const std::shared_ptr<Skill>& skill = skills[j];
    if (!skill) continue;
    for (std::weak_ptr<Skill>& slot : slots)
      if (slot.lock() == skill) slot.reset();
    slots[j] = skill;
    if (keys)
      GameScreen::sendKeySkills();
    else
      GameScreen::sendScreenSkills();
  }
}

void ModController::toggleAutoItem(const Item& item, bool add) {
  const std::shared_ptr<const ItemTemplate>& t = item.itemTemplate;
  if (!t) return;
  const ItemAuto wanted{t->iconId, t->id};
  std::vector<ItemAuto>& list = state().autoItems;
  if (add) {
    list.push_back(wanted);
    say("Đã thêm " + t->name + " vào Auto Item");
    return;
  }
  const auto found = std::find(list.begin(), list.end(), wanted);
  if (found == list.end()) return;
  list.erase(found);
  say("Đã xóa " + t->name + " khỏi Auto Item");
}

void ModController::openNumberInput(const std::string& title, const std::string& hint) {
  ChatBox& box = ChatBox::instance();
  box.prompt = title;
  box.textField.setInputType(TextField::NUMBER);
  box.textField.maxLength = kNumberInputLength;
  box.textField.hint = hint;
  box.open(&GameScreen::state().textInput, "");
}

}  // namespace game
