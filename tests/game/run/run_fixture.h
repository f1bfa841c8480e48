// The whole game headless at 60 frames per second, driven the way a player drives
// it: taps and swipes as pointer events through the UI and the touch surface.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>

#include "app/harness/game_host.h"
#include "content/route_builder.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_item_information.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/state/modules.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

class RunFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The run's rules are tested on the plain track; the city has its own tests.
    ::setenv("BRUVASK_ROUTE", "plain", 1);
    engine::Input::Reset();
    bruvask::Modules::RestoreInitialValues();
    host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
    for (int i = 0; i < 30 && !Page(); ++i) Frame();
    ASSERT_NE(Page(), nullptr) << "the main game scene never came up";
    Frames(5);
  }
  void TearDown() override {
    host.reset();
    engine::Input::Reset();
  }

  bruvask::PageMainGame* Page() const { return bruvask::FindPageMainGame(); }
  bruvask::QeltoHeroManager* Hero() const { return Page() ? Page()->Hero() : nullptr; }
  engine::Vec3 HeroPos() const { return Hero()->gameObject()->Position(); }

  // A segment built from data and rolled as the route rolls one it appends, at z.
  static engine::GameObject* RolledSegment(const content::SegmentTemplate& s, float z) {
    engine::World& w = *engine::World::Current();
    engine::GameObject* seg = w.Instantiate(*content::BuildSegmentTemplate(w, s, "test"));
    auto* info = seg->GetComponent<bruvask::QeltoTerrainInformation>();
    info->GetStart();
    seg->SetPosition({0, 0, z});
    info->Restart(false);
    return seg;
  }
  void Frame() {
    engine::Input::BeginFrame();
    host->StepFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

  void Tap(engine::Vec2 p) {
    engine::Input::BeginFrame();
    engine::Input::PointerPress(p);
    host->StepFrame();
    engine::Input::BeginFrame();
    engine::Input::PointerRelease(p);
    host->StepFrame();
  }
  // A finger dragged over a few frames, as a quick flick is.
  void Swipe(engine::Vec2 from, engine::Vec2 to, int frames = 4) {
    engine::Input::BeginFrame();
    engine::Input::PointerPress(from);
    host->StepFrame();
    for (int i = 1; i <= frames; ++i) {
      engine::Input::BeginFrame();
      engine::Input::PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      host->StepFrame();
    }
    engine::Input::BeginFrame();
    engine::Input::PointerRelease(to);
    host->StepFrame();
  }
  void SwipeLeft() { Swipe({300, 300}, {180, 300}); }
  void SwipeRight() { Swipe({180, 300}, {300, 300}); }
  void SwipeUp() { Swipe({240, 250}, {240, 370}); }
  void SwipeDown() { Swipe({240, 370}, {240, 250}); }

  // Taps the play area and waits for the start move to hand over to play.
  void StartRun(bool firstRunGuide = false, bool settle = true) {
    CloseAdvertIfShown();
    bruvask::Modules::gameGuide = firstRunGuide ? "YES" : "NO";
    Page()->ResetGame();
    Frames(2);
    Tap({240, 420});
    for (int i = 0; i < 400 && bruvask::Modules::statusGame != bruvask::StatusGame::play; ++i) Frame();
    ASSERT_EQ(bruvask::Modules::statusGame, bruvask::StatusGame::play);
    if (settle) Seconds(0.5f);  // settle on the ground
  }

  // An advert over the screen (every second game over shows one) closed as a player
  // closes it: a tap on its close button once that wakes.
  void CloseAdvertIfShown() {
    for (int i = 0; i < 20; ++i) {
      engine::GameObject* advert = host->World().FindActive("HouseAdvert");
      if (!advert) return;
      if (auto* close = advert->FindChild("ButtonClose"))
        Tap(close->GetComponent<engine::RectTransform>()->ScreenRect().Center());
      Seconds(0.5f);
    }
  }

  // A camera gate right at the hero, held by a stand-in for its segment, with its
  // look point ahead and to the side, turned by lookTurn.
  struct StandInGate {
    engine::GameObject* holder;
    engine::GameObject* gate;
    engine::GameObject* look;
  };
  StandInGate GateAtHero(engine::Vec3 lookTurn = {}) {
    engine::World& w = host->World();
    engine::GameObject* holder = w.CreateObject("SegmentStandIn");
    engine::GameObject* gate = w.CreateObject("Gate", holder);
    gate->SetLayer(engine::Layers::Define("ZVB-Item"));
    auto* trigger = gate->AddComponent<engine::Collider>();
    trigger->SetSize({18, 6, 1});
    trigger->SetTrigger(true);
    auto* info = gate->AddComponent<bruvask::QeltoItemInformation>();
    info->typeItem = bruvask::TypeItems::nextGate;
    engine::GameObject* look = w.CreateObject("LookHere", gate);
    look->SetLocalPosition({6, 4, 10});
    look->SetLocalEulerAngles(lookTurn);
    info->pointFllow = look;
    gate->SetPosition({0, 2, 0});
    return {holder, gate, look};
  }

  TempDir dir;
  std::unique_ptr<app::GameHost> host;
};

}  // namespace testing_support
