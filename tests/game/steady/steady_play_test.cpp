// Once warm, play allocates nothing: a run on the city route that crashes and
// continues for keys, stumbles, picks up keys and boards (each saved to disk at once)
// and runs on takes no heap memory in any frame. A frame that does is named, with the
// call stacks of its first allocations.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/run/world/qelto_item_information.h"
#include "game/state/modules.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/temp_dir.h"

namespace {

using bruvask::Modules;
using bruvask::StatusGame;

bool Shown(engine::GameObject* g) { return g && g->ActiveInHierarchy(); }

bruvask::QeltoHeroManager* MainHero() {
  engine::GameObject* h = Modules::mainCharacter.Get();
  return h ? h->GetComponent<bruvask::QeltoHeroManager>() : nullptr;
}

// The first save of a counter a store has never held adds its entry; a player's store
// holds them after a run or two. These are what the route's stock pickups and its rides
// into a new scene save at once.
void StoreHoldsWhatPlaySaves() {
  Modules::SaveSkis();
  Modules::SaveHeadStart();
  Modules::SaveScoreBooster();
  Modules::SaveIndexTypeTerrain();
  Modules::SaveIndexRunTerrain();
  Modules::SavePointRunTerrain();
  Modules::SavePointHeroTerrain();
  Modules::SaveCodeRunTerrain();
}

// What the measured stretch went through, so the test cannot pass by playing less.
struct Seen {
  int crashes = 0, continues = 0, stumbles = 0, keyPickups = 0;
  long framesInPlay = 0;
};

TEST(SteadyPlay, ACityRunWithCrashesContinuesStumblesAndPickupsAllocatesNothingOnceWarm) {
  // The blind pilot crashes often and taps the save-me card's continue while keys last.
  ::setenv("BRUVASK_DEMO", "run", 1);
  ::unsetenv("BRUVASK_ROUTE");
  engine::Log::SetQuiet(true);
  engine::Input::Reset();
  testing_support::TempDir dir;
  Modules::RestoreInitialValues();
  app::GameHost host(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
  for (int i = 0; i < 2400 && !bruvask::FindPageMainGame(); ++i) host.StepFrame();
  ASSERT_NE(bruvask::FindPageMainGame(), nullptr) << "the main game never came up";
  // A store with keys for every continue of the stretch, and no best score yet, so
  // every run is worth them.
  Modules::totalKey = 1 << 20;
  Modules::SaveKey();
  Modules::totalScore = 0;
  Modules::SaveScore();
  StoreHoldsWhatPlaySaves();

  // Warm: three seconds, the first run just under way; all it meets after is counted.
  host.RunFrames(3 * 60);

  Seen seen;
  long allocating = 0, allocations = 0;
  std::string firstFrames;
  int described = 0;
  bool playing = Modules::statusGame == StatusGame::play;
  int keys = Modules::totalKey, chaser = Modules::distanceEnemy;
  int saveMes = Modules::timeSaveMe;
  for (long frame = 0; frame < 180 * 60; ++frame) {
    const StatusGame before = Modules::statusGame;
    // The card's continue as soon as it is up, through the pop-up's own handler, before
    // the pilot would tap it (a tap's button copies its bindings: left to the UI).
    // It is part of the frame measured.
    bruvask::PageMainGame* page = bruvask::FindPageMainGame();
    engine::Input::BeginFrame();
    const long a0 = testing_support::Allocations();
    testing_support::StartRecordingSites();
    if (Shown(page->mesSaveMeBox) && Modules::totalKey >= (1 << std::min(Modules::timeSaveMe, 30)))
      page->mesSaveMeBox->SendMessage("ButtonSaveMeClick");
    host.StepFrame();
    testing_support::StopRecordingSites();
    const long made = testing_support::Allocations() - a0;
    const StatusGame after = Modules::statusGame;
    // The run and its crash, the save-me card and the continue; not the end of a run
    // (its saves and its pages) nor the menu.
    const bool ended = Shown(page->bonusFirstBox) || Shown(page->containAchievement) ||
                       Shown(page->containHighScore) || Shown(page->containOpenBox);
    const bool inRun = (before == StatusGame::play || before == StatusGame::over) &&
                       (after == StatusGame::play || after == StatusGame::over) && !ended;
    if (inRun) {
      seen.framesInPlay += after == StatusGame::play;
      if (made > 0) {
        ++allocating;
        allocations += made;
        if (described++ < 3)
          firstFrames += "frame " + std::to_string(frame) + " (" + std::to_string(static_cast<int>(before)) + " -> " +
                         std::to_string(static_cast<int>(after)) + "): " + std::to_string(made) +
                         " allocations\n" + testing_support::DescribeSites();
      }
    }
    const bool nowPlaying = after == StatusGame::play;
    seen.crashes += playing && after == StatusGame::over;
    seen.continues += Modules::timeSaveMe > saveMes;
    if (nowPlaying && playing) {
      seen.keyPickups += Modules::totalKey > keys;
      seen.stumbles += Modules::distanceEnemy < chaser;
    }
    playing = nowPlaying;
    keys = Modules::totalKey, chaser = Modules::distanceEnemy;
    saveMes = Modules::timeSaveMe;
  }
  ::unsetenv("BRUVASK_DEMO");
  engine::Input::Reset();

  EXPECT_EQ(allocations, 0) << allocating << " frames allocated; the first of them:\n" << firstFrames;
  EXPECT_GE(seen.crashes, 2);
  EXPECT_GE(seen.continues, 2) << "each crash is continued with keys";
  EXPECT_GE(seen.stumbles, 1);
  EXPECT_GE(seen.keyPickups, 1);
  EXPECT_GT(seen.framesInPlay, 30 * 60);
}

// Every power-up picked up in a city run, each for the first time in the process and
// then again (the same kind while its panel runs), shows its model and its panel and
// ends them, and no frame allocates: panels, models and "+N" gains come from pools.
TEST(SteadyPlay, PickingUpEveryPowerUpKindInACityRunAllocatesNothing) {
  ::setenv("BRUVASK_DEMO", "auto", 1);
  ::unsetenv("BRUVASK_ROUTE");
  engine::Log::SetQuiet(true);
  engine::Input::Reset();
  testing_support::TempDir dir;
  Modules::RestoreInitialValues();
  app::GameHost host(app::HostOptions{dir.Path().string(), 5, 60, "LoadingScene"});
  for (int i = 0; i < 2400 && !bruvask::FindPageMainGame(); ++i) host.StepFrame();
  ASSERT_NE(bruvask::FindPageMainGame(), nullptr) << "the main game never came up";
  Modules::totalKey = 1 << 20;
  Modules::SaveKey();
  Modules::totalSkis = 50;
  StoreHoldsWhatPlaySaves();
  Modules::gameGuide = "NO";
  Modules::SaveGameGuide();
  // Short power-ups, so each one ends within the stretch.
  Modules::timeUsePower = Modules::timeUseMagnet = Modules::timeUseXPoint = Modules::timeUseSkis = {2, 3};
  Modules::timeUseRocket = Modules::timeUseCable = {2, 2};
  host.RunFrames(3 * 60);
  ASSERT_EQ(Modules::statusGame, StatusGame::play);

  using bruvask::TypeItems;
  const TypeItems kinds[] = {TypeItems::sneaker,    TypeItems::magnet,    TypeItems::xpoint,    TypeItems::jetpack,
                             TypeItems::trampoline, TypeItems::hoverbike, TypeItems::hoverboard};
  auto on = [](TypeItems kind) {
    switch (kind) {
      case TypeItems::sneaker:
        return Modules::usePower;
      case TypeItems::magnet:
        return Modules::useMagnet;
      case TypeItems::xpoint:
        return Modules::useXPoint;
      case TypeItems::jetpack:
        return Modules::useRocket;
      case TypeItems::trampoline:
        return Modules::useJumper;
      case TypeItems::hoverbike:
        return Modules::useCable;
      default:
        return Modules::useSkis;
    }
  };
  long allocations = 0;
  std::string firstFrames;
  int described = 0, started = 0, twice = 0;
  for (int round = 0; round < 2; ++round)
    for (TypeItems kind : kinds) {
      // Each kind on a hero in play with nothing else flying, then its own time to end.
      for (int i = 0;
           i < 20 * 60 && (Modules::statusGame != StatusGame::play || Modules::useRocket || Modules::useJumper ||
                           Modules::useCable || Modules::useSkis || !MainHero()->doneJumpHero);
           ++i) {
        if (bruvask::PageMainGame* page = bruvask::FindPageMainGame(); Shown(page->mesSaveMeBox))
          page->mesSaveMeBox->SendMessage("ButtonSaveMeClick");
        host.StepFrame();
      }
      ASSERT_EQ(Modules::statusGame, StatusGame::play);
      for (int frame = 0; frame < 6 * 60; ++frame) {
        bruvask::PageMainGame* page = bruvask::FindPageMainGame();
        engine::Input::BeginFrame();
        const long a0 = testing_support::Allocations();
        testing_support::StartRecordingSites();
        if (Shown(page->mesSaveMeBox)) page->mesSaveMeBox->SendMessage("ButtonSaveMeClick");
        const bool pick = frame == 0 || (round == 1 && frame == 30);  // the second: while it runs
        if (pick && Modules::statusGame == StatusGame::play) {
          bruvask::QeltoHeroManager* hero = MainHero();
          if (kind == TypeItems::hoverboard)
            hero->UseSkis();
          else
            hero->RunFunctionItem(kind, hero->gameObject()->Position().x, false);
          if (frame == 0) started += on(kind);
          if (frame == 30) twice += on(kind);
        }
        host.StepFrame();
        testing_support::StopRecordingSites();
        const long made = testing_support::Allocations() - a0;
        if (made > 0) {
          allocations += made;
          if (described++ < 3)
            firstFrames += "kind " + std::to_string(static_cast<int>(kind)) + " frame " + std::to_string(frame) + ": " +
                           std::to_string(made) + " allocations\n" + testing_support::DescribeSites();
        }
      }
    }
  ::unsetenv("BRUVASK_DEMO");
  engine::Input::Reset();
  EXPECT_EQ(allocations, 0) << firstFrames;
  EXPECT_EQ(started, 2 * static_cast<int>(std::size(kinds))) << "every kind started, both rounds";
  EXPECT_GE(twice, 4) << "a same-kind pickup while its panel ran";
}

// Every piece the pool holds, alternatives included, gets its physics room as the pool
// is built: showing one for the first time, deep into a run, allocates nothing.
TEST(SteadyPlay, ShowingAnyPooledSegmentOrAlternativeTheFirstTimeAllocatesNothing) {
  ::unsetenv("BRUVASK_DEMO");
  ::unsetenv("BRUVASK_ROUTE");
  engine::Log::SetQuiet(true);
  engine::Input::Reset();
  testing_support::TempDir dir;
  Modules::RestoreInitialValues();
  app::GameHost host(app::HostOptions{dir.Path().string(), 3, 60, "LoadingScene"});
  for (int i = 0; i < 2400 && !bruvask::FindPageMainGame(); ++i) host.StepFrame();
  ASSERT_NE(bruvask::FindPageMainGame(), nullptr) << "the main game never came up";
  engine::GameObject* poolObject = Modules::poolTerrains.Get();
  ASSERT_NE(poolObject, nullptr);
  auto* pool = poolObject->GetComponent<bruvask::QeltoCreatePoolTerrains>();
  ASSERT_NE(pool, nullptr);
  int alternatives = 0;
  std::string culprits;
  for (const bruvask::ListUseTerrain& scene : pool->listUseTerrain) {
    for (engine::GameObject* segment : scene.listTerrain) {
      if (segment->ActiveSelf()) continue;  // on the route now: shown before
      std::vector<engine::GameObject*> others;
      std::vector<bruvask::QeltoBarrierManager*> barriers;
      segment->GetComponentsInChildren<bruvask::QeltoBarrierManager>(barriers, true);
      for (auto* b : barriers)
        if (b->objectOther) others.push_back(b->objectOther);
      std::vector<bruvask::QeltoItemInformation*> items;
      segment->GetComponentsInChildren<bruvask::QeltoItemInformation>(items, true);
      for (auto* item : items)
        if (item->objectOther) others.push_back(item->objectOther);
      const long before = testing_support::Allocations();
      testing_support::StartRecordingSites();
      segment->SetActive(true);
      for (engine::GameObject* other : others) other->SetActive(true);
      testing_support::StopRecordingSites();
      const long made = testing_support::Allocations() - before;
      alternatives += static_cast<int>(others.size());
      if (made > 0 && culprits.size() < 20000)
        culprits += segment->Name() + ": " + std::to_string(made) + " allocations\n" + testing_support::DescribeSites();
      for (engine::GameObject* other : others) other->SetActive(false);
      segment->SetActive(false);
      host.StepFrame();  // as the route does, one piece after another
    }
  }
  EXPECT_GT(alternatives, 5) << "the city's segments have alternatives to show";
  EXPECT_TRUE(culprits.empty()) << culprits;
}

}  // namespace
