// The main camera: the start move keeps the hero in view all the way from the
// menu pose to the run pose; the follow keeps its offset on flat ground and
// lowers itself as the hero climbs, against the right ground height on the road
// and in the pit; and it turns with what it follows.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_item_information.h"
#include "tests/game/run/route/route_fixture.h"

namespace {

using bruvask::Modules;
using bruvask::QeltoCameraManager;
using bruvask::StatusGame;
using engine::Vec3;

constexpr int kWidth = 480, kHeight = 800;

class CameraFollow : public testing_support::RouteFixture {
 protected:
  QeltoCameraManager* Cam() const { return QeltoCameraManager::Main(); }
  engine::Camera* Lens() const { return Cam()->gameObject()->GetComponent<engine::Camera>(); }
  // Where a world point lands on the reference screen; z is the distance ahead.
  Vec3 OnScreen(Vec3 world) const { return Lens()->WorldToScreenPoint(world, kWidth, kHeight); }
  static bool InView(Vec3 s) { return s.z > 0.3f && s.x >= 0 && s.x <= kWidth && s.y >= 0 && s.y <= kHeight; }
  // The camera's forward direction in the world.
  Vec3 Forward() const { return Cam()->gameObject()->Rotation().Rotate(Vec3::Forward()); }
  // The top of a segment part's collider, in world y.
  static float TopOf(engine::GameObject* part) { return part->GetComponent<engine::Collider>()->GetBounds().max.y; }
  // The camera's height above what it follows, once it has caught up.
  float SettledHeightAbove(engine::GameObject* follow) {
    Seconds(1);
    return Cam()->gameObject()->Position().y - follow->Position().y;
  }
};

// Every frame from the tap on play until the camera follows him, the hero's feet
// and head are on screen: on a first run, on a later one, and on a run started at
// once by the results page's play button.
enum class StartBy { firstRun, tap, resultsPlay };
void PrintTo(StartBy s, std::ostream* os) {
  *os << (s == StartBy::firstRun ? "first run" : s == StartBy::tap ? "tap" : "results page's play");
}

class StartMove : public CameraFollow, public ::testing::WithParamInterface<StartBy> {};

TEST_P(StartMove, TheStartMoveKeepsTheHeroInView) {
  switch (GetParam()) {
    case StartBy::firstRun:
    case StartBy::tap:
      Modules::gameGuide = GetParam() == StartBy::firstRun ? "YES" : "NO";
      Page()->ResetGame();
      Frames(2);
      Tap({240, 420});
      break;
    case StartBy::resultsPlay: {
      StartRun();
      Modules::bonusFirst = 1;
      Modules::HandleGameOver();
      // A new best shows its own page first; a tap there leads to the results.
      if (Page()->containHighScore->ActiveSelf())
        Page()->containHighScore->FindChild("MainCamera")->SendMessage("TapToContinue");
      engine::GameObject* results = Page()->containAchievement;
      results->FindChild("MainCamera")->SendMessage("ButtonPlayClick");
      break;
    }
  }
  ASSERT_NE(Modules::statusGame, StatusGame::play);
  int frames = 0, outOfView = 0, firstOut = -1;
  std::string worst;
  for (; frames < 200 && !(Modules::statusGame == StatusGame::play && Cam()->mesStartFollow); ++frames) {
    Frame();
    const Vec3 feet = HeroPos() + Vec3{0, 0.1f, 0}, head = HeroPos() + Vec3{0, 1.9f, 0};
    const Vec3 a = OnScreen(feet), b = OnScreen(head);
    if (!InView(a) || !InView(b)) {
      ++outOfView;
      if (firstOut < 0) {
        firstOut = frames;
        worst = "feet at (" + std::to_string(a.x) + ", " + std::to_string(a.y) + ", " + std::to_string(a.z) +
                "), head at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ", " + std::to_string(b.z) + ")";
      }
    }
  }
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  ASSERT_TRUE(Cam()->mesStartFollow);
  EXPECT_GT(frames, 50) << "the start move lasts about a second";
  EXPECT_EQ(outOfView, 0) << "out of view in " << outOfView << " of " << frames << " frames, first at frame "
                          << firstOut << ": " << worst;
  // And it hands over to the follow without a jump: the run pose is the follow's mark.
  const Vec3 before = Cam()->gameObject()->Position();
  Frame();
  EXPECT_LT((Cam()->gameObject()->Position() - before).Length(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Starts, StartMove,
                         ::testing::Values(StartBy::firstRun, StartBy::tap, StartBy::resultsPlay),
                         [](const auto& p) {
                           return std::string(p.param == StartBy::firstRun ? "FirstRun"
                                              : p.param == StartBy::tap    ? "Tap"
                                                                           : "ResultsPlay");
                         });

// On flat road the camera keeps the offset it was given, also while the height
// compensation is on (the first run keeps the head start locked, which turns it on).
TEST_F(CameraFollow, OnFlatRoadTheCameraKeepsItsOffset) {
  StartRun(/*firstRunGuide=*/true);
  ASSERT_FALSE(Modules::allowUseHoverbike);
  engine::GameObject* road = Terrain()->listShowTerrain.front()->FindChild("Road");
  ASSERT_NE(road, nullptr);
  ASSERT_NEAR(HeroPos().y, TopOf(road), 0.05) << "he runs on the road";
  EXPECT_NEAR(SettledHeightAbove(Hero()->gameObject()), Cam()->originPoint.y, 0.02);
  EXPECT_NEAR(Cam()->gameObject()->Position().z - HeroPos().z, Cam()->originPoint.z, 0.02);
}

// Carried onto a train's roof by the shipped ramp, the camera sits lower relative
// to him by a fraction of the roof's height.
TEST_F(CameraFollow, OnATrainRoofTheCameraSitsLowerByAFractionOfTheHeight) {
  StartRun();
  Modules::distanceEnemy = 2;
  // The compensation is on while the head start is locked, as under a tunnel's
  // roof; here the roof test is kept from freeing it.
  Hero()->CancelInvoke("CheckCeintBlock");
  Modules::SetAllowHoverbike(false);
  // A tight follow, so the camera has caught up within his short time on the roof.
  Cam()->originTimeFollow = Cam()->timeFollow = 0.03f;
  engine::GameObject* seg = PlaceShipped("A04");
  ASSERT_NE(seg, nullptr);
  engine::GameObject* train = Barrier(seg, 1);
  ASSERT_EQ(train->Name(), "train");
  const engine::HandleId roof = train->FindChild("Body")->Id();
  auto onRoof = [&] { return Hero()->checkEnterExitCol == roof && !Hero()->checkFalling && Hero()->doneJumpHero; };
  ASSERT_TRUE(FramesUntil(onRoof, 300)) << "he never landed on the train";
  Seconds(0.15f);
  ASSERT_TRUE(onRoof()) << "still on the roof";
  const float y = HeroPos().y;
  ASSERT_GT(y, 3);
  EXPECT_NEAR(Cam()->gameObject()->Position().y - y, Cam()->originPoint.y - y / Cam()->numConver, 0.02);
}

// The compensation against the route's own grounds: the road's top and, below
// it, the pit's floor. A followed point at a height: how far the camera sits
// below its usual offset.
struct HeightCase {
  const char* name;
  bool pit;       // measured from the pit floor instead of the road
  float above;    // height of the followed point above that ground
  float lowered;  // how much lower than the offset the camera sits
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

class CameraHeights : public CameraFollow, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(CameraHeights, TheCameraComesDownAsWhatItFollowsClimbs) {
  const HeightCase c = GetParam();
  // The first run keeps the head start locked (the roof test waits for its end),
  // which turns the compensation on.
  StartRun(/*firstRunGuide=*/true);
  engine::World& w = host->World();
  const float road = TopOf(Terrain()->listShowTerrain.front()->FindChild("Road"));
  const content::SegmentTemplate* pitData = nullptr;
  for (const content::SegmentTemplate& s : testing_support::ShippedRoute().segments)
    if (s.pit && !pitData) pitData = &s;
  ASSERT_NE(pitData, nullptr) << "the shipped route has a pit";
  engine::GameObject* pitSeg = content::BuildSegmentTemplate(w, *pitData, "camera test");
  const float pit = TopOf(pitSeg->FindChild("RoadCM"));
  ASSERT_LT(pit, road - 15) << "the pit lies deeper than the compensation reaches";

  engine::GameObject* mark = w.CreateObject("Mark");
  mark->SetPosition({0, (c.pit ? pit : road) + c.above, 0});
  ASSERT_FALSE(Modules::allowUseHoverbike);
  Cam()->SetObjectFollow(mark);
  Cam()->timeFollow = 0.05f;
  EXPECT_NEAR(SettledHeightAbove(mark), Cam()->originPoint.y - c.lowered, 0.02);
  // With the head start free the camera keeps its offset at any height.
  Modules::SetAllowHoverbike(true);
  EXPECT_NEAR(SettledHeightAbove(mark), Cam()->originPoint.y, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraHeights,
                         ::testing::Values(HeightCase{"OnTheRoad", false, 0, 0},
                                           HeightCase{"OnATrainRoof", false, 3.8f, 3.8f / 2.5f},
                                           HeightCase{"SixUp", false, 6, 2.4f},
                                           HeightCase{"JustBelowTheLimit", false, 14.9f, 14.9f / 2.5f},
                                           HeightCase{"AtTheLimit", false, 15, 0},
                                           HeightCase{"OnThePitFloor", true, 0, 0},
                                           HeightCase{"FallingIntoThePit", true, 12, 12 / 2.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

// A gate's look point that is turned turns the camera with it, on top of the
// camera's own angles, the short way round; back on the hero it turns back.
class GateTurns : public CameraFollow, public ::testing::WithParamInterface<Vec3> {};

TEST_P(GateTurns, AGatesTurnedLookPointTurnsTheCamera) {
  const Vec3 turn = GetParam();
  StartRun();
  const engine::GameObject* look = GateAtHero(turn).look;
  const Vec3 straight = engine::Quat::Euler(Cam()->originAngle).Rotate(Vec3::Forward());
  EXPECT_GT(engine::Dot(Forward(), straight), 0.9999f) << "looking down the route before the gate";
  Seconds(0.25f);
  if (turn.y != 0) {
    EXPECT_GT(Forward().x * turn.y, 0) << "on its way round toward the turn, not the long way";
  }
  Seconds(1.65f);
  ASSERT_EQ(Cam()->objectFollow.Get(), look);
  const engine::Quat want = engine::Quat::Euler(Cam()->originAngle + turn);
  EXPECT_GT(engine::Dot(Forward(), want.Rotate(Vec3::Forward())), 0.999f) << "turned with the look point";
  EXPECT_GT(engine::Dot(Cam()->gameObject()->Rotation().Rotate(Vec3::Up()), want.Rotate(Vec3::Up())), 0.999f)
      << "rolled with it too";
  Seconds(2);
  ASSERT_EQ(Cam()->objectFollow.Get(), Modules::mainCharacter.Get());
  EXPECT_GT(engine::Dot(Forward(), straight), 0.999f) << "and back down the route with the hero";
}

INSTANTIATE_TEST_SUITE_P(Turns, GateTurns,
                         ::testing::Values(Vec3{-10, 35, 0}, Vec3{0, -60, 0}, Vec3{5, 0, 20}, Vec3{0, 170, 0}),
                         [](const auto& p) {
                           auto n = [](float v) {
                             return (v < 0 ? "M" : "") + std::to_string(static_cast<int>(std::fabs(v)));
                           };
                           return "X" + n(p.param.x) + "Y" + n(p.param.y) + "Z" + n(p.param.z);
                         });

}  // namespace
