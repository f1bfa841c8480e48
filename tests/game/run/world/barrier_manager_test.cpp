// Barrier re-roll, oncoming vehicles, the horn check and the collapsing road piece.
#include "game/run/world/qelto_barrier_manager.h"

#include "engine/core/layers.h"
#include "engine/physics/collision.h"
#include "game/run/world/qelto_barrier_information.h"
#include "tests/game/run/world/route_world_fixture.h"

namespace {

using bruvask::Modules;
using bruvask::QeltoBarrierManager;
using bruvask::StatusGame;

// Calls CallStart and FixedUpdate by hand and never steps the world, so each assertion sees the
// effect of exactly the calls made above it.
class BarrierTest : public testing_support::RouteWorldTest {
 protected:
  // The length has to be set before CallStart, because the roll and the retirement work from the
  // near end, which is z minus half the length: a barrier at 26 with length 2 starts at 25.
  QeltoBarrierManager* Barrier(engine::Vec3 p, float length) {
    auto* b = At("Barrier", p)->AddComponent<QeltoBarrierManager>();
    b->lengthBarrier = length;
    return b;
  }
};

// One roll: the shared state to set, the barrier to place, and the outcome expected of both
// ActiveSelf and startNow.
struct RollCase {
  const char* what;
  StatusGame status;
  float z;  // barrier centre; length 2 puts the near end 1 closer
  float length;
  bool guide, rocket, useBonus;
  bool shown;
};

// Run start and menu refuse a barrier whose near end is too close (25 is refused, 31 accepted),
// while play accepts one right at the hero. The two jetpack rows sit at the same z and differ only
// in length, so it is the length that decides there: 3 is refused and 3.5 passes.
TEST_F(BarrierTest, RollDecidesByStateDistanceAndFlight) {
  const RollCase cases[] = {
      {"run start, near end 25 ahead", StatusGame::start, 26, 2, false, false, false, false},
      {"run start, near end 31 ahead", StatusGame::start, 32, 2, false, false, false, true},
      {"menu, near end 29", StatusGame::menu, 30, 2, false, false, false, false},
      {"play, right at the hero", StatusGame::play, 1, 2, false, false, false, true},
      {"pause", StatusGame::pause, 80, 2, false, false, false, false},
      {"game over", StatusGame::over, 80, 2, false, false, false, false},
      {"tutorial", StatusGame::play, 80, 2, true, false, false, false},
      {"bonus fly-in without the bonus, near", StatusGame::bonusEffect, 10, 2, false, false, false, false},
      {"bonus fly-in with the bonus, near", StatusGame::bonusEffect, 10, 2, false, false, true, true},
      {"jetpack, length 3", StatusGame::play, 80, 3, false, true, false, false},
      {"jetpack, length 3.5", StatusGame::play, 80, 3.5f, false, true, false, true},
  };
  // Every flag the table covers is written for each case, so no row depends on what the row before
  // it left in Modules.
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.what);
    Modules::statusGame = c.status;
    Modules::gameGuide = c.guide ? "YES" : "NO";
    Modules::useRocket = c.rocket;
    Modules::useBonus = c.useBonus;
    QeltoBarrierManager* b = Barrier({0, 0, c.z}, c.length);
    b->CallStart();
    EXPECT_EQ(b->gameObject()->ActiveSelf(), c.shown);
    EXPECT_EQ(b->startNow, c.shown);
  }
}

TEST_F(BarrierTest, LostRollHandsOverToTheAlternative) {
  QeltoBarrierManager* b = Barrier({0, 0, 60}, 2);
  // At 60 ahead in play nothing but the percentage can refuse the barrier, and 0 loses whatever
  // number is drawn, so the seed does not matter.
  b->percentShow = 0;
  // An alternative with no behaviour of its own shows its children.
  engine::GameObject* other = At("Other", {0, 0, 60});
  engine::GameObject* child = At("Child", {}, other);
  // Child and parent both start switched off, so finding them on afterwards shows that the
  // hand-over reached both levels.
  child->SetActive(false);
  other->SetActive(false);
  b->objectOther = other;
  b->CallStart();
  EXPECT_FALSE(b->gameObject()->ActiveSelf());
  EXPECT_TRUE(other->ActiveSelf());
  EXPECT_TRUE(child->ActiveSelf());

  // A barrier alternative rolls itself: with 0 percent it, too, is gone.
  QeltoBarrierManager* chained = Barrier({0, 0, 60}, 2);
  chained->percentShow = 0;
  // The lost roll above switched this barrier off, so it is switched on again before it rolls a
  // second time with a new alternative.
  b->gameObject()->SetActive(true);
  b->objectOther = chained->gameObject();
  b->CallStart();
  EXPECT_FALSE(chained->gameObject()->ActiveSelf());

  QeltoBarrierManager* sure = Barrier({0, 0, 60}, 2);
  sure->percentShow = 100;
  sure->CallStart();
  EXPECT_TRUE(sure->startNow);
}

TEST_F(BarrierTest, OncomingVehicleDrivesOnlyWithinRange) {
  // The game's speed scales the vehicle's own: one FixedUpdate moves it by -0.3 * 1.5 = -0.45,
  // from 105 to 104.55.
  Modules::speedGame = 1.5f;
  QeltoBarrierManager* v = Barrier({0, 0, 106}, 10);  // near end 101
  v->speedMove = -0.3f;
  v->CallStart();
  v->FixedUpdate();
  EXPECT_FLOAT_EQ(v->gameObject()->LocalPosition().z, 106);
  // The limit is inclusive: a near end at 101 stands still, one at exactly 100 drives.
  v->gameObject()->SetLocalPosition({0, 0, 105});  // near end 100
  v->FixedUpdate();
  EXPECT_NEAR(v->gameObject()->LocalPosition().z, 105 - 0.3f * 1.5f, 1e-4f);
  Modules::statusGame = StatusGame::pause;
  v->FixedUpdate();
  EXPECT_NEAR(v->gameObject()->LocalPosition().z, 105 - 0.3f * 1.5f, 1e-4f);
}

TEST_F(BarrierTest, RetiredOnceWellBehindTheHero) {
  // Length 4 puts the near end 2 closer than the centre: at z -16.9 it is at -18.9, just short of
  // the limit, and at -17 it is exactly on it.
  QeltoBarrierManager* b = Barrier({0, 0, 50}, 4);
  b->farMoreHide = 5;
  b->CallStart();
  // Retired when the near end is at or behind -(4 + 10 + 5) = -19, i.e. z <= -17.
  b->gameObject()->SetLocalPosition({0, 0, -16.9f});
  b->FixedUpdate();
  EXPECT_TRUE(b->gameObject()->ActiveSelf());
  b->gameObject()->SetLocalPosition({0, 0, -17});
  b->FixedUpdate();
  EXPECT_FALSE(b->gameObject()->ActiveSelf());
}

TEST_F(BarrierTest, HornAndLightsOnlyForAVehicleInTheHerosLaneAndOnce) {
  engine::GameObject* hero = At("Hero", {0, 0, 0});
  Modules::mainCharacter = engine::Ref<engine::GameObject>(hero);
  // One vehicle straight ahead and one 6 to the side. The dx < 5 below only tells these two apart
  // and does not pin the lane's exact width.
  for (float dx : {0.0f, 6.0f}) {
    SCOPED_TRACE(dx);
    QeltoBarrierManager* v = Barrier({dx, 0, 90}, 8);
    engine::GameObject* lights = At("Lights", {}, v->gameObject());
    v->listLights = lights;
    v->CallStart();
    EXPECT_FALSE(lights->ActiveSelf());
    v->FixedUpdate();  // z 90 > distancePlay: no check yet
    EXPECT_FALSE(v->statusPlay);
    v->gameObject()->SetLocalPosition({dx, 0, 70});
    v->FixedUpdate();
    // Set for both vehicles: it records that the check was made, not that the vehicle was in the
    // lane.
    EXPECT_TRUE(v->statusPlay);
    EXPECT_EQ(lights->ActiveSelf(), dx < 5);
    // The check is once per showing: lights switched off stay off.
    lights->SetActive(false);
    v->FixedUpdate();
    EXPECT_FALSE(lights->ActiveSelf());
  }
}

// Touches are delivered by calling the collision handler directly, and the piece's motion then
// advances with world steps of a sixtieth of a second.
class BonusRoadTest : public testing_support::RouteWorldTest {
 protected:
  void SetUp() override {
    RouteWorldTest::SetUp();
    piece = At("Piece", {})->AddComponent<bruvask::QeltoBonusRoadDown>();
    hero = At("Hero", {});
    // Apart from its name, the layer is what tells this object from the coin that the piece
    // ignores.
    hero->SetLayer(engine::Layers::Define("ZVB-Hero"));
    world.Step(1.0f / 60);
  }
  // Only the touching object is filled in, so the piece's answer can depend on nothing else about
  // the contact.
  void Touch(engine::GameObject* by) {
    engine::Collision c;
    c.gameObject = by;
    piece->OnCollisionEnter(c);
  }
  float Y() const { return piece->gameObject()->LocalPosition().y; }

  bruvask::QeltoBonusRoadDown* piece = nullptr;
  engine::GameObject* hero = nullptr;
};

TEST_F(BonusRoadTest, DipsRisesThenDropsAway) {
  Touch(hero);
  float lowest = 0;
  for (int i = 0; i < 40; ++i) {  // dip 0.2 s and rise 0.4 s fit in 0.67 s
    world.Step(1.0f / 60);
    lowest = std::min(lowest, Y());
  }
  // The tolerance allows for steps that do not land exactly on the lowest point.
  EXPECT_NEAR(lowest, -3.2f, 0.3f);
  EXPECT_NEAR(Y(), 0, 0.3f);
  EXPECT_FALSE(piece->GetStatusTrap());
  // A second touch during the cycle changes nothing.
  Touch(hero);
  EXPECT_FALSE(piece->startRunStart);
  // Stops at the first step that reports the trap, since the flag is on only for part of the
  // cycle. The bound of 40 turns a trap that never comes into a failed check, not an endless loop.
  for (int i = 0; i < 40 && !piece->GetStatusTrap(); ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(piece->GetStatusTrap());
  for (int i = 0; i < 150; ++i) world.Step(1.0f / 60);
  EXPECT_NEAR(Y(), -140, 3);
  EXPECT_FALSE(piece->GetStatusTrap());
  // Shown again, the piece is ready for a new touch.
  piece->gameObject()->SetActive(false);
  piece->gameObject()->SetActive(true);
  EXPECT_FALSE(piece->statusRun);
}

TEST_F(BonusRoadTest, IgnoresAnythingButTheHero) {
  Touch(At("Coin", {}));
  EXPECT_FALSE(piece->statusRun);
  // With 0 percent even the hero's touch is ignored. The coin left statusRun false, so the same
  // piece can serve again.
  piece->percentPlay = 0;
  Touch(hero);
  EXPECT_FALSE(piece->statusRun);
}

}  // namespace
