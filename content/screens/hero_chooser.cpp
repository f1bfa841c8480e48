// The hero and hoverboard chooser behind the menu's HERO button: the coins and keys,
// two tabs, a large preview drawn by the page's own camera into a picture on the
// page, the description beside it, the buy button under it, and a strip of tiles,
// each with its model seen by a small camera of its own. The 3D stages stand far
// below the route, so no other camera ever sees them.
#include <algorithm>
#include <string>

#include "content/screens/screens.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"
#include "game/dressing/qelto_change_image_click.h"
#include "game/meta/qelto_page_construct_hero.h"
#include "game/run/page/page_main_game.h"
#include "game/state/modules.h"

namespace content::screens {

using namespace engine;

namespace {

// The preview's stage, and the first tile stage beside it.
constexpr Vec3 kStage{0, -600, 0};
constexpr Vec3 kThumbStage{60, -600, 0};
constexpr float kTileWidth = 104, kTileHeight = 136, kTileStep = 114;

void DrawSale(Painter& p) {
  p.FillStar({32, 32}, 31, 25, 14, Color::Hex(0xE53935));
  p.FillCircle({32, 32}, 22, Color::Hex(0xFF5252));
  p.FillCircle({23, 41}, 6, Color::White());
  p.FillCircle({41, 23}, 6, Color::White());
  p.FillCircle({23, 41}, 2.5f, Color::Hex(0xFF5252));
  p.FillCircle({41, 23}, 2.5f, Color::Hex(0xFF5252));
  p.StrokeLine({20, 20}, {44, 44}, 5, Color::White());
}

// A camera that draws only `mask` into its own picture, with its own light.
Camera* PreviewCamera(World& w, GameObject* parent, const char* name, Vec3 pos, Vec3 euler, float fov, LayerMask mask) {
  GameObject* g = w.CreateObject(name, parent);
  g->SetLocalPosition(pos);
  g->SetLocalEulerAngles(euler);
  auto* cam = g->AddComponent<Camera>();
  cam->fieldOfView = fov;
  cam->nearClip = 0.5f;
  cam->farClip = 30;
  cam->clearFlags = ClearFlags::SolidColor;
  cam->backgroundColor = Color{0, 0, 0, 0};
  cam->cullingMask = mask;
  cam->worldBend = false;
  cam->fog = false;
  cam->depth = -10;  // before the screen's own cameras
  return cam;
}

// Two tab buttons; the one of this panel is lit.
void Tabs(GameObject* panel, GameObject* cam, bool heroes, Text** charactersOut, Text** hoverboardOut) {
  const Color lit = Color::Hex(0xFFB300), dim = Color::Hex(0x3A3F6B);
  Button* a = PageButton(panel, "TabCharacters", "CHARACTERS", heroes ? lit : dim, {0.5f, 1}, {-112, -96}, {214, 50},
                         heroes ? nullptr : cam, "ButtonBuyHeroClick", charactersOut);
  Button* b = PageButton(panel, "TabHoverboard", "HOVERBOARD", heroes ? dim : lit, {0.5f, 1}, {112, -96}, {214, 50},
                         heroes ? cam : nullptr, "ButtonBuySkisClick", hoverboardOut);
  (heroes ? b : a)->onClick.back().argument = true;
}

struct Panel {
  GameObject* root;
  Text* value;
  Text* note;
  Image* sale;
  GameObject* strip;
  GameObject* tile;
};

Panel BuildPanel(World& w, GameObject* page, GameObject* cam, bool heroes, bruvask::QeltoPageConstructHero& pc,
                 const ScreenIcons& icons) {
  Panel out{};
  GameObject* panel = ui::CreateRect(page, heroes ? "panelBuyHero" : "panelBuySkis")->gameObject();
  RT(panel->GetComponent<RectTransform>())->Stretch();
  out.root = panel;
  Tabs(panel, cam, heroes, heroes ? &pc.textCharactersA : &pc.textCharactersB,
       heroes ? &pc.textHoverboardA : &pc.textHoverboardB);

  // The description card on the left, the buy button under the preview.
  Image* card = ui::CreateImage(panel, "NoteCard", Color{1, 1, 1, 0.1f}, 16);
  RT(card)->Place({0.5f, 0.5f}, {-150, 100}, {160, 250});
  card->raycastTarget = false;
  out.note = Label(card->gameObject(), heroes ? "textNoteHero" : "textNoteSkis", "", 17, {0.5f, 0.5f}, {0, 0},
                   {146, 236}, HorizontalAlign::Left, Color::Hex(0xE3E8FF));
  out.note->wrap = true;
  Button* buy =
      PageButton(panel, heroes ? "ButtonCoinHero" : "ButtonCoinSkis", "10000", Color::Hex(0x43A047), {0.5f, 0.5f},
                 {70, -82}, {250, 58}, cam, heroes ? "ButtonCoinHeroClick" : "ButtonCoinSkisClick", &out.value);
  Image* coin = ui::CreateImage(buy->gameObject(), "Coin", Color::White());
  coin->sprite = icons.coin;
  coin->raycastTarget = false;
  RT(coin)->Place({0, 0.5f}, {26, 0}, {32, 32});
  RT(out.value)->SetSizeDelta({-64, -4});
  RT(out.value)->SetAnchoredPosition({14, 0});
  out.sale = ui::CreateImage(panel, heroes ? "iconHeroSale" : "iconSkisSale", Color::Clear());
  out.sale->raycastTarget = false;
  RT(out.sale)->Place({0.5f, 0.5f}, {180, 240}, {64, 64});

  // The strip and its hidden tile template.
  RectTransform* content = nullptr;
  ScrollRect* sr = ui::CreateScrollView(panel, heroes ? "ScrollHero" : "ScrollSkis", true, false, &content);
  RT(sr)->Place({0.5f, 0}, {0, 130}, {464, kTileHeight + 16});
  const int n = static_cast<int>(heroes ? bruvask::Modules::listHeroUse.size() : bruvask::Modules::listSkisUse.size());
  content->SetSizeDelta({kTileStep * static_cast<float>(n) + 8, kTileHeight + 8});
  out.strip = content->gameObject();

  Image* tile = ui::CreateImage(panel, heroes ? "itemTempHero" : "itemTempSkis", Color::Hex(0x2C3160), 14);
  RT(tile)->SetAnchors({0, 1}, {0, 1});
  RT(tile)->SetPivot({0, 1});
  RT(tile)->SetAnchoredPosition({6, -4});
  RT(tile)->SetSizeDelta({kTileWidth, kTileHeight});
  GameObject* t = tile->gameObject();
  RectTransform* thumbRect = ui::CreateRect(t, "Thumb");
  thumbRect->Stretch(4);
  auto* thumb = thumbRect->gameObject()->AddComponent<RawImage>();
  thumb->raycastTarget = false;
  thumb->cornerRadius = 10;
  // After the picture, so the badge draws over it.
  Image* sale = ui::CreateImage(t, "Sale", Color::Clear());
  sale->raycastTarget = false;
  RT(sale)->Place({1, 1}, {-4, -4}, {34, 34});
  RT(sale)->SetPivot({1, 1});
  const LayerMask thumbMask = (1u << Layers::NameToLayer("Default")) | (1u << Layers::NameToLayer("ZVB-Night"));
  if (heroes)
    PreviewCamera(w, t, "ThumbCamera", kThumbStage + Vec3{0, 1.9f, -6.4f}, {4, 0, 0}, 34, thumbMask);
  else
    PreviewCamera(w, t, "ThumbCamera", kThumbStage + Vec3{0, 3.5f, -4.9f}, {35, 0, 0}, 34, thumbMask);
  auto* click = t->AddComponent<bruvask::QeltoChangeImageClick>();
  click->thumb = thumb;
  click->colorOriginButton = Color::Hex(0x2C3160);
  click->colorFontButton = Color::Hex(0xFFB300);
  auto* b = t->AddComponent<Button>();
  b->targetGraphic = tile;
  b->pressedScale = 0.95f;
  b->AddClick(t, "ButtonClick", heroes ? "ButtonHeroClick" : "ButtonSkisClick");
  t->SetActive(false);
  out.tile = t;

  // The strip's position that brings each tile into view, centred where it can be.
  std::vector<float>& scroll = heroes ? pc.valueScrollHero : pc.valueScrollSkis;
  const float view = 464 - 8, full = kTileStep * static_cast<float>(n) + 8;
  for (int i = 0; i < n; ++i) {
    const float centred = view / 2 - (6 + kTileStep * static_cast<float>(i) + kTileWidth / 2);
    scroll.push_back(std::clamp(centred, std::min(0.0f, view - full), 0.0f));
  }
  return out;
}

}  // namespace

std::shared_ptr<Sprite> PaintSaleBadge() { return IconSprite("IconSale", DrawSale); }

void BuildHeroChooser(World& w, bruvask::PageMainGame& page, const ScreenIcons& icons) {
  Canvas* pc = ui::CreateCanvas(w, "containHeroConstruct", 5, 0);
  GameObject* root = pc->gameObject();
  Image* back = ui::CreateImage(root, "Back", Color::Hex(0x1B1F45));
  RT(back)->Stretch();
  Image* glow = ui::CreateImage(root, "Glow", Color{0.45f, 0.35f, 0.95f, 0.18f}, 160);
  RT(glow)->Place({0.5f, 0.5f}, {70, 110}, {320, 320});
  glow->raycastTarget = false;
  GameObject* cam = w.CreateObject("MainCamera", root);
  auto* chooser = cam->AddComponent<bruvask::QeltoPageConstructHero>();

  // The big preview: its camera draws the layer the preview hero stands on.
  const LayerMask heroMask = 1u << Layers::NameToLayer("ZVB-Hero");
  Camera* show = PreviewCamera(w, root, "CameraShowHero", kStage + Vec3{0, 1.75f, -7.6f}, {4, 0, 0}, 28, heroMask);
  show->targetTexture = Texture::RenderTarget(300, 360, "HeroShow");
  RectTransform* pr = ui::CreateRect(root, "HeroShow");
  pr->Place({0.5f, 0.5f}, {70, 110}, {250, 300});
  auto* picture = pr->gameObject()->AddComponent<RawImage>();
  picture->texture = show->targetTexture;
  picture->raycastTarget = false;
  // Light for the stages: the route's sun is hidden with the route.
  GameObject* sun = w.CreateObject("ChooserLight", root);
  sun->SetLocalRotation(Quat::Euler(35, 20, 0));
  sun->AddComponent<Light>()->intensity = 0.85f;

  // Coins and keys, the best score.
  for (int i = 0; i < 2; ++i) {
    Image* pill = ui::CreateImage(root, i == 0 ? "CoinCounter" : "KeyCounter", Color{0, 0, 0, 0.4f}, 18);
    RT(pill)->Place({0, 1}, {14 + 150.0f * static_cast<float>(i), -14}, {140, 40});
    RT(pill)->SetPivot({0, 1});
    Image* icon = ui::CreateImage(pill->gameObject(), "Icon", Color::White());
    icon->sprite = i == 0 ? icons.coin : icons.key;
    icon->preserveAspect = true;
    RT(icon)->Place({0, 0.5f}, {22, 0}, {30, 30});
    Text* count = Label(pill->gameObject(), "Count", "0", 22, {0, 0.5f}, {90, 0}, {96, 34}, HorizontalAlign::Left);
    (i == 0 ? chooser->textCoin : chooser->textKey) = count;
  }
  Label(root, "BestCaption", "BEST", 14, {1, 1}, {-62, -18}, {110, 18}, HorizontalAlign::Center, Color::Hex(0x9FB3D9));
  chooser->textHighScore = Label(root, "textHighScore", "0", 22, {1, 1}, {-62, -42}, {110, 28});

  Panel heroes = BuildPanel(w, root, cam, true, *chooser, icons);
  Panel boards = BuildPanel(w, root, cam, false, *chooser, icons);
  chooser->panelBuyHero = heroes.root;
  chooser->panelBuySkis = boards.root;
  chooser->textValueHero = heroes.value;
  chooser->textValueSkis = boards.value;
  chooser->textNoteHero = heroes.note;
  chooser->textNoteSkis = boards.note;
  chooser->iconHeroSale = heroes.sale;
  chooser->iconSkisSale = boards.sale;
  chooser->contentHero = heroes.strip;
  chooser->contentSkis = boards.strip;
  chooser->itemTempHero = heroes.tile;
  chooser->itemTempSkis = boards.tile;
  chooser->spaceTileHero = chooser->spaceTileSkis = kTileStep;
  chooser->spaceStageThum = {40, 0, 0};
  chooser->sizeThumWidth = 104;
  chooser->sizeThumHeight = 136;
  // Root-local places: the page root sits at the world's origin.
  chooser->pointShowHero = kStage;
  // Riding, he leans toward the camera: a little smaller and higher, so his head stays
  // in the picture and the board under him shows.
  chooser->pointShowSkis = kStage + Vec3{0, 0.55f, 0};
  chooser->scaleShowHero = {1, 1, 1};
  chooser->scaleShowSkis = {0.82f, 0.82f, 0.82f};
  chooser->pointShowThumHero = kThumbStage;
  chooser->pointShowThumSkis = kThumbStage + Vec3{0, 0.5f, 0};
  chooser->scaleShowThumHero = {1, 1, 1};
  chooser->scaleShowThumSkis = {1, 1, 1};

  PageButton(root, "ButtonGoHome", "HOME", Color::Hex(0x546E7A), {0.5f, 0}, {-150, 56}, {140, 60}, cam,
             "ButtonGoHomeClick");
  PageButton(root, "ButtonRank", "TOP RUN", Color::Hex(0xFB8C00), {0.5f, 0}, {0, 56}, {140, 60}, cam,
             "ButtonRankClick");
  PageButton(root, "ButtonPlay", "PLAY", Color::Hex(0x2E7DF6), {0.5f, 0}, {150, 56}, {140, 60}, cam, "ButtonPlayClick",
             &chooser->textPlay);
  root->SetActive(false);
  page.containHeroConstruct = root;
}

}  // namespace content::screens
