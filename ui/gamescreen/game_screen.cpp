#include "ui/gamescreen/game_screen.h"

#include <algorithm>

#include "core/debug_log.h"
#include "core/record_store.h"
#include "core/text_table.h"
#include "net/data_error.h"
#include "net/data_reader.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/widgets/invitation_box.h"
#include "world/char.h"
#include "world/items/map_item.h"
#include "world/map/bg_item.h"
#include "world/map/map_waypoint.h"
#include "world/map/tile_map.h"
#include "world/monsters/monster.h"
#include "world/notice.h"
#include "world/small_records.h"

namespace game {

GameScreen::State& GameScreen::state() { return Tab::current().get<State>(); }

void GameScreen::paintBgItemsOfLayer(DrawContext& g, int layer) {
  for (const auto& item : TileMap::state().placedItems) {
    if (item && item->layer == layer && item->imageId != -1) item->paint(g);
  }
}

void GameScreen::paintGroundItemsBehindTiles(DrawContext& g) {
  for (const auto& item : state().mapItems)
    if (item) item->paintRing(g);
}

void GameScreen::Actions::perform(int action, const ActionParam& param) {
  GameScreen::perform(action, param);
}

void GameScreen::perform(int action, const ActionParam& param) {
  switch (action) {
    case kQuestionYes:
    case kQuestionNo: {
      if (Canvas* canvas = Canvas::instanceOrNull()) canvas->closeDialog();
      if (const auto* question = std::any_cast<ServerQuestion>(&param))
        question->answer(action == kQuestionYes ? ServerQuestion::kYes : ServerQuestion::kNo);
      closeInvitationBox();
      break;
    }
    default:
      break;
  }
}

void GameScreen::askQuestion(const std::string& text, UiCommandPtr first, UiCommandPtr second) {
  closeInvitationBox();
  auto box = std::make_shared<InvitationBox>();
  box->setInvitation(text, std::move(first), std::move(second));
  state().invitationBox = box;
  if (Canvas* canvas = Canvas::instanceOrNull()) canvas->topLayers.push_back(box);
}

void GameScreen::askYesNo(const std::string& text, int32_t first, int32_t second) {
  const ServerQuestion question{first, second};
  ActionListener* listener = &state().actions;
  const TextTable& texts = TextTable::instance();
  askQuestion(text, std::make_shared<UiCommand>(texts.yesLabel, listener, kQuestionYes, question),
              std::make_shared<UiCommand>(texts.noLabel, listener, kQuestionNo, question));
}

void GameScreen::closeInvitationBox() {
  auto& box = state().invitationBox;
  if (!box) return;
  if (Canvas* canvas = Canvas::instanceOrNull()) std::erase(canvas->topLayers, box);
  box.reset();
}

// The screen flash lands with the world screen's drawing.
void GameScreen::startPowerFlash(int, int) {}
void GameScreen::holdHpMpBars() {
  State& s = state();
  s.hpBarHeld = true;
  s.kiBarHeld = true;
  s.hpBarHoldTick = 0;
  s.kiBarHoldTick = 0;
}

void GameScreen::holdKiBar() {
  state().kiBarHeld = true;
  state().kiBarHoldTick = 0;
}

void GameScreen::addFlyText(const std::string& text, int x, int y, int dx, int dy, int style) {
  for (State::FlyText& slot : state().flyTexts) {
    if (slot.inUse) continue;
    slot = {text, x, y, dx, dy, style, true};
    return;
  }
}

// There is no automatic attack yet.
void GameScreen::stopAutoAttack() {}

void GameScreen::addInfoLine(std::string_view text) {
  state().infoMessages.addMessage(std::string(text), 0);
}

void GameScreen::resetSelection() {}

void GameScreen::clearNpcAnimations() {}

void GameScreen::sendPlayerPosition() { Char::player().sendCharMove(); }

void GameScreen::showWaitNotice() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (!canvas || !canvas->noticeBox) return;
  canvas->noticeBox->showWait(MapWaypoint::kWaitText, Tab::current().isSecond() ? 1000 : 100);
}

void GameScreen::hideWaitNotice() {
  Canvas* canvas = Canvas::instanceOrNull();
  if (canvas && canvas->noticeBox) canvas->noticeBox->hide();
}

std::shared_ptr<Monster> GameScreen::findMonsterById(int id) {
  for (const auto& monster : state().monsters) {
    if (monster && monster->id == id) return monster;
  }
  return nullptr;
}

void GameScreen::clearWorldLists() {
  State& s = state();
  s.characters.clear();
  s.mapItems.clear();
  s.monsters.clear();
  s.npcs.clear();
}

void GameScreen::show() {}
void GameScreen::startDragonTransition(bool) {}
void GameScreen::startDragonDismissal() {}
void GameScreen::darkenSky() {}
void GameScreen::summonDragonAt(int, int) {}
void GameScreen::receiveKeySkills(const std::optional<std::vector<int8_t>>&) {}
void GameScreen::receiveScreenSkills(const std::optional<std::vector<int8_t>>&) {}
void GameScreen::receiveCurrentSkill(const std::optional<std::vector<int8_t>>&) {}

bool GameScreen::hasCharacter(const Char* c) {
  for (const auto& other : state().characters) {
    if (other.get() == c) return true;
  }
  return false;
}

void GameScreen::startFlash(int, int) {}
bool GameScreen::showHitSpark(int, int, int) { return false; }
void GameScreen::addFlyText(const std::string&, int, int, int, int, FlyTextStyle) {}
void GameScreen::onPlayerDown() {}

void GameScreen::reloadWorldData() {
  State& s = state();
  const std::optional<RecordStore::Bytes> stored = RecordStore::loadBytes("QZ_part");
  if (!stored) return;
  try {
    net::DataReader r{std::span<const uint8_t>(*stored)};
    s.parts = PartTemplate::readTable(r);
  } catch (const net::ReadError& e) {
    DebugLog::logError(std::string("QZ_part ") + e.what());
  }
}

}  // namespace game
