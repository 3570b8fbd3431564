#pragma once

namespace game {

// What a few requests ask of the screens before they send. Set per tab by the composition
// root (TabLink<RequestScreens>).
class RequestScreens {
 public:
  virtual ~RequestScreens() = default;
  // Starts connecting the main session to the stored server when it is down.
  virtual void ensureMainConnected() = 0;
  // Shows the wait box ("Xin chờ") while the server answers.
  virtual void showWaitBox() = 0;
};

}  // namespace game
