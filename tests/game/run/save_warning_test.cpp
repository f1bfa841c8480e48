// The game when its progress cannot be saved: a full disk, a read-only data folder, a
// data folder that cannot be made, no data folder at all. It starts and plays, shows
// the player once that progress cannot be saved, logs it, and saves again as soon as
// the disk lets it, with nothing lost.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <memory>

#include "app/harness/game_host.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/durable_file.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/game_settings.h"
#include "game/state/modules.h"
#include "game/state/qelto_save_load_data.h"
#include "game/text/qelto_localization.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using bruvask::Modules;

namespace {

struct Case {
  const char* name;
  // Makes the fault and returns the data folder the game is given (empty: none).
  std::function<fs::path(const fs::path& temp)> fault;
  // Takes the fault away; null when it cannot be (no folder at all).
  std::function<void(const fs::path& temp)> lift;
};

engine::GameObject* WarningStrip(engine::World& w) {
  engine::GameObject* root = w.FindActive("SaveWarning");
  return root ? root->FindChild("PanelSaveWarning") : nullptr;
}

TEST(SaveWarning, TheGamePlaysTellsThePlayerOnceAndSavesAgainWhenTheDiskLets) {
  auto failWith = [](int err) {
    return [err](const fs::path& temp) {
      engine::durableWriteFault = [err](const fs::path&) { return err; };
      return temp / "data";
    };
  };
  auto noFault = [](const fs::path&) { engine::durableWriteFault = nullptr; };
  const Case cases[] = {
      {"a full disk", failWith(ENOSPC), noFault},
      // Root writes through a folder's permissions; the store's own test runs the real
      // folder as an unprivileged player. Here the system's answer is acted out.
      {"a read-only data folder", failWith(EROFS), noFault},
      {"a data folder that cannot be made",
       [](const fs::path& temp) {
         std::ofstream(temp / "blocked") << "a file where the folder should go";
         return temp / "blocked" / "bruvask";
       },
       [](const fs::path& temp) { fs::remove(temp / "blocked"); }},
      {"no data folder", [](const fs::path&) { return fs::path(); }, nullptr},
  };
  ::setenv("BRUVASK_ROUTE", "plain", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir temp;
    engine::Input::Reset();
    Modules::RestoreInitialValues();
    bruvask::QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
    const fs::path dataDir = c.fault(temp.Path());
    engine::LogCapture log;
    {
      app::GameHost host(app::HostOptions{dataDir.string(), 7, 60, "LoadingScene"},
                         std::make_unique<engine::HeadlessPlatform>(dataDir));
      auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
          engine::Input::BeginFrame();
          host.StepFrame();
        }
      };
      for (int i = 0; i < 60 && !bruvask::FindPageMainGame(); ++i) frames(1);
      bruvask::PageMainGame* page = bruvask::FindPageMainGame();
      ASSERT_NE(page, nullptr) << "the game never reached its menu";
      frames(2);
      // The start counted itself and could not save it: the menu says so.
      engine::GameObject* strip = WarningStrip(host.World());
      ASSERT_NE(strip, nullptr);
      EXPECT_TRUE(strip->ActiveInHierarchy()) << "the menu shows that progress cannot be saved";
      auto* text = strip->FindChild("TextSaveWarning")->GetComponent<engine::Text>();
      EXPECT_EQ(text->text, bruvask::Localized(bruvask::QeltoLocalization::otherCannotSave));
      EXPECT_EQ(text->text, "Progress cannot be saved");
      // It sits on the screen, clear of the counters and the title.
      const engine::Rect r = strip->GetComponent<engine::RectTransform>()->ScreenRect();
      EXPECT_GT(r.y, 0);
      EXPECT_LT(r.yMax(), 800 * 0.6f);

      // Tap to play: the run goes on, with its saves failing, and the note goes away.
      Modules::gameGuide = "NO";
      const engine::Vec2 play =
          page->containUIMenu->FindChild("PlayArea")->GetComponent<engine::RectTransform>()->ScreenRect().Center();
      engine::Input::BeginFrame();
      engine::Input::PointerPress(play);
      host.StepFrame();
      engine::Input::BeginFrame();
      engine::Input::PointerRelease(play);
      host.StepFrame();
      frames(60 * 5);
      EXPECT_EQ(Modules::statusGame, bruvask::StatusGame::play) << "the game plays without saving";
      EXPECT_FALSE(strip->ActiveInHierarchy()) << "the note goes after a few seconds";
      Modules::totalCoin = 4321;
      Modules::SaveCoin();
      Modules::totalKey = 9;
      Modules::SaveKey();
      frames(30);
      EXPECT_FALSE(strip->ActiveInHierarchy()) << "told once, not at every failed save";
      int told = 0;
      for (const auto& l : log.Lines())
        told += l.text.find("progress cannot be saved; the player is told") == 0 ||
                l.text.find("saved data: progress cannot be saved") == 0;
      EXPECT_EQ(told, 1) << "logged once";
      EXPECT_TRUE(host.Platform().ProgressNotSaved());

      if (c.lift) {
        // Room again: the next save writes the whole store, the coins saved while it
        // failed included.
        c.lift(temp.Path());
        Modules::totalHeadStart = 4;
        Modules::SaveHeadStart();
        EXPECT_FALSE(host.Platform().ProgressNotSaved());
        engine::PreferenceStore onDisk(dataDir / engine::PreferenceStore::kFileName);
        EXPECT_EQ(onDisk.GetString("SaveCoin"), "4321");
        EXPECT_EQ(onDisk.GetString("SaveKey"), "9");
        EXPECT_EQ(onDisk.GetString("SaveHeadStart"), "4");
        frames(30);
        EXPECT_FALSE(strip->ActiveInHierarchy());
      }
    }
    engine::durableWriteFault = nullptr;
    if (c.lift) {
      // And the next start reads it all back through the game's own load.
      Modules::RestoreInitialValues();
      bruvask::QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
      app::GameHost again(app::HostOptions{dataDir.string(), 7, 60, "LoadingScene"});
      for (int i = 0; i < 60 && !bruvask::FindPageMainGame(); ++i) {
        engine::Input::BeginFrame();
        again.StepFrame();
      }
      EXPECT_EQ(Modules::totalCoin, 4321);
      EXPECT_EQ(Modules::totalKey, 9);
      EXPECT_EQ(Modules::totalHeadStart, 4);
      EXPECT_FALSE(WarningStrip(again.World())->ActiveInHierarchy()) << "saving works: nothing to tell";
    }
  }
  engine::Input::Reset();
  Modules::RestoreInitialValues();
}

}  // namespace
