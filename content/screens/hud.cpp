// The run's screen, the first-run guide, the cracked glass and the floating gains.
#include <memory>
#include <tuple>

#include "content/screens/screens.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/qelto_bonus_cover.h"
#include "game/run/page/run_util.h"
#include "game/text/qelto_localization.h"

namespace content::screens {

using namespace engine;
using bruvask::Localized;
using bruvask::QeltoLocalization;

void BuildHud(GameObject* ui, bruvask::PageMainGame& page, const ScreenIcons& icons) {
  GameObject* cam = page.gameObject();
  // Run.
  GameObject* play = ui::CreateRect(ui, "containUIPlay")->gameObject();
  RT(play->GetComponent<RectTransform>())->Stretch();
  Image* coinPill = ui::CreateImage(play, "CoinPanel", Color{0, 0, 0, 0.45f}, 18);
  RT(coinPill)->Place({0, 1}, {14, -14}, {150, 40});
  RT(coinPill)->SetPivot({0, 1});
  Image* coinIconImg = ui::CreateImage(coinPill->gameObject(), "Icon", Color::White());
  coinIconImg->sprite = icons.coin;
  RT(coinIconImg)->Place({0, 0.5f}, {22, 0}, {32, 32});
  page.textCoinPlay = Label(coinPill->gameObject(), "TextCoin", "0", 24, {0, 0.5f}, {90, 0}, {100, 36},
                            HorizontalAlign::Left, Color::Hex(0xFFD54A));
  Image* scorePill = ui::CreateImage(play, "ScorePanel", Color{0, 0, 0, 0.45f}, 18);
  RT(scorePill)->Place({1, 1}, {-70, -14}, {176, 40});
  RT(scorePill)->SetPivot({1, 1});
  page.textScorePlay = Label(scorePill->gameObject(), "TextScore", "0000000", 26, {0.5f, 0.5f}, {0, 0}, {170, 36});
  Image* xPill = ui::CreateImage(play, "XPointPanel", Color::Hex(0xFFB300), 14);
  RT(xPill)->Place({1, 1}, {-70, -62}, {60, 32});
  RT(xPill)->SetPivot({1, 1});
  page.textXPointPlay = Label(xPill->gameObject(), "TextXPoint", "x1", 20, {0.5f, 0.5f}, {0, 0}, {58, 30});
  Button* pause = ui::CreateButton(play, "ButtonPause", "", nullptr, Color::Clear(), 0);
  RT(pause)->Place({1, 1}, {-34, -34}, {48, 48});
  pause->AddClick(cam, "ButtonPauseGameClick");
  Image* pauseIcon = ui::CreateImage(pause->gameObject(), "Icon", Color::White());
  pauseIcon->sprite = IconSprite("IconPause", DrawPause);
  pauseIcon->raycastTarget = false;
  RT(pauseIcon)->Stretch();
  auto* pauseLook = pause->gameObject()->AddComponent<bruvask::NewBtnStatus>();
  pauseLook->myIcon = pauseIcon->gameObject();
  page.buttonPause = pause->gameObject();
  GameObject* mesItems = ui::CreateRect(play, "containMesItems")->gameObject();
  page.containMesItems = mesItems;
  GameObject* buttonBuy = ui::CreateRect(play, "containButtonBuy")->gameObject();
  page.containButtonBuy = buttonBuy;
  page.containUIPlay = play;
  play->SetActive(false);  // the page shows it when a run starts; never over the menu

  // The bonus road's cover: a violet curtain that closes from the middle line over the
  // whole screen, holds while the route changes behind it, and opens again.
  {
    GameObject* cover = ui::CreateRect(play, "panelBGEffectBonus")->gameObject();
    RT(cover->GetComponent<RectTransform>())->Stretch();
    Image* curtain = ui::CreateImage(cover, "Curtain", Color::Hex(0x2A0F4F));
    RT(curtain)->Stretch();
    curtain->raycastTarget = false;
    Image* stripe = ui::CreateImage(cover, "Stripe", Color::Hex(0xFFC83A));
    RT(stripe)->Place({0.5f, 0.5f}, {0, 0}, {480, 10});
    stripe->raycastTarget = false;
    auto open = std::make_shared<AnimationClip>("BGEffectBonusRoadOpen", 0.35f);
    open->Scale("Curtain", 0, {1, 0, 1}).Scale("Curtain", 0.35f, {1, 1, 1});
    open->Scale("Stripe", 0, {0, 1, 1}).Scale("Stripe", 0.2f, {1, 1, 1});
    auto shown = std::make_shared<AnimationClip>("BGEffectBonusRoadShow", 0.5f);
    shown->Scale("Curtain", 0, {1, 1, 1}).Scale("Stripe", 0, {1, 1, 1});
    auto close = std::make_shared<AnimationClip>("BGEffectBonusRoadClose", 0.45f);
    close->Scale("Curtain", 0, {1, 1, 1}).Scale("Curtain", 0.45f, {1, 0, 1});
    close->Scale("Stripe", 0.25f, {1, 1, 1}).Scale("Stripe", 0.45f, {0, 1, 1});
    // The route holds still while the cover is up: the end of its opening takes it away.
    close->Event(0.45f, "HideCover");
    cover->AddComponent<bruvask::QeltoBonusCover>();
    auto* anim = cover->AddComponent<Animator>();
    anim->AddState({"BGEffectBonusRoadHidden", nullptr, 1, false});
    anim->AddState({"BGEffectBonusRoadOpen", open, 1, false});
    anim->AddState({"BGEffectBonusRoadShow", shown, 1, true});
    anim->AddState({"BGEffectBonusRoadClose", close, 1, false});
    anim->AddTransition({"", "TriOpen", "BGEffectBonusRoadOpen"});
    anim->AddTransition({"BGEffectBonusRoadOpen", "", "BGEffectBonusRoadShow"});
    anim->AddTransition({"BGEffectBonusRoadShow", "TriClose", "BGEffectBonusRoadClose"});
    anim->AddTransition({"BGEffectBonusRoadClose", "", "BGEffectBonusRoadHidden"});
    cover->SetActive(false);
    page.panelBGEffectBonus = cover;
  }

  // The bonus-road banner: a glow strip, then the two lines that swoop in and fade.
  {
    GameObject* bannerRoot = ui::CreateRect(play, "panelTextEffectBonus")->gameObject();
    RT(bannerRoot->GetComponent<RectTransform>())->Place({0.5f, 0.5f}, {0, 150}, {440, 150});
    Image* glow = ui::CreateImage(bannerRoot, "Glow", Color{0.1f, 0.05f, 0.2f, 0.55f}, 30);
    RT(glow)->Stretch();
    GameObject* lines = ui::CreateRect(bannerRoot, "Lines")->gameObject();
    RT(lines->GetComponent<RectTransform>())->Stretch();
    for (const auto& [name, text, y, size] : {std::tuple{"TextUp", &QeltoLocalization::playBonus, 30.0f, 56.0f},
                                              std::tuple{"TextDown", &QeltoLocalization::playRoad, -34.0f, 44.0f}}) {
      Text* t = Label(lines, name, Localized(*text), size, {0.5f, 0.5f}, {0, y}, {420, 64});
      t->gradient = engine::TextGradient::Vertical;
      t->gradientStart = Color::Hex(0xFFF59D);
      t->gradientEnd = Color{1, 0.59f, 0, 1};
    }
    auto swoop = std::make_shared<AnimationClip>("TextEffectBonusRoadRun", 2.2f);
    swoop->Scale("Lines", 0, {2.2f, 2.2f, 1}).Scale("Lines", 0.25f, {0.92f, 0.92f, 1});
    swoop->Scale("Lines", 0.4f, {1, 1, 1}).Scale("Lines", 1.9f, {1, 1, 1}).Scale("Lines", 2.2f, {1.3f, 0.2f, 1});
    swoop->Scale("Glow", 0, {0, 1, 1}).Scale("Glow", 0.3f, {1, 1, 1}).Scale("Glow", 1.9f, {1, 1, 1});
    swoop->Scale("Glow", 2.2f, {1, 0, 1});
    // A clip never switches its own object off, so it takes the strip and the lines away
    // (and brings them back at the next showing).
    for (const char* part : {"Glow", "Lines"}) swoop->Active(part, 0, true).Active(part, 2.2f, false);
    auto* anim = bannerRoot->AddComponent<Animator>();
    anim->AddState({"TextEffectBonusRoadRun", swoop, 1, false});
    bannerRoot->SetActive(false);
    page.panelTextEffectBonus = bannerRoot;
  }
  // A swipe may start anywhere on the run's screen; only its buttons take presses.
  ui::LetPressesThrough(play);

  // First-run guide.
  // High on the screen, clear of the route ahead.
  Image* guide = ui::CreateImage(ui, "panelGameGuide", Color{0.05f, 0.1f, 0.25f, 0.6f}, 20);
  // Tall enough below the arrow for a two-line message in every language's font.
  RT(guide)->Place({0.5f, 0.5f}, {0, 215}, {330, 150});
  guide->raycastTarget = false;
  Label(guide->gameObject(), "TextGuide", Localized(QeltoLocalization::playSwipeLeft), 28, {0.5f, 0}, {0, 4},
        {320, 80});
  Image* arrow = ui::CreateImage(guide->gameObject(), "ArrowGuide", Color::Hex(0xFFD54A));
  arrow->sprite = IconSprite("IconArrow", DrawArrow);
  arrow->raycastTarget = false;
  // Above the text, never over it; turned about its own middle, so it points any way
  // and stays on the card.
  RT(arrow)->Place({0.5f, 1}, {0, -34}, {56, 56});
  RT(arrow)->SetPivot({0.5f, 0.5f});
  Image* itemIcon = ui::CreateImage(guide->gameObject(), "IconItemBuy", Color::White());
  itemIcon->sprite = icons.board;
  itemIcon->raycastTarget = false;
  itemIcon->SetEnabled(false);
  RT(itemIcon)->Place({1, 1}, {-10, -8}, {40, 40});
  ui::LetPressesThrough(guide->gameObject());
  guide->gameObject()->SetActive(false);
  page.panelGameGuide = guide->gameObject();

  // Cracked glass after a hard crash.
  Image* crack = ui::CreateImage(ui, "panelCrackGlass", Color{1, 1, 1, 0.9f});
  crack->sprite = IconSprite("Crack", DrawCrack);
  crack->raycastTarget = false;
  RT(crack)->Place({0.5f, 0.5f}, {30, 60}, {420, 420});
  crack->gameObject()->SetActive(false);
  page.panelCrackGlass = crack->gameObject();
}

void BuildAddPointEffect(World& w, bruvask::PageMainGame& page) {
  GameObject* tmpl = w.CreateTemplate("PanelEffectAddPoint");
  auto* rt = tmpl->AddComponent<RectTransform>();
  rt->SetSizeDelta({90, 36});
  GameObject* labelObj = w.CreateObject("TextXPoint", tmpl);
  auto* lrt = labelObj->AddComponent<RectTransform>();
  lrt->Stretch();
  Text* label = AddCentredText(labelObj, 26, Color::Hex(0x7CFC7C));
  label->raycastTarget = false;
  auto rise = std::make_shared<AnimationClip>("Rise", 0.6f);
  rise->Position("TextXPoint", 0, {0, 0, 0}).Position("TextXPoint", 0.6f, {0, 40, 0});
  rise->Scale("TextXPoint", 0, {0.6f, 0.6f, 1}).Scale("TextXPoint", 0.15f, {1.2f, 1.2f, 1});
  rise->Scale("TextXPoint", 0.6f, {1, 1, 1});
  auto* anim = tmpl->AddComponent<Animator>();
  anim->useUnscaledTime = true;
  anim->AddState({"Rise", rise, 1, false});
  page.panelEffectAddPoint = tmpl;
}

}  // namespace content::screens
