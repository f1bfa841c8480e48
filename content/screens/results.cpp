// The results page, and the same page for a new best score.
#include "content/screens/screens.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/run/page/page_main_game.h"
#include "game/ui/qelto_page_achievement.h"

namespace content::screens {

using namespace engine;

void BuildResults(World& w, bruvask::PageMainGame& page, const ScreenIcons& icons) {
  for (int i = 0; i < 2; ++i) {
    const bool best = i == 1;
    Canvas* pc = ui::CreateCanvas(w, best ? "containHighScore" : "containAchievement", 5, 0);
    GameObject* pageRoot = pc->gameObject();
    Image* back = ui::CreateImage(pageRoot, "Back", Color::Hex(0x16213E));
    RT(back)->Stretch();
    GameObject* mainCam = w.CreateObject("MainCamera", pageRoot);
    auto* results = mainCam->AddComponent<bruvask::QeltoPageAchievement>();
    results->containPage = pageRoot;
    results->highScorePage = best;
    results->textTitle = Label(pageRoot, "Title", best ? "NEW HIGH SCORE" : "RESULTS", 40, {0.5f, 1}, {0, -110},
                               {440, 60}, HorizontalAlign::Center, Color::Hex(0xFFD54A));
    results->textNewBest = results->textTitle;
    Label(pageRoot, "ScoreCaption", "SCORE", 22, {0.5f, 0.5f}, {0, 170}, {300, 30}, HorizontalAlign::Center,
          Color::Hex(0x9FB3D9));
    results->textScore = Label(pageRoot, "Score", "0000000", 56, {0.5f, 0.5f}, {0, 120}, {400, 70});
    Image* coinRow = ui::CreateImage(pageRoot, "CoinRow", Color{1, 1, 1, 0.08f}, 18);
    RT(coinRow)->Place({0.5f, 0.5f}, {0, 30}, {260, 56});
    Image* ci = ui::CreateImage(coinRow->gameObject(), "Icon", Color::White());
    ci->sprite = icons.coin;
    RT(ci)->Place({0, 0.5f}, {34, 0}, {40, 40});
    results->textCoin = Label(coinRow->gameObject(), "Coins", "0", 32, {0, 0.5f}, {140, 0}, {150, 50},
                              HorizontalAlign::Left, Color::Hex(0xFFD54A));
    Label(pageRoot, "BestCaption", "BEST", 20, {0.5f, 0.5f}, {0, -40}, {300, 28}, HorizontalAlign::Center,
          Color::Hex(0x9FB3D9));
    results->textBest = Label(pageRoot, "Best", "0000000", 30, {0.5f, 0.5f}, {0, -74}, {300, 40});
    PageButton(pageRoot, "ButtonHome", "HOME", Color::Hex(0x546E7A), {0.5f, 0}, {-95, 110}, {160, 60}, mainCam,
               "ButtonHomeClick");
    PageButton(pageRoot, "ButtonPlay", "PLAY", Color::Hex(0x43A047), {0.5f, 0}, {95, 110}, {160, 60}, mainCam,
               "ButtonPlayClick");
    pageRoot->SetActive(false);
    if (best)
      page.containHighScore = pageRoot;
    else
      page.containAchievement = pageRoot;
  }
}

}  // namespace content::screens
