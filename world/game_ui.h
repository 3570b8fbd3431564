#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace net {
class DataReader;
}

namespace game {

// The screens a handler makes act, by name and with plain values: the handlers know nothing of
// the screens, the screens implement this and tests record it. Each tab's world holds one.
class GameUi {
 public:
  virtual ~GameUi() = default;

  // ---- Waiting for the server.
  // Every message restarts the countdown shown while the client waits for the server.
  virtual void restartWaitCountdown(int seconds) = 0;
  // The answer a page's request waited for came: the waiting screen ends.
  virtual void endWaiting() = 0;

  // ---- The message dialog.
  virtual void closeDialog() = 0;
  // A server text in the message dialog: the notice box and every wait for the server end, and
  // the login screen gives way to the server list.
  virtual void showServerText(const std::string& text) = 0;
  // The client must restart to use the data it now keeps; the dialog's button quits.
  virtual void askRestartForData() = 0;
  // The character must take a new name; the value goes back with it.
  virtual void askNewCharacterName(int32_t value) = 0;

  // ---- The login and its screens.
  // The server answered the login.
  virtual void loginAnswered() = 0;
  // The account's characters, read by the character screen, which then shows.
  virtual void characterList(net::DataReader& reader) = 0;
  // A refused login's text.
  virtual void loginRefused(const std::string& text) = 0;
  // The guest account became the player's own: the guest is forgotten and the login screen
  // logs in with the stored account.
  virtual void loginRestored() = 0;
  // The account has no character: the character creation screen opens.
  virtual void openCharacterCreation() = 0;
  // The stored account logs in again.
  virtual void loginWithStoredAccount() = 0;
  // The guest account the server made for this server logs in.
  virtual void loginAsGuest(const std::string& name) = 0;
  // The login screen logs in again after the seconds.
  virtual void loginCountdown(int seconds) = 0;
  // The account registration form, with the server's flag.
  virtual void openRegistrationForm(int8_t flag) = 0;
  // Back to the server list, which switches to the server at the index.
  virtual void switchToServer(int index) = 0;
  // New game data is on its way: the login screen keeps what the player typed.
  virtual void keepLoginFields() = 0;
  // The account the login does not use is forgotten: the stored one for a guest, else the
  // guest.
  virtual void forgetUnusedAccount() = 0;
  // The screen to buy cards of credit.
  virtual void openCardTopUp() = 0;

  // ---- The server list.
  // Back to the server list from whatever screen shows.
  virtual void showServerList() = 0;
  // The server list shows unless the login screen does; a list that shows already stays as it
  // is when keepShown.
  virtual void showServerListUnlessLogin(bool keepShown) = 0;
  // The list the server sent; false when it does not read.
  virtual bool loadServerList(const std::string& text) = 0;
  // The server list offers to download the resources.
  virtual void offerResourceDownload() = 0;
  // Whether the server may move the player to another server.
  virtual void setServerSwitch(bool allowed) = 0;

  // ---- Texts and the extra lines the canvas keeps.
  // The banner shown over the character of the key, "id,seconds".
  virtual void characterBanner(const std::string& charKey, const std::string& banner) = 0;
  virtual void addExtraText(const std::string& text) = 0;

  // ---- The player's screens.
  virtual void clearRadarCards() = 0;
};

}  // namespace game
