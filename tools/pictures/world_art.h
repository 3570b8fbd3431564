#pragma once

#include "tools/pictures/painter.h"

// The pictures the world and the game screen draw around the server's own: shadows, marks,
// bars, ships and the battlefield bar. Each is stored at four times its logical size; the
// comment gives the logical size and the layout the code cuts it by.
namespace pictures::world {

Painter shadow();                 // 24 x 8, under characters, monsters and items
Painter bigShadow();              // 60 x 16, under the big monsters
Painter crater();                 // 64 x 16, the hole the large landing ship leaves
Painter hpArrows();               // 9 x 60: ten 9 x 6 marks, full hit points at the top
Painter smallBar(int which);      // 30 x 4: 0 grey track, 1 green, 2 yellow, 3 red
Painter sparkle(bool bright);     // 6 x 6, or 8 x 8 for the bright one
Painter footPuff(bool first);     // 12 x 8
Painter itemAura(int which);      // 0 and 1: 20 x 8 glows; 2: a 4 x 4 point of the ring
Painter eyesClosed(bool velani);  // 8 x 3, the blink drawn over a head
Painter pointingHand();           // 14 x 16
Painter bean();                   // 10 x 10, on the bean tree
Painter captchaCreature();        // 40 x 120: three 40 x 40 frames
Painter landingPod(int race);     // 40 x 44, races 0 to 2
Painter largeShip(bool flying);   // 96 x 104 flying, 96 x 96 standing
// The mounts, three frames one below the other, their parts drawn behind or in front of the
// rider: 0 to 7 are 50 x 120 (a cloud, the two halves of a disc and a glider, each in two
// looks, in the order the code names them), 8 and 9 a dragon's body and wings, 60 x 180.
Painter mount(int which);

// The game screen.
Painter eventBarCells();        // 6 x 90: six 6 x 15 cells (end, empty, end and fill of two sides)
Painter eventBarCentre();       // 38 x 21
Painter versus();               // 24 x 14
Painter lifeMarks();            // 10 x 20: a life above, a lost life below
Painter lifeBars();             // 60 x 10: ki above, hit points below
Painter lifeFrame();            // 68 x 32, around the two bars
Painter softKey(bool focused);  // 64 x 22
Painter answerKey(bool focused);   // 34 x 16
Painter menuMark();                // 24 x 24
Painter touchArrow(bool pressed);  // 30 x 30, pointing left
Painter automationMark();          // 20 x 20
Painter statMark();                // 16 x 16
// A hit's spark, flying right (the code mirrors it for the left): 0 the flash as it lands
// (16 x 16), 1 the burst (24 x 24), 2 its fading embers (20 x 20).
Painter hitSpark(int which);
Painter redEyes();                  // 14 x 20: two 14 x 10 frames, dim then lit
Painter tick(bool red, int frame);  // 10 x 10, frames 0 to 19: a shine sweeps across the badge
Painter dimmer();                   // 8 x 8 of half black, stretched over the screen

// Weather.
Painter rainSplash();         // 13 x 20: two 13 x 10 frames, the drop breaking then spreading
Painter rainDrop(bool near);  // a streak falling down-left: 8 x 8 near, 5 x 5 far
// Falling leaves, four frames of a turn one below the other, square: 0 to 4 are 10, 18, 14, 14
// and 12 high.
Painter leaves(int which);
Painter snow();     // 16 x 32: two 16 x 16 flakes
Painter twinkle();  // 16 x 48: three 16 x 16 frames, faint to bright
Painter fog();      // 287 x 120, joining the copies laid 287 apart

// Screens of their own.
Painter coin();            // 14 x 14
Painter gem(bool locked);  // 14 x 14
Painter ticket();          // 20 x 14
Painter drawAgain();       // 20 x 20, a turning arrow
Painter drawExit();        // 20 x 20, a cross
Painter rocket();          // 72 x 95, nose up
Painter submarine();       // 144 x 79, nose right

}  // namespace pictures::world
