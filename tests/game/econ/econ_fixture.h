// The economy's pages in the whole headless game, driven with taps on their buttons:
// the results and high-score pages, the shop, the mystery box.
#pragma once

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "game/meta/qelto_page_open_mystery_box.h"
#include "game/meta/qelto_page_shop_items.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/ui/qelto_page_achievement.h"
#include "tests/game/run/run_fixture.h"

namespace testing_support {

class EconFixture : public RunFixture {
 protected:
  engine::GameObject* Results() const { return Page()->containAchievement; }
  engine::GameObject* HighScore() const { return Page()->containHighScore; }
  engine::GameObject* Shop() const { return Page()->containShopItem; }
  engine::GameObject* Box() const { return Page()->containOpenBox; }
  bruvask::QeltoPageAchievement* ResultsPage() const {
    return Results()->FindChild("MainCamera")->GetComponent<bruvask::QeltoPageAchievement>();
  }
  bruvask::QeltoPageOpenMysteryBox* BoxPage() const {
    return Box()->FindChild("MainCamera")->GetComponent<bruvask::QeltoPageOpenMysteryBox>();
  }
  static bool Shown(engine::GameObject* page) { return page && page->ActiveInHierarchy(); }

  // A tap on the middle of a widget, as a finger would; one more frame lays out
  // whatever it opened.
  void TapOn(engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    Tap(g->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    Frame();
  }
  void TapPath(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root->FindPath(path);
    ASSERT_NE(g, nullptr) << path;
    TapOn(g);
  }
  std::string TextOf(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root->FindPath(path);
    return g && g->GetComponent<engine::Text>() ? g->GetComponent<engine::Text>()->text : "<none>";
  }

  // Ends the run in play as a player who gives up at the save-me card.
  void GiveUpRun() {
    bruvask::Modules::bonusFirst = 1;
    Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
    Seconds(1.1f);
    ASSERT_TRUE(bruvask::Modules::mesSaveMeBox->ActiveInHierarchy());
    bruvask::Modules::mesSaveMeBox->SendMessage("PanelOutsideClick");
    Frames(2);
  }

  // Quits and starts the game again on the same data folder.
  void Restart() {
    host.reset();
    engine::Input::Reset();
    bruvask::Modules::RestoreInitialValues();
    host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
    for (int i = 0; i < 30 && !Page(); ++i) Frame();
    ASSERT_NE(Page(), nullptr);
    Frames(5);
  }

  // Taps through the box page until it is left: each box opened and its prize taken.
  int OpenEveryBox() {
    int opened = 0;
    for (int guard = 0; guard < 20 && Shown(Box()); ++guard) {
      TapPath(Box(), "TapScene");
      Seconds(1.1f);
      if (BoxPage()->OpenDone()) ++opened;
      TapPath(Box(), "TapScene");
      Frames(2);
    }
    return opened;
  }
};

}  // namespace testing_support
