// Stumbles against the route's pieces and the chaser that follows them: near
// after a stumble, far again five seconds later, a second stumble while near is
// a capture; a knock-back that runs him into a piece is a crash; barrels slow
// him without a knock-back; on the hoverboard a head-on piece costs the board and
// a wall can be ridden, refusing a swipe toward it.
#include <cmath>

#include "engine/anim/clip_player.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/run/world/qelto_enemy_manager.h"
#include "tests/game/run/route/route_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;
using bruvask::StatusHero;
using bruvask::TypeAniRun;
using bruvask::TypeCollider;

namespace {

class RouteStumbles : public testing_support::RouteFixture {
 protected:
  void SetUp() override {
    RouteFixture::SetUp();
    StartRun();
  }
  bruvask::QeltoEnemyManager* Chaser() const {
    engine::GameObject* g = Page()->createEnemyLeft.Get();
    return g ? g->GetComponent<bruvask::QeltoEnemyManager>() : nullptr;
  }
  float ChaserZ() const { return Chaser()->gameObject()->Position().z; }
  bool ChaserShown() const {
    for (engine::GameObject* c : Chaser()->gameObject()->Children())
      if (c->ActiveSelf()) return true;
    return false;
  }
  bool ChaserSettlesAt(float z) {
    return FramesUntil([&] { return std::fabs(ChaserZ() - z) < 0.05f; }, 300);
  }
  // A long train in the right lane, alongside him.
  engine::GameObject* TrainAlongside(float ahead = 45) {
    engine::GameObject* train = Barrier(PlaceAhead({{"train", 1, ahead}}));
    EXPECT_TRUE(RunUntilNearEnd(train, -1));
    return train;
  }
  // A swipe into the train beside him; true once the knock-back has brought him back.
  bool StumbleRight() {
    SwipeRight();
    if (!FramesUntil([&] { return !Hero()->doneBackHero || Modules::statusGame != StatusGame::play; }, 20))
      return false;
    stumbledAt = engine::Time::time();
    return FramesUntil([&] { return Hero()->doneBackHero || Modules::statusGame != StatusGame::play; }, 60);
  }
  // Swipes right into the wall beside him; true once it has answered.
  bool SwipeIntoWall() {
    SwipeRight();
    return FramesUntil([&] { return Hero()->handleJumpSkisWall != 0 || !Hero()->doneBackHero; }, 20);
  }
  void CallBoard() {
    Modules::totalSkis = 1;
    Tap({240, 300});
    Frames(6);
    Tap({240, 300});
    Frames(2);
  }

  double stumbledAt = 0;
};

TEST_F(RouteStumbles, TheChaserComesNearAfterAStumbleAndFallsBackFiveSecondsLater) {
  ASSERT_NE(Chaser(), nullptr);
  const float nearZ = Chaser()->pointZNear, farZ = Chaser()->pointZFar;
  ASSERT_LT(farZ, nearZ);
  EXPECT_EQ(Modules::distanceEnemy, 1) << "a run starts with the chaser near";
  EXPECT_NEAR(ChaserZ(), nearZ, 0.05);
  EXPECT_TRUE(ChaserShown());
  ASSERT_TRUE(FramesUntil([] { return Modules::distanceEnemy == 2; }, 6 * 60)) << "he falls back after the start";
  ASSERT_TRUE(ChaserSettlesAt(farZ));
  EXPECT_FALSE(ChaserShown()) << "far is out of sight";

  TrainAlongside();
  ASSERT_TRUE(StumbleRight());
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::distanceEnemy, 1);
  EXPECT_TRUE(ChaserShown());
  ASSERT_TRUE(ChaserSettlesAt(nearZ)) << "a stumble brings him close behind";

  ASSERT_TRUE(FramesUntil([] { return Modules::distanceEnemy == 2; }, 6 * 60));
  EXPECT_NEAR(engine::Time::time() - stumbledAt, Modules::timeFarEnemy, 0.1);
  ASSERT_TRUE(ChaserSettlesAt(farZ)) << "and five seconds later he is far again";
  Frames(1);  // he hides once he is there
  EXPECT_FALSE(ChaserShown());
}

TEST_F(RouteStumbles, ASecondStumbleWhileTheChaserIsNearIsACapture) {
  Modules::bonusFirst = 1;
  ASSERT_TRUE(FramesUntil([] { return Modules::distanceEnemy == 2; }, 6 * 60));
  // The world stands still while he is knocked back, so the train is still beside him.
  TrainAlongside();
  ASSERT_TRUE(StumbleRight());
  ASSERT_EQ(Modules::distanceEnemy, 1);
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  Frames(10);
  SwipeRight();
  Frames(5);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(Modules::distanceEnemy, 0);
  EXPECT_EQ(Hero()->statusHero, StatusHero::fallC);
  EXPECT_EQ(Hero()->mesAniRunNow, TypeAniRun::dieCatch);
  EXPECT_NEAR(ChaserZ(), Chaser()->pointZNear, 0.05) << "the chaser is right at him";
  EXPECT_TRUE(ChaserShown());
  Seconds(2.9f);
  EXPECT_FALSE(Modules::mesSaveMeBox->ActiveSelf());
  Seconds(0.2f);
  EXPECT_TRUE(Modules::mesSaveMeBox->ActiveSelf()) << "a capture offers the save-me box after 3 s";
}

// Caught while on the hoverboard: the board is lost, all of it, and the run goes on.
TEST_F(RouteStumbles, ACaptureOnTheHoverboardTakesTheBoardAway) {
  CallBoard();
  ASSERT_TRUE(Modules::useSkis);
  ASSERT_NE(Modules::GetChildGameObject(Hero()->gameObject(), "Skis"), nullptr) << "the board is under him";
  Seconds(1);  // the board call's clip is over
  ASSERT_EQ(Hero()->typeAniRun, TypeAniRun::runSkis);
  ASSERT_EQ(Hero()->aniHero->CurrentClip(), Hero()->aniRunSkis);
  Modules::distanceEnemy = 1;  // the chaser is near: the next stumble is a capture
  // Barrels stumble him whatever he rides, and a vehicle's side would be ridden.
  Barrier(PlaceAhead({{"barrels", 0, 45}}));
  ASSERT_TRUE(FramesUntil([] { return Modules::distanceEnemy != 1; }, 200)) << "he never met them";
  EXPECT_EQ(Hero()->typeCollider, TypeCollider::slower);
  EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the board takes the capture";
  EXPECT_EQ(Modules::distanceEnemy, 2);
  EXPECT_FALSE(Modules::useSkis);
  const engine::GameObject* board = Modules::GetChildGameObject(Hero()->gameObject(), "Skis");
  EXPECT_TRUE(!board || !board->ActiveInHierarchy()) << "the board's model is gone";
  EXPECT_EQ(Hero()->skisNow, nullptr);
  EXPECT_EQ(Hero()->typeAniRun, TypeAniRun::runNormal) << "he runs on foot again";
  ASSERT_TRUE(FramesUntil([&] { return Hero()->mesAniRunNow == TypeAniRun::runNormal; }, 90));
  EXPECT_EQ(Hero()->aniHero->CurrentClip(), Hero()->aniRunNormal);
  // A new board is a new board, called as any other.
  Seconds(1);
  CallBoard();
  EXPECT_TRUE(Modules::useSkis);
  EXPECT_NE(Modules::GetChildGameObject(Hero()->gameObject(), "Skis"), nullptr);
  EXPECT_EQ(Hero()->typeAniRun, TypeAniRun::runSkis);
}

TEST_F(RouteStumbles, AStumbleAfterTheChaserFellBackIsNoCapture) {
  ASSERT_TRUE(FramesUntil([] { return Modules::distanceEnemy == 2; }, 6 * 60));
  TrainAlongside();
  ASSERT_TRUE(StumbleRight());
  ASSERT_TRUE(FramesUntil([] { return Modules::distanceEnemy == 2; }, 6 * 60));
  TrainAlongside(70);
  ASSERT_TRUE(StumbleRight());
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Modules::distanceEnemy, 1);
}

TEST_F(RouteStumbles, AKnockBackIntoAPieceIsACrash) {
  Modules::distanceEnemy = 2;
  Modules::bonusFirst = 1;
  engine::LogCapture log;
  // A parked car coming down his lane and a train beside him: he swipes away from
  // the car into the train's side, and the knock-back takes him into the car.
  engine::GameObject* seg = PlaceAhead({{"parkedCar", 0, 45, -1}, {"train", 1, 42.75f}});
  engine::GameObject* car = Barrier(seg, 0);
  ASSERT_TRUE(RunUntilNearEnd(car, 5.2f));
  SwipeRight();
  ASSERT_TRUE(FramesUntil([&] { return Modules::statusGame != StatusGame::play; }, 30));
  EXPECT_TRUE(log.Contains("collision:Body")) << "he met the train's side first";
  EXPECT_EQ(Modules::distanceEnemy, 1) << "a stumble, not a capture";
  EXPECT_TRUE(log.Contains("collision:Car"));
  EXPECT_FALSE(Hero()->doneBackHero) << "the knock-back was running";
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_EQ(Hero()->typeCollider, TypeCollider::front);
  EXPECT_EQ(Hero()->statusHero, StatusHero::fallB);
  EXPECT_EQ(Hero()->mesAniRunNow, TypeAniRun::dieBackScene);
}

// A wall beside him: on the hoverboard a swipe into it rides it, and while he
// rides it a swipe toward it is refused; on foot it only stumbles him.
struct WallCase {
  bool board;
};

class WallRides : public RouteStumbles, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallRides, ASwipeIntoAWallRidesItOnlyOnTheHoverboard) {
  const bool board = GetParam().board;
  Modules::distanceEnemy = 2;
  if (board) {
    CallBoard();
    ASSERT_TRUE(Modules::useSkis) << "a double tap calls the hoverboard";
  }
  engine::GameObject* wall = Barrier(PlaceAhead({{"wall", 1, 45}}));
  ASSERT_TRUE(RunUntilNearEnd(wall, -1));
  ASSERT_TRUE(SwipeIntoWall());
  if (!board) {
    EXPECT_EQ(Hero()->handleJumpSkisWall, 0);
    EXPECT_FALSE(Hero()->doneBackHero) << "on foot the wall knocks him back";
    EXPECT_EQ(Modules::distanceEnemy, 1);
    return;
  }
  ASSERT_EQ(Hero()->handleJumpSkisWall, 2) << "riding a wall on his right";
  EXPECT_TRUE(Hero()->mesStartJump) << "up along it";
  EXPECT_EQ(Modules::distanceEnemy, 2) << "a ride is no stumble";
  const float x = HeroPos().x;
  SwipeRight();
  EXPECT_EQ(Hero()->numberLaneNew, 0) << "toward the wall he rides is refused";
  EXPECT_LE(HeroPos().x, x + 0.01f);
  ASSERT_TRUE(FramesUntil([&] { return Hero()->handleJumpSkisWall == 0; }, 120)) << "the ride ends at the top";
  ASSERT_TRUE(FramesUntil([&] { return Hero()->doneBackHero && Hero()->doneMoveLeftRight; }, 120));
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_TRUE(Modules::useSkis);
  EXPECT_NEAR(HeroPos().x, 0, 1e-3) << "back in his lane";
}

TEST_F(RouteStumbles, RidingAWallASwipeAwayFromItIsTaken) {
  Modules::distanceEnemy = 2;
  CallBoard();
  ASSERT_TRUE(Modules::useSkis);
  engine::GameObject* wall = Barrier(PlaceAhead({{"wall", 1, 45}}));
  ASSERT_TRUE(RunUntilNearEnd(wall, -1));
  ASSERT_TRUE(SwipeIntoWall());
  ASSERT_EQ(Hero()->handleJumpSkisWall, 2);
  const float x = HeroPos().x;
  SwipeLeft();
  EXPECT_EQ(Hero()->numberLaneNew, -1) << "away from the wall is allowed";
  EXPECT_LT(HeroPos().x, x - 0.5f);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

// On the hoverboard a piece met head-on costs the board and clears the pieces
// around him, not the run.
class BoardHeadOn : public RouteStumbles, public ::testing::WithParamInterface<const char*> {};

TEST_P(BoardHeadOn, TheBoardTakesTheCrash) {
  CallBoard();
  ASSERT_TRUE(Modules::useSkis);
  engine::GameObject* piece = Barrier(PlaceAhead({{GetParam(), 0, 45}}));
  ASSERT_TRUE(FramesUntil([&] { return !Modules::useSkis || Modules::statusGame != StatusGame::play; }, 200))
      << "he never met it";
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Hero()->statusHero, StatusHero::run);
  EXPECT_EQ(Modules::distanceEnemy, 2) << "the chaser falls back";
  EXPECT_FALSE(piece->ActiveSelf()) << "the piece he met is cleared away";
  Seconds(1);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

INSTANTIATE_TEST_SUITE_P(Shipped, BoardHeadOn, ::testing::Values("fence", "block", "train"),
                         [](const auto& p) { return std::string(p.param); });

// The board that took a crash is gone with its time: a board called after it lasts
// its own full time instead of ending when the first one would have.
TEST_F(RouteStumbles, ABoardCalledAfterOneTookACrashLastsItsOwnTime) {
  CallBoard();
  ASSERT_TRUE(Modules::useSkis);
  Barrier(PlaceAhead({{"block", 0, 45}}));
  ASSERT_TRUE(FramesUntil([&] { return !Modules::useSkis || Modules::statusGame != StatusGame::play; }, 200))
      << "he never met it";
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  Seconds(1);
  Page()->ResetDoubleTap();
  CallBoard();
  ASSERT_TRUE(Modules::useSkis) << "the second board was not called";
  // At level 0 a board lasts 10 to 12 s; the first one's time ran out well before.
  int frames = 0;
  while (Modules::useSkis && frames < 13 * 60 && Modules::statusGame == StatusGame::play) {
    Frame();
    ++frames;
  }
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_GE(frames, 10 * 60) << "the second board ended after " << frames / 60.0f << " s";
}

// Barrels only slow him: a stumble with no knock-back, and the route waits until
// his next move gives it its speed back.
TEST_F(RouteStumbles, BarrelsStumbleHimWithoutAKnockBackAndHoldTheRouteUntilHeMoves) {
  Modules::distanceEnemy = 2;
  engine::LogCapture log;
  engine::GameObject* barrels = Barrier(PlaceAhead({{"barrels", 0, 45}}));
  ASSERT_TRUE(FramesUntil([&] { return Modules::distanceEnemy == 1; }, 200)) << "he never met them";
  EXPECT_TRUE(log.Contains("collision:Barrels"));
  EXPECT_EQ(Hero()->typeCollider, TypeCollider::slower);
  EXPECT_TRUE(Hero()->doneBackHero) << "no knock-back";
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  const float held = NearEnd(barrels);
  Seconds(1);
  EXPECT_FLOAT_EQ(NearEnd(barrels), held) << "the route waits";
  SwipeUp();
  ASSERT_TRUE(FramesUntil([&] { return NearEnd(barrels) < held; }, 90)) << "the jump's top gives the speed back";
  EXPECT_NEAR(HeroPos().y, Hero()->maxHeightJump, 0.05) << "at the top, not before";
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

INSTANTIATE_TEST_SUITE_P(Shipped, WallRides, ::testing::Values(WallCase{true}, WallCase{false}),
                         [](const auto& p) { return std::string(p.param.board ? "OnTheHoverboard" : "OnFoot"); });

}  // namespace
