// Every label of the menu, the run's HUD and the pop-ups fits its box in every
// language: the real scene, the real fonts and the real text table, with the language
// taken from the saved settings at start as the game takes it. A label may shrink or
// wrap; it may not run out of its box, cut a word in two, or run into the icon or
// text beside it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/render/render_frame.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/text/qelto_localization.h"
#include "tests/game/run/run_fixture.h"

namespace {

using bruvask::Modules;
using bruvask::QeltoLocalization;
using bruvask::StatusGame;

std::string PathOf(const engine::GameObject* g) {
  std::string path = g->Name();
  for (const engine::GameObject* p = g->Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

bool Shown(engine::Graphic* g) {
  if (!g->IsActiveAndEnabled() || g->FinalColor().a <= 0) return false;
  if (auto* t = dynamic_cast<engine::Text*>(g)) return !t->text.empty();
  return true;
}

// The ink of a laid-out text in screen pixels (empty when it has none).
engine::Rect InkOf(engine::Text& t) {
  const engine::TextLayout& layout = t.Layout();
  const engine::Font& font = t.font ? *t.font : *engine::StandardFont(engine::FontScript::Latin);
  const int px = static_cast<int>(std::round(layout.pixelSize));
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool any = false;
  for (const engine::LaidGlyph& g : layout.glyphs) {
    const engine::AtlasGlyph* a = engine::GlyphAtlas::Shared().Get(*font.Faces()[g.face], g.glyph, px);
    if (!a) continue;
    const float gx0 = std::round(g.x) + static_cast<float>(a->left), gy1 = std::round(g.y) + static_cast<float>(a->top);
    const float gx1 = gx0 + static_cast<float>(a->width), gy0 = gy1 - static_cast<float>(a->height);
    x0 = any ? std::min(x0, gx0) : gx0, x1 = any ? std::max(x1, gx1) : gx1;
    y0 = any ? std::min(y0, gy0) : gy0, y1 = any ? std::max(y1, gy1) : gy1;
    any = true;
  }
  if (!any) return {0, 0, 0, 0};
  const engine::Rect box = t.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
  return {box.x + x0, box.y + y0, x1 - x0, y1 - y0};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kSlack = 1;  // pixel snapping
  return a.width > 0 && b.width > 0 && a.x + kSlack < b.xMax() && b.x + kSlack < a.xMax() && a.y + kSlack < b.yMax() &&
         b.y + kSlack < a.yMax();
}

// What the ink of a shown text runs into among the shown things beside it (its
// siblings: an icon, an arrow, another text), or the empty text.
std::string Collision(engine::Text& t) {
  const engine::Rect ink = InkOf(t);
  const engine::Rect box = t.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
  const engine::GameObject* parent = t.gameObject()->Parent();
  if (!parent) return {};
  std::string why;
  for (engine::GameObject* other : parent->Children()) {
    if (other == t.gameObject() || !other->ActiveInHierarchy()) continue;
    for (auto& comp : other->Components()) {
      auto* g = dynamic_cast<engine::Graphic*>(comp.get());
      if (!g || !Shown(g)) continue;
      auto* text = dynamic_cast<engine::Text*>(g);
      const engine::Rect r = text ? InkOf(*text) : other->GetComponent<engine::RectTransform>()->ScreenRect();
      // A backdrop behind the whole label is not something it runs into.
      if (!text && r.x <= box.x && r.y <= box.y && r.xMax() >= box.xMax() && r.yMax() >= box.yMax()) continue;
      if (Overlap(ink, r)) why += (why.empty() ? "" : ", ") + ("runs into " + other->Name());
    }
  }
  return why.empty() ? why : PathOf(t.gameObject()) + " \"" + t.text + "\": " + why;
}

// Why a shown text does not fit its box, or the empty text. The layout and the ink of
// its glyphs (as drawn, pixel-snapped) are both held to the box, with half a pixel of
// rounding allowed.
std::string Misfit(engine::Text& t) {
  const engine::TextLayout& layout = t.Layout();
  const engine::Vec2 size = t.gameObject()->GetComponent<engine::RectTransform>()->Size();
  const engine::Rect screen = t.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
  const float w = screen.width, h = screen.height;  // the box in the pixels the layout was made in
  std::string why;
  auto note = [&](const std::string& s) { why += (why.empty() ? "" : ", ") + s; };
  if (layout.cutWord) note("a word is cut");
  if (layout.contentWidth > w + 0.5f) note("layout " + std::to_string(layout.contentWidth) + " wide");
  if (layout.contentHeight > h + 0.5f) note("layout " + std::to_string(layout.contentHeight) + " tall");
  if (why.empty() && layout.overflow) note("overflows");
  const int px = static_cast<int>(std::round(layout.pixelSize));
  const engine::Rect ink = InkOf(t);
  const float x0 = ink.x - screen.x, x1 = ink.xMax() - screen.x, y0 = ink.y - screen.y, y1 = ink.yMax() - screen.y;
  if (ink.width > 0 && (x0 < -0.5f || x1 > w + 0.5f || y0 < -0.5f || y1 > h + 0.5f))
    note("ink " + std::to_string(x0) + ".." + std::to_string(x1) + " x " + std::to_string(y0) + ".." +
         std::to_string(y1));
  if (why.empty()) return {};
  return PathOf(t.gameObject()) + " \"" + t.text + "\" at " + std::to_string(px) + " px in " + std::to_string(size.x) +
         " x " + std::to_string(size.y) + ": " + why;
}

class LabelFit : public testing_support::RunFixture {
 protected:
  // Quits and starts again with the language saved in the settings, as a player who
  // picked it in an earlier session.
  void RestartIn(int language) {
    Modules::indexLanguage = language;
    Modules::SaveSettingValue();
    Modules::autoCheckLang = 0;
    Modules::SaveCheckLanguage();
    host.reset();
    engine::Input::Reset();
    Modules::RestoreInitialValues();
    host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
    for (int i = 0; i < 30 && !Page(); ++i) Frame();
    ASSERT_NE(Page(), nullptr);
    Frames(5);
    ASSERT_EQ(Modules::indexLanguage, language);
  }

  // Every shown text of the main game scene's canvases, laid out for the reference
  // screen as it is drawn.
  void Check(const std::string& where) {
    engine::UiDrawList list;
    engine::UiSystem::Of(host->World()).BuildDrawList(480, 800, list);
    std::vector<engine::Text*> texts;
    for (engine::GameObject* root : {Modules::containMainGame.Get(), Page()->containAchievement,
                                     Page()->containHighScore, Page()->containShopItem, Page()->containOpenBox})
      if (root && root->ActiveInHierarchy()) root->GetComponentsInChildren(texts);
    int shown = 0;
    for (engine::Text* t : texts) {
      if (!Shown(t)) continue;
      ++shown;
      for (const std::string& why : {Misfit(*t), Collision(*t)})
        if (!why.empty())
          misfits.push_back(QeltoLocalization::listLangShort[static_cast<size_t>(lang)] + " " + where + ": " + why);
    }
    EXPECT_GT(shown, 0) << where;
  }

  int lang = 0;
  std::vector<std::string> misfits;
};

TEST_F(LabelFit, EveryLabelFitsItsBoxInEveryLanguage) {
  for (lang = 0; lang < static_cast<int>(QeltoLocalization::listLangShort.size()); ++lang) {
    RestartIn(lang);
    Check("menu");

    StartRun(/*firstRunGuide=*/true);
    Check("run");
    // The guide's label shows each of its messages in turn as the player follows it.
    engine::GameObject* guide = Modules::panelGameGuide.Get();
    ASSERT_NE(guide, nullptr);
    auto* guideText = guide->FindChild("TextGuide")->GetComponent<engine::Text>();
    for (const auto* list : {&QeltoLocalization::playSwipeLeft, &QeltoLocalization::playSwipeRight,
                             &QeltoLocalization::playSwipeUp, &QeltoLocalization::playSwipeDown,
                             &QeltoLocalization::playUseHoverboard, &QeltoLocalization::playUseHoverbike,
                             &QeltoLocalization::playBeginMove}) {
      guide->SetActive(true);
      guideText->SetText((*list)[static_cast<size_t>(lang)]);
      Check("guide");
    }
    guide->SetActive(false);
    Modules::ShowMessageBonusRoad(2);
    Seconds(0.5f);  // the lines have swooped in
    Check("bonus road banner");
    Seconds(2);
    for (engine::GameObject* part : Modules::panelTextEffectBonus->Children())
      EXPECT_FALSE(part->ActiveInHierarchy()) << part->Name() << " is left on screen after the swoop";

    Page()->ButtonPauseGameClick();
    ASSERT_TRUE(Page()->mesPauseGame->ActiveSelf());
    Check("pause");
    Page()->mesPauseGame->SendMessage("ButtonCloseClick");
    ASSERT_TRUE(Page()->mesCountTime->ActiveSelf());
    // The digit swells at each count and settles again: both ends of its pulse.
    Frames(1);
    Check("count-down, digit swollen");
    Frames(15);
    Check("count-down");
    Seconds(3.5f);
    ASSERT_EQ(engine::Time::timeScale(), 1.0f);

    Modules::bonusFirst = 0;
    Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
    Seconds(1.2f);
    ASSERT_TRUE(Modules::mesSaveMeBox->ActiveSelf());
    Check("save me");
    Modules::mesSaveMeBox->SendMessage("PanelOutsideClick");
    ASSERT_TRUE(Modules::bonusFirstBox->ActiveSelf());
    Check("first bonus");
    Modules::bonusFirstBox->SendMessage("ButtonCloseClick");
    Frames(2);
    Check(Page()->containHighScore->ActiveSelf() ? "new high score" : "results");
    if (Page()->containHighScore->ActiveSelf()) {
      Page()->containHighScore->FindChild("MainCamera")->SendMessage("TapToContinue");
      Frames(2);
      Check("results");
    }
    Page()->containAchievement->FindChild("MainCamera")->SendMessage("ButtonShopClick");
    Frames(2);
    Check("shop items");
    engine::GameObject* shop = Page()->containShopItem->FindChild("MainCamera");
    shop->SendMessage("ButtonUpgradesClick");
    Frames(2);
    Check("shop upgrades");
    // Each refusal shows where the row's bar is.
    Modules::totalCoin = 0;
    for (engine::GameObject* b : {Page()->containShopItem->FindPath("panelUpgrades/UpgradeJetpack/ButtonBuy"),
                                  Page()->containShopItem->FindPath("panelUpgrades/UpgradeHoverboard/ButtonBuy")})
      b->SendMessage("ButtonClick");
    Frames(2);
    Check("shop refusal");
    Modules::totalBoxPending = 1;
    Modules::nextPageOpenBox = "ShopItems";
    Page()->containShopItem->SetActive(false);
    Page()->containOpenBox->SetActive(true);
    Page()->containOpenBox->FindChild("MainCamera")->SendMessage("CallStart");
    Frames(2);
    Check("mystery box");
    Page()->containOpenBox->FindChild("MainCamera")->SendMessage("TapScene");
    Seconds(1.1f);
    Check("mystery box prize");
    Page()->containOpenBox->SetActive(false);
  }
  std::string report;
  for (const std::string& m : misfits) report += "\n  " + m;
  EXPECT_TRUE(misfits.empty()) << misfits.size() << " labels do not fit:" << report;
}

}  // namespace
