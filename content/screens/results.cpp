// The results page, and the new-high-score page that leads to it.
#include <string>

#include "content/screens/econ_ui.h"
#include "content/screens/screens.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/run/page/page_main_game.h"
#include "game/ui/qelto_effect_up_score.h"
#include "game/ui/qelto_page_achievement.h"
#include "game/ui/qelto_page_high_score.h"

namespace content::screens {

using namespace engine;

namespace {

// Builds the results page and the new-high-score page, each on a canvas of its own. On both, a
// controller component sits on a child object named MainCamera; the builder fills its fields with
// the page's texts and hero stage, and the page's buttons call its methods by name. Both roots are
// left inactive and stored on PageMainGame. Figures that count up come from Counting, and the
// ranking is a fixed set of hidden rows.
constexpr unsigned kGold = 0xFFD54A;
constexpr unsigned kSoft = 0x9FB3D9;

// The effect component sits on the label's own object and is pointed at that label, so a caller
// needs to keep only the Text. The best score is a plain label instead.
Text* Counting(GameObject* parent, const char* name, float size, Vec2 anchor, Vec2 pos, Vec2 box, unsigned colour,
               HorizontalAlign align = HorizontalAlign::Center) {
  Text* t = CLabel(parent, name, "0", size, anchor, pos, box, align, Color::Hex(colour));
  t->gameObject()->AddComponent<bruvask::QeltoEffectUpScore>()->myText = t;
  return t;
}

// Ten rows in two columns: rank, score and day.
GameObject* BestRunsPanel(GameObject* page, bruvask::QeltoPageAchievement& results) {
  GameObject* card = Card(page, "panelTopFriend", {0.5f, 0}, {0, 238}, {452, 200}, Color{1, 1, 1, 0.07f});
  results.textTopFriendA = CLabel(card, "TextTopFriendA", "MY BEST RUNS", 20, {0.5f, 1}, {0, -20}, {400, 30},
                                  HorizontalAlign::Center, Color::Hex(kGold));
  for (int i = 0; i < 10; ++i) {
    // The index fills the left column first, then the right. Row 7, for example, gets x = 112 and
    // y = -54 - 30 * 2 = -114. Rows are 26 high at steps of 30, which leaves 4 units between them.
    const float x = i < 5 ? -112.0f : 112.0f;
    const float y = -54.0f - 30.0f * static_cast<float>(i % 5);
    // Object names count from 0 (BestRun0 to BestRun9) while the rank shown counts from 1. The
    // first row gets a darker back, and the first three ranks are gold.
    GameObject* row = Card(card, ("BestRun" + std::to_string(i)).c_str(), {0.5f, 1}, {x, y}, {214, 26},
                           Color{0, 0, 0, i == 0 ? 0.35f : 0.22f});
    CLabel(row, "Rank", std::to_string(i + 1), 15, {0, 0.5f}, {16, 0}, {24, 24}, HorizontalAlign::Center,
           Color::Hex(i < 3 ? kGold : kSoft));
    CLabel(row, "Score", "0", 16, {0, 0.5f}, {78, 0}, {84, 24}, HorizontalAlign::Left);
    CLabel(row, "Date", "", 13, {1, 0.5f}, {-44, 0}, {80, 22}, HorizontalAlign::Right, Color::Hex(kSoft));
    // Rows start hidden while the NoRuns text below starts visible, so an unfilled panel already
    // reads correctly as an empty ranking.
    row->SetActive(false);
  }
  CLabel(card, "NoRuns", "No runs yet", 18, {0.5f, 0.5f}, {0, -10}, {400, 40}, HorizontalAlign::Center,
         Color::Hex(kSoft));
  return card;
}

void BuildAchievement(World& w, bruvask::PageMainGame& page, const ScreenIcons& icons) {
  Canvas* pc = ui::CreateCanvas(w, "containAchievement", 5, 0);
  GameObject* root = pc->gameObject();
  PageBackdrop(root);
  GameObject* cam = w.CreateObject("MainCamera", root);
  auto* r = cam->AddComponent<bruvask::QeltoPageAchievement>();
  r->containPage = root;
  r->textKey = CounterPill(root, "KeyTotal", icons.key, {0, 1}, {92, -34});
  r->textCoin = CounterPill(root, "CoinTotal", icons.coin, {1, 1}, {-92, -34});

  r->textScore = CLabel(root, "TextScore", "SCORE", 20, {0.5f, 1}, {0, -88}, {300, 30}, HorizontalAlign::Center,
                        Color::Hex(kSoft));
  r->textHighScore = Counting(root, "HighScore", 56, {0.5f, 1}, {0, -137}, {420, 64}, 0xFFFFFF);
  GameObject* coinRow = Card(root, "CoinRow", {0.5f, 1}, {0, -200}, {220, 44}, Color{1, 1, 1, 0.08f});
  Image* ci = ui::CreateImage(coinRow, "Icon", Color::White());
  ci->sprite = icons.coin;
  ci->raycastTarget = false;
  CPlace(ci, {0, 0.5f}, {30, 0}, {32, 32});
  r->textHighCoin = Counting(coinRow, "HighCoin", 30, {0, 0.5f}, {130, 0}, {150, 40}, kGold, HorizontalAlign::Left);

  // The hero on the left, the best score and the double-coins offer on the right: in the
  // middle of the screen, however tall, between the run's figures and the ranking.
  r->heroStage = HeroStage(w, root, "HeroStage", {0.5f, 0.5f}, {-112, 56}, {180, 220}, -60);
  // The hero is shown at the stage's origin, at its natural size.
  r->pointShowHero = {0, 0, 0};
  r->scaleShowHero = {1, 1, 1};
  r->textBestScore = CLabel(root, "TextBest", "BEST", 18, {0.5f, 0.5f}, {110, 142}, {200, 30}, HorizontalAlign::Center,
                            Color::Hex(kSoft));
  r->fbScore = CLabel(root, "BestScore", "0", 30, {0.5f, 0.5f}, {110, 104}, {200, 40});
  // CButton stores the caption in r->textDoubleCoin, which the lines below use, so the button has
  // to be made before them.
  Button* dbl = CButton(root, "ButtonDoubleCoin", "DOUBLE COINS", Color::White(), {0.5f, 0.5f}, {110, 28}, {210, 60},
                        cam, "DoubleCoins", &r->textDoubleCoin);
  // The page gives the button its colours; the enabled/disabled look is not used here.
  w.Destroy(dbl->gameObject()->GetComponent<bruvask::NewBtnStatus>());
  // Makes room for the advert icon. On a button 210 wide the caption becomes 148 wide, and shifted
  // by 24 it runs from about 55 to 203, while the icon ends at 44.
  RT(r->textDoubleCoin)->SetSizeDelta({-62, -6});
  RT(r->textDoubleCoin)->SetAnchoredPosition({24, 0});
  Image* ad = ui::CreateImage(dbl->gameObject(), "IconAdvert", Color::White());
  ad->sprite = IconSprite("IconAdvert", DrawAdvert);
  ad->raycastTarget = false;
  CPlace(ad, {0, 0.5f}, {28, 0}, {32, 32});
  r->doubleCoin = dbl;

  // The results component is passed along because the panel also sets its heading text,
  // textTopFriendA.
  r->panelBestRuns = BestRunsPanel(root, *r);

  // The three buttons differ in width, so their centres are not evenly spaced: they span -212 to
  // -88, -76 to 52 and 62 to 218, with gaps of 12 and 10. A wider button needs its neighbours
  // moved.
  CButton(root, "ButtonHome", "HOME", Color::Hex(0x546E7A), {0.5f, 0}, {-150, 84}, {124, 60}, cam, "ButtonGoHomeClick",
          &r->textHome);
  CButton(root, "ButtonShop", "SHOP", Color::Hex(0xFB8C00), {0.5f, 0}, {-12, 84}, {128, 60}, cam, "ButtonShopClick",
          &r->textShop);
  CButton(root, "ButtonPlay", "PLAY", Color::Hex(0x43A047), {0.5f, 0}, {140, 84}, {156, 66}, cam, "ButtonPlayClick",
          &r->textPlay);
  root->SetActive(false);
  page.containAchievement = root;
  // The menu's ButtonTopRun is enabled once this page exists. page.containUIMenu must be set by
  // then, otherwise the step is skipped and the button keeps its look.
  if (GameObject* menu = page.containUIMenu)
    if (GameObject* b = menu->FindChild("ButtonTopRun"))
      if (auto* look = b->GetComponent<bruvask::NewBtnStatus>()) look->Enable();
}

void BuildHighScore(World& w, bruvask::PageMainGame& page) {
  Canvas* pc = ui::CreateCanvas(w, "containHighScore", 5, 0);
  GameObject* root = pc->gameObject();
  PageBackdrop(root);
  GameObject* cam = w.CreateObject("MainCamera", root);
  auto* h = cam->AddComponent<bruvask::QeltoPageHighScore>();
  h->containPage = root;
  // The whole page is the tap to go on.
  Button* tap = ui::CreateButton(root, "TapToContinue", "", nullptr, Color::Clear(), 0);
  RT(tap)->Stretch();
  // One colour for both states, over a clear image, so that a press does not make the whole page
  // flash.
  tap->normalColor = tap->pressedColor = Color::White();
  tap->AddClick(cam, "TapToContinue");
  Image* burst = ui::CreateImage(root, "Burst", Color{1, 1, 1, 0.3f});
  burst->sprite = IconSprite("IconRays", DrawRays);
  // The burst lies over the full-page button, so it must not catch the presses meant for it.
  burst->raycastTarget = false;
  // Shares its centre, {0, -60}, with the hero stage and is created before it, so the rays stay
  // behind the hero.
  CPlace(burst, {0.5f, 0.5f}, {0, -60}, {340, 340});
  h->textTitleHighScore = CLabel(root, "TextTitleHighScore", "NEW HIGH SCORE", 42, {0.5f, 1}, {0, -100}, {440, 100},
                                 HorizontalAlign::Center, Color::Hex(kGold));
  h->colorTitleA = Color::Hex(kGold);
  h->textHighScore = Counting(root, "HighScore", 60, {0.5f, 1}, {0, -196}, {420, 76}, 0xFFFFFF);
  h->heroStage = HeroStage(w, root, "HeroStage", {0.5f, 0.5f}, {0, -60}, {300, 360}, 60);
  // The hero begins away from the stage's origin and turned by 200 degrees; pointShowHero, the
  // origin, is where it is to be shown.
  h->pointBeginHero = {-2.4f, 0, 3};
  h->pointShowHero = {0, 0, 0};
  h->angleBeginHero = {0, 200, 0};
  h->textTapToContinue = CLabel(root, "TextTapToContinue", "Tap to continue", 24, {0.5f, 0}, {0, 90}, {400, 40},
                                HorizontalAlign::Center, Color::Hex(kSoft));
  root->SetActive(false);
  page.containHighScore = root;
}

}  // namespace

// The two builders do not depend on each other's order. The first one reads page.containUIMenu, so
// the menu has to be built before this call.
void BuildResults(World& w, bruvask::PageMainGame& page, const ScreenIcons& icons) {
  BuildAchievement(w, page, icons);
  BuildHighScore(w, page);
}

}  // namespace content::screens
