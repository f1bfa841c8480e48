/*
 * Shared building blocks for menu pages: centred widgets, a painted backdrop, a small stage for a
 * 3D figure and icon drawings. The widget helpers call the general builders first and then move
 * the pivot to the middle. A stage reaches the page as a picture: its own camera fills a texture
 * and a RawImage shows it. The Draw functions keep no state; they paint onto the Painter passed
 * in, on a 64 by 64 square, later shapes covering earlier ones.
 */
#include "content/screens/econ_ui.h"

#include <cmath>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/painter.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"

namespace content::screens {

using namespace engine;

// The pivot is set after Place so that the centre pivot is the one that remains; pos then runs
// from the anchor to the middle of the box.
void CPlace(Component* c, Vec2 anchor, Vec2 pos, Vec2 size) {
  RT(c)->Place(anchor, pos, size);
  RT(c)->SetPivot({0.5f, 0.5f});
}

Text* CLabel(GameObject* parent, const char* name, const std::string& text, float size, Vec2 anchor, Vec2 pos,
             Vec2 boxSize, HorizontalAlign align, Color color) {
  Text* t = Label(parent, name, text, size, anchor, pos, boxSize, align, color);
  RT(t)->SetPivot({0.5f, 0.5f});
  return t;
}

Button* CButton(GameObject* parent, const char* name, const std::string& label, Color color, Vec2 anchor, Vec2 pos,
                Vec2 size, GameObject* page, const char* method, Text** labelOut) {
  Button* b = PageButton(parent, name, label, color, anchor, pos, size, page, method, labelOut);
  RT(b)->SetPivot({0.5f, 0.5f});
  return b;
}

void PageBackdrop(GameObject* page) {
  // A glow from the top middle into deep blue, painted once and stretched.
  static const std::shared_ptr<Sprite> sky = IconSprite("PageBackdrop", [](Painter& p) {
    // The corners farthest from the glow's centre lie about 71.6 units away, just past its radius
    // of 70, so this base in the gradient's outer colour fills them without a seam.
    p.FillRoundedRect({0, 0, 64, 64}, 0, Color::Hex(0x111A36));
    p.FillRadialGradient({32, 0}, 70, Color::Hex(0x2F4C9A), Color::Hex(0x111A36));
  });
  Image* back = ui::CreateImage(page, "Back", Color::White());
  back->sprite = sky;
  RT(back)->Stretch();
}

// Returns the count label so the caller can write the number. Positions are centres: the icon at
// 24, 30 wide, covers 9 to 39, and the label at 96, 94 wide, covers 49 to 143 of the pill's 150.
Text* CounterPill(GameObject* page, const char* name, const std::shared_ptr<Sprite>& icon, Vec2 anchor, Vec2 pos) {
  Image* pill = ui::CreateImage(page, name, Color{0, 0, 0, 0.4f}, 18);
  CPlace(pill, anchor, pos, {150, 40});
  pill->raycastTarget = false;
  Image* i = ui::CreateImage(pill->gameObject(), "Icon", Color::White());
  i->sprite = icon;
  i->preserveAspect = true;
  i->raycastTarget = false;
  CPlace(i, {0, 0.5f}, {24, 0}, {30, 30});
  return CLabel(pill->gameObject(), "Count", "0", 22, {0, 0.5f}, {96, 0}, {94, 34}, HorizontalAlign::Left);
}

// Returns a stage with no figure: the caller adds one, on the ZVB-Show layer, or the camera will
// not draw it. Each page needs its own stageX, since all stages share that layer and the height of
// -400.
GameObject* HeroStage(World& w, GameObject* page, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, float stageX) {
  const int show = Layers::Define("ZVB-Show");
  // Far below the route and apart from the other pages' stages, so no other camera
  // sees him and he sees nothing else.
  GameObject* stage = w.CreateObject(name, page);
  stage->SetPosition({stageX, -400, 0});
  GameObject* camObj = w.CreateObject("StageCamera", stage);
  camObj->SetLocalPosition({0, 1.55f, -7.6f});
  camObj->SetLocalEulerAngles({3, 0, 0});
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 30;
  cam->clearFlags = ClearFlags::SolidColor;
  // Zero alpha leaves the picture clear around the figure, so the page shows through.
  cam->backgroundColor = Color{0, 0, 0, 0};
  cam->cullingMask = LayerMask{1} << show;
  cam->worldBend = false;
  cam->fog = false;
  cam->nearClip = 0.5f;
  cam->farClip = 40;
  // One and a half texels per page unit, in the picture's own proportions: 200 by 300 gives 300 by
  // 450.
  const int px = static_cast<int>(size.x * 1.5f), py = static_cast<int>(size.y * 1.5f);
  cam->targetTexture = Texture::RenderTarget(px, py, std::string(name) + "Picture");
  GameObject* lightObj = w.CreateObject("StageLight", stage);
  lightObj->SetLocalRotation(Quat::Euler(40, 25, 0));
  lightObj->AddComponent<Light>()->intensity = 0.95f;
  // A soft floor disc under his feet, drawn on the page behind the picture.
  Image* floor = ui::CreateImage(page, "HeroFloor", Color{1, 1, 1, 0.08f}, 18);
  // The factor roughly matches where the stage's origin appears in the picture, so a change to the
  // camera's pose or field of view needs a new one; at a height of 300 the disc sits 81 below the
  // middle.
  CPlace(floor, anchor, {pos.x, pos.y - size.y * 0.27f}, {size.x * 0.7f, 30});
  floor->raycastTarget = false;
  GameObject* pic = ui::CreateRect(page, "HeroPicture")->gameObject();
  CPlace(pic->GetComponent<RectTransform>(), anchor, pos, size);
  auto* raw = pic->AddComponent<RawImage>();
  raw->texture = cam->targetTexture;
  raw->raycastTarget = false;
  return stage;
}

GameObject* Card(GameObject* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
  Image* card = ui::CreateImage(parent, name, color, 16);
  CPlace(card, anchor, pos, size);
  return card->gameObject();
}

void DrawChest(Painter& p) {
  p.FillRoundedRect({6, 10, 52, 30}, 5, Color::Hex(0x8D4E1F));
  p.FillRoundedRect({6, 36, 52, 20}, 8, Color::Hex(0xB0652A));
  p.FillRoundedRect({6, 33, 52, 5}, 2, Color::Hex(0xFFC83A));
  p.FillRoundedRect({14, 10, 5, 46}, 2, Color::Hex(0xFFC83A));
  p.FillRoundedRect({45, 10, 5, 46}, 2, Color::Hex(0xFFC83A));
  p.FillRoundedRect({27, 26, 10, 14}, 3, Color::Hex(0xFFE082));
  p.FillCircle({32, 31}, 2.2f, Color::Hex(0x5D3A12));
}

void DrawHeadStartIcon(Painter& p) {
  p.FillPolygon({{32, 60}, {44, 40}, {44, 16}, {20, 16}, {20, 40}}, Color::Hex(0xE53935));
  p.FillCircle({32, 36}, 6, Color::Hex(0xB3E5FC));
  p.FillPolygon({{20, 22}, {10, 8}, {20, 12}}, Color::Hex(0xFFB300));
  p.FillPolygon({{44, 22}, {54, 8}, {44, 12}}, Color::Hex(0xFFB300));
  p.FillPolygon({{24, 16}, {32, 2}, {40, 16}}, Color::Hex(0xFFCA28));
}

void DrawBooster(Painter& p) {
  p.FillCircle({32, 32}, 28, Color::Hex(0x7E57C2));
  p.FillCircle({32, 32}, 23, Color::Hex(0xB39DDB));
  p.FillStar({32, 32}, 17, 8, 5, Color::Hex(0xFFEB3B));
}

void DrawRays(Painter& p) {
  // Twelve wedges start 30 degrees apart, each 0.16 radians or about 9 degrees wide. A radius of
  // 31 round 32 keeps the tips between 1 and 63.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
    const float b = a + 0.16f;
    p.FillPolygon(
        {{32, 32}, {32 + 31 * std::cos(a), 32 + 31 * std::sin(a)}, {32 + 31 * std::cos(b), 32 + 31 * std::sin(b)}},
        Color{1, 0.92f, 0.55f, 0.55f});
  }
  p.FillCircle({32, 32}, 14, Color{1, 0.95f, 0.7f, 0.6f});
}

void DrawBurst(Painter& p) {
  p.FillStar({32, 32}, 31, 12, 10, Color{1, 0.95f, 0.6f, 0.9f});
  p.FillStar({32, 32}, 20, 8, 8, Color::White());
}

void DrawAdvert(Painter& p) {
  p.FillRoundedRect({6, 14, 52, 36}, 8, Color::White());
  p.FillPolygon({{26, 22}, {26, 42}, {42, 32}}, Color::Hex(0x2E7D32));
}

// The code picks both disc colour and picture. It must not be negative, because the remainder
// would then index before the table; from 6 up the colours repeat while the picture stays the
// hoverboard.
void DrawUpgrade(Painter& p, int code) {
  // Drawn with y up (a painter counts rows from the top).
  auto rect = [&](float x, float y, float w, float h, float r, Color c) {
    // The upper edge becomes the first row: y 22 with height 28 starts at 64 - 22 - 28 = 14.
    p.FillRoundedRect({x, 64 - y - h, w, h}, r, c);
  };
  auto poly = [&](std::vector<Vec2> pts, Color c) {
    for (Vec2& v : pts) v.y = 64 - v.y;
    p.FillPolygon(pts, c);
  };
  auto line = [&](Vec2 a, Vec2 b, float w, Color c) { p.StrokeLine({a.x, 64 - a.y}, {b.x, 64 - b.y}, w, c); };
  const unsigned colours[] = {0x546E7A, 0x43A047, 0xE53935, 0xFFB300, 0x1E88E5, 0xFF4081};
  const Color white = Color::White();
  p.FillCircle({32, 32}, 29, Color::Hex(colours[code % 6]));
  switch (code) {
    case 0:  // jetpack: two tanks with flames below
      rect(17, 22, 12, 28, 5, Color::Hex(0xCFD8DC));
      rect(35, 22, 12, 28, 5, Color::Hex(0xCFD8DC));
      poly({{19, 22}, {23, 9}, {27, 22}}, Color::Hex(0xFFCA28));
      poly({{37, 22}, {41, 9}, {45, 22}}, Color::Hex(0xFFCA28));
      break;
    case 1:  // a sneaker with a wing
      rect(12, 18, 40, 8, 4, white);
      rect(14, 24, 22, 16, 6, white);
      rect(12, 16, 40, 4, 2, Color::Hex(0x1B5E20));
      poly({{36, 30}, {54, 44}, {48, 30}}, white);
      break;
    case 2:  // a horseshoe magnet, poles down
      p.FillRing({32, 26}, 9, 18, white);
      rect(10, 34, 44, 24, 0, Color::Hex(colours[2]));
      rect(14, 20, 9, 16, 2, white);
      rect(41, 20, 9, 16, 2, white);
      rect(14, 20, 9, 5, 1, Color::Hex(0x90A4AE));
      rect(41, 20, 9, 5, 1, Color::Hex(0x90A4AE));
      break;
    case 3:  // x2
      line({12, 22}, {28, 42}, 5, white);
      line({12, 42}, {28, 22}, 5, white);
      line({34, 38}, {40, 44}, 4, white);
      line({40, 44}, {48, 42}, 4, white);
      line({48, 42}, {48, 34}, 4, white);
      line({48, 34}, {35, 22}, 4, white);
      line({35, 22}, {51, 22}, 4, white);
      break;
    case 4:  // a bike on a cable
      line({6, 48}, {58, 40}, 3, white);
      // Circles have no flipping helper, so y 44 is turned by hand into row 20; that is the
      // cable's height at x 32.
      p.FillCircle({32, 64 - 44}, 5, white);
      rect(29, 18, 6, 22, 3, white);
      rect(20, 14, 24, 6, 3, white);
      break;
    default:  // a hoverboard
      rect(8, 24, 48, 16, 8, white);
      // For code 5 this is the disc's own colour, so the strip looks like a slot cut through the
      // board.
      rect(14, 30, 36, 4, 2, Color::Hex(colours[5]));
      break;
  }
}

}  // namespace content::screens
