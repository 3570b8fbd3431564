// Every text of the screens before play stands out from the pixels under it, with the
// pictures of the resource folder, at the zoom of a small and of a larger window. Each frame
// read is saved under $CLIENT_BUILD_DIR/test-frames/contrast/ for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/draw_context.h"
#include "core/record_store.h"
#include "engine/resources.h"
#include "tests/fixtures/log_capture.h"
#include "tests/fixtures/text_contrast.h"
#include "tests/ui/game_wiring.h"
#include "tests/ui/pregame_fixture.h"
#include "tests/ui/recording_automation_hooks.h"
#include "ui/background.h"
#include "ui/screens/character_select_screen.h"
#include "ui/screens/create_character_screen.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/registration_form.h"
#include "ui/screens/server_grid_screen.h"
#include "ui/screens/server_list_screen.h"
#include "ui/screens/server_list_state.h"

namespace {

using game::ServerListScreen;
using game::ServerListState;

// "/x<zoom>/bg/b<digits>..." or "/x<zoom>/bg/sun<digits>...": a layer, sun or moon of a sky.
bool isServerSky(const std::string& line) {
  const std::size_t at = line.find("/bg/");
  if (at == std::string::npos || !line.starts_with("Missing resource /x")) return false;
  std::string_view name = std::string_view(line).substr(at + 4);
  if (name.starts_with("sun"))
    name.remove_prefix(3);
  else if (name.starts_with("b"))
    name.remove_prefix(1);
  else
    return false;
  return !name.empty() && std::isdigit(static_cast<unsigned char>(name.front()));
}

struct WindowSize {
  int width;
  int height;
};

class PregameContrastTest : public uitest::PregameTest,
                            public ::testing::WithParamInterface<WindowSize> {
 protected:
  // The tab's one application object, at the window's size: its pictures load at its zoom.
  // With debug logging on, from the start: a picture the screens miss is logged.
  void SetUp() override {
    logs = std::make_unique<fixtures::LogCapture>(true);
    engine::resources::clearCache();
    game::AppObject::Config config;
    config.pixelWidth = GetParam().width;
    config.pixelHeight = GetParam().height;
    config.showStartupScreen = false;
    uitest::wireGame();
    app = &game::AppObject::create(std::move(config));
    canvas = &app->canvas();
    fixtures::installTestProtocolKeys();
    game::Requests::instance().useConnections({&sent, &sent});
    canvas->serverSelectScreen = std::make_shared<ServerListScreen>();
    canvas->regionSelectScreen = std::make_shared<game::ServerGridScreen>();
    ServerListState& list = ServerListState::instance();
    list.listText = "Rạng Đông:127.0.0.1:1:0,Sông Mây:127.0.0.1:2:0,Đồi Gió:127.0.0.1:3:0,0,0";
    ASSERT_TRUE(list.parse(list.listText));
    list.selectedServer = 0;
  }

  // Reads the texts of the canvas as it paints now.
  void read(const std::string& name) {
    const int w = GetParam().width;
    const int h = GetParam().height;
    const auto readings = fixtures::readTexts(
        w, h,
        [&](engine::Renderer& r) {
          game::DrawContext g(r);
          canvas->paint(g);
        },
        "contrast/" + name + "_" + std::to_string(w) + ".png");
    EXPECT_FALSE(readings.empty()) << name;
    for (const auto& reading : readings) {
      std::cout << name << " " << w << "x" << h << ": " << fixtures::describe(reading) << '\n';
      all.push_back({name, reading});
    }
  }

  void tap(const game::TextField& field) {
    canvas->pointerPressedAt(field.x + 4, field.y + 4);
    canvas->pointerReleasedAt(field.x + 4, field.y + 4);
    canvas->update();
  }

  struct Seen {
    std::string screen;
    fixtures::TextReading reading;
  };
  std::vector<Seen> all;
  std::unique_ptr<fixtures::LogCapture> logs;
};

TEST_P(PregameContrastTest, EveryTextBeforePlayReads) {
  ServerListState& list = ServerListState::instance();
  auto* servers = static_cast<ServerListScreen*>(canvas->serverSelectScreen.get());

  canvas->regionSelectScreen->switchTo();
  read("server_grid");

  list.firstShow = true;
  list.connectionState = 2;
  servers->switchTo();
  read("server_list");

  servers->enterDownloadMode();
  read("download");
  list.downloading = false;
  read("download_offer");

  canvas->loginScreen = std::make_shared<game::LoginScreen>();
  canvas->loginScreen->switchTo();
  canvas->update();
  read("login");
  // Fields take their place at a paint: tap them after one.
  auto* login = static_cast<game::LoginScreen*>(canvas->loginScreen.get());
  tap(login->accountField);
  for (const char ch : std::string("tai.khoan")) {
    canvas->keyPressedIn(ch);
    canvas->update();
    canvas->keyReleasedIn(ch);
  }
  read("login_typing");
  tap(login->passwordField);
  read("login_password");

  // The account window with two accounts logged in with before, as the hub builds it.
  uitest::RecordingAutomationHooks& hub = uitest::recordingHooks();
  for (const char* name : {"co.may", "thuyen.nho"}) {
    auto account = std::make_shared<game::UiCommand>(name, &hub.listener, 102);
    account->setType();
    auto remove = std::make_shared<game::UiCommand>("Xoá", &hub.listener, 103);
    remove->setTypeSmall();
    hub.accountButtons.emplace_back(std::move(account), std::move(remove));
  }
  hub.managerOpen = true;
  canvas->update();
  read("account_window");
  hub.managerOpen = false;
  hub.accountButtons.clear();
  canvas->update();

  game::RegisterScreen::showForm(1);
  canvas->update();
  read("registration");

  game::CharSelectScreen::state().characters = {{1, "Lữ Khách", 1, 2, 3, 1234567},
                                                {2, "Thợ Rèn", 4, 5, 6, 980}};
  auto select = std::dynamic_pointer_cast<game::CharSelectScreen>(canvas->characterSelectScreen);
  ASSERT_NE(select, nullptr);
  select->switchTo();
  select->setList(2);
  read("character_select");

  game::CreateCharScreen::instance().switchTo();
  read("create_character");

  canvas->showCancelable("Xin chờ");
  read("waiting");

  canvas->showYesNo("Bạn có muốn xóa dữ liệu không ?", 15, {}, 16, {});
  read("question");

  // No picture is missing; the game's own data under res/ is not ours to ship, nor are the
  // background's layers and suns, which only a server sends (the plain sky stands in).
  for (const auto& line : logs->texts()) {
    if (line.starts_with("Missing resource ") && !isServerSky(line)) {
      EXPECT_TRUE(line.starts_with("Missing resource res/")) << line;
    }
  }
  for (const auto& seen : all) {
    // An outline helps, but the text's own colour must stand out from what lies behind it.
    EXPECT_GE(fixtures::contrastRatio(seen.reading.color, seen.reading.beyond), 4.5)
        << seen.screen << ": " << fixtures::describe(seen.reading);
  }
  // Every text inside the window, none over another of its screen.
  const engine::RectI window{0, 0, GetParam().width, GetParam().height};
  for (std::size_t i = 0; i < all.size(); ++i) {
    const engine::RectI& a = all[i].reading.glyphs;
    EXPECT_TRUE(a.x >= window.x && a.y >= window.y && a.x + a.w <= window.w &&
                a.y + a.h <= window.h)
        << all[i].screen << ": \"" << all[i].reading.text << "\" leaves the window";
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      if (all[j].screen != all[i].screen) continue;
      const engine::RectI& b = all[j].reading.glyphs;
      const bool apart =
          a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << all[i].screen << ": \"" << all[i].reading.text << "\" over \""
                         << all[j].reading.text << "\"";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, PregameContrastTest,
                         ::testing::Values(WindowSize{640, 360}, WindowSize{1024, 600},
                                           WindowSize{1280, 800}, WindowSize{1920, 1080}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
