#include "app/client_start.h"

#include <memory>
#include <vector>

#include "app/main.h"
#include "core/sound_player.h"
#include "engine/scenes.h"
#include "net/stream_session.h"
#include "tab/tab.h"
#include "ui/canvas.h"
#include "ui/screens/server_list_state.h"

namespace game {
namespace {

std::vector<std::unique_ptr<engine::Behaviour>> rootOf(int tabNumber) {
  std::vector<std::unique_ptr<engine::Behaviour>> list;
  list.push_back(std::make_unique<Main>(tabNumber));
  return list;
}

// The canvas's setting of the tab; a tab with no root or no canvas yet plays nothing.
class CanvasSoundSetting : public SoundFunc::SoundSetting {
 public:
  bool soundOn(int fromScene) override {
    Main* root = Main::rootOf(fromScene + 1);
    if (!root) return false;
    TabScope scope(root->tab());
    const Canvas* canvas = Canvas::instanceOrNull();
    return canvas && canvas->settings().soundOn;
  }
};

// The game connection's dial and the client's own close, as the tab's server list reads them.
class ServerListConnectionState : public net::StreamSession::ConnectionStateSink {
 public:
  void connectionState(Tab& tab, int32_t state) override {
    TabScope scope(tab);
    ServerListState::instance().connectionState = state;
  }
};

}  // namespace

void addTabScenes(engine::Scenes& scenes) {
  scenes.add(Main::sceneNameOf(1), [] { return rootOf(1); });
  scenes.add(Main::sceneNameOf(2), [] { return rootOf(2); });
  SoundFunc::setSoundSetting(std::make_unique<CanvasSoundSetting>());
  net::StreamSession::setConnectionStateSink(std::make_unique<ServerListConnectionState>());
}

}  // namespace game
