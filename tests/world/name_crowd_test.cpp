/*
 * Checks when a character's name is covered by a neighbour, first at single offsets on both sides
 * of each limit, then in whole crowds. Characters and NPCs are placed by position, handed once to
 * gather, and covers is then asked about a character; gather has to come first, as it is what
 * gives the crowd its positions. For the crowds the expected answer comes from a plain loop over
 * all neighbours, which is slow but easy to read.
 */
#include "world/name_crowd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/world/world_fixture.h"
#include "world/char.h"
#include "world/character_list.h"
#include "world/npc.h"

namespace worldtest {
namespace {

using game::Char;
using game::NameCrowd;
using game::Npc;

std::shared_ptr<Char> charAt(int32_t id, int x, int y) {
  auto c = std::make_shared<Char>();
  c->charId = id;
  c->x = x;
  c->y = y;
  return c;
}

// Only the position matters to the rule, so the other arguments are left at 0.
std::shared_ptr<Npc> npcAt(int x, int y) { return std::make_shared<Npc>(0, 0, x, y, 0, 0); }

// The rule as the names were placed when every character looked at every other.
bool coveredOneByOne(const Char& self, const game::CharacterList& chars,
                     const std::vector<std::shared_ptr<Npc>>& npcs) {
  bool covered = false;
  for (const auto& c : chars) {
    // The character itself is left out by address, not by position, so another one on the very
    // same spot still covers it.
    if (!c || c.get() == &self) continue;
    // Widening before the subtraction keeps far apart coordinates from overflowing an int.
    const int64_t dx = std::abs(int64_t{c->x} - self.x);
    // On the same row the reach is 34 pixels; for a neighbour 1 to 31 pixels higher it is 23. A
    // lower neighbour never covers.
    if ((c->y == self.y && dx < 35) || (c->y >= self.y - 31 && c->y <= self.y - 1 && dx <= 23))
      covered = true;
  }
  for (const auto& n : npcs)
    if (n && n->y == self.y && std::abs(int64_t{n->x} - self.x) <= 23) covered = true;
  return covered;
}

class NameCrowdTest : public WorldTest {};

// The edges of the rule: one neighbour at an offset from a character at (500, 300).
TEST_F(NameCrowdTest, OneNeighbourCoversTheNameWithinItsReach) {
  struct Case {
    int dx, dy;
    bool npc;
    bool covers;
  };
  // Each limit is tried on both sides, such as 34 and 35 or -31 and -32. An NPC has the shorter
  // reach of 23 and counts on the same row only.
  const Case cases[] = {
      {34, 0, false, true},   {-34, 0, false, true},   {35, 0, false, false},
      {-35, 0, false, false}, {23, -1, false, true},   {-23, -31, false, true},
      {24, -1, false, false}, {0, -32, false, false},  {0, 1, false, false},
      {23, 0, true, true},    {-23, 0, true, true},    {24, 0, true, false},
      {0, -1, true, false},   {0, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy) + (c.npc ? " npc" : ""));
    const auto self = charAt(1, 500, 300);
    // The character is in its own crowd, so the uncovered cases also show that it does not cover
    // itself.
    game::CharacterList chars{self};
    std::vector<std::shared_ptr<Npc>> npcs;
    if (c.npc)
      npcs.push_back(npcAt(500 + c.dx, 300 + c.dy));
    else
      chars.push_back(charAt(2, 500 + c.dx, 300 + c.dy));
    NameCrowd crowd;
    crowd.gather(chars, npcs);
    EXPECT_EQ(crowd.covers(*self), c.covers);
  }
}

// Whole crowds give every character the answer of the one-by-one rule: a pile on one spot, a
// row spaced just apart and just together, a staircase, and a random crowd with NPCs.
TEST_F(NameCrowdTest, CrowdsGiveTheSameNamesAsTheOneByOneRule) {
  struct Crowd {
    const char* name;
    std::vector<std::pair<int, int>> chars;
    std::vector<std::pair<int, int>> npcs;
  };
  std::vector<Crowd> crowds;
  crowds.push_back({"pile", std::vector<std::pair<int, int>>(300, {400, 300}), {}});
  Crowd apart{"row apart", {}, {}}, together{"row together", {}, {}}, stairs{"stairs", {}, {}};
  // On the stairs each character is covered by the next one, 12 pixels on and 1 higher, except at
  // the top of each run of 40, where the next one starts again at 300. The crowd thus mixes both
  // answers.
  for (int i = 0; i < 200; ++i) {
    apart.chars.push_back({i * 35, 300});
    together.chars.push_back({i * 34, 300});
    stairs.chars.push_back({i * 12, 300 - (i % 40)});
  }
  crowds.push_back(apart);
  crowds.push_back(together);
  crowds.push_back(stairs);
  // A fixed seed gives the same crowd on each run, and the plain remainder avoids the standard
  // distributions, whose results differ between libraries.
  std::mt19937 random(7);
  Crowd scattered{"scattered", {}, {}};
  for (int i = 0; i < 400; ++i)
    scattered.chars.push_back({static_cast<int>(random() % 1200), static_cast<int>(random() % 90)});
  for (int i = 0; i < 30; ++i)
    scattered.npcs.push_back({static_cast<int>(random() % 1200), static_cast<int>(random() % 90)});
  crowds.push_back(scattered);

  for (const Crowd& crowd : crowds) {
    SCOPED_TRACE(crowd.name);
    game::CharacterList chars;
    std::vector<std::shared_ptr<Npc>> npcs;
    int32_t id = 1;
    for (const auto& [x, y] : crowd.chars) chars.push_back(charAt(id++, x, y));
    // The list may hold empty entries, and gather has to pass over them.
    chars.push_back(nullptr);
    for (const auto& [x, y] : crowd.npcs) npcs.push_back(npcAt(x, y));
    NameCrowd names;
    names.gather(chars, npcs);
    int covered = 0;
    for (const auto& c : chars) {
      if (!c) continue;
      const bool expected = coveredOneByOne(*c, chars, npcs);
      EXPECT_EQ(names.covers(*c), expected) << "at " << c->x << "," << c->y;
      covered += expected;
    }
    // These two counts are known without the loop, so a mistake shared by both rules would still
    // show.
    if (crowd.name == std::string("row apart")) {
      EXPECT_EQ(covered, 0);
    }
    if (crowd.name == std::string("pile")) {
      EXPECT_EQ(covered, 300);
    }
  }
}

}  // namespace
}  // namespace worldtest
