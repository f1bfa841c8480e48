// The hero and hoverboard chooser through the real game: opened with the menu's HERO
// button, tiles and buy buttons tapped with pointer events, the data folder kept
// across whole restarts of the game.
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/dressing/qelto_change_image_click.h"
#include "game/meta/qelto_page_construct_hero.h"
#include "game/run/hero/qelto_skis_manager.h"
#include "game/state/game_settings.h"
#include "game/state/qelto_save_load_data.h"
#include "tests/game/run/run_fixture.h"
#include "tests/support/crafted_store.h"

using bruvask::Modules;
using bruvask::QeltoPageConstructHero;
using bruvask::StatusGame;
using engine::GameObject;
using testing_support::StoredText;

namespace {

class HeroChooser : public testing_support::RunFixture {
 protected:
  void TearDown() override {
    RunFixture::TearDown();
    Modules::RestoreInitialValues();
    bruvask::QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
  }
  // The program ends and starts again on the same data folder, up to the menu.
  void Restart() {
    host.reset();
    engine::Input::Reset();
    Modules::RestoreInitialValues();
    bruvask::QeltoSaveLoadData::khoaBiMat = std::string(bruvask::settings::kInitialCipherKey);
    host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
    for (int i = 0; i < 1200 && !Page(); ++i) Frame();
    ASSERT_NE(Page(), nullptr);
    Frames(5);
  }
  static engine::Vec2 Centre(GameObject* g) { return g->GetComponent<engine::RectTransform>()->ScreenRect().Center(); }
  GameObject* Find(const char* name) const { return Page()->containHeroConstruct->FindChild(name); }
  QeltoPageConstructHero* Chooser() const {
    return Page()->containHeroConstruct->FindChild("MainCamera")->GetComponent<QeltoPageConstructHero>();
  }
  // Taps HERO on the menu and waits for the strip to be built.
  void OpenChooser() {
    Frames(2);
    Tap(Centre(Page()->containUIMenu->FindChild("ButtonHero")));
    ASSERT_TRUE(Page()->containHeroConstruct->ActiveInHierarchy()) << "HERO opens the chooser";
    WaitBuilt();
  }
  void WaitBuilt() {
    for (int i = 0; i < 120 && (Chooser()->BuildingHero() || Chooser()->BuildingSkis()); ++i) Frame();
    Frames(2);
  }
  GameObject* Tile(GameObject* strip, const std::string& code) const {
    for (GameObject* t : strip->Children())
      if (t->GetComponent<bruvask::QeltoChangeImageClick>()->codeObject == code) return t;
    return nullptr;
  }
  // Chooses a hero or board as a player does: its tile, then the buy button.
  void Choose(bool hero, const std::string& code) {
    QeltoPageConstructHero* c = Chooser();
    GameObject* tile = Tile(hero ? c->contentHero : c->contentSkis, code);
    ASSERT_NE(tile, nullptr) << code;
    // The strip shows four tiles at a time; the others are brought into view first.
    hero ? c->ButtonHeroClick(code) : c->ButtonSkisClick(code);
    Frames(2);
    EXPECT_EQ(hero ? c->CodeHeroChoose() : c->CodeSkisChoose(), code);
  }
  void TapBuy(bool hero) {
    Tap(Centre(Find(hero ? "ButtonCoinHero" : "ButtonCoinSkis")));
    Frame();
  }
  static bool Has(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
  }
};

TEST_F(HeroChooser, OpensOnTheHeroInUseWithItsTileLitAndEveryTileBuilt) {
  OpenChooser();
  QeltoPageConstructHero* c = Chooser();
  EXPECT_EQ(c->contentHero->ChildCount(), 7);
  EXPECT_EQ(c->textValueHero->text, "SELECTED");
  for (GameObject* t : c->contentHero->Children()) {
    auto* click = t->GetComponent<bruvask::QeltoChangeImageClick>();
    EXPECT_EQ(click->Lit(), click->codeObject == "001") << click->codeObject;
  }
  ASSERT_NE(c->HeroChooseShow(), nullptr);
  EXPECT_EQ(c->HeroChooseShow()->GetComponent<bruvask::QeltoHeroManager>()->idHero, "001");
  EXPECT_NE(c->textNoteHero->text.find("Max"), std::string::npos);
  // A tap on a tile shows that hero, his text and his price; the old tile goes dark.
  Tap(Centre(Tile(c->contentHero, "002")));
  Frames(2);
  EXPECT_EQ(c->CodeHeroChoose(), "002");
  EXPECT_EQ(c->HeroChooseShow()->GetComponent<bruvask::QeltoHeroManager>()->idHero, "002");
  EXPECT_NE(c->textNoteHero->text.find("Stella"), std::string::npos);
  EXPECT_EQ(c->textValueHero->text, "6000");
  EXPECT_FALSE(Tile(c->contentHero, "001")->GetComponent<bruvask::QeltoChangeImageClick>()->Lit());
  EXPECT_TRUE(Tile(c->contentHero, "002")->GetComponent<bruvask::QeltoChangeImageClick>()->Lit());
}

// What the buy button does, priced from the catalogue whatever its label shows.
TEST_F(HeroChooser, BuyingTakesTheCataloguePriceSavesAtOnceAndSurvivesARestart) {
  struct Case {
    const char* what;
    bool hero;
    const char* code;
    int coins;
    const char* owned;  // already owned before the tap, or empty
    const char* label;  // what the label is made to show before the tap, or empty
    int coinsAfter;
    bool inUse;  // the code is in use (and owned) afterwards
  };
  const Case cases[] = {
      {"a hero at 10000 with 10000 coins", true, "004", 10000, "", "", 0, true},
      {"a hero short of one coin", true, "005", 24999, "", "", 24999, false},
      {"an owned hero is chosen for nothing", true, "006", 500, "006", "", 500, true},
      {"a label that reads as a negative number", true, "002", 6000, "", "-5000", 0, true},
      {"a label with a space", true, "007", 12500, "", "1 2", 500, true},
      {"an owned board whose label says SELECTED", false, "003", 700, "003", "SELECTED", 700, true},
      {"a board at 20000 with 19999 coins", false, "008", 19999, "", "", 19999, false},
      {"a board at its price", false, "010", 15000, "", "", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Modules::totalCoin = c.coins;
    Modules::SaveCoin();
    if (*c.owned) {
      (c.hero ? Modules::listHeroUnlock : Modules::listSkisUnlock).push_back(c.owned);
      c.hero ? Modules::SaveListHeroUnlock() : Modules::SaveListSkisUnlock();
    }
    Page()->ResetGame();
    OpenChooser();
    if (!c.hero) {
      Tap(Centre(Find("panelBuyHero")->FindChild("TabHoverboard")));
      WaitBuilt();
    }
    Choose(c.hero, c.code);
    engine::Text* label = c.hero ? Chooser()->textValueHero : Chooser()->textValueSkis;
    if (*c.label) label->SetText(c.label);
    TapBuy(c.hero);
    EXPECT_EQ(Modules::totalCoin, c.coinsAfter);
    EXPECT_EQ(StoredText(dir.Path(), "SaveCoin"), std::to_string(c.coinsAfter)) << "saved at once";
    EXPECT_EQ(StoredText(dir.Path(), c.hero ? "SaveBodyHero" : "SaveSkisHero") == c.code, c.inUse) << "saved at once";
    EXPECT_EQ(StoredText(dir.Path(), c.hero ? "SaveHeroUnlock" : "SaveSkisUnlock").find(c.code) != std::string::npos,
              c.inUse || *c.owned)
        << "saved at once";
    const std::string& inUse = c.hero ? Modules::codeHeroUse : Modules::codeSkisUse;
    EXPECT_EQ(inUse == c.code, c.inUse);
    EXPECT_EQ(Has(c.hero ? Modules::listHeroUnlock : Modules::listSkisUnlock, c.code), c.inUse || *c.owned);
    if (!c.inUse) {
      EXPECT_EQ(label->text, "NOT ENOUGH");
      TapBuy(c.hero);  // within the second the refusal shows: nothing at all
      EXPECT_EQ(Modules::totalCoin, c.coins);
      Seconds(1.1f);
      EXPECT_EQ(label->text, std::to_string(c.hero ? 25000 : 20000)) << "the price comes back";
    }
    Restart();
    EXPECT_EQ(Modules::totalCoin, c.coinsAfter);
    const std::string& after = c.hero ? Modules::codeHeroUse : Modules::codeSkisUse;
    EXPECT_EQ(after == c.code, c.inUse) << "the choice survives the restart";
    EXPECT_EQ(Has(c.hero ? Modules::listHeroUnlock : Modules::listSkisUnlock, c.code), c.inUse || *c.owned);
  }
}

// The chosen hero runs the next run, on the chosen board: after going home, after
// PLAY on the chooser, and after a restart.
TEST_F(HeroChooser, TheChoiceIsTheHeroAndTheBoardOfTheNextRun) {
  Modules::totalCoin = 100000;
  OpenChooser();
  Choose(true, "005");
  TapBuy(true);
  Tap(Centre(Find("ButtonGoHome")));
  Frames(3);
  ASSERT_TRUE(Page()->containUIMenu->ActiveInHierarchy());
  EXPECT_EQ(Hero()->idHero, "005") << "the menu shows the new hero";
  OpenChooser();
  Tap(Centre(Find("panelBuyHero")->FindChild("TabHoverboard")));
  WaitBuilt();
  Choose(false, "007");
  TapBuy(false);
  Tap(Centre(Find("ButtonPlay")));
  for (int i = 0; i < 400 && Modules::statusGame != StatusGame::play; ++i) Frame();
  ASSERT_EQ(Modules::statusGame, StatusGame::play) << "PLAY on the chooser starts a run";
  EXPECT_EQ(Hero()->idHero, "005");
  ASSERT_NE(Hero()->mySkis, nullptr);
  EXPECT_EQ(Hero()->mySkis->GetComponent<bruvask::QeltoSkisManager>()->idSkis, "007");
  Restart();
  StartRun();
  EXPECT_EQ(Hero()->idHero, "005");
  EXPECT_EQ(Hero()->mySkis->GetComponent<bruvask::QeltoSkisManager>()->idSkis, "007");
}

// The boards tab shows its board on a hero: when the page has no hero preview (the
// one shown has no model), it builds the hero in use rather than reach for nothing.
TEST_F(HeroChooser, TheBoardsTabBuildsAHeroWhenThePageHasNone) {
  OpenChooser();
  QeltoPageConstructHero* c = Chooser();
  c->ButtonHeroClick("not-a-hero");
  EXPECT_EQ(c->HeroChooseShow(), nullptr) << "no model for that code";
  Tap(Centre(Find("panelBuyHero")->FindChild("TabHoverboard")));
  WaitBuilt();
  ASSERT_NE(c->HeroChooseShow(), nullptr);
  EXPECT_EQ(c->HeroChooseShow()->GetComponent<bruvask::QeltoHeroManager>()->idHero, Modules::codeHeroUse);
  GameObject* skis = Modules::GetChildGameObject(c->HeroChooseShow(), "Skis");
  ASSERT_NE(skis, nullptr) << "the board rides on him";
  EXPECT_EQ(skis->GetComponent<bruvask::QeltoSkisManager>()->idSkis, "001");
}

// A stored choice the catalogue does not hold falls back to the first free one, which
// becomes owned, and the store is corrected; the chooser opens on it.
TEST_F(HeroChooser, AChoiceNotInTheCatalogueFallsBackToTheFirstFreeOne) {
  // This catalogue's first free hero and board are not the first ones.
  for (auto& ref : Modules::listHeroUse) {
    auto* hm = ref.Get()->GetComponent<bruvask::QeltoHeroManager>();
    hm->costHero = hm->idHero == "003" ? 0 : 900;
  }
  for (auto& ref : Modules::listSkisUse) {
    auto* sm = ref.Get()->GetComponent<bruvask::QeltoSkisManager>();
    sm->costSkis = sm->idSkis == "004" ? 0 : 900;
  }
  Modules::codeHeroUse = "removed-hero";
  Modules::codeSkisUse = "999";
  OpenChooser();
  EXPECT_EQ(Modules::codeHeroUse, "003");
  EXPECT_EQ(Modules::codeSkisUse, "004");
  EXPECT_EQ(StoredText(dir.Path(), "SaveBodyHero"), "003");
  EXPECT_EQ(StoredText(dir.Path(), "SaveSkisHero"), "004");
  EXPECT_TRUE(Has(Modules::listHeroUnlock, "003"));
  EXPECT_TRUE(Has(Modules::listSkisUnlock, "004"));
  EXPECT_NE(StoredText(dir.Path(), "SaveHeroUnlock").find("003"), std::string::npos);
  ASSERT_NE(Chooser()->HeroChooseShow(), nullptr);
  EXPECT_EQ(Chooser()->textValueHero->text, "SELECTED");
  Tap(Centre(Find("ButtonGoHome")));
  Frames(2);
  EXPECT_EQ(Hero()->idHero, "003");
}

// The device's back key leaves the chooser for the menu, where it opens nothing else.
TEST_F(HeroChooser, TheBackKeyGoesHome) {
  OpenChooser();
  engine::Input::BeginFrame();
  engine::Input::SetKey(engine::Key::Escape, true);
  host->StepFrame();
  engine::Input::BeginFrame();
  engine::Input::SetKey(engine::Key::Escape, false);
  host->StepFrame();
  Frames(2);
  EXPECT_FALSE(Page()->containHeroConstruct->ActiveInHierarchy());
  EXPECT_TRUE(Page()->containUIMenu->ActiveInHierarchy());
  EXPECT_FALSE(Page()->mesSetting && Page()->mesSetting->ActiveInHierarchy()) << "the same press opens no settings";
}

// Each picture shows its own model whole and nothing of the others: every tile's
// camera frames its tile's model, the page's camera the preview, on both tabs.
TEST_F(HeroChooser, EveryPictureFramesItsOwnModelAndNoOther) {
  auto seen = [](const engine::Camera& cam, GameObject* model) {
    // The model's parts that fall inside the camera's picture, out of all of them.
    std::vector<engine::MeshRenderer*> parts;
    model->GetComponentsInChildren(parts);
    int inside = 0;
    for (engine::MeshRenderer* r : parts) {
      const engine::Vec3 p = cam.WorldToScreenPoint(r->WorldBounds().Center(), 100, 100);
      inside += p.z > 0 && p.x >= 0 && p.x <= 100 && p.y >= 0 && p.y <= 100;
    }
    return std::pair<int, int>{inside, static_cast<int>(parts.size())};
  };
  OpenChooser();
  for (bool heroes : {true, false}) {
    SCOPED_TRACE(heroes ? "heroes" : "boards");
    if (!heroes) {
      Tap(Centre(Find("panelBuyHero")->FindChild("TabHoverboard")));
      WaitBuilt();
    }
    GameObject* strip = heroes ? Chooser()->contentHero : Chooser()->contentSkis;
    ASSERT_EQ(strip->ChildCount(), heroes ? 7 : 10);
    for (GameObject* tile : strip->Children()) {
      SCOPED_TRACE(tile->Name());
      auto* cam = tile->FindChild("ThumbCamera")->GetComponent<engine::Camera>();
      ASSERT_NE(cam->targetTexture, nullptr);
      EXPECT_EQ(tile->GetComponent<bruvask::QeltoChangeImageClick>()->thumb->texture, cam->targetTexture);
      for (GameObject* other : strip->Children()) {
        auto [inside, all] = seen(*cam, other->FindChild("ShowModel"));
        if (other == tile)
          EXPECT_EQ(inside, all) << "its own model, whole";
        else
          EXPECT_EQ(inside, 0) << "nothing of " << other->Name();
      }
    }
    auto* show = Page()->containHeroConstruct->FindChild("CameraShowHero")->GetComponent<engine::Camera>();
    auto [inside, all] = seen(*show, Chooser()->HeroChooseShow());
    EXPECT_EQ(inside, all) << "the preview, whole";
  }
}

}  // namespace
