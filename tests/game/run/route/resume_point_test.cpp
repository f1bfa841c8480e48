// The city route's resume point: a run on the shipped route ends, game over saves
// where the chain stood, and the next start of the game streams from there.
#include <stdlib.h>

#include <string>

#include "game/run/world/qelto_create_pool_terrains.h"
#include "tests/game/run/route/route_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;

namespace {

class CityResume : public testing_support::RouteFixture {
 protected:
  void SetUp() override {
    RouteFixture::SetUp();
    StartOnCity();
  }
  void TearDown() override {
    RouteFixture::TearDown();
    ::setenv("BRUVASK_ROUTE", "plain", 1);
  }
  // A fresh start of the game on the same saved data, on the city route.
  void StartOnCity() {
    host.reset();
    ::unsetenv("BRUVASK_ROUTE");
    engine::Input::Reset();
    Modules::RestoreInitialValues();
    host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
    ASSERT_TRUE(FramesUntil([&] { return Page() != nullptr; }, 1200)) << "the main game never came up";
    Frames(5);
    ASSERT_TRUE(Terrain()->UsesPool()) << "the city route streams from its pool";
  }
  std::string ChainCodes() const {
    std::string out;
    for (engine::GameObject* s : Terrain()->listShowTerrain) {
      if (!out.empty()) out += ';';
      out += s->GetComponent<bruvask::QeltoTerrainInformation>()->codeTerrain;
    }
    return out;
  }
  bool ResultsShown() const {
    return Page()->containAchievement->ActiveSelf() || Page()->containHighScore->ActiveSelf();
  }
};

TEST_F(CityResume, GameOverSavesWhereTheRouteStoodAndTheNextStartGoesOnFromThere) {
  // A player past the guide and the first-time bonus.
  Modules::gameGuide = "NO";
  Modules::SaveGameGuide();
  Modules::bonusFirst = 1;
  Modules::SaveBonusWinFirst();
  StartRun();
  // He runs straight on until the route's barriers end the run, then lets the
  // save-me offer run out.
  ASSERT_TRUE(FramesUntil([] { return Modules::statusGame != StatusGame::play; }, 60 * 60)) << "never crashed";
  ASSERT_TRUE(FramesUntil([&] { return ResultsShown(); }, 60 * 8)) << "the save-me offer never ran out";

  bruvask::QeltoTerrainManager* terrain = Terrain();
  ASSERT_GE(terrain->listShowTerrain.size(), 2u);
  engine::GameObject* first = terrain->listShowTerrain.front();
  auto* firstInfo = first->GetComponent<bruvask::QeltoTerrainInformation>();
  ASSERT_TRUE(firstInfo->supportMenu) << "this run ends where the menu may stand";
  EXPECT_EQ(Modules::indexTypeTerrain, terrain->indexScenesNow);
  EXPECT_FLOAT_EQ(Modules::pointRunTerrain, first->LocalPosition().z);
  EXPECT_EQ(Modules::listCodeTerrain, ChainCodes());
  EXPECT_GT(Modules::indexRunTerrain, 0) << "the run got somewhere along the scene";
  // The saved position holds the chain's first segment, or the one it stood in for.
  auto* pool = Modules::poolTerrains.Get()->GetComponent<bruvask::QeltoCreatePoolTerrains>();
  const auto& scene = pool->listUseTerrain.at(static_cast<size_t>(Modules::indexTypeTerrain)).listTerrain;
  ASSERT_LT(static_cast<size_t>(Modules::indexRunTerrain), scene.size());
  auto* saved = scene[static_cast<size_t>(Modules::indexRunTerrain)]->GetComponent<bruvask::QeltoTerrainInformation>();
  bool standsFor = saved->codeTerrain == firstInfo->codeTerrain;
  for (const std::string& alt : saved->listTerrainRan) standsFor |= alt == firstInfo->codeTerrain;
  EXPECT_TRUE(standsFor) << "saved " << saved->codeTerrain << ", chain starts with " << firstInfo->codeTerrain;

  const int sceneIndex = Modules::indexTypeTerrain;
  const int runIndex = Modules::indexRunTerrain;
  const float point = Modules::pointRunTerrain;
  const float heroGround = Modules::pointHeroTerrain;
  const std::string codes = Modules::listCodeTerrain;

  StartOnCity();
  EXPECT_EQ(Modules::indexTypeTerrain, sceneIndex) << "read back from the saved data";
  EXPECT_EQ(Modules::indexRunTerrain, runIndex);
  EXPECT_NEAR(Modules::pointRunTerrain, point, 1e-3);
  EXPECT_NEAR(Modules::pointHeroTerrain, heroGround, 1e-3);
  EXPECT_EQ(Modules::listCodeTerrain, codes);

  EXPECT_EQ(Terrain()->indexScenesNow, sceneIndex);
  EXPECT_EQ(ChainCodes(), codes) << "the menu stands on the same stretch of route";
  EXPECT_NEAR(Terrain()->listShowTerrain.front()->LocalPosition().z, point, 1e-3);
  EXPECT_EQ(Terrain()->runCodeTerrain, runIndex + Terrain()->maxShowTerrainFront);
  StartRun();
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_NEAR(HeroPos().y, heroGround, 0.05) << "standing on the ground there";
}

}  // namespace
