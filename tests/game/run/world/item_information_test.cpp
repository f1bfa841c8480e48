// Collectables on a segment: their roll, hand-over to an alternative, spin and
// retirement, the coins' pop-in as the hero comes near, and the clearing around
// the hero at a continue.
#include "game/run/world/qelto_item_information.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/particles.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/run/world/qelto_high_items_manager.h"
#include "tests/game/run/world/route_world_fixture.h"

namespace {

using bruvask::Modules;
using bruvask::QeltoItemInformation;
using bruvask::StatusGame;
using bruvask::TypeItems;

// CallStart rolls an item at once; popping in, spinning and retiring happen in the fixed steps
// that follow. Tests change Modules between the two to show which flags are read at the roll and
// which are read later.
class ItemTest : public testing_support::RouteWorldTest {
 protected:
  void SetUp() override {
    RouteWorldTest::SetUp();
    hero = At("Hero", {0, 0, 0});
    // With the hero at the origin, an item's z is simply its distance ahead, negative once it has
    // been passed.
    Modules::mainCharacter = hero;
  }
  // A coin or item with a model child, as the route's builder makes them.
  QeltoItemInformation* Item(TypeItems kind, engine::Vec3 p, bool height = false) {
    engine::GameObject* g = At("Item", p);
    auto* info = g->AddComponent<QeltoItemInformation>();
    // Kind and height are set before any test calls CallStart, because the roll depends on both.
    info->typeItem = kind;
    info->heightItem = height;
    // The model is a child of its own, so a coin can be active and live while nothing of it is
    // seen.
    info->meshShow = At("Mesh", {}, g);
    return info;
  }
  static bool ModelShown(const QeltoItemInformation* i) { return i->meshShow->ActiveSelf(); }
  // Each step lasts 0.02 s, so 50 of them make one second.
  void FixedSteps(int n) {
    for (int k = 0; k < n; ++k) world.Step(0.02f);
  }

  engine::GameObject* hero = nullptr;
};

// One roll and its outcome, checked on both the object's active state and startNow.
struct ItemRollCase {
  const char* what;
  StatusGame status;
  float z;
  TypeItems kind;
  bool height, rocket;
  bool shown;
};

// The menu refuses an item 20 ahead and takes one at 40, while play takes one at 2. In a jetpack
// flight the same coin at 60 is kept or dropped by its height flag alone. The last two rows rely
// on SetUp's reset, which leaves no mission or challenge in progress.
TEST_F(ItemTest, RollDecidesByStateDistanceAndFlight) {
  const ItemRollCase cases[] = {
      {"menu, 20 ahead", StatusGame::menu, 20, TypeItems::key, false, false, false},
      {"menu, 40 ahead", StatusGame::menu, 40, TypeItems::key, false, false, true},
      {"play, right at the hero", StatusGame::play, 2, TypeItems::key, false, false, true},
      {"pause", StatusGame::pause, 60, TypeItems::coin, false, false, false},
      {"jetpack: a ground coin", StatusGame::play, 60, TypeItems::coin, false, true, false},
      {"jetpack: a sky coin", StatusGame::play, 60, TypeItems::coin, true, true, true},
      {"mission item with no mission", StatusGame::play, 60, TypeItems::missions, false, false, false},
      {"letter with no challenge", StatusGame::play, 60, TypeItems::challenge, false, false, false},
  };
  for (const ItemRollCase& c : cases) {
    SCOPED_TRACE(c.what);
    Modules::statusGame = c.status;
    Modules::useRocket = c.rocket;
    QeltoItemInformation* i = Item(c.kind, {0, 1, c.z}, c.height);
    i->CallStart();
    EXPECT_EQ(i->gameObject()->ActiveSelf(), c.shown);
    EXPECT_EQ(i->startNow, c.shown);
  }
}

TEST_F(ItemTest, PercentDecidesBetweenItselfAndItsAlternative) {
  for (int percent : {0, 100}) {
    SCOPED_TRACE(percent);
    // Each round draws afresh, which gives a draw at the very edge of the range a chance to show
    // that 0 never wins and 100 never loses.
    for (int round = 0; round < 20; ++round) {
      QeltoItemInformation* key = Item(TypeItems::key, {0, 1, 60});
      key->percentShow = percent;
      // The alternative is a plain group of coins: each is shown and rolled itself.
      engine::GameObject* other = At("Other", {0, 1, 60});
      QeltoItemInformation* c1 = Item(TypeItems::coin, {0, 1, 62});
      c1->gameObject()->SetParent(other);
      // Switched off beforehand, so that when the key wins, the group being off and its coin not
      // started show that the alternative was left alone.
      other->SetActive(false);
      key->objectOther = other;
      key->CallStart();
      EXPECT_EQ(key->gameObject()->ActiveSelf(), percent == 100);
      EXPECT_EQ(other->ActiveSelf(), percent == 0);
      EXPECT_EQ(c1->startNow, percent == 0);
    }
  }
}

TEST_F(ItemTest, ACoinPopsInOnlyWithinRangeAndAheadOfTheHero) {
  QeltoItemInformation* coin = Item(TypeItems::coin, {0, 1, 80});
  coin->CallStart();
  ASSERT_TRUE(coin->startNow);
  // This flag marks a live coin still waiting to pop in. It stays set while the coin is out of
  // range and is cleared when the model is shown.
  EXPECT_TRUE(coin->checkShowItems);
  EXPECT_FALSE(ModelShown(coin)) << "a rolled coin waits hidden";
  FixedSteps(1);
  EXPECT_FALSE(ModelShown(coin)) << "80 ahead is beyond rangeShowCoin";
  coin->gameObject()->SetPosition({0, 1, 49});
  FixedSteps(1);
  EXPECT_TRUE(ModelShown(coin));
  EXPECT_FALSE(coin->checkShowItems);

  // One that is already level with the hero when it goes live never pops in.
  QeltoItemInformation* level = Item(TypeItems::coin, {0, 1, 0});
  level->CallStart();
  FixedSteps(1);
  EXPECT_FALSE(ModelShown(level));
}

TEST_F(ItemTest, SkyCoinsPopInOnlyDuringAFlightAndGroundCoinsOnlyWithout) {
  QeltoItemInformation* sky = Item(TypeItems::coin, {0, 27, 30}, true);
  QeltoItemInformation* ground = Item(TypeItems::coin, {5, 1, 30});
  // A sky coin is accepted by the roll even with no flight on; the flight is asked for only when
  // it is due to pop in.
  sky->CallStart();
  ground->CallStart();
  Modules::useJumper = true;  // a trampoline leaves ground coins on the road
  FixedSteps(1);
  EXPECT_TRUE(ModelShown(sky));
  EXPECT_TRUE(ModelShown(ground));

  // A second pair is needed because the first has already popped in and would show its models
  // whatever the flags say.
  QeltoItemInformation* sky2 = Item(TypeItems::coin, {0, 27, 30}, true);
  QeltoItemInformation* ground2 = Item(TypeItems::coin, {5, 1, 30});
  Modules::useJumper = false;
  sky2->CallStart();
  ground2->CallStart();
  Modules::useCable = true;  // rolled before the ride started
  FixedSteps(1);
  EXPECT_TRUE(ModelShown(sky2));
  EXPECT_FALSE(ModelShown(ground2)) << "no ground coin pops in under a ride";
  // The ground coin was held back, not dropped: it stays live through the ride and pops in on the
  // first step after it.
  Modules::useCable = false;
  FixedSteps(1);
  EXPECT_TRUE(ModelShown(ground2));
}

TEST_F(ItemTest, LiveItemSpinsAndRetiresBehindTheHeroInPlayOnly) {
  QeltoItemInformation* key = Item(TypeItems::key, {0, 1, 20});
  // The speed is in degrees per second, so 50 steps of 0.02 s turn the model by 90 degrees, which
  // carries its forward axis from +z to +x.
  key->speedRotate = 90;
  key->CallStart();
  FixedSteps(50);  // one second
  const engine::Vec3 forward = key->meshShow->LocalRotation().Rotate(engine::Vec3{0, 0, 1});
  EXPECT_NEAR(forward.x, 1, 1e-3) << "a quarter turn about the vertical";
  key->ResetItem();
  EXPECT_FALSE(key->startNow);
  EXPECT_NEAR((key->meshShow->LocalRotation().Rotate(engine::Vec3{0, 0, 1})).z, 1, 1e-6);

  // ResetItem ended the live state as well as the spin, so the item has to be started again before
  // its retirement can be tested.
  key->CallStart();
  key->gameObject()->SetPosition({0, 1, -9});
  FixedSteps(1);
  EXPECT_TRUE(key->gameObject()->ActiveSelf()) << "within rangeHireBack behind";
  Modules::statusGame = StatusGame::start;
  key->gameObject()->SetPosition({0, 1, -11});
  FixedSteps(1);
  EXPECT_TRUE(key->gameObject()->ActiveSelf()) << "only retired in play";
  Modules::statusGame = StatusGame::play;
  // The position is unchanged since the last step. Only the return to play lets the item retire at
  // 11 behind.
  FixedSteps(1);
  EXPECT_FALSE(key->gameObject()->ActiveSelf());
}

TEST_F(ItemTest, ALetterShowsTheNextRequiredOneOrRemovesItself) {
  Modules::dataChallengeUse = "1";
  engine::GameObject* modelA = world.CreateTemplate("LetterA");
  engine::GameObject* modelB = world.CreateTemplate("LetterB");
  Modules::listChallenge = {{"A", modelA}, {"B", modelB}};
  Modules::listTextRequire = {"A", "B", "C"};
  // One letter of three is collected, so the next one wanted is at index 1 of the required list,
  // "B".
  Modules::listTextColect = {"A"};
  QeltoItemInformation* letter = Item(TypeItems::challenge, {0, 1, 60});
  letter->CallStart();
  ASSERT_TRUE(letter->gameObject()->ActiveSelf());
  EXPECT_EQ(letter->valueText, "B");
  EXPECT_EQ(letter->indexText, 1);
  // The plain mesh that Item() gave it has been replaced: the letter now shows a clone of the
  // model listed for "B".
  ASSERT_NE(letter->meshShow, nullptr);
  EXPECT_EQ(letter->meshShow->Name(), "LetterB(Clone)");
  EXPECT_EQ(letter->meshShow->Parent(), letter->gameObject());

  Modules::listTextColect = {"A", "B"};  // "C" has no model
  letter->CallStart();
  EXPECT_FALSE(letter->gameObject()->ActiveSelf());
  Modules::listTextColect = {"A", "B", "C"};  // nothing left to stand for
  // The call before switched the letter off. Switching it on again makes the check below speak for
  // this roll alone.
  letter->gameObject()->SetActive(true);
  letter->CallStart();
  EXPECT_FALSE(letter->gameObject()->ActiveSelf());
}

TEST_F(ItemTest, PopInPlaysAFreeSparkleAndSkipsWhenAllAreBusy) {
  engine::GameObject* others = At("PoolOthers", {});
  auto* fx = others->AddComponent<bruvask::QeltoHighItemsManager>();
  engine::GameObject* spark = At("Spark", {}, others);
  auto* emitter = spark->AddComponent<engine::ParticleEmitter>();
  emitter->settings.playOnAwake = false;
  // Five seconds far outlast the single 0.02 s step, so the sparkle taken by one coin is still
  // busy when the other looks for one.
  emitter->settings.duration = 5;
  // A playing emitter counts as busy, so without this stop neither coin could take the sparkle.
  emitter->Stop(true, true);  // it started as it was added
  fx->listParCoins = {spark};
  Modules::poolOthers = others;

  QeltoItemInformation* first = Item(TypeItems::coin, {0, 1, 30});
  QeltoItemInformation* second = Item(TypeItems::coin, {5, 1, 30});
  first->CallStart();
  second->CallStart();
  FixedSteps(1);
  EXPECT_TRUE(ModelShown(first));
  EXPECT_TRUE(ModelShown(second)) << "a coin pops in even with no sparkle free";
  EXPECT_TRUE(emitter->IsPlaying());
  // Either coin may be updated first, so the test accepts whichever one took it.
  EXPECT_TRUE(spark->Parent() == first->gameObject() || spark->Parent() == second->gameObject())
      << "the one sparkle rides on the coin that took it: " << (spark->Parent() ? spark->Parent()->Name() : "none");

  Modules::reducedEffect = 2;  // low effects: no sparkle at all
  // Stopping the emitter frees it again, so only the effects setting can keep the third coin from
  // taking it.
  emitter->Stop(true, true);
  QeltoItemInformation* third = Item(TypeItems::coin, {0, 1, 30});
  third->CallStart();
  FixedSteps(1);
  EXPECT_TRUE(ModelShown(third));
  EXPECT_NE(spark->Parent(), third->gameObject());
}

// A continue or a board's crash clears what stands around the hero, but not the
// gates and tunnel markers, nor the parts that never go.
TEST_F(ItemTest, ClearingAroundTheHeroSparesMarkersAndLastingParts) {
  engine::PhysicsWorld::Of(world);
  auto withTrigger = [&](QeltoItemInformation* i) {
    i->gameObject()->AddComponent<engine::Collider>()->SetTrigger(true);
    i->CallStart();
    return i;
  };
  // Coin and marker both lie well inside the radius of 40, so only the marker's kind can spare it.
  // The key at 90 lies outside.
  QeltoItemInformation* coin = withTrigger(Item(TypeItems::coin, {0, 1, 10}));
  QeltoItemInformation* marker = withTrigger(Item(TypeItems::startTunner, {0, 2, 12}));
  QeltoItemInformation* far = withTrigger(Item(TypeItems::key, {0, 1, 90}));
  // The collider sits on a child part, which names the barrier's root as its parent. Clearing has
  // to follow that link, since it is the root that is expected to go. The two barriers stand in
  // the same place and differ only in neverDestroy.
  auto barrier = [&](bool lasting) {
    engine::GameObject* root = At("Barrier", {5, 0, 8});
    auto* b = root->AddComponent<bruvask::QeltoBarrierManager>();
    b->lengthBarrier = 2;
    b->CallStart();
    engine::GameObject* part = At("Part", {}, root);
    part->AddComponent<engine::Collider>();
    auto* info = part->AddComponent<bruvask::QeltoBarrierInformation>();
    info->parentBarrier = root;
    info->neverDestroy = lasting;
    return b;
  };
  bruvask::QeltoBarrierManager* goes = barrier(false);
  bruvask::QeltoBarrierManager* stays = barrier(true);
  world.Step(0.02f);
  bruvask::ClearRouteContentAround({0, 0, 0}, 40);
  EXPECT_FALSE(coin->gameObject()->ActiveSelf());
  // A cleared item is also no longer live, so both flags are checked.
  EXPECT_FALSE(coin->startNow);
  EXPECT_TRUE(marker->gameObject()->ActiveSelf());
  EXPECT_TRUE(far->gameObject()->ActiveSelf()) << "beyond the radius";
  EXPECT_FALSE(goes->gameObject()->ActiveSelf());
  EXPECT_FALSE(goes->startNow);
  EXPECT_TRUE(stays->gameObject()->ActiveSelf());
  EXPECT_TRUE(stays->startNow);
}

}  // namespace
