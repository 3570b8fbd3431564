/*
 * Holds the fixed travel data as tables built on first use and returned by reference, with small
 * formulas for the maps that depend on the player's race.
 */
#include "automation/xmap/map_travel_data.h"

namespace game {

namespace {

int clampRace(int race) { return race >= 0 && race <= 2 ? race : 0; }

}  // namespace

// All npc menus: the station keepers 10, 11 and 12 each offer the two other stations and the
// market.
const std::vector<std::string>& MapTravelData::linkTexts() {
  // A row holds for one direction, so a return trip has its own row and often another npc. "48 50
  // 1 20 3 1" leaves 48 for 50 by npc menu (kind 1): character 20, then choice 3, then choice 1.
  static const std::vector<std::string> texts = {
      "24 25 1 10 0",  "25 24 1 11 0",  "45 48 1 19 3",   "48 45 1 20 3 0", "48 50 1 20 3 1",
      "50 48 1 44 0",  "24 26 1 10 1",  "26 24 1 12 0",   "25 26 1 11 1",   "26 25 1 12 1",
      "24 84 1 10 2",  "25 84 1 11 2",  "26 84 1 12 2",   "19 68 1 12 1",   "68 19 1 12 0",
      "80 131 1 60 0", "27 102 1 38 1", "28 102 1 38 1",  "29 102 1 38 1",  "102 24 1 38 1",
      "27 53 1 25 0",  "52 129 1 23 3", "0 149 1 67 3 0", "139 25 1 63 1",  "139 26 1 63 2",
      "24 139 1 63 0", "139 24 1 63 0", "19 126 1 53 0",  "126 19 1 53 0",  "0 122 1 49 0",
      "80 160 1 60 0",
  };
  return texts;
}

const std::vector<std::string>& MapTravelData::chainTexts() {
  // Each map is joined to its neighbours in the text: "3 27 28 29 30" gives 3-27, 27-28, 28-29 and
  // 29-30. A branch is a chain that starts on a map of another one, and "5 29" closes a loop with
  // the first two chains.
  static const std::vector<std::string> texts = {
      "42 0 1 2 3 4 5 6",
      "3 27 28 29 30",
      "2 24",
      "1 47 46 45",
      "5 29",
      "47 111",
      "53 58 59 60 61 62 55 56 54 57",
      "53 27",
      "43 7 8 9 11 12 13 10",
      "11 31 32 33 34",
      "9 25",
      "13 33",
      "52 44 14 15 16 17 18 20 19",
      "17 35 36 37 38",
      "16 26",
      "20 37",
      "68 69 70 71 72 64 65 63 66 67 73 74 75 76 77 81 82 83 79 80",
      "102 92 93 94 96 97 98 99 100 103",
      "109 108 107 110 106",
      "109 105",
      "109 106",
      "106 107",
      "108 105",
      "131 132 133",
      "80 105",
      "160 161 162 163",
      "139 140",
      "149 147 152 151 148",
      "122 123 124",
  };
  return texts;
}

const std::vector<GroupMap>& MapTravelData::groupTable() {
  static const std::vector<GroupMap> groups = {
      {"Korru", {44, 23, 14, 15, 16, 17, 18, 20, 19, 35, 36, 37, 38, 26, 52, 84, 129}},
      {"Trái Đất", {42, 21, 0,  1,   2,  3,  4,  5,  6,  27, 28, 29, 30, 47, 46,
                    45, 48, 50, 111, 24, 53, 58, 59, 60, 61, 62, 55, 56, 54, 57}},
      {"Velani", {43, 22, 7, 8, 9, 11, 12, 13, 10, 31, 32, 33, 34, 25}},
      {"Miền Nấm Xám", {68, 69, 70, 71, 72, 64, 65, 63, 66,  67,  73, 74,
                        75, 76, 77, 81, 82, 83, 79, 80, 131, 132, 133}},
      {"Tương Lai", {102, 92, 93, 94, 96, 97, 98, 99, 100, 103}},
      {"Tesmar", {109, 108, 107, 110, 106, 105}},
      {"Ngũ Hành Sơn", {122, 123, 124}},
  };
  return groups;
}

// Races 0, 1 and 2 give maps 0, 7 and 14; race 5 is clamped to 0 and gives map 0.
int32_t MapTravelData::village(int race) { return 7 * clampRace(race); }
int32_t MapTravelData::home(int race) { return 21 + clampRace(race); }
int32_t MapTravelData::spaceStation(int race) { return 24 + clampRace(race); }

}  // namespace game
