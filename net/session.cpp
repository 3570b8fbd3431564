#include "net/session.h"

#include "engine/log.h"
#include "net/data_session.h"
#include "net/resolver.h"
#include "tab/tab.h"

namespace net {

Session::Session()
    : StreamSession(SessionProfile{
          .name = "Session", .command66IsLarge = true, .isMain = true, .verboseLog = false}) {}

Session& Session::instance() { return game::Tab::current().get<Session>(); }

std::optional<DataServerAddress> Session::dataServer() const {
  std::lock_guard lock(mutex_);
  return dataServer_;
}

void Session::afterKey(DataReader& rest) {
  {
    // An earlier connection's address does not outlive a key message without a usable one.
    std::lock_guard lock(mutex_);
    dataServer_.reset();
  }
  DataServerAddress address;
  address.host = rest.readUTF();
  address.port = rest.readInt();
  address.enabled = rest.readByte() != 0;
  if (!isHostNameOrAddress(address.host) || address.port < 1 || address.port > 65535) {
    // A server without a data server sends an empty address with the flag off: nothing to say.
    if (address.enabled)
      engine::log::warning("Session: unusable data server address \"" + address.host +
                           "\":" + std::to_string(address.port) + " ignored");
    return;
  }
  {
    std::lock_guard lock(mutex_);
    dataServer_ = address;
  }
  if (!isMain() || !address.enabled) return;
  DataSession& data = DataSession::instance();
  if (data.isConnected()) return;
  engine::log::debug("data connection to " + address.host + ":" + std::to_string(address.port));
  data.connect(address.host, address.port);
}

}  // namespace net
