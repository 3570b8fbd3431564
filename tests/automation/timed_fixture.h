#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "automation/mod_controller.h"
#include "tests/automation/notice_reading.h"
#include "tests/fixtures/fake_clock.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/ui_command.h"
#include "ui/widgets/menu.h"
#include "world/char.h"
#include "world/items/item.h"
#include "world/items/item_template.h"
#include "world/map/tile_map.h"

namespace timedtest {

// A tab with its canvas and real pop-up menu, requests recorded, on a fake clock: the timed
// features are stepped frame by frame as the driver would, and the "server" answers by opening
// menus whose entries record what was chosen.
class TimedTest : public uitest::PregameTest, public hubtest::NoticeReading {
 protected:
  static game::ModController::State& hub() { return game::ModController::state(); }
  static game::Char& player() { return game::Char::player(); }
  static void onMap(int id) { game::TileMap::state().mapId = id; }

  game::Menu& menu() { return *std::dynamic_pointer_cast<game::Menu>(canvas->menu); }
  // The server's menu: entry i performs action kEntry + i on the recorder (commands do not
  // carry out action 0).
  static constexpr int kEntry = 100;
  void serverMenu(const std::vector<std::string>& captions) {
    std::vector<game::UiCommandPtr> entries;
    for (std::size_t i = 0; i < captions.size(); ++i)
      entries.push_back(
          std::make_shared<game::UiCommand>(captions[i], &chosen, kEntry + static_cast<int>(i)));
    menu().openPinned(std::move(entries));
  }

  // The entries chosen so far, by index.
  std::vector<int> chosenEntries() const {
    std::vector<int> entries;
    for (int action : chosen.actions) entries.push_back(action - kEntry);
    return entries;
  }
  std::vector<int> commandsSent() {
    std::vector<int> commands;
    for (const auto& m : sent.take()) commands.push_back(m.command);
    return commands;
  }

  static std::shared_ptr<game::Item> bagItem(int index, int templateId, const char* name) {
    auto item = std::make_shared<game::Item>();
    item->index = index;
    item->quantity = 1;
    item->itemTemplate = std::make_shared<game::ItemTemplate>(static_cast<int16_t>(templateId), 27,
                                                              3, name, "", 1, 0, 0, -1, true);
    return item;
  }

  fixtures::FakeClock clock;
  uitest::RecordingListener chosen;
};

template <class E>
int code(E e) {
  return static_cast<int>(e);
}

}  // namespace timedtest
