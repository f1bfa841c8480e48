// The route streamer on a small pooled route: order and wrap, abutting lengths,
// replayed and random alternatives, the tutorial loop, a resume point that does
// not fit, retirement as the chain moves, speed growth, the score and the crash shove.
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "tests/game/run/world/route_world_fixture.h"

namespace {

using bruvask::ListCodeTerrain;
using bruvask::Modules;
using bruvask::QeltoCreatePoolTerrains;
using bruvask::QeltoTerrainInformation;
using bruvask::QeltoTerrainManager;

class TerrainStreamTest : public testing_support::RouteWorldTest {
 protected:
  void Build(const std::vector<std::vector<std::string>>& scenes) {
    pool = world.CreateObject("PoolTerrains")->AddComponent<QeltoCreatePoolTerrains>();
    // A: 10 long, may become B; B: 20 long; C: 30 long, may become B.
    const struct {
      const char* code;
      float length;
      std::vector<std::string> alts;
      int percent;
      bool menu;
    } kinds[] = {
        {"A", 10, {"B"}, 0, true}, {"B", 20, {}, 0, true}, {"C", 30, {"B"}, 100, true}, {"N", 10, {}, 0, false}};
    for (const auto& k : kinds) {
      engine::GameObject* t = world.CreateTemplate(k.code);
      auto* info = t->AddComponent<QeltoTerrainInformation>();
      info->codeTerrain = k.code;
      info->lengthTerrain = k.length;
      info->listTerrainRan = k.alts;
      info->percentRan = k.percent;
      info->supportMenu = k.menu;
      info->coinDisplays = world.CreateObject("coinDisplays", t);
      info->coinInsteads = world.CreateObject("coinInsteads", t);
      pool->listTypeTerrain.push_back(t);
    }
    for (const auto& s : scenes) pool->listSceneTerrain.push_back(ListCodeTerrain{s});
    pool->CallStart();
    while (pool->BuildOne()) {
    }
    manager = world.CreateObject("Camera")->AddComponent<QeltoTerrainManager>();
    manager->maxShowTerrainFront = manager->originMaxShowFront = 3;
    manager->listIndexScenesNormal = {0};
  }
  void Retire() {
    manager->listShowTerrain.front()->SetActive(false);
    manager->listShowTerrain.erase(manager->listShowTerrain.begin());
    manager->AddNewTerrain(true);
  }
  std::string Codes() const {
    std::string out;
    for (engine::GameObject* s : manager->listShowTerrain)
      out += s->GetComponent<QeltoTerrainInformation>()->codeTerrain;
    return out;
  }
  // seg's position in the scene's pool, or -1.
  int PositionOf(engine::GameObject* seg, size_t scene = 0) const {
    const auto& l = pool->listUseTerrain[scene].listTerrain;
    const auto it = std::find(l.begin(), l.end(), seg);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
  }

  QeltoCreatePoolTerrains* pool = nullptr;
  QeltoTerrainManager* manager = nullptr;
};

TEST_F(TerrainStreamTest, RouteOrderWrapsAndDifferentLengthsAbut) {
  Build({{"A", "B", "A", "B"}});
  Modules::pointRunTerrain = -5;
  manager->ResetTerrain();
  ASSERT_TRUE(manager->UsesPool());
  std::vector<float> zs;
  for (engine::GameObject* s : manager->listShowTerrain) zs.push_back(s->LocalPosition().z);
  for (int i = 0; i < 2; ++i) {
    manager->listShowTerrain.front()->SetActive(false);
    manager->listShowTerrain.erase(manager->listShowTerrain.begin());
    manager->AddNewTerrain(true);
    zs.push_back(manager->listShowTerrain.back()->LocalPosition().z);
  }
  EXPECT_EQ(Codes(), "ABA");
  EXPECT_EQ(PositionOf(manager->listShowTerrain.back()), 0);  // wrapped after the last code
  // Each new z is the last plus half of both lengths.
  EXPECT_EQ(zs, (std::vector<float>{-5, 10, 25, 40, 55}));
}

// The saved point is where the first segment stood when a run ended: from just past
// retiring (half its length and the margin behind) to the hero's feet. A point outside
// that leaves the hero over nothing; the chain moves to the nearest point it can hold.
TEST_F(TerrainStreamTest, ASavedPointTheRouteCannotHoldMovesToTheNearestItCan) {
  struct Case {
    const char* scene;  // first code: A is 10 long, B 20
    float saved;
    float first;
  };
  for (const Case& c : {Case{"A", 5, 0}, Case{"A", 200, 0}, Case{"A", -20, -20}, Case{"A", -21, -20},
                        Case{"B", -25, -25}, Case{"B", -1e6f, -25}, Case{"B", -7.5f, -7.5f}, Case{"B", 0, 0}}) {
    SCOPED_TRACE(std::string(c.scene) + " saved at " + std::to_string(c.saved));
    Build({{c.scene, "A", "B", "A"}});
    Modules::pointRunTerrain = c.saved;
    manager->ResetTerrain();
    ASSERT_GE(manager->listShowTerrain.size(), 2u);
    EXPECT_FLOAT_EQ(manager->listShowTerrain[0]->LocalPosition().z, c.first);
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, c.first) << "the saved point is corrected";
    const float gap = manager->listShowTerrain[1]->LocalPosition().z - manager->listShowTerrain[0]->LocalPosition().z;
    EXPECT_FLOAT_EQ(gap, c.scene[0] == 'A' ? 10 : 15) << "the chain still abuts";
    world.Destroy(manager->gameObject());
    world.Destroy(pool->gameObject());
  }
}

TEST_F(TerrainStreamTest, AShortSceneNeverMovesASegmentAlreadyInTheChain) {
  Build({{"A", "B"}});
  manager->ResetTerrain();
  EXPECT_EQ(Codes(), "AB");
  EXPECT_FLOAT_EQ(manager->listShowTerrain[0]->LocalPosition().z, 0);
}

TEST_F(TerrainStreamTest, ReplayedCodesPickAnInstanceOutsideTheWindow) {
  // Position 0 is A (alternative B); B instances at 1 (inside the window 0..2) and 4.
  Build({{"A", "B", "A", "A", "B", "A"}});
  Modules::listCodeTerrain = "B;X";
  manager->ResetTerrain();
  EXPECT_EQ(PositionOf(manager->listShowTerrain[0]), 4);
  EXPECT_EQ(Codes(), "BBA");
  // The first code was used; "X" is no alternative of position 1 but is consumed too.
  EXPECT_EQ(manager->listCodeTerrain, "");
}

TEST_F(TerrainStreamTest, AnAlternativeOnlyInsideTheWindowFallsBackToTheRoute) {
  Build({{"C", "B", "A"}});  // C always wants B, whose one instance is needed next
  manager->ResetTerrain();
  EXPECT_EQ(Codes(), "CBA");
  EXPECT_EQ(PositionOf(manager->listShowTerrain[0]), 0);
}

TEST_F(TerrainStreamTest, RandomAlternativeTakenAtItsPercent) {
  Build({{"C", "A", "A", "A", "B"}});  // C turns into the B at position 4
  manager->ResetTerrain();
  EXPECT_EQ(Codes(), "BAA");
  EXPECT_EQ(PositionOf(manager->listShowTerrain[0]), 4);
}

TEST_F(TerrainStreamTest, TutorialLoopsOverTheFirstPositions) {
  Build({{"A", "B", "A", "B", "B"}});
  Modules::gameGuide = "YES";
  manager->ResetTerrain();
  for (int i = 0; i < 4; ++i) {
    manager->listShowTerrain.front()->SetActive(false);
    manager->listShowTerrain.erase(manager->listShowTerrain.begin());
    manager->AddNewTerrain(true);
  }
  EXPECT_EQ(Codes(), "BAA");
}

struct BadPoint {
  const char* what;
  int scene, run;
};

TEST_F(TerrainStreamTest, AResumePointThatDoesNotFitStartsTheFirstScene) {
  Build({{"A", "B", "A"}, {"B", "B"}});
  const BadPoint cases[] = {{"scene past the pool", 7, 0}, {"not an ordinary scene", 1, 0},
                            {"run past the scene", 0, 3}, {"negative run", 0, -2}};
  for (const BadPoint& c : cases) {
    SCOPED_TRACE(c.what);
    Modules::indexTypeTerrain = c.scene;
    Modules::indexRunTerrain = c.run;
    Modules::listCodeTerrain = "B;B";
    Modules::pointRunTerrain = 12;
    engine::LogCapture log;
    manager->ResetTerrain();
    EXPECT_TRUE(log.Contains("does not fit", engine::LogLevel::Normal));
    EXPECT_EQ(manager->indexScenesNow, 0);
    EXPECT_EQ(Codes(), "ABA");
    EXPECT_FLOAT_EQ(manager->listShowTerrain[0]->LocalPosition().z, 0);
  }
  // A point that fits is used as saved.
  Modules::indexRunTerrain = 1;
  Modules::listCodeTerrain = "";
  Modules::pointRunTerrain = 0;
  manager->ResetTerrain();
  EXPECT_EQ(Codes(), "BAA");
}

TEST_F(TerrainStreamTest, RetiresBehindByItsOwnLengthAndAppends) {
  Build({{"B", "A", "A", "A"}});
  manager->ResetTerrain();
  engine::GameObject* first = manager->listShowTerrain.front();
  // B (20 long) retires once at or behind -10 - 15.
  first->SetLocalPosition({0, 0, -24.9f});
  world.Step(1.0f / 60);
  EXPECT_EQ(manager->listShowTerrain.front(), first);
  EXPECT_LT(first->LocalPosition().z, -24.9f);
  first->SetLocalPosition({0, 0, -25});
  world.Step(1.0f / 60);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(Codes(), "AAA");
  EXPECT_EQ(manager->listShowTerrain.size(), 3u);
}

TEST_F(TerrainStreamTest, SpeedGrowsInPlayOnlyUntilItsLimit) {
  Build({{"A", "A", "A", "A"}});
  manager->timeChangeSpeed = 1;
  manager->stepSpeedMove = 0.25f;
  Modules::speedGame = 0.78f;
  manager->ResetTerrain();
  auto seconds = [&](float s) {
    for (int i = 0; i < static_cast<int>(s * 50 + 0.5f); ++i) world.Step(0.02f);
  };
  seconds(1.01f);
  EXPECT_NEAR(Modules::speedGame, 1.03f, 1e-4);
  Modules::statusGame = bruvask::StatusGame::pause;
  seconds(2);
  EXPECT_NEAR(Modules::speedGame, 1.03f, 1e-4) << "no growth while paused";
  Modules::statusGame = bruvask::StatusGame::play;
  seconds(2);
  EXPECT_GT(Modules::speedGame, Modules::maxSpeedGame) << "the last step may pass the limit";
  seconds(1);
  EXPECT_FLOAT_EQ(Modules::speedGame, Modules::maxSpeedGame);
  seconds(5);
  EXPECT_FLOAT_EQ(Modules::speedGame, Modules::maxSpeedGame) << "growth ends at the limit";
}

TEST_F(TerrainStreamTest, ScoreCountsTheDistanceTimesTheMultiplierInSevenDigits) {
  Build({{"A", "A", "A", "A"}});
  engine::GameObject* label = world.CreateObject("Score");
  Modules::textScorePlay = label->AddComponent<engine::Text>();
  manager->numEditSpeed = 45;
  manager->ResetTerrain();
  Modules::speedGame = 1;
  Modules::scorePlayer = 0;
  Modules::xPointPlayer = 3;
  engine::GameObject* far = manager->listShowTerrain.back();  // stays in the chain meanwhile
  const float z0 = far->LocalPosition().z;
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  const float travelled = z0 - far->LocalPosition().z;
  ASSERT_GT(travelled, 10);
  EXPECT_NEAR(Modules::scorePlayer, 3 * travelled * manager->pointBySpeed, 1e-3);
  EXPECT_EQ(Modules::textScorePlay.Get()->text, QeltoTerrainManager::ScoreText(Modules::scorePlayer));
  EXPECT_EQ(QeltoTerrainManager::ScoreText(42.5f), "0000042");  // halves to even
  EXPECT_EQ(QeltoTerrainManager::ScoreText(43.5f), "0000044");
  EXPECT_EQ(QeltoTerrainManager::ScoreText(12345678), "12345678");

  Modules::gameGuide = "YES";  // the tutorial scores nothing
  const float before = Modules::scorePlayer;
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(Modules::scorePlayer, before);
}

TEST_F(TerrainStreamTest, ACrashShovesTheRouteBackByItsDistanceOnce) {
  Build({{"A", "A", "A", "A"}});
  manager->ResetTerrain();
  engine::GameObject* first = manager->listShowTerrain.front();
  const float z0 = first->LocalPosition().z;
  Modules::statusGame = bruvask::StatusGame::over;
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
  EXPECT_TRUE(Modules::runGameOverEffect);
  // 0.25 a frame until it is more than 3 back: 13 frames, 3.25 units.
  EXPECT_NEAR(first->LocalPosition().z - z0, 3.25f, 1e-4);
}

TEST_F(TerrainStreamTest, WithoutAPoolThePlainRouteStreams) {
  manager = world.CreateObject("Camera")->AddComponent<QeltoTerrainManager>();
  for (int i = 0; i < 5; ++i) {
    manager->listPlainSegments.push_back(world.CreateObject("Plain"));
    manager->listPlainSegments.back()->SetActive(false);
  }
  manager->ResetTerrain();
  EXPECT_FALSE(manager->UsesPool());
  ASSERT_EQ(manager->listShowTerrain.size(), 4u);
  EXPECT_FLOAT_EQ(manager->listShowTerrain[3]->LocalPosition().z, 90);
}

TEST_F(TerrainStreamTest, NewSceneDrawsAnotherAndReturnsFromTheBonusRoad) {
  Build({{"A", "B", "A", "B"}, {"B", "B", "B", "B"}, {"A", "A", "A", "A"}});
  manager->listIndexScenesNormal = {0, 2};
  manager->ResetTerrain();
  manager->SetNewScene(-1);
  EXPECT_EQ(manager->indexScenesNow, 2);
  EXPECT_EQ(Codes(), "AAA");
  manager->SetNewScene(-1);
  EXPECT_EQ(manager->indexScenesNow, 0);
  // With no other ordinary scene the current one stays.
  manager->listIndexScenesNormal = {0};
  manager->SetNewScene(-1);
  EXPECT_EQ(manager->indexScenesNow, 0);
  // Back from the bonus road to the scene that was left, not a drawn one.
  manager->listIndexScenesNormal = {0, 2};
  manager->indexScenesNow = 1;
  manager->oldIndexScenesNow = 2;
  manager->SetNewScene(-1);
  EXPECT_EQ(manager->indexScenesNow, 2);
  EXPECT_EQ(manager->oldIndexScenesNow, -1);
}

TEST_F(TerrainStreamTest, ResumePointStandsWhereTheMenuMay) {
  Build({{"A", "A", "N", "A", "A", "A"}});  // lengths 10: z 0, 10, 20, 30 ...
  manager->ResetTerrain();
  engine::Vec4 p = manager->GetPointRunTerrain();
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(manager->listCodeTerrain, "A;A;N");

  Retire();  // chain A(10) N(20) A(30): N's z 20 is at the margin 5 + 15, so A may stand
  p = manager->GetPointRunTerrain();
  EXPECT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(p.z, 10);
  for (engine::GameObject* s : manager->listShowTerrain)
    s->SetLocalPosition(s->LocalPosition() - engine::Vec3{0, 0, 5});
  p = manager->GetPointRunTerrain();  // N too near: the chain restarts at position 1 from z 0
  EXPECT_EQ(p.y, 1);
  EXPECT_FLOAT_EQ(p.z, 0);
  EXPECT_EQ(manager->listCodeTerrain, "A;N;A");

  Retire();  // N first: back up to position 1
  p = manager->GetPointRunTerrain();
  EXPECT_EQ(p.y, 1);
  EXPECT_EQ(manager->listCodeTerrain, "");

  manager->listIndexScenesNormal = {};
  manager->listCodeTerrain = "kept";
  p = manager->GetPointRunTerrain();
  EXPECT_EQ(p.x + p.y + p.z + p.w, 0);
  EXPECT_EQ(manager->listCodeTerrain, "kept");
}

TEST_F(TerrainStreamTest, BonusSceneRunsBackThenTurnsIntoTheRoad) {
  Build({{"A", "B", "A", "B"}, {"A", "A", "A", "A", "A", "A"}});
  manager->maxShowTerrainBack = manager->originMaxShowBack = 3;
  manager->listIndexScenesBonus = {1};
  manager->ResetTerrain();
  Modules::speedGame = 2;
  manager->SetBonusScene();
  EXPECT_EQ(manager->indexScenesNow, 1);
  EXPECT_EQ(manager->oldIndexScenesNow, 0);
  EXPECT_EQ(manager->runFront, -1);
  EXPECT_EQ(Modules::speedGame, 0);
  // The scene's last four segments, the last at 0 and the earlier ones behind it.
  ASSERT_EQ(manager->listShowTerrain.size(), 4u);
  const float z[] = {0, -10, -20, -30};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(PositionOf(manager->listShowTerrain[i], 1), 5 - static_cast<int>(i));
    EXPECT_FLOAT_EQ(manager->listShowTerrain[i]->LocalPosition().z, z[i]);
  }
  // The fly-through speeds up from 0 to 10.5 in 14 steps after the chest shows, then stops.
  Modules::statusGame = bruvask::StatusGame::pause;
  for (int i = 0; i < 60 * 6; ++i) world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(Modules::speedGame, 10.5f);
  // Running back, the front segment retires once the last one comes up to -15.
  Modules::statusGame = bruvask::StatusGame::bonusEffect;
  Modules::speedGame = 0;
  manager->listShowTerrain.back()->SetLocalPosition({0, 0, -15});
  engine::GameObject* front = manager->listShowTerrain.front();
  world.Step(1.0f / 60);
  EXPECT_FALSE(front->ActiveSelf());
  EXPECT_FLOAT_EQ(manager->listShowTerrain.back()->LocalPosition().z, -25);  // position 1, behind
  Retire();  // position 0
  EXPECT_EQ(Modules::startBonusRoad, false);
  Retire();  // past the first segment: turn around, forward again at the old speed
  EXPECT_EQ(manager->runFront, 1);
  EXPECT_TRUE(Modules::startBonusRoad);
  EXPECT_FLOAT_EQ(Modules::speedGame, 2);
  EXPECT_EQ(manager->listShowTerrain.size(), 4u);
  // The chain is positions 0, 1, 2 turned forward, and the road goes on at 3.
  EXPECT_EQ(PositionOf(manager->listShowTerrain.back(), 1), 3);
  EXPECT_EQ(manager->runCodeTerrain, 4);
  // Forward again: the new segment goes ahead of what was the back of the chain.
  EXPECT_GT(manager->listShowTerrain.back()->LocalPosition().z, manager->listShowTerrain.front()->LocalPosition().z);
  // Back on the road, the next ordinary scene is the one that was left.
  manager->SetNewScene(-1);
  EXPECT_EQ(manager->indexScenesNow, 0);
}

}  // namespace
