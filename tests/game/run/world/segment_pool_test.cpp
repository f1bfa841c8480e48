// The segment pool build and a segment's collect and restart.
#include "engine/core/log.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/run/world/qelto_terrain_information.h"
#include "tests/game/run/world/route_world_fixture.h"

namespace {

using bruvask::ListCodeTerrain;
using bruvask::Modules;
using bruvask::QeltoBarrierManager;
using bruvask::QeltoCreatePoolTerrains;
using bruvask::QeltoTerrainInformation;

// Builds pools from two known segment codes, so a scene naming any other code asks for a template
// that does not exist.
class SegmentPoolTest : public testing_support::RouteWorldTest {
 protected:
  engine::GameObject* Template(const char* code) {
    engine::GameObject* t = world.CreateTemplate(code);
    auto* info = t->AddComponent<QeltoTerrainInformation>();
    // Clones carry the code along, which is how the tests tell what an instance was made from.
    info->codeTerrain = code;
    info->coinDisplays = world.CreateObject("coinDisplays", t);
    info->coinInsteads = world.CreateObject("coinInsteads", t);
    return t;
  }
  QeltoCreatePoolTerrains* Pool(std::vector<std::vector<std::string>> scenes) {
    auto* pool = world.CreateObject("PoolTerrains")->AddComponent<QeltoCreatePoolTerrains>();
    pool->listTypeTerrain = {Template("A01"), Template("B02")};
    for (auto& s : scenes) pool->listSceneTerrain.push_back(ListCodeTerrain{std::move(s)});
    return pool;
  }
};

TEST_F(SegmentPoolTest, OneInstancePerCodeOccurrenceOnePerFixedStep) {
  // Repeated codes count separately and an empty scene adds nothing: 3 + 0 + 1 = 4 instances to
  // build.
  QeltoCreatePoolTerrains* pool = Pool({{"A01", "A01", "A01"}, {}, {"B02"}});
  pool->CallStart();
  EXPECT_EQ(pool->totalObject, 4);
  EXPECT_FLOAT_EQ(pool->GetPercent(), 0);
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(pool->runTime, 2);
  // Two of four instances are built after two steps, hence one half.
  EXPECT_FLOAT_EQ(pool->GetPercent(), 0.5f);
  // Only two instances are left, so the last three of these steps find nothing to do and must not
  // push the share past 1.
  for (int i = 0; i < 5; ++i) world.Step(0.02f);
  ASSERT_TRUE(pool->IsComplete());
  EXPECT_FLOAT_EQ(pool->GetPercent(), 1);
  // The empty middle scene keeps its place, so instance lists stay at scene indices.
  ASSERT_EQ(pool->listUseTerrain.size(), 3u);
  const auto& first = pool->listUseTerrain[0].listTerrain;
  ASSERT_EQ(first.size(), 3u);
  // The same code three times gives three separate objects, so one scene can use a segment more
  // than once at a time.
  EXPECT_NE(first[0], first[1]);
  EXPECT_NE(first[1], first[2]);
  // Finished instances wait switched off under the pool.
  for (engine::GameObject* s : first) {
    EXPECT_FALSE(s->ActiveSelf());
    EXPECT_EQ(s->Parent(), pool->gameObject());
    EXPECT_EQ(s->GetComponent<QeltoTerrainInformation>()->codeTerrain, "A01");
  }
  EXPECT_TRUE(pool->listUseTerrain[1].listTerrain.empty());
  EXPECT_EQ(pool->listUseTerrain[2].listTerrain.at(0)->GetComponent<QeltoTerrainInformation>()->codeTerrain, "B02");
}

TEST_F(SegmentPoolTest, EmptyPoolIsCompleteAndAMissingTemplateEmptiesIt) {
  QeltoCreatePoolTerrains* empty = Pool({});
  empty->CallStart();
  EXPECT_TRUE(empty->IsComplete());
  // With nothing to build the share is 1, not the result of dividing zero by zero.
  EXPECT_FLOAT_EQ(empty->GetPercent(), 1);

  engine::LogCapture log;
  // "A01" has a template, but the one unknown code empties the whole pool, the good entry
  // included. The pool then counts as complete, and BuildOne returns false because no work is
  // left.
  QeltoCreatePoolTerrains* bad = Pool({{"A01", "Z99"}});
  bad->CallStart();
  EXPECT_TRUE(log.Contains("\"Z99\"", engine::LogLevel::Error));
  EXPECT_TRUE(bad->IsComplete());
  EXPECT_FALSE(bad->BuildOne());
  EXPECT_TRUE(bad->listUseTerrain.empty());
}

class SegmentTest : public testing_support::RouteWorldTest {
 protected:
  void SetUp() override {
    RouteWorldTest::SetUp();
    // The segment stands at 100 while its content is placed close to zero, so a recorded point in
    // world space would be told at once from a local one: 4 against 104.
    seg = At("Segment", {0, 0, 100});
    info = seg->AddComponent<QeltoTerrainInformation>();
    info->coinDisplays = At("coinDisplays", {}, seg);
    info->coinInsteads = At("coinInsteads", {}, seg);
  }
  // The barrier component is what makes an entry of listObjectChilds count as content itself
  // instead of as a group.
  engine::GameObject* Barrier(const char* name, engine::GameObject* parent, float z) {
    engine::GameObject* b = At(name, {0, 0, z}, parent);
    b->AddComponent<QeltoBarrierManager>();
    return b;
  }
  engine::GameObject* seg = nullptr;
  QeltoTerrainInformation* info = nullptr;
};

TEST_F(SegmentTest, CollectsContentInItsOrder) {
  // These two holders are set only here; the restart tests leave them null, and GetStart has to
  // work without them.
  info->containDisplays = At("containDisplays", {}, seg);
  info->containInsteads = At("containInsteads", {}, seg);
  engine::GameObject* d1 = Barrier("D1", info->containDisplays, 1);
  engine::GameObject* a1 = At("A1", {0, 0, 2}, info->containInsteads);
  engine::GameObject* row = At("Row", {}, info->coinDisplays);
  engine::GameObject* c1 = At("C1", {0, 1, 3}, row);
  engine::GameObject* c2 = At("C2", {0, 1, 4}, row);
  engine::GameObject* altRow = At("AltRow", {}, info->coinInsteads);
  engine::GameObject* a2 = At("A2", {0, 1, 5}, altRow);
  engine::GameObject* own = Barrier("Own", seg, 6);  // a barrier entry is itself content
  engine::GameObject* group = At("Group", {}, seg);  // a plain entry gives its children
  engine::GameObject* g1 = At("G1", {0, 0, 7}, group);
  info->listObjectChilds = {own, group};
  info->GetStart();
  // The holder's own children come first, then the children of each coin row, then the listed
  // entries. Rows and groups are not collected themselves.
  EXPECT_EQ(info->listDisplays, (std::vector<engine::GameObject*>{d1, c1, c2, own, g1}));
  EXPECT_EQ(info->listInsteads, (std::vector<engine::GameObject*>{a1, a2}));
  ASSERT_EQ(info->listOriginPointDisplays.size(), 5u);
  // Points share their index with the object lists: display 2 is C2 at 4, and alternative 1 is A2
  // at 5.
  EXPECT_FLOAT_EQ(info->listOriginPointDisplays[2].z, 4);
  EXPECT_FLOAT_EQ(info->listOriginPointInsteads[1].z, 5);
}

TEST_F(SegmentTest, RestartAtOncePutsEverythingBackAndRolls) {
  engine::GameObject* row = At("Row", {}, info->coinDisplays);
  engine::GameObject* coin = At("Coin", {0, 1, 3}, row);
  engine::GameObject* alt = At("Alt", {2, 0, 0}, At("AltRow", {}, info->coinInsteads));
  engine::GameObject* bar = Barrier("Bar", seg, 5);
  info->listObjectChilds = {bar};
  info->objectTwoSide = At("TwoSide", {}, seg);
  // Must run before anything is disturbed, because the positions recorded here are the ones
  // Restart puts back.
  info->GetStart();
  // As the last run left it: a coin picked up, an alternative moved and shown.
  coin->SetActive(false);
  alt->SetLocalPosition({9, 9, 9});
  bar->SetActive(false);
  // At this effects level the restart leaves the two-side object hidden.
  Modules::reducedEffect = 2;
  // Passing false does the whole reset within this call, so the results can be checked with no
  // Update in between.
  info->Restart(false);
  EXPECT_TRUE(coin->ActiveSelf());
  EXPECT_FALSE(alt->ActiveSelf());
  EXPECT_FLOAT_EQ(alt->LocalPosition().x, 2);
  EXPECT_TRUE(bar->ActiveSelf());
  EXPECT_TRUE(bar->GetComponent<QeltoBarrierManager>()->startNow);
  EXPECT_FALSE(info->objectTwoSide->ActiveSelf());
  EXPECT_FALSE(info->startReset);
}

TEST_F(SegmentTest, SpreadRestartTakesTenStepsAFrame) {
  engine::GameObject* altRow = At("AltRow", {}, info->coinInsteads);
  for (int i = 0; i < 25; ++i) At("Alt", {0, 0, static_cast<float>(i)}, altRow);
  engine::GameObject* row = At("Row", {}, info->coinDisplays);
  // The coins start switched off, so finding them on at the end shows that the display phase ran.
  for (int i = 0; i < 3; ++i) At("Coin", {0, 0, static_cast<float>(i)}, row)->SetActive(false);
  info->GetStart();
  // Passing true only starts the reset; the work is done by the Update calls below.
  info->Restart(true);
  // The reset's state after one Update: typeReset is the phase, 0 for alternatives, and runReset
  // the position within it. The third call spends 5 + 1 + 3 + 1 = 10 steps and ends with both back
  // at zero.
  struct Expect {
    int type, run;
    bool going;
  };
  // Ten alternatives, ten more, then five, the phase switch, three displays and the end step.
  const Expect after[] = {{0, 10, true}, {0, 20, true}, {0, 0, false}};
  for (const Expect& e : after) {
    info->Update();
    EXPECT_EQ(info->typeReset, e.type);
    EXPECT_EQ(info->runReset, e.run);
    EXPECT_EQ(info->startReset, e.going);
  }
  for (engine::GameObject* a : info->listInsteads) EXPECT_FALSE(a->ActiveSelf());
  for (engine::GameObject* d : info->listDisplays) EXPECT_TRUE(d->ActiveSelf());
}

}  // namespace
