#pragma once

#include <string>
#include <utility>

namespace game {

// A boss notice of the server ticker ("... vừa xuất hiện tại ... khu vực ..."), kept for the
// automation's overlay. So far the text it was made from; the boss and map names are read from
// it with the automation's work.
struct BossNotice {
  explicit BossNotice(std::string noticeText) : text(std::move(noticeText)) {}
  std::string text;
};

}  // namespace game
