#pragma once

#include "world/game_ui.h"

namespace game {

// The canvas's side of what the handlers ask of the screens.
class CanvasGameUi : public GameUi {
 public:
  // Makes the tab's world open the tab's screens.
  static void install();

  void restartWaitCountdown(int seconds) override;
  void endWaiting() override;

  void closeDialog() override;
  void showServerText(const std::string& text) override;
  void askRestartForData() override;
  void askNewCharacterName(int32_t value) override;

  void loginAnswered() override;
  void characterList(net::DataReader& reader) override;
  void loginRefused(const std::string& text) override;
  void loginRestored() override;
  void openCharacterCreation() override;
  void loginWithStoredAccount() override;
  void loginAsGuest(const std::string& name) override;
  void loginCountdown(int seconds) override;
  void openRegistrationForm(int8_t flag) override;
  void switchToServer(int index) override;
  void keepLoginFields() override;
  void forgetUnusedAccount() override;
  void openCardTopUp() override;

  void showServerList() override;
  void showServerListUnlessLogin(bool keepShown) override;
  bool loadServerList(const std::string& text) override;
  void offerResourceDownload() override;
  void setServerSwitch(bool allowed) override;

  void characterBanner(const std::string& charKey, const std::string& banner) override;
  void addExtraText(const std::string& text) override;

  void clearRadarCards() override;
};

}  // namespace game
