// Past the outer lanes: a swipe outward from lane -1 or +1 meets the side barrier
// at any height, on the plain track and on the city's own road, and knocks the
// hero back into his lane; and should he ever get past it, the run is over.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/game/run/route/route_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;

namespace {

struct OuterCase {
  const char* name;
  bool city;      // on a shipped city segment instead of the plain track
  int side;       // -1 left, +1 right
  bool sneakers;  // the higher jump
};
void PrintTo(const OuterCase& c, std::ostream* os) { *os << c.name; }

class OuterLane : public testing_support::RouteFixture {
 protected:
  void SetUp() override {
    RouteFixture::SetUp();
    Modules::bonusFirst = 1;  // past the first-time bonus
    StartRun();
    Modules::distanceEnemy = 2;  // a stumble, not a capture
  }

  // A shipped city segment with its pieces taken away, so only its road, its side
  // barriers and its buildings come at the hero.
  engine::GameObject* PlaceBareCitySegment() {
    content::SegmentTemplate s = testing_support::ShippedRoute().segments.front();
    s.barriers.clear();
    s.coins.clear();
    s.coinsInstead.clear();
    s.items.clear();
    s.tunnels.clear();
    s.pit = false;
    for (engine::GameObject* e : Terrain()->listShowTerrain)
      if (e->Position().z - 15 >= 20) return SwapIn(e, s);
    ADD_FAILURE() << "no segment far enough ahead";
    return nullptr;
  }

  void SwipeTo(int side) { side < 0 ? SwipeLeft() : SwipeRight(); }

  // Into the outer lane, up into a jump, and outward once he is above the fence's top.
  void JumpOutward(int side, engine::GameObject* underfoot) {
    SwipeTo(side);
    Seconds(0.3f);
    ASSERT_EQ(Hero()->numberLaneOld, side);
    if (underfoot) {
      ASSERT_TRUE(FramesUntil([&] { return underfoot->Position().z - 15 < 6; }, 300));
    }
    SwipeUp();
    ASSERT_TRUE(FramesUntil([&] { return HeroPos().y > 3.0f; }, 60)) << "the jump never cleared the fence's top";
    SwipeTo(side);
  }
};

class OuterLaneJump : public OuterLane, public ::testing::WithParamInterface<OuterCase> {};

TEST_P(OuterLaneJump, TheSideBarrierStopsAnOutwardSwipeInMidAir) {
  const OuterCase c = GetParam();
  engine::GameObject* seg = c.city ? PlaceBareCitySegment() : nullptr;
  if (c.city) {
    ASSERT_NE(seg, nullptr);
  }
  Modules::usePower = c.sneakers;
  engine::LogCapture log;
  JumpOutward(c.side, seg);
  float widest = 0, highestHit = -1;
  bool hitOnCity = false;
  for (int i = 0; i < 3 * 60; ++i) {
    Frame();
    widest = std::max(widest, std::fabs(HeroPos().x));
    if (!Hero()->doneBackHero && highestHit < 0) {
      highestHit = HeroPos().y;
      if (seg) hitOnCity = std::fabs(seg->Position().z) < 15;
    }
  }
  EXPECT_TRUE(log.Contains("collision:SideFence"));
  EXPECT_GT(highestHit, 2.2f) << "the barrier was met above the fence's visible top";
  if (c.city) {
    EXPECT_TRUE(hitOnCity) << "on the city segment's own barrier";
  }
  EXPECT_LT(widest, 8.6f) << "never past the side barrier";
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Hero()->numberLaneOld, c.side);
  EXPECT_NEAR(HeroPos().x, 5.0f * static_cast<float>(c.side), 0.05) << "knocked back into his lane";
  EXPECT_NEAR(HeroPos().y, 0, 0.05) << "and down on the road";
  EXPECT_FALSE(Hero()->mesStartJump) << "the jump ended, whether the knock-back ended before its top or after";
  EXPECT_TRUE(Hero()->doneJumpHero);
  EXPECT_EQ(Modules::distanceEnemy, 1) << "a stumble brings the chaser closer";
}

INSTANTIATE_TEST_SUITE_P(Cases, OuterLaneJump,
                         ::testing::Values(OuterCase{"PlainLeft", false, -1, false},
                                           OuterCase{"PlainRightSneakers", false, 1, true},
                                           OuterCase{"CityLeftSneakers", true, -1, true},
                                           OuterCase{"CityRight", true, 1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

class OuterLaneOff : public OuterLane, public ::testing::WithParamInterface<int> {};

// With the barriers taken away he lands in lane -2 or +2, on the edge of the route:
// that is off it, and the run ends there and then.
TEST_P(OuterLaneOff, PastTheBarrierTheRunIsOver) {
  const int side = GetParam();
  int fences = 0;
  std::vector<engine::GameObject*> segs = Terrain()->listShowTerrain;
  segs.insert(segs.end(), Terrain()->listPlainSegments.begin(), Terrain()->listPlainSegments.end());
  for (engine::GameObject* seg : segs)
    for (engine::GameObject* part : seg->Children())
      if (part->Name() == "SideFence") {
        part->SetActive(false);
        ++fences;
      }
  ASSERT_GT(fences, 0);
  JumpOutward(side, nullptr);
  ASSERT_TRUE(FramesUntil([] { return Modules::statusGame != StatusGame::play; }, 3 * 60))
      << "he ran on off the route at x " << HeroPos().x;
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_GE(std::fabs(HeroPos().x), 10.0f - 1e-3f);
  EXPECT_TRUE(Page()->containAchievement->ActiveSelf() || Page()->containHighScore->ActiveSelf())
      << "game over opens the results";
}

INSTANTIATE_TEST_SUITE_P(Sides, OuterLaneOff, ::testing::Values(-1, 1),
                         [](const auto& p) { return std::string(p.param < 0 ? "Left" : "Right"); });

}  // namespace
