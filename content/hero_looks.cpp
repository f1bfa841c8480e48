// The seven heroes and the ten boards, from boxes, balls and tubes. Each hero has a
// shape of his own on the head (cap, ponytail, braids and feather, headband and
// spikes, jackal ears, mohawk, puffs and party hat) and something on his back, since
// the run shows him from behind: a player must tell them apart at a glance, from
// either side and at thumbnail size.
#include "content/hero_looks.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"

namespace content {

using namespace engine;

namespace {

// Every solid measures 1 along each axis (the ball and tube have radius 0.5), so the scale given
// to Add is the part's size in its parent's units. A mesh of another size here would resize every
// part built from it.
struct Kit {
  std::shared_ptr<Mesh> box = meshes::Box({1, 1, 1});
  std::shared_ptr<Mesh> round = meshes::RoundedBox({1, 1, 1}, 0.2f, 2);
  std::shared_ptr<Mesh> ball = meshes::Sphere(0.5f, 16, 12);
  std::shared_ptr<Mesh> tube = meshes::Cylinder(0.5f, 1, 16);
  std::shared_ptr<Mesh> plane = meshes::Plane(1, 1);
};

// Built on the first call and kept for good, so every hero and board shares the same five meshes.
const Kit& Shapes() {
  static const Kit k;
  return k;
}

// One material per colour, shared by every hero and board, so they batch.
std::shared_ptr<Material> Paint(unsigned rgb, bool glow = false) {
  // Keyed by colour and glow together, so 0xFFC107 gives one lit material and a separate unlit
  // one. Looking up a new key inserts an empty pointer, which the next line fills. Since the
  // result is shared, altering it through one part would recolour every other part with the same
  // key.
  static std::map<std::pair<unsigned, bool>, std::shared_ptr<Material>> made;
  auto& m = made[{rgb, glow}];
  if (!m) m = MakeMaterial(glow ? "Glow" : "Paint", Color::Hex(rgb), glow ? ShaderKind::Unlit : ShaderKind::Lit);
  return m;
}

// The position is the centre of the part in its parent's space, the scale is its full size and the
// angles are in degrees. A part of height 0.12 centred at y 0.06 therefore spans 0 to 0.12. To
// pass glow, a caller must also pass the angles, hence the empty braces in some calls.
GameObject* Add(World& w, GameObject* parent, const char* name, const std::shared_ptr<Mesh>& mesh, unsigned rgb,
                Vec3 pos, Vec3 scale, Vec3 euler = {}, bool glow = false) {
  GameObject* g = w.CreateObject(name, parent);
  g->SetLocalPosition(pos);
  g->SetLocalScale(scale);
  g->SetLocalEulerAngles(euler);
  g->AddComponent<MeshRenderer>(mesh, Paint(rgb, glow));
  return g;
}

// The figure's pivots, as the clips name them.
struct Pivots {
  // Plain pointers into the model, which this struct does not own. The paths below must match the
  // model's object names, or the dressing has nothing to hang its parts on.
  GameObject *body, *head, *armL, *armR, *legL, *legR;
  explicit Pivots(GameObject* model)
      : body(model->FindPath("Body")),
        head(model->FindPath("Body/Head")),
        armL(model->FindPath("Body/ArmL")),
        armR(model->FindPath("Body/ArmR")),
        legL(model->FindPath("Hips/LegL")),
        legR(model->FindPath("Hips/LegR")) {}
  // Side is -1 for left and 1 for right, the two values the loops step through with s += 2.
  GameObject* Arm(int side) const { return side < 0 ? armL : armR; }
  GameObject* Leg(int side) const { return side < 0 ? legL : legR; }
};

// Used as a mirror factor: 0.3f * F(s) gives -0.3 on the left and 0.3 on the right, and an angle
// multiplied by it leans the opposite way on each side.
float F(int side) { return static_cast<float>(side); }

// Body space: the torso spans y -0.05..0.9, x +-0.45, z +-0.28 (+z is his front).
// Head space: a ball of radius 0.36 at the pivot. Arm space: the sleeve hangs to
// y -0.6, the hand at -0.66. Leg space: the thigh to -0.7, the shoe at -0.96.

void DressMax(World& w, const Pivots& p) {
  const Kit& k = Shapes();
  // Yellow cap with the brim forward, brown hair at the sides.
  Add(w, p.head, "Cap", k.ball, 0xFFB300, {0, 0.12f, -0.02f}, {0.76f, 0.47f, 0.76f});
  // The brim reaches from z 0.17 to 0.51, so it starts inside the head and juts 0.15 beyond the
  // face at 0.36.
  Add(w, p.head, "Brim", k.round, 0xFFB300, {0, 0.12f, 0.34f}, {0.5f, 0.06f, 0.34f});
  Add(w, p.head, "CapButton", k.ball, 0xE53935, {0, 0.36f, -0.02f}, {0.1f, 0.06f, 0.1f});
  for (int s = -1; s <= 1; s += 2)
    Add(w, p.head, "Hair", k.ball, 0x6D4C41, {0.3f * F(s), 0.02f, -0.05f}, {0.14f, 0.26f, 0.36f});
  // Hoodie: white band, hood on his back, and an orange backpack under it.
  Add(w, p.body, "Stripe", k.box, 0xFFFFFF, {0, 0.45f, -0.28f}, {0.92f, 0.14f, 0.02f});
  Add(w, p.body, "Hood", k.ball, 0x1E63C8, {0, 0.86f, -0.2f}, {0.6f, 0.26f, 0.3f});
  // The pack spans z -0.5 to -0.26 and so sinks slightly into the torso's back at -0.28, leaving
  // no gap. The pocket below is centred on the pack's rear face, with half its depth showing.
  Add(w, p.body, "Backpack", k.round, 0xFF7043, {0, 0.34f, -0.38f}, {0.6f, 0.56f, 0.24f});
  Add(w, p.body, "PackPocket", k.round, 0xFFCCBC, {0, 0.24f, -0.5f}, {0.4f, 0.22f, 0.06f});
  for (int s = -1; s <= 1; s += 2)
    Add(w, p.body, "Strap", k.box, 0x37474F, {0.2f * F(s), 0.5f, 0.28f}, {0.08f, 0.7f, 0.02f});
  for (int s = -1; s <= 1; s += 2) Add(w, p.Leg(s), "Sole", k.box, 0xFFFFFF, {0, -1.04f, 0.06f}, {0.32f, 0.05f, 0.46f});
}

void DressStella(World& w, const Pivots& p) {
  const Kit& k = Shapes();
  // Dark hair over the head, a high ponytail that swings down her back.
  Add(w, p.head, "Hair", k.ball, 0x3E2723, {0, 0.08f, -0.05f}, {0.8f, 0.72f, 0.78f});
  Add(w, p.head, "Fringe", k.ball, 0x3E2723, {0.08f, 0.24f, 0.22f}, {0.5f, 0.18f, 0.3f});
  Add(w, p.head, "Scrunchie", k.tube, 0xFFEB3B, {0, 0.26f, -0.34f}, {0.16f, 0.08f, 0.16f}, {60, 0, 0});
  // Each row is height, depth and width for one ball, which is drawn 1.5 times as tall as it is
  // wide. The width shrinks from 0.2 to 0.1 down the row, which gives the tail its taper.
  const float tail[][3] = {
      {0.2f, -0.46f, 0.2f}, {0.02f, -0.54f, 0.17f}, {-0.18f, -0.56f, 0.14f}, {-0.38f, -0.52f, 0.1f}};
  for (const auto& t : tail) Add(w, p.head, "Ponytail", k.ball, 0x4E342E, {0, t[0], t[1]}, {t[2], t[2] * 1.5f, t[2]});
  for (int s = -1; s <= 1; s += 2)
    Add(w, p.head, "Earring", k.tube, 0xFFD54F, {0.35f * F(s), -0.12f, 0}, {0.1f, 0.02f, 0.1f}, {0, 0, 90});
  // Crop top over a bare middle, a ruffled skirt, white dance sneakers.
  Add(w, p.body, "Midriff", k.round, 0xC68E5E, {0, 0.06f, 0}, {0.84f, 0.2f, 0.5f});
  // At 0.92 by 0.57 the band is barely larger than the torso's 0.9 by 0.56. That small excess is
  // what keeps it from being buried in the body or flickering against it.
  Add(w, p.body, "TopBand", k.box, 0xFFFFFF, {0, 0.22f, 0}, {0.92f, 0.06f, 0.57f});
  Add(w, p.body, "Heart", k.ball, 0xFFFFFF, {0, 0.5f, 0.27f}, {0.22f, 0.2f, 0.04f});
  // Unequal x and z scales turn the round tube into an oval that follows the torso. The hem below
  // is wider still, so it shows as a rim around the skirt's lower edge.
  Add(w, p.body, "Skirt", k.tube, 0xAB47BC, {0, -0.1f, 0}, {1.05f, 0.26f, 0.72f});
  Add(w, p.body, "SkirtHem", k.tube, 0xF8BBD0, {0, -0.22f, 0}, {1.12f, 0.06f, 0.78f});
  for (int s = -1; s <= 1; s += 2) {
    Add(w, p.Arm(s), "Bangle", k.tube, 0xFFD54F, {0, -0.52f, 0}, {0.3f, 0.06f, 0.3f});
    Add(w, p.Leg(s), "Sock", k.tube, 0xFFFFFF, {0, -0.84f, 0.02f}, {0.28f, 0.1f, 0.28f});
  }
}

void DressTadita(World& w, const Pivots& p) {
  const Kit& k = Shapes();
  // Black hair parted in the middle, two long braids, a red band and a feather.
  Add(w, p.head, "Hair", k.ball, 0x151515, {0, 0.1f, -0.04f}, {0.78f, 0.66f, 0.78f});
  Add(w, p.head, "Band", k.tube, 0xD32F2F, {0, 0.12f, -0.02f}, {0.8f, 0.08f, 0.8f});
  // In C++ -1 % 2 is -1, which still counts as true, so the beads at -1 and 1 are white and those
  // at -2, 0 and 2 are turquoise.
  for (int i = -2; i <= 2; ++i)
    Add(w, p.head, "Bead", k.box, i % 2 ? 0xFFFFFF : 0x26C6DA, {0.12f * static_cast<float>(i), 0.12f, 0.39f},
        {0.06f, 0.06f, 0.03f});
  Add(w, p.head, "Feather", k.ball, 0xFFF8E1, {0.05f, 0.5f, -0.3f}, {0.12f, 0.5f, 0.05f}, {-20, 0, -10});
  Add(w, p.head, "FeatherTip", k.ball, 0x4E342E, {0.1f, 0.72f, -0.38f}, {0.08f, 0.16f, 0.04f}, {-20, 0, -10});
  for (int s = -1; s <= 1; s += 2) {
    // The balls sit 0.17 apart but are 0.2 tall, so each overlaps the next and the braid looks
    // unbroken. The last is centred at y -0.73 and ends at -0.83, just above the tie.
    for (int b = 0; b < 4; ++b)
      Add(w, p.head, "Braid", k.ball, 0x151515, {0.3f * F(s), -0.22f - 0.17f * static_cast<float>(b), 0.02f},
          {0.14f, 0.2f, 0.14f});
    Add(w, p.head, "BraidTie", k.ball, 0xD32F2F, {0.3f * F(s), -0.88f, 0.02f}, {0.1f, 0.08f, 0.1f});
  }
  // A buckskin tunic with a fringe at the hem and the sleeves, a turquoise necklace.
  Add(w, p.body, "Tunic", k.round, 0xC8935A, {0, -0.05f, 0}, {0.96f, 0.3f, 0.6f});
  // Nine strips from x -0.4 to 0.4, each 0.05 wide with an equal gap. Their depth of 0.62 passes
  // right through the 0.6 deep tunic, so one box shows at both front and back.
  for (int i = -4; i <= 4; ++i)
    Add(w, p.body, "Fringe", k.box, 0x8D6E63, {0.1f * static_cast<float>(i), -0.25f, 0}, {0.05f, 0.16f, 0.62f});
  for (int i = -2; i <= 2; ++i)
    Add(w, p.body, "Necklace", k.ball, 0x26C6DA,
        {0.1f * static_cast<float>(i), 0.74f - 0.03f * static_cast<float>(i * i), 0.28f}, {0.09f, 0.09f, 0.05f});
  // Both bands lie on the back face at z -0.28, but at separate heights (0.35 to 0.45 and 0.255 to
  // 0.305), so they never share a surface.
  Add(w, p.body, "Pattern", k.box, 0xD32F2F, {0, 0.4f, -0.28f}, {0.92f, 0.1f, 0.02f});
  Add(w, p.body, "Pattern2", k.box, 0x26C6DA, {0, 0.28f, -0.28f}, {0.92f, 0.05f, 0.02f});
  for (int s = -1; s <= 1; s += 2) {
    Add(w, p.Arm(s), "SleeveFringe", k.box, 0x8D6E63, {0.14f * F(s), -0.3f, 0}, {0.06f, 0.5f, 0.2f});
    Add(w, p.Leg(s), "Moccasin", k.round, 0xA1887F, {0, -0.86f, 0.04f}, {0.32f, 0.16f, 0.34f});
  }
}

void DressAkio(World& w, const Pivots& p) {
  const Kit& k = Shapes();
  // Spiky black hair and a white headband with a red sun, its tails flying behind.
  Add(w, p.head, "Hair", k.ball, 0x111111, {0, 0.14f, -0.04f}, {0.76f, 0.56f, 0.76f});
  // Each row is x, y and tilt. A tilt of exactly -35 doubles as a marker: that spike turns about x
  // instead of z. The others turn about z by the negated value, so the rows with -20 and 20 lean
  // opposite ways. A new sideways spike must not use -35.
  const float spikes[][3] = {{0, 0.42f, 0}, {-0.18f, 0.36f, -20}, {0.18f, 0.36f, 20}, {0, 0.34f, -35}};
  for (const auto& s : spikes)
    Add(w, p.head, "Spike", k.box, 0x111111, {s[0], s[1], -0.08f}, {0.14f, 0.3f, 0.14f},
        {s[2] == -35 ? -35.0f : 0.0f, 45, s[2] == -35 ? 0.0f : -s[2]});
  Add(w, p.head, "Headband", k.tube, 0xFAFAFA, {0, 0.16f, -0.01f}, {0.78f, 0.1f, 0.78f});
  // The quarter turn about x points the disc's flat face forward. It is centred at z 0.39, just
  // ahead of the headband's front at 0.38.
  Add(w, p.head, "Sun", k.tube, 0xE53935, {0, 0.16f, 0.39f}, {0.12f, 0.02f, 0.12f}, {90, 0, 0});
  for (int s = -1; s <= 1; s += 2)
    Add(w, p.head, "BandTail", k.box, 0xFAFAFA, {0.08f * F(s), 0.06f, -0.5f}, {0.08f, 0.06f, 0.34f},
        {-25, 15 * F(s), 0});
  // A white gi: crossed dark lapels, a black belt tied in front, wide trousers.
  for (int s = -1; s <= 1; s += 2)
    Add(w, p.body, "Lapel", k.box, 0x37474F, {0.12f * F(s), 0.55f, 0.28f}, {0.1f, 0.6f, 0.02f}, {0, 0, 28 * F(s)});
  // Wider and deeper than the torso by 0.02 on each side, so it shows all the way round. Its front
  // face is at z 0.3, where the hanging ends are placed.
  Add(w, p.body, "Belt", k.box, 0x111111, {0, 0.05f, 0}, {0.94f, 0.12f, 0.6f});
  for (int s = -1; s <= 1; s += 2)
    Add(w, p.body, "BeltEnd", k.box, 0x111111, {0.08f * F(s), -0.1f, 0.3f}, {0.08f, 0.24f, 0.02f}, {0, 0, 12 * F(s)});
  Add(w, p.body, "Crest", k.ball, 0xE53935, {0, 0.55f, -0.28f}, {0.3f, 0.3f, 0.03f});
  for (int s = -1; s <= 1; s += 2) {
    Add(w, p.Arm(s), "Cuff", k.tube, 0xFAFAFA, {0, -0.52f, 0}, {0.34f, 0.14f, 0.36f});
    Add(w, p.Leg(s), "Hem", k.tube, 0xFAFAFA, {0, -0.74f, 0}, {0.36f, 0.12f, 0.38f});
  }
}

void DressRunubis(World& w, const Pivots& p) {
  const Kit& k = Shapes();
  // The jackal: a long snout, tall ears, gold eyes, a striped headcloth down his back.
  Add(w, p.head, "Snout", k.round, 0x1C1F26, {0, -0.08f, 0.36f}, {0.26f, 0.22f, 0.36f});
  Add(w, p.head, "Nose", k.ball, 0x000000, {0, -0.03f, 0.55f}, {0.12f, 0.09f, 0.08f});
  // The ears and their gold linings share the same lean, so the lining stays parallel to the ear
  // as it sits in front of it. The eyes use the unlit material, so shading does not dim them.
  for (int s = -1; s <= 1; s += 2) {
    Add(w, p.head, "Ear", k.box, 0x1C1F26, {0.17f * F(s), 0.5f, -0.02f}, {0.14f, 0.42f, 0.06f}, {0, 0, -12 * F(s)});
    Add(w, p.head, "EarInner", k.box, 0xFFC107, {0.17f * F(s), 0.46f, 0.02f}, {0.07f, 0.3f, 0.02f}, {0, 0, -12 * F(s)});
    Add(w, p.head, "GoldEye", k.ball, 0xFFC107, {0.13f * F(s), 0.07f, 0.33f}, {0.12f, 0.07f, 0.04f}, {}, true);
  }
  Add(w, p.head, "Headcloth", k.round, 0x1565C0, {0, -0.1f, -0.22f}, {0.74f, 0.56f, 0.34f});
  // The stripes sit at y -0.02, -0.16 and -0.3, on the rear face of the headcloth at z -0.39.
  // Moving the cloth means moving them too.
  for (int i = 0; i < 3; ++i)
    Add(w, p.head, "ClothStripe", k.box, 0xFFC107, {0, -0.02f - 0.14f * static_cast<float>(i), -0.4f},
        {0.7f, 0.05f, 0.02f});
  // A gold collar and belt, a white kilt, gold armbands: a god's clothes.
  Add(w, p.body, "Collar", k.tube, 0xFFC107, {0, 0.86f, 0}, {0.96f, 0.1f, 0.66f});
  Add(w, p.body, "CollarBlue", k.tube, 0x1565C0, {0, 0.79f, 0}, {0.94f, 0.05f, 0.64f});
  Add(w, p.body, "Belt", k.box, 0xFFC107, {0, 0.02f, 0}, {0.94f, 0.12f, 0.6f});
  Add(w, p.body, "Kilt", k.tube, 0xFAF3E0, {0, -0.18f, 0}, {1.0f, 0.3f, 0.66f});
  Add(w, p.body, "KiltFlap", k.box, 0xFFC107, {0, -0.2f, 0.33f}, {0.22f, 0.3f, 0.02f});
  Add(w, p.body, "Ankh", k.box, 0xFFC107, {0, 0.5f, -0.28f}, {0.06f, 0.36f, 0.02f});
  Add(w, p.body, "AnkhBar", k.box, 0xFFC107, {0, 0.56f, -0.28f}, {0.24f, 0.06f, 0.02f});
  // Scale applies before the turn, so after 90 degrees about x the 0.02 is the thickness and the
  // 0.2 is the height. The disc then spans y 0.64 to 0.84 and overlaps the top of the upright at
  // 0.68.
  Add(w, p.body, "AnkhLoop", k.tube, 0xFFC107, {0, 0.74f, -0.28f}, {0.16f, 0.02f, 0.2f}, {90, 0, 0});
  for (int s = -1; s <= 1; s += 2) {
    Add(w, p.Arm(s), "Armband", k.tube, 0xFFC107, {0, -0.1f, 0}, {0.32f, 0.1f, 0.34f});
    Add(w, p.Arm(s), "Bracelet", k.tube, 0xFFC107, {0, -0.52f, 0}, {0.32f, 0.08f, 0.34f});
    Add(w, p.Leg(s), "Anklet", k.tube, 0xFFC107, {0, -0.82f, 0}, {0.3f, 0.06f, 0.3f});
  }
}

void DressRockStar(World& w, const Pivots& p) {
  const Kit& k = Shapes();
  // A tall magenta mohawk and black shades.
  for (int i = 0; i < 5; ++i) {
    // The five blocks run from z 0.28 at the front to -0.32 at the back, each 0.13 deep and 0.15
    // from the next.
    const float z = 0.28f - 0.15f * static_cast<float>(i);
    // The index is folded about the middle, giving 0, 1, 2, 1, 0, so the heights come out as 0.46,
    // 0.38, 0.3, 0.38 and 0.46.
    const float h = 0.3f + 0.08f * static_cast<float>(2 - (i > 2 ? 4 - i : i) % 3);
    // Adding h / 2 fixes the block's foot rather than its centre, and the term in z lowers that
    // foot away from the crown to follow the head: 0.34 at z 0, about 0.31 at z 0.28. The tilt
    // runs from 30 to -30 degrees, fanning the blocks out.
    Add(w, p.head, "Mohawk", k.box, i % 2 ? 0xD81B60 : 0xFF4081, {0, 0.34f + h / 2 - 0.1f * std::abs(z), z},
        {0.1f, h, 0.13f}, {-15.0f * static_cast<float>(i - 2), 0, 0});
  }
  Add(w, p.head, "Shades", k.round, 0x111111, {0, 0.06f, 0.32f}, {0.62f, 0.13f, 0.06f});
  for (int s = -1; s <= 1; s += 2)
    Add(w, p.head, "Stud", k.ball, 0xE0E0E0, {0.35f * F(s), -0.1f, 0.02f}, {0.06f, 0.06f, 0.06f});
  // A black leather jacket open over a red tee, and an electric guitar on his back.
  Add(w, p.body, "Tee", k.box, 0xE53935, {0, 0.42f, 0.27f}, {0.34f, 0.86f, 0.02f});
  Add(w, p.body, "Skull", k.ball, 0xFAFAFA, {0, 0.52f, 0.285f}, {0.16f, 0.16f, 0.02f});
  for (int s = -1; s <= 1; s += 2)
    Add(w, p.body, "Lapel", k.box, 0x424242, {0.22f * F(s), 0.7f, 0.29f}, {0.12f, 0.34f, 0.02f}, {0, 0, -20 * F(s)});
  // A single slanted box 0.6 deep, more than the torso's 0.56, so the same part makes the strap
  // across both chest and back.
  Add(w, p.body, "Strap", k.box, 0x795548, {0, 0.45f, 0}, {0.08f, 1.1f, 0.6f}, {0, 0, 40});
  // An object without a mesh that carries the position and the 35 degree slant for the whole
  // guitar. Its parts are laid out upright in its own space, so the instrument moves as one and no
  // part needs its own share of the slant.
  GameObject* guitar = w.CreateObject("Guitar", p.body);
  guitar->SetLocalPosition({0.05f, 0.42f, -0.4f});
  guitar->SetLocalEulerAngles({0, 0, 35});
  Add(w, guitar, "Body", k.round, 0xC62828, {0, -0.22f, 0}, {0.6f, 0.5f, 0.12f});
  Add(w, guitar, "Horn", k.round, 0xC62828, {0.12f, 0.05f, 0}, {0.2f, 0.24f, 0.12f}, {0, 0, -20});
  // The face that shows points away from his back, toward -z. The guard is therefore set at -0.07,
  // just outside the body's surface at -0.06.
  Add(w, guitar, "Guard", k.round, 0xFAFAFA, {-0.08f, -0.26f, -0.07f}, {0.26f, 0.24f, 0.02f});
  Add(w, guitar, "Neck", k.box, 0x6D4C41, {0, 0.42f, 0}, {0.1f, 0.8f, 0.07f});
  Add(w, guitar, "Head", k.box, 0x212121, {0, 0.88f, 0}, {0.16f, 0.16f, 0.07f});
  for (int s = -1; s <= 1; s += 2) {
    Add(w, p.Arm(s), "Wristband", k.tube, 0x111111, {0, -0.5f, 0}, {0.34f, 0.12f, 0.34f});
    // Same centre as the wristband but thinner and 0.04 wider, so it stands out as a ring around
    // the middle.
    Add(w, p.Arm(s), "Spikes", k.tube, 0xE0E0E0, {0, -0.5f, 0}, {0.38f, 0.03f, 0.38f});
    Add(w, p.Leg(s), "Boot", k.round, 0x111111, {0, -0.84f, 0.02f}, {0.32f, 0.3f, 0.34f});
    Add(w, p.Leg(s), "Buckle", k.box, 0xE0E0E0, {0, -0.8f, 0.18f}, {0.16f, 0.06f, 0.02f});
    Add(w, p.Leg(s), "Rip", k.box, 0x9FA8DA, {0, -0.4f, 0.16f}, {0.16f, 0.05f, 0.02f});
  }
}

void DressKiki(World& w, const Pivots& p) {
  const Kit& k = Shapes();
  // Two big pink puffs, a striped party hat and heart-shaped shades.
  Add(w, p.head, "Hair", k.ball, 0xEC407A, {0, 0.12f, -0.06f}, {0.78f, 0.62f, 0.78f});
  for (int s = -1; s <= 1; s += 2) {
    Add(w, p.head, "Puff", k.ball, 0xF06292, {0.32f * F(s), 0.34f, -0.06f}, {0.38f, 0.38f, 0.38f});
    Add(w, p.head, "PuffTie", k.tube, 0x00E5FF, {0.22f * F(s), 0.26f, -0.06f}, {0.16f, 0.06f, 0.16f},
        {0, 0, -45 * F(s)});
    // Two lobes make the top of each heart. On the right side they lie at x 0.09 and 0.17, on the
    // left at the mirrored values, and the one nearer the nose is 0.02 higher.
    for (int h = 0; h < 2; ++h) {
      const float x = 0.13f * F(s) + (h ? 0.04f : -0.04f) * F(s);
      Add(w, p.head, "HeartLens", k.ball, 0xFF1744, {x, 0.08f + (h ? 0.0f : 0.02f), 0.33f}, {0.12f, 0.1f, 0.04f});
    }
    // A box turned 45 degrees stands on its corner, which gives the heart its point below the two
    // lobes.
    Add(w, p.head, "HeartTip", k.box, 0xFF1744, {0.13f * F(s), 0.01f, 0.33f}, {0.09f, 0.09f, 0.04f}, {0, 0, 45});
  }
  Add(w, p.head, "HatBase", k.tube, 0x7C4DFF, {0, 0.4f, 0.02f}, {0.3f, 0.06f, 0.3f});
  // The rings are 0.08 tall and 0.08 apart, so they stack without gaps while the width falls
  // through 0.26, 0.2, 0.14 and 0.08. A fifth would have a width of 0.02, and a sixth would go
  // negative.
  for (int i = 0; i < 4; ++i) {
    const float r = 0.26f - 0.06f * static_cast<float>(i);
    Add(w, p.head, "Hat", k.tube, i % 2 ? 0xFFEB3B : 0x7C4DFF, {0, 0.46f + 0.08f * static_cast<float>(i), 0.02f},
        {r, 0.08f, r});
  }
  Add(w, p.head, "Pompom", k.ball, 0x00E5FF, {0, 0.78f, 0.02f}, {0.12f, 0.12f, 0.12f});
  // A cyan top with confetti dots, a rainbow tutu, purple platform shoes.
  const unsigned dots[] = {0xFFEB3B, 0xFF4081, 0x76FF03, 0xFFFFFF, 0x7C4DFF};
  // Side picks chest or back, and mirrors x as well as z. Adding 5 keeps the colour index from
  // going negative: for i 0 it is 4 on the back and 1 on the chest, so the two faces differ in
  // colour.
  for (int i = 0; i < 5; ++i)
    for (int side = -1; side <= 1; side += 2)
      Add(w, p.body, "Confetti", k.ball, dots[(i + side + 5) % 5],
          {(0.3f - 0.15f * static_cast<float>(i)) * F(side), 0.2f + 0.14f * static_cast<float>(i), 0.28f * F(side)},
          {0.08f, 0.08f, 0.02f});
  const unsigned tutu[] = {0xFF1744, 0xFFEB3B, 0x76FF03, 0x00B0FF};
  // Each layer is 0.07 thick and 0.07 lower than the last, so they touch. The width grows from
  // 1.05 to 1.35 and the depth from 0.72 to 0.96, which flares the skirt.
  for (int i = 0; i < 4; ++i)
    Add(w, p.body, "Tutu", k.tube, tutu[i], {0, 0.02f - 0.07f * static_cast<float>(i), 0},
        {1.05f + 0.1f * static_cast<float>(i), 0.07f, 0.72f + 0.08f * static_cast<float>(i)});
  for (int i = -2; i <= 2; ++i)
    Add(w, p.body, "Beads", k.ball, dots[(i + 5) % 5],
        {0.1f * static_cast<float>(i), 0.76f - 0.03f * static_cast<float>(i * i), 0.29f}, {0.08f, 0.08f, 0.05f});
  for (int s = -1; s <= 1; s += 2) {
    Add(w, p.Arm(s), "Glowband", k.tube, 0x76FF03, {0, -0.5f, 0}, {0.32f, 0.08f, 0.32f}, {}, true);
    Add(w, p.Leg(s), "Platform", k.round, 0xEA80FC, {0, -1.06f, 0.06f}, {0.34f, 0.12f, 0.48f});
    Add(w, p.Leg(s), "Stripes", k.tube, 0xFFFFFF, {0, -0.5f, 0}, {0.33f, 0.06f, 0.33f});
  }
}

// One row ties a code to both halves of a look: the colours, which HeroColoursOf hands out, and
// the function that adds the parts, which DressHero calls.
struct HeroLook {
  const char* code;
  HeroColours colours;
  void (*dress)(World&, const Pivots&);
};

// The four colours fill the members of HeroColours by position, so reordering that struct would
// silently repaint every hero. A new hero needs a row here and a dressing function above. Lookup
// goes by code, not by position.
const HeroLook kHeroes[] = {
    {"001", {0x2E7DF6, 0x37474F, 0xF2C6A0, 0xFF5252}, DressMax},
    {"002", {0xEC407A, 0x6A1B9A, 0xC68E5E, 0xFAFAFA}, DressStella},
    {"003", {0xC8935A, 0x6D4C41, 0xB5774B, 0xA1887F}, DressTadita},
    {"004", {0xFAFAFA, 0xF0F0F0, 0xF1C27D, 0x5D4037}, DressAkio},
    {"005", {0x1C1F26, 0xFAF3E0, 0x1C1F26, 0xFFC107}, DressRunubis},
    {"006", {0x2B2B2B, 0x283593, 0xE0AC69, 0x111111}, DressRockStar},
    {"007", {0x00BCD4, 0xFF80AB, 0x8D5524, 0xAA00FF}, DressKiki},
};

// Matches the whole text, so "1" does not find "001". Returns null for an unknown code, and
// otherwise a pointer into the static table, which stays valid for the life of the program.
const HeroLook* FindHero(const std::string& code) {
  for (const HeroLook& l : kHeroes)
    if (code == l.code) return &l;
  return nullptr;
}

// --- Boards: the deck runs along z, 2.1 long and 0.9 wide, its top at y 0.12. -----------

using BoardFn = void (*)(World&, GameObject*);

// The centre stays at y 0.06 whatever the thickness. A deck 0.12 thick has its top at 0.12, while
// one of 0.14 spans -0.01 to 0.13, so trim on the thicker boards must sit a little higher.
void Deck(World& w, GameObject* b, unsigned rgb, Vec3 size = {0.9f, 0.12f, 2.1f}) {
  Add(w, b, "Deck", Shapes().round, rgb, {0, 0.06f, 0}, size);
}

void BoardTourister(World& w, GameObject* b) {
  const Kit& k = Shapes();
  Deck(w, b, 0xFF4081);
  Add(w, b, "Stripe", k.box, 0xFFFFFF, {0, 0.13f, 0}, {0.2f, 0.02f, 1.9f});
}

void BoardOutspace(World& w, GameObject* b) {
  const Kit& k = Shapes();
  Deck(w, b, 0x1A237E, {0.84f, 0.12f, 2.0f});
  for (int s = -1; s <= 1; s += 2)
    Add(w, b, "Edge", k.box, 0x18FFFF, {0.43f * F(s), 0.06f, 0}, {0.04f, 0.08f, 1.9f}, {}, true);
  // Pairs of x and z on the deck, at a fixed height. The 45 degree turn about y shows each square
  // as a diamond.
  const float stars[][2] = {{-0.2f, 0.6f}, {0.18f, 0.25f}, {-0.1f, -0.3f}, {0.22f, -0.7f}, {0.0f, 0.0f}};
  for (const auto& s : stars)
    Add(w, b, "Star", k.box, 0xFFFFFF, {s[0], 0.13f, s[1]}, {0.08f, 0.02f, 0.08f}, {0, 45, 0}, true);
  Add(w, b, "Ring", k.tube, 0xFFB300, {0, 0.13f, 0.5f}, {0.34f, 0.02f, 0.34f});
  // Raised 0.01 above the ring, so the smaller disc covers its middle without the two tops sharing
  // a plane.
  Add(w, b, "Planet", k.tube, 0x7E57C2, {0, 0.14f, 0.5f}, {0.2f, 0.02f, 0.2f});
}

void BoardSplitex(World& w, GameObject* b) {
  const Kit& k = Shapes();
  // Each half is 0.42 wide and centred 0.23 out, leaving a gap of 0.04 that the 0.06 wide spine
  // fills. The fins further down take the opposite half's colour so that they stand out.
  for (int s = -1; s <= 1; s += 2)
    Add(w, b, "Half", k.round, s < 0 ? 0xFFEB3B : 0x212121, {0.23f * F(s), 0.06f, 0}, {0.42f, 0.12f, 1.9f});
  Add(w, b, "Spine", k.box, 0xE53935, {0, 0.06f, 0}, {0.06f, 0.1f, 2.0f});
  for (int s = -1; s <= 1; s += 2)
    Add(w, b, "Fin", k.box, s < 0 ? 0x212121 : 0xFFEB3B, {0.3f * F(s), 0.2f, -0.85f}, {0.04f, 0.22f, 0.3f},
        {0, 0, -20 * F(s)});
}

void BoardSpeedster(World& w, GameObject* b) {
  const Kit& k = Shapes();
  Deck(w, b, 0xD50000, {0.66f, 0.12f, 2.4f});
  Add(w, b, "Nose", k.ball, 0xD50000, {0, 0.06f, 1.18f}, {0.62f, 0.12f, 0.5f});
  // The middle flame is 0.9 long and the outer two 0.65, turned 10 degrees in opposite directions.
  for (int i = 0; i < 3; ++i)
    Add(w, b, "Flame", k.box, i == 1 ? 0xFFEB3B : 0xFF9100, {-0.15f + 0.15f * static_cast<float>(i), 0.13f, 0.35f},
        {0.08f, 0.02f, 0.9f - 0.25f * std::abs(static_cast<float>(i - 1))}, {0, 10.0f * static_cast<float>(i - 1), 0});
  Add(w, b, "TailFin", k.box, 0x212121, {0, 0.26f, -1.05f}, {0.05f, 0.32f, 0.32f});
}

void BoardImpedus(World& w, GameObject* b) {
  const Kit& k = Shapes();
  Deck(w, b, 0x2E7D32, {1.1f, 0.14f, 2.0f});
  Add(w, b, "Plate", k.box, 0xAED581, {0, 0.14f, 0}, {0.7f, 0.02f, 1.5f});
  for (int s = -1; s <= 1; s += 2) {
    // Turned about x, the tube lies along the board and its y scale of 0.7 becomes its length,
    // from z -0.85 to -0.15. The flame starts at -0.84, just inside the rear end, so no gap shows.
    Add(w, b, "Thruster", k.tube, 0x424242, {0.62f * F(s), 0.06f, -0.5f}, {0.26f, 0.7f, 0.26f}, {90, 0, 0});
    Add(w, b, "Flame", k.tube, 0x40C4FF, {0.62f * F(s), 0.06f, -0.9f}, {0.18f, 0.12f, 0.18f}, {90, 0, 0}, true);
  }
}

void BoardHunny(World& w, GameObject* b) {
  const Kit& k = Shapes();
  Deck(w, b, 0xF8BBD0);
  Add(w, b, "Face", k.ball, 0xFFFFFF, {0, 0.14f, 0.62f}, {0.5f, 0.04f, 0.44f});
  for (int s = -1; s <= 1; s += 2) {
    Add(w, b, "Ear", k.ball, 0xFFFFFF, {0.16f * F(s), 0.36f, 0.95f}, {0.16f, 0.5f, 0.08f}, {-20, 0, -15 * F(s)});
    // Uses the ear's position and angles with z moved 0.04 forward, half the ear's thickness, so
    // the pink shows on the front. Any change to the ear's lean must be repeated here.
    Add(w, b, "EarInner", k.ball, 0xFF80AB, {0.16f * F(s), 0.36f, 0.99f}, {0.08f, 0.36f, 0.02f}, {-20, 0, -15 * F(s)});
    Add(w, b, "Eye", k.ball, 0x212121, {0.12f * F(s), 0.16f, 0.7f}, {0.07f, 0.03f, 0.07f});
  }
  Add(w, b, "Nose", k.ball, 0xFF4081, {0, 0.16f, 0.56f}, {0.08f, 0.03f, 0.06f});
  Add(w, b, "Tail", k.ball, 0xFFFFFF, {0, 0.18f, -1.05f}, {0.3f, 0.3f, 0.3f});
}

void BoardGuitar(World& w, GameObject* b) {
  const Kit& k = Shapes();
  // The body at the back, the neck forward, the head with its pegs at the nose.
  Add(w, b, "BodyBack", k.round, 0x212121, {0, 0.06f, -0.55f}, {1.0f, 0.12f, 0.9f});
  Add(w, b, "BodyFront", k.round, 0x212121, {0, 0.06f, 0.0f}, {0.78f, 0.12f, 0.6f});
  Add(w, b, "Guard", k.round, 0xFAFAFA, {0.1f, 0.13f, -0.4f}, {0.4f, 0.02f, 0.6f});
  Add(w, b, "Neck", k.box, 0x8D6E63, {0, 0.08f, 0.7f}, {0.24f, 0.1f, 1.0f});
  Add(w, b, "Head", k.round, 0xC62828, {0, 0.08f, 1.28f}, {0.34f, 0.1f, 0.3f});
  // Two pegs on each side, turned about z so that they point sideways out of the head, whose edge
  // is at x 0.17.
  for (int s = -1; s <= 1; s += 2)
    for (int i = 0; i < 2; ++i)
      Add(w, b, "Peg", k.tube, 0xE0E0E0, {0.2f * F(s), 0.08f, 1.2f + 0.12f * static_cast<float>(i)},
          {0.06f, 0.08f, 0.06f}, {0, 0, 90});
  // Four strings at x -0.06, -0.02, 0.02 and 0.06, running from z -0.6 to 1.2, so each spans the
  // body and the neck and ends over the head.
  for (int i = 0; i < 4; ++i)
    Add(w, b, "String", k.box, 0xE0E0E0, {-0.06f + 0.04f * static_cast<float>(i), 0.14f, 0.3f}, {0.01f, 0.01f, 1.8f});
  Add(w, b, "Pickup", k.box, 0xE0E0E0, {0, 0.14f, -0.3f}, {0.3f, 0.02f, 0.08f});
}

void BoardHorus(World& w, GameObject* b) {
  const Kit& k = Shapes();
  Deck(w, b, 0xFFC107, {0.8f, 0.12f, 2.0f});
  // Three feathers a side. Each step outward moves 0.18 out, 0.04 up and 0.12 back and shortens
  // the feather by 0.2, from 0.9 to 0.5, which draws a swept wing.
  for (int s = -1; s <= 1; s += 2)
    for (int f = 0; f < 3; ++f)
      Add(w, b, "Wing", k.round, f == 1 ? 0x1565C0 : 0xFFD54F,
          {(0.55f + 0.18f * static_cast<float>(f)) * F(s), 0.1f + 0.04f * static_cast<float>(f),
           0.2f - 0.12f * static_cast<float>(f)},
          {0.3f, 0.05f, 0.9f - 0.2f * static_cast<float>(f)}, {0, -25 * F(s), 10 * F(s)});
  Add(w, b, "EyeWhite", k.ball, 0xFFFFFF, {0, 0.13f, 0.45f}, {0.4f, 0.02f, 0.2f});
  Add(w, b, "Eye", k.ball, 0x0D47A1, {0, 0.14f, 0.45f}, {0.14f, 0.02f, 0.14f});
  Add(w, b, "EyeLine", k.box, 0x0D47A1, {0.1f, 0.14f, 0.3f}, {0.04f, 0.02f, 0.22f}, {0, 20, 0});
}

void BoardKareta(World& w, GameObject* b) {
  const Kit& k = Shapes();
  // A wide wooden cart on four glowing hover pods.
  Deck(w, b, 0x8D6E63, {1.3f, 0.14f, 1.9f});
  for (int i = -2; i <= 2; ++i)
    Add(w, b, "Plank", k.box, 0x6D4C41, {0, 0.14f, 0.36f * static_cast<float>(i)}, {1.28f, 0.02f, 0.05f});
  // The two signs together give the four corners. Each glowing disc reaches 0.03 below its pod, so
  // the light shows underneath.
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sz = -1; sz <= 1; sz += 2) {
      Add(w, b, "Pod", k.tube, 0x546E7A, {0.52f * F(sx), -0.02f, 0.7f * F(sz)}, {0.34f, 0.14f, 0.34f});
      Add(w, b, "PodGlow", k.tube, 0x76FF03, {0.52f * F(sx), -0.1f, 0.7f * F(sz)}, {0.24f, 0.04f, 0.24f}, {}, true);
    }
  Add(w, b, "Rail", k.box, 0xFFB300, {0, 0.24f, -0.92f}, {1.2f, 0.08f, 0.08f});
}

void BoardTurbo(World& w, GameObject* b) {
  const Kit& k = Shapes();
  // The widest: a racing deck with black stripes, a rear wing and twin exhausts.
  Deck(w, b, 0xFF6D00, {1.5f, 0.14f, 2.1f});
  for (int s = -1; s <= 1; s += 2) Add(w, b, "Stripe", k.box, 0x111111, {0.16f * F(s), 0.15f, 0}, {0.12f, 0.02f, 2.0f});
  Add(w, b, "Number", k.tube, 0xFFFFFF, {0, 0.15f, 0.55f}, {0.36f, 0.02f, 0.36f});
  Add(w, b, "NumberDot", k.box, 0x111111, {0, 0.17f, 0.55f}, {0.06f, 0.02f, 0.2f});
  Add(w, b, "Spoiler", k.box, 0x111111, {0, 0.42f, -0.95f}, {1.4f, 0.06f, 0.24f});
  for (int s = -1; s <= 1; s += 2) {
    // The posts run from y 0.12 to 0.4, sinking 0.01 into both the deck top at 0.13 and the wing's
    // underside at 0.39. Raising the wing means lengthening them.
    Add(w, b, "Post", k.box, 0x111111, {0.5f * F(s), 0.26f, -0.95f}, {0.06f, 0.28f, 0.1f});
    Add(w, b, "Exhaust", k.tube, 0x9E9E9E, {0.3f * F(s), 0.06f, -1.1f}, {0.16f, 0.3f, 0.16f}, {90, 0, 0});
    Add(w, b, "Fire", k.tube, 0x40C4FF, {0.3f * F(s), 0.06f, -1.28f}, {0.12f, 0.1f, 0.12f}, {90, 0, 0}, true);
  }
}

struct BoardLook {
  const char* code;
  BoardFn build;
};

// Codes may repeat those of the heroes, since FindBoard searches only this table. A new board
// needs a row here and a builder that works in the board's own space.
const BoardLook kBoards[] = {{"001", BoardTourister}, {"002", BoardOutspace}, {"003", BoardSplitex},
                             {"004", BoardSpeedster}, {"005", BoardImpedus},  {"006", BoardHunny},
                             {"007", BoardGuitar},    {"008", BoardHorus},    {"009", BoardKareta},
                             {"010", BoardTurbo}};

const BoardLook* FindBoard(const std::string& code) {
  for (const BoardLook& l : kBoards)
    if (code == l.code) return &l;
  return nullptr;
}

}  // namespace

// Lets a caller test a code first, since HeroColoursOf and DressHero throw on one that is not in
// the table.
bool HasHeroLook(const std::string& code) { return FindHero(code) != nullptr; }

HeroColours HeroColoursOf(const std::string& code) {
  if (const HeroLook* l = FindHero(code)) return l->colours;
  throw std::out_of_range("no hero look for code \"" + code + "\"");
}

// The code is checked before the model is touched, so an unknown one throws and leaves the figure
// as it was. Parts are only added, never removed: dressing the same model twice would give it two
// sets.
void DressHero(World& w, GameObject* model, const std::string& code) {
  const HeroLook* l = FindHero(code);
  if (!l) throw std::out_of_range("no hero look for code \"" + code + "\"");
  l->dress(w, Pivots(model));
}

bool HasBoardLook(const std::string& code) { return FindBoard(code) != nullptr; }

void BuildBoardLook(World& w, GameObject* board, const std::string& code) {
  const BoardLook* l = FindBoard(code);
  if (!l) throw std::out_of_range("no board look for code \"" + code + "\"");
  l->build(w, board);
  // Add needs some colour, so it is given 0 and the renderer's material is then swapped for the
  // blob shadow. Only this renderer's pointer changes, which leaves the shared black paint as it
  // was. The plane lies at y -0.02, just under a standard deck's bottom at 0.
  Add(w, board, "Glow", Shapes().plane, 0, {0, -0.02f, 0}, {1.4f, 1, 2.6f})->GetComponent<MeshRenderer>()->material =
      BlobShadowMaterial();
}

// Painted once and shared by every caller, so a change to the returned material shows on every
// shadow that uses it.
std::shared_ptr<Material> BlobShadowMaterial() {
  static std::shared_ptr<Material> m = [] {
    Painter p(64, 64);
    // Black at half strength in the centre, fading to nothing at radius 31. That is one pixel
    // short of the texture's edge at 32, so no hard border shows where the quad ends.
    p.FillRadialGradient({32, 32}, 31, Color{0, 0, 0, 0.5f}, Color{0, 0, 0, 0});
    auto mat = MakeMaterial("BlobShadow", Color::White(), ShaderKind::Unlit);
    mat->texture = p.ToTexture("BlobShadow");
    // Without blending, the transparent rim would be drawn solid and the shadow would appear as a
    // square.
    mat->blend = BlendMode::Alpha;
    mat->decal = true;
    mat->receiveFog = false;
    return mat;
  }();
  return m;
}

}  // namespace content
