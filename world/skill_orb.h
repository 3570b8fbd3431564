#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace net {
class DataReader;
}

namespace game {

class Char;
class DrawContext;

// The pictures of one kind of skill orb: small-image ids for its frames 0, 1 and 2. Entry
// p - 1 of the game screen's arrow table is the orb a skill frame with projectile p sends.
struct OrbTemplate {
  int32_t id = 0;
  std::array<int32_t, 3> orbImages{};

  // The stored record name of the orb table.
  static constexpr const char* kRecordName = "QZ_arrow";
  // The table as stored: a short count, then per orb a short id and three short image ids. A
  // count the bytes left cannot hold fails with net::ReadError before anything is allocated.
  static void readTable(net::DataReader& r, std::vector<OrbTemplate>& table);
};

// A short-lived shot that a character's skill sends at its target. It homes in on the owner's
// focused monster, else its focused character, and when it arrives, runs out of life or loses
// its target it leaves the owner's orb slot and ends in the owner's skill hits. The owner's
// orb slot owns it; it keeps its owner weakly.
class SkillOrb {
 public:
  static constexpr int kLife = 10;
  // Flight angles in degrees: direction j covers bounds[j] to bounds[j + 1]; 16 is 0 again.
  static const std::array<int16_t, 18> angleBounds;
  static const std::array<int8_t, 16> frameByDirection;
  static const std::array<int8_t, 16> transformByDirection;

  // The caller sets the start position and puts the orb in the owner's orb slot.
  SkillOrb(std::weak_ptr<Char> owner, const OrbTemplate& orbTemplate)
      : owner(std::move(owner)), orbTemplate(orbTemplate) {}

  // One step towards the target.
  void update();
  // The orb's picture for its flight angle, centred on its position.
  void paint(DrawContext& g) const;
  // The direction 0..15 of a flight angle; an angle outside the bounds gives 0.
  static int directionOf(int angle);
  // The direction of the flight towards the aim, the angle counted upwards on the screen.
  int direction() const;

  std::weak_ptr<Char> owner;
  OrbTemplate orbTemplate;
  int32_t lifeLeft = kLife;
  int32_t x = 0;
  int32_t y = 0;
  int32_t aimX = 0;
  int32_t aimY = 0;
  // Sixteenths of a pixel carried between steps.
  int32_t fracX = 0;
  int32_t fracY = 0;
  // Four times the last distance on each axis.
  int32_t stepX = 0;
  int32_t stepY = 0;

 private:
  void finish(Char& owner);
};

}  // namespace game
