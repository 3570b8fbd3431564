#pragma once

// The maps of the world scenario's travel and the names the game gives them on its exits'
// labels: the meadow (map 1), its exit to the temple, the temple's to the bell tower.
namespace incomingtest {

constexpr int kTravelTempleMap = 47;
constexpr int kTravelTowerMap = 46;
constexpr const char* kTravelTempleName = "Đền Đá Cổ";
constexpr const char* kTravelTowerName = "Tháp Chuông";
constexpr const char* kTravelMeadowName = "Đồi Gió Hú";
// The tower's way on, to the lucky wheel's island (map 45).
constexpr const char* kTravelWheelIslandName = "Đảo Gió Xoay";

}  // namespace incomingtest
