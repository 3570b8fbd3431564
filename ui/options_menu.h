#pragma once

namespace game::optionsMenu {

// Asked when the downloaded data must be fetched anew; its "OK" quits the application.
inline constexpr const char* kRestartText = "Xin khởi động lại game để cập nhật dữ liệu";

// The server offers (or withdraws) the deletion of the account: the game menu's last row.
void offerAccountDeletion(bool offered);
// The options tab's rows are built again.
void rebuildOptionRows();

}  // namespace game::optionsMenu
