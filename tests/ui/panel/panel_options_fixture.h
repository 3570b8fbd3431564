/*
 * Brings a test to the game screen with a non-touch viewport, so that it can open one option list,
 * choose a row and see what that caused. The usual order is open, then pick, then a look at the
 * requests in sent or at the canvas's current dialog. SetUp takes what was sent on the way in, and
 * TearDown puts the iPhone flag and the zoom back.
 */
#pragma once

#include <string>
#include <vector>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/text_table.h"
#include "net/message.h"
#include "protocol/commands.h"
#include "tests/ui/world_screen_fixture.h"
#include "ui/gamescreen/game_screen.h"
#include "ui/panel/panel.h"
#include "ui/panel/panel_page.h"
#include "ui/widgets/message_dialog.h"

namespace optionstest {

using game::GameScreen;
using game::Panel;
using game::Request;

// The panel over the game screen with the texts loaded, for its settings, account and
// automation option rows.
class PanelOptionsTest : public worldtest::WorldScreenTest {
 protected:
  void SetUp() override {
    WorldScreenTest::SetUp();
    game::TextTable::instance().loadTexts(game::TextTable::kLanguageVietnamese);
    canvas->viewport().isTouch = false;
    game::DeviceInfo::state().isIPhone = false;
    GameScreen::instance().switchTo();
    sent.take();
  }
  void TearDown() override {
    game::DeviceInfo::state().isIPhone = false;
    game::DrawContext::setZoom(1);
    WorldScreenTest::TearDown();
  }

  static Panel& panel() { return Panel::main(); }

  Panel& open(int type) {
    Panel& p = panel();
    p.showMain();
    p.type = type;
    p.setType(0);
    if (type == Panel::TYPE_SETTINGS) p.openSettingsList();
    if (type == Panel::TYPE_ACCOUNT) p.openAccountList();
    if (type == Panel::TYPE_AUTO_SETTINGS) p.openAutoList();
    p.show();
    // Zeroed last, after showMain and show have run, so that no value they leave here holds back
    // the test's next step.
    p.openGuard = 0;
    return p;
  }
  void pick(Panel& p, int row) {
    p.selectedRow = row;
    game::PanelPage::of(p)->select(p);
  }
  // Requests of other commands taken along with r are not returned.
  std::vector<net::Bytes> sentOf(Request r) {
    std::vector<net::Bytes> out;
    for (auto& s : sent.take())
      if (s.command == static_cast<int>(r)) out.push_back(s.payload);
    return out;
  }
  std::string dialogText() {
    const auto* d = dynamic_cast<const game::MessageDialog*>(canvas->currentDialog);
    if (!d) return {};
    std::string text;
    for (const std::string& line : d->lines) text += (text.empty() ? "" : " ") + line;
    return text;
  }
  // A row outside the list, -1 included, makes at() throw.
  static const std::string& settingsRow(int row) {
    return Panel::state().settingsEntries.at(static_cast<std::size_t>(row));
  }
  static const std::string& autoRow(int row) {
    return Panel::state().autoOptionEntries.at(static_cast<std::size_t>(row));
  }
};

}  // namespace optionstest
