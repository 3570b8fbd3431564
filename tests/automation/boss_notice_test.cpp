/*
 * Checks how an announcement text becomes a boss record and what that record answers afterwards.
 * Each text goes through BossNotice::fromNotice, which gives an empty result unless a boss name
 * and a map name can be cut out of it. The record keeps its creation time, so its line text is
 * tested by moving the fake clock, and the current-map check by changing the shared TileMap state
 * under it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "automation/mod_controller.h"
#include "automation/xmap/boss_notice.h"
#include "automation/xmap/map_travel.h"
#include "tab/tab.h"
#include "tests/automation/hub_fixture.h"
#include "tests/fixtures/fake_clock.h"
#include "world/map/tile_map.h"

namespace hubtest {
namespace {

using game::BossNotice;
using game::MapTravel;

class BossNoticeTest : public HubTest {
 protected:
  game::TabScope scope{one};
  fixtures::FakeClock clock;
};

TEST_F(BossNoticeTest, TheNoticeGivesTheBossAndItsMapTrimmedAndTheMapsId) {
  const std::string map = MapTravel::mapName(45);
  const auto notice =
      BossNotice::fromNotice("BOSS  Quạ Sắt  vừa xuất hiện tại  " + map + "  khu vực 7");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->bossName, "Quạ Sắt");
  EXPECT_EQ(notice->bossMapName, map);
  EXPECT_EQ(notice->mapId, 45);
  EXPECT_EQ(notice->lineWidth, 0);
}

TEST_F(BossNoticeTest, TheMapIdIsTheLastOfASharedNameOrNoneForAnUnknownName) {
  // Maps 24, 25 and 26 share one name.
  const struct {
    std::string map;
    // -1 stands for a name no map has; the boss and map names are still recorded then.
    int32_t id;
  } cases[] = {
      {MapTravel::mapName(24), 26},
      {"  " + MapTravel::mapName(24) + " ", 26},
      {"Bãi Không Tên", -1},
  };
  for (const auto& c : cases) {
    const auto notice =
        BossNotice::fromNotice("BOSS Cua Đá vừa xuất hiện tại " + c.map + " khu vực 1");
    ASSERT_TRUE(notice) << c.map;
    EXPECT_EQ(notice->mapId, c.id) << c.map;
  }
}

TEST_F(BossNoticeTest, ATextWithoutANameAndAMapMakesNoRecord) {
  EXPECT_FALSE(BossNotice::fromNotice("BOSS"));
  EXPECT_FALSE(BossNotice::fromNotice("BOSS Cua Đá đã bị hạ"));
  EXPECT_FALSE(BossNotice::fromNotice(""));
}

// A five-letter lead with a two-byte letter is cut after its fifth letter, not inside it.
TEST_F(BossNoticeTest, TheLeadIsFiveLettersNotFiveBytes) {
  const auto notice = BossNotice::fromNotice("Bốss Cua Đá vừa xuất hiện tại Đồi Cát khu vực 2");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->bossName, "Cua Đá");
  EXPECT_EQ(notice->bossMapName, "Đồi Cát");
}

TEST_F(BossNoticeTest, TheLineShowsTheRealAgeOfTheNotice) {
  const auto notice = BossNotice::fromNotice("BOSS Cua Đá vừa xuất hiện tại Đồi Cát khu vực 2");
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->createdAt, clock.millis());
  EXPECT_EQ(notice->lineText(), "Cua Đá - Đồi Cát - 1p <<");
  // 185 seconds count as 3 whole minutes, the 5 spare seconds being dropped, while a brand-new
  // notice already shows 1p and not 0p.
  clock.advanceMillis(3 * 60 * 1000 + 5000);
  EXPECT_EQ(notice->lineText(), "Cua Đá - Đồi Cát - 3p <<");
  clock.advanceMillis(2 * 3600 * 1000);
  EXPECT_NE(notice->lineText(), "Cua Đá - Đồi Cát - 3p <<");
}

TEST_F(BossNoticeTest, ANoticeIsForTheCurrentMapWhateverTheCase) {
  const auto notice = BossNotice::fromNotice("BOSS Cua Đá vừa xuất hiện tại Đồi Cát khu vực 2");
  ASSERT_TRUE(notice);
  // The leading space and the small đ must both be evened out; folding only ASCII letters would
  // leave Đ and đ different.
  game::TileMap::state().mapName = " đồi cát";
  EXPECT_TRUE(notice->isForCurrentMap());
  game::TileMap::state().mapName = "Đồi Gió";
  EXPECT_FALSE(notice->isForCurrentMap());
}

}  // namespace
}  // namespace hubtest
