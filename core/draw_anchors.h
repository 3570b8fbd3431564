/*
 * Joins DrawContext's horizontal and vertical anchor bits into named values and holds a table with
 * one sky colour per background kind.
 */
#pragma once

#include <array>
#include <cstdint>

#include "core/draw_context.h"

namespace game {

// The anchor combinations drawing code uses by name.
struct DrawAnchors {
  // Each value pairs one horizontal bit with one vertical bit: 16 | 1 gives 17, which regionDevice
  // tests bit by bit.
  static constexpr int anchorTopCenter = DrawContext::TOP | DrawContext::HCENTER;
  static constexpr int anchorTopLeft = DrawContext::TOP | DrawContext::LEFT;
  static constexpr int anchorTopRight = DrawContext::TOP | DrawContext::RIGHT;
  static constexpr int anchorBottomCenter = DrawContext::BOTTOM | DrawContext::HCENTER;
  static constexpr int anchorBottomLeft = DrawContext::BOTTOM | DrawContext::LEFT;
  static constexpr int anchorBottomRight = DrawContext::BOTTOM | DrawContext::RIGHT;
  // Both centre bits, 1 | 2, give 3, so a picture moves back by half its size on each axis.
  static constexpr int anchorCenter = DrawContext::HCENTER | DrawContext::VCENTER;
  static constexpr int anchorLeftCenter = DrawContext::LEFT | DrawContext::VCENTER;
};

// Sky colours of the map backgrounds by background kind 0..16.
inline constexpr std::array<std::int32_t, 17> skyColors{
    0x18B0F8, 0x1D92B6, 0x00A9E0, 0xF8F870, 0x18D89C, 0x31E8F7, 0x369493, 0x6ACEAD, 0xDEB06B,
    0x82A7B8, 0xF48B8C, 0x101010, 0xD4E6EB, 0xE8F8F8, 0x18D89C, 0x282848, 0x3E3E3E};

}  // namespace game
