// The bonus scene's under-level pit: at the end of the bonus road the road gives
// way; the hero drops through and bounces off the pit's floor.
#include <algorithm>

#include "tests/game/run/route/route_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;

namespace {

class RoutePit : public testing_support::RouteFixture {};

TEST_F(RoutePit, ThePitFloorBouncesHimBackUp) {
  StartRun();
  Modules::distanceEnemy = 2;
  engine::GameObject* seg = PlaceShipped("B01");
  ASSERT_NE(seg, nullptr);
  ASSERT_NE(seg->FindChild("RoadCM"), nullptr);
  // Wait until the pit segment is under him, then let its road drop away.
  ASSERT_TRUE(FramesUntil([&] { return std::abs(seg->Position().z) < 8; }, 300));
  // The bonus road's end; one pit segment alone would pass him by as he falls, so the
  // route is held still (the bonus scene chains its pit floors).
  Modules::statusGame = StatusGame::bonusEffect;
  Modules::speedAddMoreUse = 0;
  seg->FindChild("Road")->SetActive(false);
  float lowest = 0;
  ASSERT_TRUE(FramesUntil(
      [&] {
        lowest = std::min(lowest, HeroPos().y);
        return lowest < -20 && Hero()->mesStartJump;
      },
      240))
      << "he never reached the floor and bounced; lowest " << lowest;
  EXPECT_GT(lowest, -23) << "the floor caught him";
  float highest = lowest;
  FramesUntil(
      [&] {
        highest = std::max(highest, HeroPos().y);
        return Hero()->checkFalling;
      },
      240);
  EXPECT_GT(highest, -5) << "the rebound carries him back up toward the road";
}

}  // namespace
