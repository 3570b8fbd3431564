// The client information the canvas sends on each connection: what it tells of the device, and
// a stored client type taking over.
#include <gtest/gtest.h>

#include <string>

#include "core/device_info.h"
#include "core/draw_context.h"
#include "core/platform_services.h"
#include "core/record_store.h"
#include "protocol/commands.h"
#include "tests/ui/pregame_fixture.h"
#include "ui/screens/login_screen.h"
#include "ui/screens/server_list_state.h"

namespace {

using game::RecordStore;

class ClientInfoTest : public uitest::PregameTest {
 protected:
  // The payload of the one request sent since the last call, which must be client information.
  net::Bytes sentInfo() {
    const auto out = sent.take();
    if (out.size() != 1u) {
      ADD_FAILURE() << out.size() << " requests sent";
      return {};
    }
    EXPECT_EQ(out[0].command, uitest::code(game::Request::ACCOUNT));
    return out[0].payload;
  }
  // Up to the text: the sub-command, the type, the zoom, a zero, the 640 x 360 canvas, the full
  // keyboard and the touch layout the canvas starts in.
  static uitest::Payload head(int type) {
    uitest::Payload p;
    p.b(uitest::code(game::AccountRequest::CLIENT_INFO)).b(type).b(game::DrawContext::zoom());
    p.b(0).i(640).i(360).b(1).b(1);
    return p;
  }
};

TEST_F(ClientInfoTest, BothConnectionsAndGuestPlayTellTheDeviceAndTheGameVersion) {
  app->gameVersion = "5.0.2";
  canvas->sendClientInfoOfMain();
  const net::Bytes main = sentInfo();
  EXPECT_EQ(main,
            head(4).t("Pc platform xxx|5.0.2|" + fixtures::testProtocolKeys().clientInfoKey).bytes);
  canvas->sendClientInfoOfSecond();
  EXPECT_EQ(sentInfo(), head(4).t("Pc platform xxx|5.0.2").bytes);

  game::ServerListState::instance().selectedServer = 3;
  RecordStore::saveString("userAo3", "guest42");
  game::LoginScreen screen;
  screen.perform(game::LoginScreen::kGuestPlay, {});
  const auto out = sent.take();
  ASSERT_EQ(out.size(), 2u);  // the client information, then the login
  EXPECT_EQ(out[0].payload, main);
}

TEST_F(ClientInfoTest, AStoredClientTypeTakesOverForTheRestOfTheRun) {
  RecordStore::saveByte("clienttype", 7);
  canvas->sendClientInfoOfMain();
  EXPECT_EQ(sentInfo().at(1), 7);
  EXPECT_EQ(game::DeviceInfo::state().typeClient, 7);
  canvas->sendClientInfoOfSecond();
  EXPECT_EQ(sentInfo().at(1), 7);
  EXPECT_EQ(game::PlatformServices::clientType(), 7);

  RecordStore::deleteRecord("clienttype");
  canvas->sendClientInfoOfMain();
  EXPECT_EQ(sentInfo().at(1), 7);
}

}  // namespace
