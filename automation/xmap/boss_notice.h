#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace game {

class DrawContext;

// A boss notice of the server ticker ("... vừa xuất hiện tại ... khu vực ..."), kept for the
// automation's overlay: the text it was made from.
struct BossNotice {
  explicit BossNotice(std::string noticeText) : text(std::move(noticeText)) {}
  std::string text;
  // Width of the text of the last painted line; 0 until painted.
  int32_t lineWidth = 0;
  // Its line with the right edge at x = right and the top at y = top.
  void paint(DrawContext&, int, int) {}
};

}  // namespace game
