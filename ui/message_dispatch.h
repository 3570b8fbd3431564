#pragma once

#include <cstdint>
#include <memory>

namespace net {
class MessageHandler;
}

namespace game {

// What the screens need of the tab's message dispatcher, which they never include. One per
// tab, set by the composition root before the application object is made; reaching it unset
// is an error (get() throws).
class MessageDispatch {
 public:
  virtual ~MessageDispatch() = default;

  static MessageDispatch& get();
  static void set(std::unique_ptr<MessageDispatch> dispatch);

  // Handed every message and connection event of both sessions (it lives in the tab).
  virtual net::MessageHandler& handler() = 0;
  // A map whose loading has not ended by its deadline is entered as it stands (the canvas
  // asks every frame).
  virtual void expireMapLoad(int64_t nowMs) = 0;
};

}  // namespace game
