#pragma once

#include "tools/pictures/painter.h"

// The colours of the pictures: those the interface's own code paints with (so that a picture
// joins the rectangles drawn beside it), and a few of our own chosen against the colours of
// the texts drawn over them.
namespace pictures::palette {

// Painted by the code beside the pictures.
inline constexpr Rgba kFrameOrange = rgb(0xCE5E0C);  // the round frame's border
inline constexpr Rgba kFrameBeige = rgb(0xDAC9B4);   // the round frame's inside
inline constexpr Rgba kOrnateBorder = rgb(0x8E855B);
inline constexpr Rgba kOrnateFill = rgb(0xF0E6C3);
inline constexpr Rgba kOrnateLight = rgb(0xDFD08F);
inline constexpr Rgba kPopupFill = rgb(0xFFE5C7);     // a chat box's inside
inline constexpr Rgba kPopupFillLit = rgb(0xB7E8B0);  // the same, highlighted
inline constexpr Rgba kOrange = rgb(0xE84F00);
inline constexpr Rgba kDarkBrown = rgb(0x3C1400);
inline constexpr Rgba kSky = rgb(0x18B0F8);
inline constexpr Rgba kBlack = rgb(0x000000);
inline constexpr Rgba kWhite = rgb(0xFFFFFF);

// Buttons and menu entries: captions in 0x532905, pressed or selected ones in 0x005325.
inline constexpr Rgba kButtonFill = rgb(0xFFF1D2);
inline constexpr Rgba kButtonShade = rgb(0xF3DDB0);
inline constexpr Rgba kPressedBorder = rgb(0xA8480A);
inline constexpr Rgba kPressedFill = rgb(0xF6CC94);
inline constexpr Rgba kPressedShade = rgb(0xE9B778);

// Text fields. A field shows its hint (0xFFEACC; 0x70B474 while focused) or what was typed
// (0x7A1125). No one ground gives both 4.5:1, so the field has a dark ground while it shows
// its hint and a light one while it shows a text, each in a resting and a focused form.
inline constexpr Rgba kFieldBorder = rgb(0x6B4423);
inline constexpr Rgba kFieldGround = rgb(0xF2E2C8);
inline constexpr Rgba kFocusBorder = kOrange;
inline constexpr Rgba kFocusGround = rgb(0xFFFBF2);
inline constexpr Rgba kHintGround = rgb(0x3A2414);
inline constexpr Rgba kFocusHintGround = rgb(0x2E1C10);

// Bars.
inline constexpr Rgba kTrack = rgb(0x4A4A4A);
inline constexpr Rgba kTrackInset = rgb(0x2E2E2E);
inline constexpr Rgba kBarFill = rgb(0x30C0F0);
inline constexpr Rgba kBarLight = rgb(0x8ADCF7);

// Check boxes.
inline constexpr Rgba kBoxGround = rgb(0xFFF8EC);
inline constexpr Rgba kDisabledBorder = rgb(0xA89F8A);
inline constexpr Rgba kDisabledGround = rgb(0xE6DFD2);

// The night behind the download view, dark enough for its white text.
inline constexpr Rgba kNight = rgb(0x14213A);
inline constexpr Rgba kFarHills = rgb(0x1B2C49);
inline constexpr Rgba kNearHills = rgb(0x20375A);
inline constexpr Rgba kGround = rgb(0x172740);
inline constexpr Rgba kStar = rgb(0xF4E9C8);

}  // namespace pictures::palette
