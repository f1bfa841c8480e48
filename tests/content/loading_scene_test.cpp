// The loading scene on the city route, run headless as the game runs it: the first
// frame shows the bar and makes no music, the sounds are made a little at a time
// while the route's pool is built and the bar fills and turns from one colour to the
// other, and the menu comes as soon as the pool is done and the cover has closed,
// its music playing and the run's effects carrying their sounds.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <memory>

#include "app/harness/game_host.h"
#include "content/scenes.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/image.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/run/world/qelto_high_items_manager.h"
#include "game/state/modules.h"
#include "game/ui/qelto_load_manager.h"
#include "tests/support/temp_dir.h"

namespace {

using bruvask::Modules;

class LoadingScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("BRUVASK_ROUTE");  // the city route, with its pool to build
    engine::Input::Reset();
    Modules::RestoreInitialValues();
  }
  void TearDown() override {
    host.reset();
    Modules::RestoreInitialValues();
  }

  bruvask::QeltoCreatePoolTerrains* Pool() const {
    engine::GameObject* p = Modules::poolTerrains.Get();
    return p ? p->GetComponent<bruvask::QeltoCreatePoolTerrains>() : nullptr;
  }

  testing_support::TempDir dir;
  std::unique_ptr<app::GameHost> host;
};

TEST_F(LoadingScene, TheFirstFrameMakesNoMusicAndTheMenuComesWithThePool) {
  if (content::SoundsMadeShare() > 0) GTEST_SKIP() << "the clips were made earlier in this process";
  host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, content::kLoadingScene});
  host->StepFrame();
  ASSERT_EQ(host->World().ActiveSceneName(), content::kLoadingScene);
  ASSERT_NE(Pool(), nullptr);
  EXPECT_FALSE(Pool()->IsComplete());
  // The route's barriers keep the horn from the start; nothing else is made yet.
  EXPECT_EQ(Modules::audioBackgrond, nullptr) << "the menu loop is not made before the first frame";
  EXPECT_EQ(Modules::audioRoadBonus, nullptr);
  EXPECT_LT(content::SoundsMadeShare(), 0.05f);
  // What the first frame shows: the title over an empty bar.
  engine::GameObject* barObject = host->World().FindActive("BarFill");
  ASSERT_NE(barObject, nullptr);
  const auto* bar = barObject->GetComponent<engine::Image>();
  ASSERT_NE(bar, nullptr);
  EXPECT_LT(bar->fillAmount, 0.05f);
  ASSERT_NE(host->World().FindActive("Title"), nullptr);

  const auto* manager = host->World().FindActive("LoadingScene")->GetComponent<bruvask::QeltoLoadManager>();
  ASSERT_NE(manager, nullptr);
  engine::GameObject* cover = manager->effectPanel;
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->ActiveSelf());
  const float kCoverFrames = manager->timeCoverClose * 60;
  EXPECT_LE(manager->timeCoverClose, 0.5f) << "a short close, not a wait";
  EXPECT_EQ(manager->timeBeforeBuild, 0) << "no idle pause before the pool";
  int frame = 1, soundsDone = -1, poolDone = -1, menu = -1, coverShown = -1;
  float share = content::SoundsMadeShare(), biggestStep = 0, fill = bar->fillAmount;
  while (frame < 600 && menu < 0) {
    host->StepFrame();
    ++frame;
    if (host->World().ActiveSceneName() == content::kLoadingScene) {
      EXPECT_GE(bar->fillAmount, fill) << "the bar only moves forward";
      fill = bar->fillAmount;
      EXPECT_EQ(bar->color, engine::Lerp(manager->colorStart, manager->colorEnd, fill)) << "its colour goes with it";
      if (coverShown < 0 && cover->ActiveSelf()) coverShown = frame;
    }
    const float now = content::SoundsMadeShare();
    biggestStep = std::max(biggestStep, now - share);
    share = now;
    if (soundsDone < 0 && now == 1) soundsDone = frame;
    if (poolDone < 0 && Pool() && Pool()->IsComplete()) poolDone = frame;
    if (host->World().ActiveSceneName() == content::kMainGameScene) menu = frame;
  }
  ASSERT_GT(menu, 0) << "the menu never came";
  ASSERT_GT(poolDone, 0);
  EXPECT_GT(poolDone, 30) << "the pool is built one segment a fixed step";
  EXPECT_GT(soundsDone, 0);
  EXPECT_LE(soundsDone, poolDone) << "the sounds never hold up the menu";
  EXPECT_GT(soundsDone, poolDone / 2) << "they are spread over the loading";
  EXPECT_LE(biggestStep, 0.12f) << "no frame makes a big share of them";
  // The cover closes over the screen the frame the pool is done, the load starts when
  // it has closed, and the engine's asynchronous scene load takes its three frames.
  EXPECT_GE(coverShown, poolDone) << "the cover closes once the pool is done";
  EXPECT_LE(coverShown - poolDone, 2);
  // The cover and the load start in the same progress check (a poll every 0.02 s,
  // so one or two frames after the pool, by the frame's phase, as above).
  EXPECT_LE(menu - coverShown, static_cast<int>(kCoverFrames) + 3) << "the menu follows the pool at once";
  EXPECT_EQ(fill, 1.0f) << "the bar was full before the menu";

  for (int i = 0; i < 3; ++i) host->StepFrame();
  bruvask::PageMainGame* page = bruvask::FindPageMainGame();
  ASSERT_NE(page, nullptr);
  auto* music = page->gameObject()->GetComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->Clip(), Modules::audioBackgrond);
  ASSERT_NE(music->Clip(), nullptr);
  EXPECT_TRUE(music->IsPlaying()) << "the menu's music";
  engine::GameObject* others = Modules::poolOthers.Get();
  ASSERT_NE(others, nullptr);
  const auto* items = others->GetComponent<bruvask::QeltoHighItemsManager>();
  ASSERT_NE(items, nullptr);
  ASSERT_FALSE(items->listParEatItems.empty());
  for (engine::GameObject* g : items->listParEatItems) {
    const auto* effect = g->GetComponent<bruvask::QeltoPlayParticle>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->audioPlay, Modules::audioSurprise);
    EXPECT_NE(effect->audioPlay, nullptr) << "an item pick-up has its sound";
  }
}

}  // namespace

namespace {

// The route's segments are pooled beside the main page, not under it: they show and
// hide with the page all the same.
TEST_F(LoadingScene, TheRoutesPoolShowsOnlyWithTheMainPage) {
  host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, content::kLoadingScene});
  for (int i = 0; i < 900 && !bruvask::FindPageMainGame(); ++i) host->StepFrame();
  ASSERT_NE(bruvask::FindPageMainGame(), nullptr);
  host->StepFrame();
  engine::GameObject* pool = Modules::poolTerrains.Get();
  ASSERT_NE(pool, nullptr);
  engine::GameObject* main = Modules::containMainGame.Get();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(pool->ActiveSelf());
  for (bool shown : {false, true, false, true}) {
    main->SetActive(shown);  // as another page opens, and the menu comes back
    host->StepFrame();
    EXPECT_EQ(pool->ActiveSelf(), shown);
  }
}

}  // namespace
