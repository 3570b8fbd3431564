// The character's sound step: the player's hover cue and the strike cue of a playing skill.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/draw_context.h"
#include "core/sound_player.h"
#include "engine/files.h"
#include "tab/tab.h"
#include "tab/tab_link.h"
#include "tests/fixtures/settable_world_view.h"
#include "tests/fixtures/sound_output_fixture.h"
#include "tests/fixtures/temp_dir.h"
#include "world/char.h"
#include "world/map/camera.h"
#include "world/skill.h"

namespace {

using game::Char;
using Strings = std::vector<std::string>;

class CharSoundsTest : public sounds::SoundTest {
 protected:
  CharSoundsTest() {
    engine::files::setDataFolder(data_.path() / "data");
    game::DrawContext::setZoom(1);
    auto v = std::make_unique<fixtures::SettableWorldView>();
    view_ = v.get();
    game::TabLink<game::WorldView>::set(std::move(v));
    game::SoundFunc::init(game::SoundFunc::kMusicCount, game::SoundFunc::kSoundCount);
    log.played.clear();
  }

  // A skill animation with a strike sound, three ground frames long, at its second frame.
  static void striking(Char& c) {
    auto anim = std::make_shared<game::SkillAnimation>();
    anim->animId = 2;
    anim->groundFrames.resize(3);
    c.skillPaintAlt = anim;
    c.skillPaint = anim;
    c.skillFrame = 1;
  }
  // What one sound step plays on the given frame of the display.
  Strings playedAt(const Char& c, int frameCount) {
    log.played.clear();
    view_->frame = frameCount;
    c.playSkillSounds();
    return log.played;
  }
  // Clips count the three music clips first: the low and medium kicks are clips 6 and 13, the
  // punches 5 and 12, the hover cue 7.
  static bool isKick(const Strings& p) {
    return p == Strings{"once 6 0.10"} || p == Strings{"once 13 0.10"};
  }
  static bool isPunch(const Strings& p) {
    return p == Strings{"once 5 0.10"} || p == Strings{"once 12 0.10"};
  }

  fixtures::TempDir data_;
  game::Tab tab_{1};
  game::TabScope scope_{tab_};
  // The tab owns it.
  fixtures::SettableWorldView* view_ = nullptr;
};

TEST_F(CharSoundsTest, ThePlayerHoversAudiblyEveryTwentiethFrame) {
  Char& p = Char::player();
  p.status = Char::kFly;
  p.frame = 8;
  p.stillTicks = 21;
  EXPECT_EQ(playedAt(p, 40), Strings{"once 7 0.20"});
  EXPECT_TRUE(playedAt(p, 41).empty());
  p.stillTicks = 20;
  EXPECT_TRUE(playedAt(p, 40).empty());
  p.stillTicks = 21;
  p.frame = 7;
  EXPECT_TRUE(playedAt(p, 40).empty());

  Char other;  // only the player
  other.status = Char::kFly;
  other.frame = 8;
  other.stillTicks = 30;
  game::Camera::instance().cameraX = 0;
  EXPECT_TRUE(playedAt(other, 40).empty());
}

TEST_F(CharSoundsTest, StrikesSoundEveryFifthFrameWhileTheSkillPlays) {
  Char& p = Char::player();
  p.status = Char::kStand;
  striking(p);
  p.frame = 10;
  EXPECT_TRUE(isKick(playedAt(p, 25)));
  EXPECT_TRUE(playedAt(p, 26).empty());
  p.frame = 12;
  EXPECT_TRUE(isPunch(playedAt(p, 30)));
  p.skillFrame = 3;  // past the last frame
  EXPECT_TRUE(playedAt(p, 30).empty());
  p.skillFrame = 1;
  p.skillPaintVariant = 1;  // no air frames
  EXPECT_TRUE(playedAt(p, 30).empty());
  p.skillPaintVariant = 0;
  auto quiet = std::make_shared<game::SkillAnimation>(*p.skillPaintAlt);
  quiet->animId = 7;
  p.skillPaintAlt = quiet;
  EXPECT_TRUE(playedAt(p, 30).empty());

  // Another character strikes audibly only while the camera shows it; the player anywhere.
  auto& camera = game::Camera::instance();
  camera.cameraX = 100;
  const int width = view_->width;
  Char other;
  striking(other);
  other.frame = 9;
  for (const auto& [x, heard] : std::vector<std::pair<int, bool>>{
           {100, true}, {100 + width, true}, {99, false}, {101 + width, false}}) {
    other.x = x;
    EXPECT_EQ(isKick(playedAt(other, 5)), heard) << x;
  }
  striking(p);
  p.x = 0;
  EXPECT_TRUE(isPunch(playedAt(p, 5)));
}

}  // namespace
