// The advert banner lies over the bottom of every page but a run's: no button of the
// pages it lies over may sit under it, or the player taps the banner instead.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/game/econ/econ_fixture.h"

namespace {

class BannerClear : public testing_support::EconFixture {
 protected:
  // Every button shown on the page that the banner's bar overlaps.
  std::vector<std::string> UnderTheBanner(engine::GameObject* page) {
    std::vector<std::string> under;
    engine::GameObject* banner = engine::World::Current()->FindActive("HouseBanner");
    engine::GameObject* bar = banner ? banner->FindChild("Bar") : nullptr;
    if (!bar) {
      ADD_FAILURE() << "no banner on screen";
      return under;
    }
    const engine::Rect b = bar->GetComponent<engine::RectTransform>()->ScreenRect();
    std::vector<engine::Button*> buttons;
    page->GetComponentsInChildren(buttons);
    for (engine::Button* button : buttons) {
      const engine::Rect r = button->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect();
      const engine::Rect o = r.Intersect(b);
      if (o.width > 0.5f && o.height > 0.5f) under.push_back(button->gameObject()->Name());
    }
    return under;
  }
};

TEST_F(BannerClear, NoButtonOfAMenuPageSitsUnderTheBanner) {
  Seconds(1);  // the house banner is up at once; let the menu lay out under it
  EXPECT_TRUE(UnderTheBanner(Page()->containUIMenu).empty());
  struct Case {
    const char* page;
    const char* tab;  // a tab to open first, or null
  };
  const Case cases[] = {{"ButtonShop", nullptr}, {"ButtonShop", "TabUpgrades"}, {"ButtonHero", nullptr},
                        {"ButtonTopRun", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + (c.tab ? std::string(" / ") + c.tab : ""));
    TapPath(Page()->containUIMenu, c.page);
    Frames(30);
    engine::GameObject* shown = nullptr;
    for (engine::GameObject* p : {Shop(), Results(), Page()->containHeroConstruct})
      if (Shown(p)) shown = p;
    ASSERT_NE(shown, nullptr) << "the page did not open";
    if (c.tab) {
      TapPath(shown, c.tab);
      Frames(5);
    }
    for (const std::string& name : UnderTheBanner(shown)) ADD_FAILURE() << name << " is under the banner";
    engine::GameObject* home = shown->FindChild("ButtonHome");
    TapOn(home ? home : shown->FindChild("ButtonGoHome"));
    Frames(30);
    ASSERT_TRUE(Page()->containUIMenu->ActiveInHierarchy()) << "HOME did not lead back to the menu";
  }
}

}  // namespace
