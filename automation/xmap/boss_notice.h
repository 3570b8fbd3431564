#pragma once

#include <string>
#include <utility>

namespace game {

// A boss notice of the server ticker ("... vừa xuất hiện tại ... khu vực ..."), kept for the
// automation's overlay: the text it was made from.
struct BossNotice {
  explicit BossNotice(std::string noticeText) : text(std::move(noticeText)) {}
  std::string text;
};

}  // namespace game
