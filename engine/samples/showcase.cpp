// Showcase scene builder. Everything is made from primitives and code-drawn sprites.
#include "engine/samples/showcase.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/particles.h"
#include "engine/render/render_settings.h"
#include "engine/render/sky.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/ui_factory.h"

namespace engine::samples {

namespace {

// Builds the showcase scene in code and keeps it moving. BuildWorld fills the world with meshes, a
// light, a camera and render settings; BuildPanel lays the UI over it and ties its widgets to a
// ShowcaseDirector. The director and the Spin components then work per frame from Time::time()
// instead of adding up steps, so a given time gives the same pose. The director must exist before
// the panel, because the button is bound to its object and the panel ends by filling its
// references.
constexpr float kLaneX[3] = {-5, 0, 5};
// Ground, lane marks and buildings run up to this z. The camera stands at z -7.5 with a far clip
// of 260, so a longer route needs that checked too.
constexpr float kRouteEnd = 200;

// Spins its object about y and bobs it, like a coin waiting to be picked up.
class Spin : public BehaviourT<Spin> {
 public:
  float degreesPerSecond = 180;
  // The height the bob swings around; Update overwrites y each frame, so the height given at
  // placement is lost unless it is repeated here.
  float baseY = 0;
  void Update() override {
    float t = static_cast<float>(Time::time());
    gameObject()->SetLocalRotation(Quat::Euler(0, t * degreesPerSecond, 90));
    Vec3 p = gameObject()->LocalPosition();
    // The object's z shifts the phase, so coins along the row bob out of step. With baseY 1.3 the
    // height stays between 1.15 and 1.45.
    p.y = baseY + 0.15f * std::sin(t * 3 + p.z);
    gameObject()->SetLocalPosition(p);
  }
};

// Runs the showcase: the sky turns, the timer fills, the slider sets the bend, the
// button counts clicks.
class ShowcaseDirector : public BehaviourT<ShowcaseDirector> {
 public:
  // These three stay empty in the world built without a panel; the code below then skips them and
  // only the sky turns.
  Ref<Image> timer;
  Ref<Text> clickCount;
  Ref<Slider> bendSlider;
  int clicks = 0;
  // The button finds the handler by this string, so it must match the name BuildPanel passes to
  // AddClick.
  static void RegisterMethods(MethodTable<ShowcaseDirector>& t) { t.Add("CountClick", &ShowcaseDirector::CountClick); }
  void CountClick(int step) {
    clicks += step;
    // Repeats the markup of the label's first text in BuildPanel; change both together.
    if (Text* t = clickCount.Get()) t->text = "Clicks: <color=#FFD54A>" + std::to_string(clicks) + "</color>";
  }
  void Update() override {
    RenderSettings& rs = RenderSettings::Of(GetWorld());
    float t = static_cast<float>(Time::time());
    if (rs.skybox) rs.skybox->SetFloat("_Rotation", t * 2);
    // Fills once every four seconds and starts over: at t = 5 the remainder is 1, so a quarter is
    // filled.
    if (Image* i = timer.Get()) i->fillAmount = std::fmod(t, 4.0f) / 4.0f;
    if (Slider* s = bendSlider.Get()) {
      // The slider is read every frame instead of through a callback, so it overrides bend values
      // set elsewhere while a panel exists. At 0.5 it gives 3.0 and 1.8, the values BuildWorld
      // starts with, so nothing jumps on the first frame.
      rs.bend.verticalBend = 6 * s->Value();
      rs.bend.horizontalBend = 3.6f * s->Value();
    }
  }
};

// Meshes shared by the whole scene. Those of size 1 are sized by the scale given to Place; the
// wagon, roof, crate and hero parts are built at their real size and placed at scale 1, which
// keeps their rounded corners even.
struct Kit {
  std::shared_ptr<Mesh> box = meshes::Box({1, 1, 1});
  // Split in 10 along z like the ground, so a rail scaled to 20 units has a cut every 2 units and
  // follows the bend with it.
  std::shared_ptr<Mesh> longBox = meshes::Box({1, 1, 1}, {1, 1, 10});
  std::shared_ptr<Mesh> ground = meshes::Plane(1, 1, 1, 10);
  std::shared_ptr<Mesh> coin = meshes::Cylinder(0.6f, 0.16f, 24);
  std::shared_ptr<Mesh> shadow = meshes::Plane(1, 1);
  std::shared_ptr<Mesh> wagon = meshes::RoundedBox({3.4f, 3.6f, 13}, 0.45f, 3);
  std::shared_ptr<Mesh> wagonRoof = meshes::RoundedBox({3.0f, 0.4f, 12.2f}, 0.18f, 2);
  std::shared_ptr<Mesh> crate = meshes::RoundedBox({2, 2, 2}, 0.22f, 2);
  std::shared_ptr<Mesh> heroBody = meshes::RoundedBox({1.1f, 1.3f, 0.7f}, 0.3f, 3);
  std::shared_ptr<Mesh> heroLeg = meshes::RoundedBox({0.35f, 0.7f, 0.4f}, 0.12f, 2);
  std::shared_ptr<Mesh> sphere = meshes::Sphere(0.5f, 20, 14);
};

// Position and scale are local to the parent. The tint goes on the renderer and not on the
// material, so objects can share one material and still differ in colour.
GameObject* Place(World& w, GameObject* parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& mat, Vec3 pos, Vec3 scale, Color tint = Color::White()) {
  GameObject* g = w.CreateObject(name, parent);
  g->SetLocalPosition(pos);
  g->SetLocalScale(scale);
  auto* r = g->AddComponent<MeshRenderer>(mesh, mat);
  r->color = tint;
  return g;
}

std::shared_ptr<Texture> BlobShadowTexture() {
  Painter p(64, 64);
  // Radius 31 around the centre of a 64 pixel square leaves a clear pixel at the border, so the
  // shadow has no hard edge where the quad ends.
  p.FillRadialGradient({32, 32}, 31, Color{0, 0, 0, 0.55f}, Color{0, 0, 0, 0});
  return p.ToTexture("BlobShadow");
}

// A soft four-pointed star for the sparkles.
std::shared_ptr<Texture> SparkleTexture() {
  Painter p(64, 64);
  // The glow fades to white with zero alpha, not to black, so filtered edges do not darken.
  p.FillRadialGradient({32, 32}, 30, Color{1, 1, 1, 0.7f}, Color{1, 1, 1, 0});
  p.FillStar({32, 32}, 30, 5, 4, Color{1, 1, 1, 1});
  return p.ToTexture("Sparkle");
}

// The panel's icons, drawn side by side on one sheet so they draw in one batch.
struct IconSheet {
  std::shared_ptr<Sprite> coin, lock, pause, magnet;
};

// Each SetOrigin moves drawing to the next 64 pixel cell, so the icons use coordinates from 0 to
// 64. Later shapes cover earlier ones. The origins 0, 64, 128 and 192 must match the regions cut
// at the end.
IconSheet MakeIcons() {
  Painter p(256, 64);
  p.SetOrigin({0, 0});  // coin
  p.FillCircle({32, 32}, 30, Color::Hex(0xC78A00));
  p.FillCircle({32, 32}, 26, Color::Hex(0xFFC83A));
  p.FillRing({32, 32}, 17, 20, Color::Hex(0xE0A010));
  p.FillRoundedRect({28, 20, 8, 24}, 3, Color::Hex(0xFFF1B0));
  p.SetOrigin({64, 0});  // lock
  // The body drawn next starts at y 26, the ring's centre, and hides its lower half, leaving the
  // shackle.
  p.FillRing({32, 26}, 10, 15, Color::Hex(0xB8C4D6));
  p.FillRoundedRect({12, 26, 40, 30}, 6, Color::Hex(0xE8EEF6));
  p.FillCircle({32, 38}, 5, Color::Hex(0x445066));
  p.FillRoundedRect({30, 38, 4, 10}, 2, Color::Hex(0x445066));
  p.SetOrigin({128, 0});  // pause
  p.FillCircle({32, 32}, 30, Color::Hex(0x2E7DF6));
  p.FillRoundedRect({20, 18, 9, 28}, 3, Color::White());
  p.FillRoundedRect({35, 18, 9, 28}, 3, Color::White());
  p.SetOrigin({192, 0});  // magnet: a U, the bend at the bottom, the poles up
  const Color red = Color::Hex(0xE53935), tip = Color::Hex(0xDDE3EA);
  for (int k = 0; k < 24; ++k) {
    // Half a circle in 24 short strokes. Y grows downward, so positive sines put the bend below
    // the centre; it starts at (47, 34) and ends at (17, 34), where the two straight poles join
    // it.
    float a0 = kPi * k / 24, a1 = kPi * (k + 1) / 24;
    p.StrokeLine({32 + 15 * std::cos(a0), 34 + 15 * std::sin(a0)}, {32 + 15 * std::cos(a1), 34 + 15 * std::sin(a1)}, 12,
                 red);
  }
  p.StrokeLine({17, 14}, {17, 34}, 12, red);
  p.StrokeLine({47, 14}, {47, 34}, 12, red);
  // The poles are 12 wide around x 17 and 47, so the tips begin at 11 and 41. They are drawn last
  // to cover the pole ends.
  p.FillRoundedRect({11, 6, 12, 10}, 2, tip);
  p.FillRoundedRect({41, 6, 12, 10}, 2, tip);
  auto sheet = p.ToTexture("Icons");
  return {Sprite::Region(sheet, 0, 0, 64, 64, "IconCoin"), Sprite::Region(sheet, 64, 0, 64, 64, "IconLock"),
          Sprite::Region(sheet, 128, 0, 64, 64, "IconPause"), Sprite::Region(sheet, 192, 0, 64, 64, "IconMagnet")};
}

// Makes everything but the director and the panel. Flat layers are stacked by small height steps
// (ground 0, pavement 0.02, lane marks 0.03, shadows 0.04) so that they do not fight for the same
// depth; keep new ones apart as well.
void BuildWorld(World& w) {
  Kit kit;
  auto lit = [](const char* n, unsigned rgb) { return MakeMaterial(n, Color::Hex(rgb)); };
  auto gravel = lit("Gravel", 0x8A8076);
  auto pavement = lit("Pavement", 0xC9C2B4);
  auto grass = lit("Verge", 0x7CC36A);
  auto paint = MakeMaterial("LanePaint", Color::Hex(0xFFFFFF), ShaderKind::Unlit);
  auto rail = lit("Rail", 0xB7BEC8);
  auto sleeper = lit("Sleeper", 0x6B4A32);
  auto barrierRed = lit("BarrierRed", 0xE53935);
  auto barrierWhite = lit("BarrierWhite", 0xF5F5F5);
  auto wagon = lit("Wagon", 0xFFC107);
  auto wagonStripe = lit("WagonStripe", 0x1565C0);
  auto crate = lit("Crate", 0xFF8A3D);
  auto building = lit("Building", 0xFFFFFF);
  auto coin = lit("Coin", 0xFFC83A);
  auto hero = lit("HeroBody", 0x2E7DF6);
  auto skin = lit("HeroSkin", 0xF2C6A0);
  auto shadow = MakeMaterial("BlobShadow", Color::White(), ShaderKind::Unlit);
  shadow->texture = BlobShadowTexture();
  shadow->blend = BlendMode::Alpha;
  shadow->decal = true;
  shadow->receiveFog = false;

  GameObject* route = w.CreateObject("Route");
  // Ground in 20-unit pieces, like streamed segments; each is split along its length
  // so the bend curves it.
  for (float z = -20; z < kRouteEnd; z += 20) {
    // Pieces are centred, hence z + 10 for a piece that starts at z. Across, the edges meet: the
    // bed ends at 7.5, the pavement runs from 7.5 to 13.5 and the grass from 13.5 to 30.5.
    Place(w, route, "TrackBed", kit.ground, gravel, {0, 0, z + 10}, {15, 1, 20});
    Place(w, route, "VergeLeft", kit.ground, pavement, {-10.5f, 0.02f, z + 10}, {6, 1, 20});
    Place(w, route, "VergeRight", kit.ground, pavement, {10.5f, 0.02f, z + 10}, {6, 1, 20});
    Place(w, route, "GrassLeft", kit.ground, grass, {-22, 0, z + 10}, {17, 1, 20});
    Place(w, route, "GrassRight", kit.ground, grass, {22, 0, z + 10}, {17, 1, 20});
    for (float lane : kLaneX)
      for (float side : {-0.75f, 0.75f})
        Place(w, route, "Rail", kit.longBox, rail, {lane + side, 0.12f, z + 10}, {0.14f, 0.14f, 20});
  }
  // Sleepers end before 150 although the route goes on; from the camera at z -7.5 the first one
  // left out is farther away than the fog's end.
  for (float z = -16; z < 150; z += 2.0f)
    for (float lane : kLaneX) Place(w, route, "Sleeper", kit.box, sleeper, {lane, 0.05f, z}, {2.3f, 0.1f, 0.45f});
  // Marks sit at -2.5 and 2.5, halfway between the lane centres. Each is 2.6 long in a step of 6,
  // leaving gaps of 3.4.
  for (float z = -12; z < kRouteEnd; z += 6)
    for (float x : {-2.5f, 2.5f}) Place(w, route, "LaneMark", kit.box, paint, {x, 0.03f, z}, {0.22f, 0.02f, 2.6f});

  // Obstacles that read by shape and colour.
  GameObject* obstacles = w.CreateObject("Obstacles");
  // Parts are children placed relative to the barrier, whose own position is only lane and
  // distance.
  auto barrier = [&](float x, float z) {
    GameObject* b = w.CreateObject("Barrier", obstacles);
    b->SetLocalPosition({x, 0, z});
    Place(w, b, "Board", kit.box, barrierWhite, {0, 1.25f, 0}, {3.6f, 0.7f, 0.25f});
    // Gives stripe centres of -0.8, 0 and 0.8. The stripe is slightly deeper than the board and
    // shifted toward the camera: its front is at -0.155 against the board's -0.125, while its back
    // at 0.115 stays inside the board.
    for (float sx : {-1.0f, -0.2f, 0.6f})
      Place(w, b, "Stripe", kit.box, barrierRed, {sx + 0.2f, 1.25f, -0.02f}, {0.42f, 0.72f, 0.27f});
    for (float lx : {-1.5f, 1.5f}) Place(w, b, "Leg", kit.box, barrierRed, {lx, 0.5f, 0}, {0.2f, 1.0f, 0.2f});
    Place(w, b, "Shadow", kit.shadow, shadow, {0, 0.04f, 0}, {4.2f, 1, 1.6f});
  };
  barrier(5, 22);
  barrier(-5, 62);
  barrier(0, 96);
  // The length only sizes the stripe and the shadow. The body and roof meshes are fixed at 13 and
  // 12.2, so another length also needs other meshes.
  auto wagonAt = [&](float x, float z, float len) {
    GameObject* g = w.CreateObject("Wagon", obstacles);
    g->SetLocalPosition({x, 0, z});
    Place(w, g, "Body", kit.wagon, wagon, {0, 2.3f, 0}, {1, 1, 1});
    // 3.46 wide against the body's 3.4, so the band stands out 0.03 on each side.
    Place(w, g, "Stripe", kit.box, wagonStripe, {0, 2.0f, 0}, {3.46f, 0.5f, len - 0.6f});
    Place(w, g, "Roof", kit.wagonRoof, barrierWhite, {0, 4.2f, 0}, {1, 1, 1});
    Place(w, g, "Shadow", kit.shadow, shadow, {0, 0.04f, 0}, {4.6f, 1, len + 1.5f});
  };
  wagonAt(-5, 40, 13);
  wagonAt(5, 74, 13);
  wagonAt(0, 130, 13);
  wagonAt(-5, 150, 13);
  for (float z : {48.0f, 84.0f, 110.0f}) {
    // The first two crates land in the lane at 5 and the one at 110 in the lane at -5; the shadow
    // repeats the same choice and must follow it.
    Place(w, obstacles, "Crate", kit.crate, crate, {z > 100 ? -5.0f : 5.0f, 1, z}, {1, 1, 1});
    Place(w, obstacles, "Shadow", kit.shadow, shadow, {z > 100 ? -5.0f : 5.0f, 0.04f, z}, {3, 1, 3});
  }

  // Buildings along both sides, one mesh and one material, tinted each.
  static const unsigned kPalette[] = {0xF8B4B4, 0xB4D8F8, 0xF8E3A8, 0xC8F0C0, 0xE0C8F8, 0xF8CFA8, 0xB8E8E0};
  GameObject* city = w.CreateObject("City");
  int k = 0;
  for (float z = -10; z < kRouteEnd; z += 11, ++k)
    for (int side = -1; side <= 1; side += 2) {
      // Heights vary by arithmetic, not by chance, so the city is the same on each build. Adding
      // 20 keeps the remainder from going negative: for k = 0 on the left, 15 % 9 = 6 gives 17.4.
      // The range is 6 to 21.2.
      float h = 6 + static_cast<float>((k * 7 + side * 5 + 20) % 9) * 1.9f;
      // Adds 0, 1 or 2 units of setback. At 19.5 a building 8 wide begins at 15.5, clear of the
      // pavement's edge at 13.5.
      float x = side * (19.5f + static_cast<float>((k + side + 3) % 3));
      Place(w, city, "Building", kit.box, building, {x, h * 0.5f, z}, {8, h, 9},
            Color::Hex(kPalette[(k * 3 + (side > 0 ? 1 : 0)) % 7]));
      Place(w, city, "Roof", kit.box, building, {x, h + 0.3f, z}, {8.4f, 0.6f, 9.4f}, Color::Hex(0x8C95A3));
    }

  // A row of coins in the middle lane, with sparkles rising around them.
  GameObject* coins = w.CreateObject("Coins");
  // The end is included: z runs 8, 11 and so on to 32, nine coins.
  for (float z = 8; z <= 32; z += 3) {
    GameObject* c = Place(w, coins, "Coin", kit.coin, coin, {0, 1.3f, z}, {1, 1, 1});
    c->AddComponent<Spin>()->baseY = 1.3f;
    // The shadow hangs under the row object and not under the coin, or it would spin and bob with
    // it.
    Place(w, coins, "Shadow", kit.shadow, shadow, {0, 0.04f, z}, {1.3f, 1, 1.3f});
  }
  GameObject* sparkles = w.CreateObject("Sparkles", coins);
  // The middle of the coin row; the emitter box, 25 long, then reaches from 7.5 to 32.5 and covers
  // it.
  sparkles->SetLocalPosition({0, 0.8f, 20});
  auto* emitter = sparkles->AddComponent<ParticleEmitter>();
  ParticleSettings& ps = emitter->settings;
  ps.looping = true;
  ps.duration = 2;
  ps.rate = 24;
  // Room to spare: 24 a second living at most 1.3 seconds is about 31 alive at once. Raise this if
  // the rate or the lifetime grows.
  ps.maxParticles = 64;
  ps.shape = ParticleShape::Box;
  ps.boxSize = {2.6f, 0.8f, 25};
  ps.lifetimeMin = 0.7f;
  ps.lifetimeMax = 1.3f;
  ps.speedMin = 0.6f;
  ps.speedMax = 1.4f;
  ps.sizeMin = 0.6f;
  ps.sizeMax = 1.0f;
  ps.sizeAtDeath = 0.2f;
  ps.rotationMax = kPi;
  ps.colorA = Color{1, 0.85f, 0.3f, 1};
  ps.colorB = Color{1, 1, 1, 1};
  ps.tintAtDeath = Color{1, 1, 1, 0};
  // A fixed seed keeps the sparkles repeatable from run to run.
  ps.seed = 7;
  auto* look = sparkles->AddComponent<ParticleRenderer>();
  look->material = MakeMaterial("Sparkle", Color::White(), ShaderKind::Billboard);
  look->material->texture = SparkleTexture();
  look->material->blend = BlendMode::Alpha;

  // A stand-in hero at the origin.
  GameObject* h = w.CreateObject("Hero");
  Place(w, h, "Body", kit.heroBody, hero, {0, 1.25f, 0}, {1, 1, 1});
  Place(w, h, "Head", kit.sphere, skin, {0, 2.3f, 0}, {0.85f, 0.85f, 0.85f});
  for (float lx : {-0.3f, 0.3f}) Place(w, h, "Leg", kit.heroLeg, hero, {lx, 0.35f, 0}, {1, 1, 1});
  Place(w, h, "Shadow", kit.shadow, shadow, {0, 0.04f, 0}, {1.8f, 1, 1.4f});

  GameObject* sun = w.CreateObject("Sun");
  sun->SetLocalRotation(Quat::Euler(50, -35, 0));
  sun->AddComponent<Light>()->intensity = 0.75f;

  GameObject* camObj = w.CreateObject("MainCamera");
  camObj->SetLocalPosition({0, 6.2f, -7.5f});
  camObj->SetLocalRotation(Quat::Euler(16, 0, 0));
  auto* cam = camObj->AddComponent<Camera>();
  cam->fieldOfView = 60;
  cam->nearClip = 0.3f;
  cam->farClip = 260;

  RenderSettings& rs = RenderSettings::Of(w);
  Color horizon = Color::Hex(0xD6ECFA);
  rs.skybox = MakeGradientSky(Color::Hex(0x3D8BEA), horizon, Color::Hex(0xBFE0F5));
  rs.ambient = Color{0.58f, 0.6f, 0.66f};
  // Fog takes the sky's horizon colour, so far objects melt into the sky instead of showing as a
  // band.
  rs.fog.color = horizon;
  rs.fog.start = 45;
  rs.fog.end = 150;
  rs.bend.verticalBend = 3.0f;
  rs.bend.verticalBias = 10;
  rs.bend.horizontalBend = 1.8f;
  rs.bend.horizontalBias = 10;
}

// Codes without a case here, RU and VN among them, use the Latin font. A new row in kShowcaseRows
// needs a case only if its script needs another font.
std::shared_ptr<Font> FontFor(std::string_view code, FontWeight weight) {
  if (code == "SA") return StandardFont(FontScript::Arabic, weight);
  if (code == "JP") return StandardFont(FontScript::Japanese, weight);
  if (code == "KR") return StandardFont(FontScript::Korean, weight);
  if (code == "CN") return StandardFont(FontScript::ChineseSimplified, weight);
  return StandardFont(FontScript::Latin, weight);
}

// Lays the panel out from top to bottom with y as a running cursor, then hands the live widgets to
// the director.
void BuildPanel(World& w, ShowcaseDirector* director, const std::string& heading) {
  Canvas* canvas = ui::CreateCanvas(w, "Canvas");
  GameObject* root = canvas->gameObject();
  auto bold = StandardFont(FontScript::Latin, FontWeight::Bold);
  auto regular = StandardFont(FontScript::Latin);

  Image* panel = ui::CreateImage(root, "Panel", Color{0.07f, 0.11f, 0.21f, 0.80f}, 26);
  panel->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 20}, {452, 556});
  GameObject* p = panel->gameObject();

  float y = 14;  // from the panel's top
  // Captures y by reference, so each call uses the cursor's current value and the caller moves it
  // on afterwards. The offset is negated because UI y points up: y = 14 puts the top edge 14 below
  // the panel's.
  auto top = [&](RectTransform* rt, float x, float width, float height) {
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition({x, -y});
    rt->SetSizeDelta({width, height});
  };

  Text* title = ui::CreateText(p, "Title", heading, bold, 40);
  title->horizontalAlign = HorizontalAlign::Center;
  title->verticalAlign = VerticalAlign::Middle;
  title->gradient = TextGradient::Vertical;
  title->gradientStart = Color::Hex(0xFFF176);
  title->gradientEnd = Color::Hex(0xFF8F00);
  top(title->gameObject()->GetComponent<RectTransform>(), 0, 420, 52);
  y += 56;

  // Eleven rows of 31 take the cursor from 70 to 411. The button row then starts at 489 and ends
  // at 541, inside the panel's 556; another row would use up that margin.
  for (const ShowcaseRow& row : kShowcaseRows) {
    RectTransform* r = ui::CreateRect(p, "Row_" + std::string(row.code));
    top(r, 0, 420, 30);
    Image* pill = ui::CreateImage(r->gameObject(), "Code", Color::Hex(0x2E7DF6), 9);
    pill->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {4, 0}, {46, 24});
    // With the pivot on the left edge, the offset of 4 is the gap before the pill, which then
    // spans 4 to 50.
    pill->gameObject()->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
    Text* code = ui::CreateText(pill->gameObject(), "Label", std::string(row.code), bold, 15);
    code->gameObject()->GetComponent<RectTransform>()->Stretch();
    code->horizontalAlign = HorizontalAlign::Center;
    code->verticalAlign = VerticalAlign::Middle;
    Text* t = ui::CreateText(r->gameObject(), "TapToPlay_" + std::string(row.code), std::string(row.text),
                             FontFor(row.code, FontWeight::Regular), 21);
    auto* tr = t->gameObject()->GetComponent<RectTransform>();
    tr->SetAnchors({0, 0}, {1, 1});
    // Stretched to the row, made 64 narrower and moved 28 right, the text spans 60 to 416 of 420,
    // clear of the pill.
    tr->SetSizeDelta({-64, 0});
    tr->SetAnchoredPosition({28, 0});
    t->horizontalAlign = HorizontalAlign::Center;
    t->verticalAlign = VerticalAlign::Middle;
    t->wrap = false;
    y += 31;
  }
  y += 8;

  // A strip of code-drawn icons that scrolls sideways.
  RectTransform* content = nullptr;
  ScrollRect* strip = ui::CreateScrollView(p, "IconStrip", true, false, &content);
  top(strip->gameObject()->GetComponent<RectTransform>(), 0, 420, 62);
  y += 70;
  const IconSheet sheet = MakeIcons();
  std::shared_ptr<Sprite> icons[] = {sheet.coin, sheet.lock, sheet.pause, sheet.magnet};
  const int tiles = 12;
  // 726 wide against a strip of 420, so there is something to scroll. Tiles are 52 wide in steps
  // of 60; the last ends at 718.
  content->SetSizeDelta({tiles * 60.0f + 6, 54});
  for (int i = 0; i < tiles; ++i) {
    Image* tile = ui::CreateImage(content->gameObject(), "Tile" + std::to_string(i), Color{1, 1, 1, 0.14f}, 10);
    tile->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {6 + i * 60.0f, -2}, {52, 50});
    tile->gameObject()->GetComponent<RectTransform>()->SetPivot({0, 1});
    Image* icon = ui::CreateImage(tile->gameObject(), "Icon", Color::White());
    icon->sprite = icons[i % 4];
    icon->preserveAspect = true;
    // Leaves pointer hits to the tile behind the icon.
    icon->raycastTarget = false;
    icon->gameObject()->GetComponent<RectTransform>()->Stretch(5);
  }

  Button* play = ui::CreateButton(p, "PlayButton", "PLAY", bold, Color::Hex(0x43A047), 16);
  top(play->gameObject()->GetComponent<RectTransform>(), -142, 130, 52);
  // The 1 arrives as CountClick's step.
  play->AddClick(director->gameObject(), "CountClick", 1);
  play->pressedScale = 0.95f;

  Slider* slider = ui::CreateSlider(p, "BendSlider", Color{1, 1, 1, 0.25f}, Color::Hex(0xFFB300), Color::White());
  top(slider->gameObject()->GetComponent<RectTransform>(), 34, 170, 16);
  {
    RectTransform* rt = slider->gameObject()->GetComponent<RectTransform>();
    // Must follow the call to top, which sets the position. Moving down 26 leaves room for the 22
    // high click count above the slider.
    rt->SetAnchoredPosition(rt->AnchoredPosition() - Vec2{0, 26});
  }
  slider->SetValueWithoutNotify(0.5f);
  Text* clicks = ui::CreateText(p, "ClickCount", "Clicks: <color=#FFD54A>0</color>", regular, 17);
  top(clicks->gameObject()->GetComponent<RectTransform>(), 34, 170, 22);
  clicks->horizontalAlign = HorizontalAlign::Center;

  Image* ring = ui::CreateImage(p, "TimerBack", Color{1, 1, 1, 0.2f}, 26);
  top(ring->gameObject()->GetComponent<RectTransform>(), 170, 52, 52);
  Image* timer = ui::CreateImage(ring->gameObject(), "Timer", Color::Hex(0x29B6F6), 22);
  timer->gameObject()->GetComponent<RectTransform>()->Stretch(4);
  timer->type = ImageType::Filled;
  timer->fillMethod = FillMethod::Radial360;
  timer->fillOrigin = static_cast<int>(FillOrigin::RadialTop);
  timer->raycastTarget = false;

  // From here on the director's Update drives the timer and reads the slider.
  director->timer = timer;
  director->clickCount = clicks;
  director->bendSlider = slider;
}

}  // namespace

void BuildShowcase(World& world, const std::string& title) {
  BuildWorld(world);
  GameObject* d = world.CreateObject("Director");
  auto* director = d->AddComponent<ShowcaseDirector>();
  BuildPanel(world, director, title);
}

// No references are set on this director, so the bend stays as BuildWorld left it.
void BuildShowcaseWorld(World& world) {
  BuildWorld(world);
  world.CreateObject("Director")->AddComponent<ShowcaseDirector>();
}

}  // namespace engine::samples
