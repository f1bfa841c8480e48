// The hero, his board, the chaser and the police car, built from rounded boxes and
// spheres, with clips keyed on their limbs. Lengths are real seconds at the hero's
// animation speed of 1, so a roll lasts its 0.7 s clip.
#include "content/characters.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/hero_catalogue.h"
#include "content/hero_looks.h"
#include "content/route_builder.h"
#include "content/tuning.h"
#include "engine/anim/clip_player.h"
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/painter.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/hero/qelto_skis_manager.h"
#include "game/run/world/qelto_enemy_manager.h"

namespace content {

using namespace engine;

namespace {

// The meshes are made once per BuildCharacterTemplates call and shared by pointer between the
// figures and the car. The box is one unit on a side and the shadow plane one by one, so for those
// two the scale given to Part is the finished size in units.
struct Parts {
  std::shared_ptr<Mesh> torso = meshes::RoundedBox({0.9f, 0.95f, 0.55f}, 0.22f, 3);
  std::shared_ptr<Mesh> limb = meshes::RoundedBox({0.26f, 0.62f, 0.28f}, 0.11f, 2);
  std::shared_ptr<Mesh> shoe = meshes::RoundedBox({0.3f, 0.16f, 0.44f}, 0.07f, 2);
  std::shared_ptr<Mesh> head = meshes::Sphere(0.36f, 20, 14);
  std::shared_ptr<Mesh> eye = meshes::Sphere(0.055f, 8, 6);
  std::shared_ptr<Mesh> box = meshes::Box({1, 1, 1});
  std::shared_ptr<Mesh> brim = meshes::RoundedBox({0.5f, 0.06f, 0.34f}, 0.03f, 1);
  std::shared_ptr<Mesh> shadow = meshes::Plane(1, 1);
  std::shared_ptr<Mesh> wheel = meshes::Cylinder(0.42f, 0.3f, 18);
  std::shared_ptr<Mesh> carBody = meshes::RoundedBox({2.2f, 1.0f, 4.4f}, 0.3f, 3);
  std::shared_ptr<Mesh> carTop = meshes::RoundedBox({1.9f, 0.75f, 2.3f}, 0.25f, 3);
  std::shared_ptr<Mesh> board = meshes::RoundedBox({0.9f, 0.12f, 2.1f}, 0.06f, 3);
};

// Hangs one drawn piece under a parent, placed in the parent's space. With a joint as parent the
// piece follows that joint's rotation, and the scale sits on the piece alone, so it never
// stretches the pivot or its neighbours.
GameObject* Part(World& w, GameObject* parent, const char* name, const std::shared_ptr<Mesh>& mesh,
                 const std::shared_ptr<Material>& mat, Vec3 pos, Vec3 scale = Vec3::One()) {
  GameObject* g = w.CreateObject(name, parent);
  g->SetLocalPosition(pos);
  g->SetLocalScale(scale);
  g->AddComponent<MeshRenderer>(mesh, mat);
  return g;
}

// A figure: hips "Model/Hips" carry the legs, "Model/Body" the torso, arms and head.
// Joints are empty pivots so the clips turn limbs about shoulders and hips.
struct FigureColors {
  // Each colour is a hex RGB number for Color::Hex. The cap is painted only with the police hat,
  // so BuildHero just repeats the shirt colour there.
  unsigned shirt, trousers, skin, shoes, cap;
};

// policeHat: the chaser's hat and chest band; else the bare figure a hero's look dresses.
GameObject* BuildFigure(World& w, GameObject* root, const Parts& k, FigureColors c, bool policeHat) {
  // Materials are made anew for each figure, which lets figures built from the same meshes wear
  // different colours.
  auto mat = [](const char* n, unsigned rgb) { return MakeMaterial(n, Color::Hex(rgb)); };
  auto shirt = mat("Shirt", c.shirt), trousers = mat("Trousers", c.trousers), skin = mat("Skin", c.skin),
       shoes = mat("Shoes", c.shoes), cap = mat("Cap", c.cap), dark = mat("Eye", 0x1B1F2A),
       white = mat("EyeWhite", 0xFFFFFF);
  // Clips find these objects by path from the root, such as Model/Body/ArmL, so renaming or moving
  // a pivot means changing the paths in Limbs, BodyPose and the head keys too.
  GameObject* model = w.CreateObject("Model", root);
  GameObject* body = w.CreateObject("Body", model);
  body->SetLocalPosition({0, 1.05f, 0});
  Part(w, body, "Torso", k.torso, shirt, {0, 0.42f, 0});
  // A stripe across the chest so he reads from behind too.
  if (policeHat) Part(w, body, "Stripe", k.box, white, {0, 0.45f, -0.28f}, {0.92f, 0.14f, 0.02f});
  GameObject* headPivot = w.CreateObject("Head", body);
  headPivot->SetLocalPosition({0, 1.2f, 0});
  Part(w, headPivot, "Face", k.head, skin, {0, 0, 0});
  for (float x : {-0.13f, 0.13f}) {
    // The pupil has to reach further out than the white to show: the white ends at 0.31 + 0.055 x
    // 0.6 = 0.343, the pupil at 0.345 + 0.055 x 0.4 = 0.367.
    Part(w, headPivot, "EyeWhite", k.eye, white, {x, 0.05f, 0.31f}, {1.3f, 1.3f, 0.6f});
    Part(w, headPivot, "Pupil", k.eye, dark, {x, 0.05f, 0.345f}, {0.7f, 0.7f, 0.4f});
  }
  Part(w, headPivot, "Mouth", k.box, dark, {0, -0.14f, 0.33f}, {0.14f, 0.03f, 0.02f});
  if (policeHat) {
    Part(w, headPivot, "Hat", k.box, cap, {0, 0.3f, 0}, {0.62f, 0.22f, 0.62f});
    // The band is 0.64 wide against the hat's 0.62, so it stands out by 0.01 on each side instead
    // of being buried in it.
    Part(w, headPivot, "HatBand", k.box, white, {0, 0.21f, 0}, {0.64f, 0.06f, 0.64f});
    Part(w, headPivot, "Brim", k.brim, dark, {0, 0.18f, 0.25f});
  }
  for (int side = -1; side <= 1; side += 2) {
    GameObject* shoulder = w.CreateObject(side < 0 ? "ArmL" : "ArmR", body);
    shoulder->SetLocalPosition({0.6f * static_cast<float>(side), 0.8f, 0});
    // The sleeve hangs below its pivot, from 0.01 above it to 0.61 below, so a turn of the pivot
    // swings the whole arm from the shoulder.
    Part(w, shoulder, "Sleeve", k.limb, shirt, {0, -0.3f, 0});
    Part(w, shoulder, "Hand", k.eye, skin, {0, -0.66f, 0}, {2.2f, 2.2f, 2.2f});
  }
  GameObject* hips = w.CreateObject("Hips", model);
  hips->SetLocalPosition({0, 1.05f, 0});
  for (int side = -1; side <= 1; side += 2) {
    GameObject* leg = w.CreateObject(side < 0 ? "LegL" : "LegR", hips);
    leg->SetLocalPosition({0.22f * static_cast<float>(side), 0, 0});
    // The thigh is 0.62 x 1.1 = 0.682 tall and centred at -0.34, so its top meets the hip pivot.
    // The shoe's sole ends just above the floor, at 1.05 - 0.96 - 0.08 = 0.01; a change to the hip
    // height or leg length has to keep that sum near zero.
    Part(w, leg, "Thigh", k.limb, trousers, {0, -0.34f, 0}, {1.15f, 1.1f, 1.15f});
    Part(w, leg, "Shoe", k.shoe, shoes, {0, -0.96f, 0.06f});
  }
  // The shadow hangs from the root, beside Model, so clips that tip, lift or spin the model leave
  // it flat on the floor.
  Part(w, root, "Shadow", k.shadow, BlobShadowMaterial(), {0, 0.03f, 0}, {1.5f, 1, 1.3f});
  return model;
}

using Clip = std::shared_ptr<AnimationClip>;

// Limb poses as (left arm, right arm, left leg, right leg) pitch angles in degrees.
Clip Pose(const std::string& name, float length) { return std::make_shared<AnimationClip>(name, length); }

// Keys all four limbs at time t. Negative pitch swings a limb forward and up: an arm at -80 points
// ahead, one at -178 reaches overhead. The fixed 6 degrees of roll hold the hands a little out
// from the body.
void Limbs(AnimationClip& c, float t, float armL, float armR, float legL, float legR) {
  c.Rotation("Model/Body/ArmL", t, {armL, 0, -6}).Rotation("Model/Body/ArmR", t, {armR, 0, 6});
  c.Rotation("Model/Hips/LegL", t, {legL, 0, 0}).Rotation("Model/Hips/LegR", t, {legR, 0, 0});
}

// Positions are absolute local ones, so callers pass the standing height of 1.05 themselves. The
// hips take the body's position but no rotation: a lean bends him at the waist while his legs stay
// under him. Model is keyed even by clips that don't move it, at zero by default, so that they
// stand the figure up again after a clip that tipped it.
void BodyPose(AnimationClip& c, float t, Vec3 bodyPos, Vec3 bodyEuler, Vec3 modelPos = {}, Vec3 modelEuler = {}) {
  c.Position("Model/Body", t, bodyPos).Rotation("Model/Body", t, bodyEuler);
  c.Position("Model", t, modelPos).Rotation("Model", t, modelEuler);
  c.Position("Model/Hips", t, {bodyPos.x, bodyPos.y, bodyPos.z}).Rotation("Model/Hips", t, {0, 0, 0});
}

// Five keys a quarter of the cycle apart make the stride. s goes 0, 1, 0, -1, 0, so with a swing
// of 45 the left leg reaches 45 and then -45 while the left arm does the opposite. The bob follows
// the cosine: 0.08 up as the legs pass each other, 0 at full stride. The last key matches the
// first, so the loop joins without a jump.
Clip RunCycle(const std::string& name, float length, float swing, float lean) {
  Clip c = Pose(name, length);
  for (int i = 0; i <= 4; ++i) {
    float t = length * static_cast<float>(i) / 4;
    float s = std::sin(static_cast<float>(i) * kPi / 2);
    float bob = 0.08f * std::fabs(std::cos(static_cast<float>(i) * kPi / 2));
    Limbs(*c, t, -swing * s, swing * s, swing * s, -swing * s);
    BodyPose(*c, t, {0, 1.05f + bob, 0}, {lean, 0, 0});
  }
  return c;
}

// The run with the magnet held out ahead in his right hand, the left arm swinging.
Clip RunHolding(const std::string& name, float length, float swing, float lean) {
  Clip c = Pose(name, length);
  for (int i = 0; i <= 4; ++i) {
    float t = length * static_cast<float>(i) / 4;
    float s = std::sin(static_cast<float>(i) * kPi / 2);
    float bob = 0.08f * std::fabs(std::cos(static_cast<float>(i) * kPi / 2));
    // The right arm stays between -84 and -76 degrees. Legs and body use RunCycle's formulas, so
    // with equal length, swing and lean, as HeroClips passes them, Run and RunMagnet have the same
    // stride at the same time.
    Limbs(*c, t, -swing * s, -80 + 4 * s, swing * s, -swing * s);
    BodyPose(*c, t, {0, 1.05f + bob, 0}, {lean, 0, 0});
  }
  return c;
}

// A lane change in the air: the flight's pose banked into the turn.
Clip FlySide(const std::string& name, bool left, bool hanging) {
  Clip c = Pose(name, 0.4f);
  const float z = left ? 22.0f : -22.0f;
  // k is the share of the bank: full at 0.15 s and gone by 0.4 s, so he tips in fast and rights
  // himself more slowly. At k = 0 the pose is the first key of Hang or Fly, so the clip starts and
  // ends where those loops begin.
  for (auto [t, k] : {std::pair{0.0f, 0.0f}, {0.15f, 1.0f}, {0.4f, 0.0f}}) {
    if (hanging) {
      Limbs(*c, t, -178, -178, -20 + 25 * k, -20 + 25 * k);
      BodyPose(*c, t, {0, 1.05f, 0}, {-6, 0, z * 0.5f * k}, {}, {0, 0, z * 0.6f * k});
    } else {
      Limbs(*c, t, -165, -150, 15, 15);
      // The body's roll adds to the model's: 22 + 22 x 0.3 = 28.6 degrees at the peak, against 11
      // + 13.2 = 24.2 when hanging.
      BodyPose(*c, t, {0, 1.05f, 0}, {40, 0, z * k}, {}, {0, 0, z * 0.3f * k});
    }
  }
  return c;
}

// The lane change on foot, timed like FlySide, with positive roll for left. At 0.15 s the body's
// 18 degrees and the model's 7.2 add up to 25.2, while the forward lean stays at 8 throughout.
Clip Side(const std::string& name, bool left) {
  Clip c = Pose(name, 0.4f);
  float z = left ? 18.0f : -18.0f;
  for (auto [t, k] : {std::pair{0.0f, 0.0f}, {0.15f, 1.0f}, {0.4f, 0.0f}}) {
    Limbs(*c, t, -20 * k, -20 * k, 15 * k, -15 * k);
    BodyPose(*c, t, {0, 1.05f, 0}, {8, 0, z * k}, {}, {0, 0, z * 0.4f * k});
  }
  return c;
}

Clip Jump(const std::string& name, bool flip) {
  Clip c = Pose(name, 1.2f);
  Limbs(*c, 0, -30, -30, -20, 20);
  BodyPose(*c, 0, {0, 1.05f, 0}, {10, 0, 0});
  Limbs(*c, 0.3f, -150, -150, -70, -40);
  // The flip turns Model, since turning Body alone would leave the legs behind. He is upside down
  // at 0.3 s and, at -360 degrees, upright again by 0.7 s, which leaves the last half second for
  // the landing.
  BodyPose(*c, 0.3f, {0, 1.15f, 0}, {-5, 0, 0}, {}, {flip ? -180.0f : 0.0f, 0, 0});
  Limbs(*c, 0.7f, -120, -120, -45, -30);
  BodyPose(*c, 0.7f, {0, 1.1f, 0}, {0, 0, 0}, {}, {flip ? -360.0f : 0.0f, 0, 0});
  Limbs(*c, 1.2f, -40, -40, -10, 10);
  BodyPose(*c, 1.2f, {0, 1.05f, 0}, {8, 0, 0});
  return c;
}

Clip Roll(const std::string& name) {
  // A slide on the back: the whole model tips and drops, then springs up.
  Clip c = Pose(name, 0.7f);
  Limbs(*c, 0, -20, -20, 0, 0);
  BodyPose(*c, 0, {0, 1.05f, 0}, {0, 0, 0});
  // The same pose is keyed at 0.12 s and 0.55 s, which holds the slide for 0.43 s; both pairs must
  // change together or he drifts while down. Body and model pitch add up to -75 degrees, and the
  // model's drop of 0.2 comes on top of the body's from 1.05 to 0.55.
  Limbs(*c, 0.12f, 60, 60, -80, -70);
  BodyPose(*c, 0.12f, {0, 0.55f, 0}, {-55, 0, 0}, {0, -0.2f, 0}, {-20, 0, 0});
  Limbs(*c, 0.55f, 60, 60, -80, -70);
  BodyPose(*c, 0.55f, {0, 0.55f, 0}, {-55, 0, 0}, {0, -0.2f, 0}, {-20, 0, 0});
  Limbs(*c, 0.7f, -20, 20, 20, -20);
  BodyPose(*c, 0.7f, {0, 1.05f, 0}, {8, 0, 0});
  return c;
}

Clip Fall(const std::string& name) {
  Clip c = Pose(name, 0.6f);
  Limbs(*c, 0, -60, -60, -20, 10);
  BodyPose(*c, 0, {0, 1.05f, 0}, {0, 0, 0});
  Limbs(*c, 0.6f, -140, -140, -30, 20);
  BodyPose(*c, 0.6f, {0, 1.05f, 0}, {-8, 0, 0});
  return c;
}

// Tips him to the given final angles, half of the way by 0.35 s and the rest by 0.9 s. With both
// at zero, as for the chaser's Stan, he throws up his arms but stays upright. The model turns
// about its origin at the feet, so the 0.35 rise keeps the middle of a body lying flat above the
// floor instead of level with it.
Clip Die(const std::string& name, float pitch, float roll) {
  Clip c = Pose(name, 0.9f);
  Limbs(*c, 0, -40, -40, 0, 0);
  BodyPose(*c, 0, {0, 1.05f, 0}, {0, 0, 0});
  Limbs(*c, 0.35f, -160, -120, -30, 10);
  BodyPose(*c, 0.35f, {0, 1.05f, 0}, {0, 0, 0}, {0, 0.2f, 0}, {pitch * 0.5f, 0, roll * 0.5f});
  Limbs(*c, 0.9f, -170, -170, -10, 10);
  BodyPose(*c, 0.9f, {0, 1.05f, 0}, {0, 0, 0}, {0, 0.35f, 0}, {pitch, 0, roll});
  return c;
}

// Jetpack flight: arms ahead, body flat out, legs trailing with a slow kick.
Clip Fly(const std::string& name) {
  Clip c = Pose(name, 0.8f);
  for (int i = 0; i <= 4; ++i) {
    // Four steps of 0.2 s make up the clip's 0.8 s, so a new length needs a new step for the loop
    // to close.
    float t = 0.2f * static_cast<float>(i);
    float s = std::sin(static_cast<float>(i) * kPi / 2);
    Limbs(*c, t, -165, -150, 15 + 10 * s, 15 - 10 * s);
    BodyPose(*c, t, {0, 1.05f + 0.05f * s, 0}, {40, 0, 0});
  }
  return c;
}

// Cable ride: both hands up on the handle, legs swinging under him.
Clip Hang(const std::string& name) {
  Clip c = Pose(name, 1.0f);
  for (int i = 0; i <= 4; ++i) {
    float t = 0.25f * static_cast<float>(i);
    float s = std::sin(static_cast<float>(i) * kPi / 2);
    // The legs swing 18 degrees either side of -20, in opposite directions, so at the first
    // quarter the left is at -2 and the right at -38.
    Limbs(*c, t, -178, -178, -20 + 18 * s, -20 - 18 * s);
    BodyPose(*c, t, {0, 1.05f, 0}, {-6 + 4 * s, 0, 0});
  }
  return c;
}

// Trampoline: a star jump, then a tucked somersault.
Clip Bounce(const std::string& name) {
  Clip c = Pose(name, 1.4f);
  Limbs(*c, 0, -40, -40, 0, 0);
  BodyPose(*c, 0, {0, 1.05f, 0}, {0, 0, 0});
  Limbs(*c, 0.35f, -170, -170, -25, 25);
  BodyPose(*c, 0.35f, {0, 1.1f, 0}, {-8, 0, 0});
  // The tuck is keyed alike at 0.8 s and 1.2 s, so he stays curled up through the second half of
  // the turn, from -180 to -360 degrees, and opens out only for the last 0.2 s.
  Limbs(*c, 0.8f, -90, -90, -110, -110);
  BodyPose(*c, 0.8f, {0, 1.1f, 0}, {0, 0, 0}, {}, {-180, 0, 0});
  Limbs(*c, 1.2f, -90, -90, -110, -110);
  BodyPose(*c, 1.2f, {0, 1.1f, 0}, {0, 0, 0}, {}, {-360, 0, 0});
  Limbs(*c, 1.4f, -150, -150, -20, 20);
  BodyPose(*c, 1.4f, {0, 1.05f, 0}, {0, 0, 0});
  return c;
}

Clip Idle(const std::string& name, float wave) {
  Clip c = Pose(name, 2.0f);
  for (int i = 0; i <= 4; ++i) {
    float t = 0.5f * static_cast<float>(i);
    float s = std::sin(static_cast<float>(i) * kPi / 2);
    // A wave above zero lifts the right arm to -150 and swings it by that many degrees: 40 gives
    // -190 to -110. At zero the arm only drifts 4 degrees either way.
    Limbs(*c, t, 0, wave > 0 ? -150 + wave * s : 4 * s, 0, 0);
    BodyPose(*c, t, {0, 1.05f + 0.02f * s, 0}, {0, 8 * s, 0});
    // The head sits under Body, so its yaw adds to the body's and he looks up to 8 + 10 = 18
    // degrees aside.
    c->Rotation("Model/Body/Head", t, {0, 10 * s, 0});
  }
  return c;
}

Clip LookAside(const std::string& name, bool left) {
  Clip c = Pose(name, 0.6f);
  float y = left ? -50.0f : 50.0f;
  // The look is held from 0.2 s to 0.45 s. The head's 50 degrees and the body's 15 make 65 in all,
  // while the limbs keep one stride pose from start to end.
  for (auto [t, k] : {std::pair{0.0f, 0.0f}, {0.2f, 1.0f}, {0.45f, 1.0f}, {0.6f, 0.0f}}) {
    Limbs(*c, t, -20, 20, 20, -20);
    BodyPose(*c, t, {0, 1.05f, 0}, {5, y * 0.3f * k, 0});
    c->Rotation("Model/Body/Head", t, {0, y * k, 0});
  }
  return c;
}

Clip Surprise(const std::string& name) {
  Clip c = Pose(name, 0.8f);
  Limbs(*c, 0, 0, 0, 0, 0);
  // He starts with his back to the way he runs, stays so through the hop at 0.3 s and comes round
  // by 0.8 s, ending in a stride. Body and model each rise 0.2, so the hop is 0.4 high.
  BodyPose(*c, 0, {0, 1.05f, 0}, {0, 0, 0}, {}, {0, 180, 0});
  Limbs(*c, 0.3f, -160, -160, 0, 0);
  BodyPose(*c, 0.3f, {0, 1.25f, 0}, {-10, 0, 0}, {0, 0.2f, 0}, {0, 180, 0});
  Limbs(*c, 0.8f, -30, 30, 30, -30);
  BodyPose(*c, 0.8f, {0, 1.05f, 0}, {10, 0, 0}, {}, {0, 0, 0});
  return c;
}

void AddClips(ClipPlayer& p, std::initializer_list<std::pair<Clip, bool>> clips) {
  for (auto& [c, loop] : clips) p.AddClip(c, loop);
}

using ClipSet = std::vector<std::pair<Clip, bool>>;

// One set of clips for every hero: they share the figure's pivots.
ClipSet HeroClips() {
  // The flag marks the clips that loop. BuildHero refers to these clips by name, so renaming one
  // here means renaming it there as well.
  return {{RunCycle("Run", 0.5f, 45, 12), true},
          {RunCycle("RunBoard", 0.8f, 12, 4), true},
          {RunHolding("RunMagnet", 0.5f, 45, 12), true},
          {RunHolding("RunBoardMagnet", 0.8f, 12, 4), true},
          {FlySide("LeftFly", true, false), false},
          {FlySide("RightFly", false, false), false},
          {FlySide("LeftHang", true, true), false},
          {FlySide("RightHang", false, true), false},
          {Side("LeftNormal", true), false},
          {Side("RightNormal", false), false},
          {Jump("JumpA", false), false},
          {Jump("JumpFlip", true), false},
          {Roll("Roll"), false},
          {Fall("Fall"), false},
          {Die("DieFront", -95, 0), false},
          {Die("DieBack", 95, 0), false},
          {Die("DieBackScene", 80, 25), false},
          {Die("DieCatch", 0, 90), false},
          {Idle("IdleMenu", 0), true},
          {Idle("ActionMenu", 40), true},
          {Surprise("OhNo"), false},
          {LookAside("SideLeft", true), false},
          {LookAside("SideRight", false), false},
          {Fly("Fly"), true},
          {Hang("Hang"), true},
          {Bounce("Bounce"), false}};
}

// entry.code ties a hero together: it names the template, picks the colours and the dress, and
// becomes idHero. The caller makes the clips once and passes the same set for each hero.
GameObject* BuildHero(World& w, const Parts& k, const ClipSet& clips, const CatalogueEntry& entry,
                      const bruvask::SpriteRef& saleBadge) {
  const int heroLayer = Layers::Define("ZVB-Hero");
  GameObject* hero = w.CreateTemplate("Hero" + entry.code);
  hero->SetLayer(heroLayer);
  const HeroColours c = HeroColoursOf(entry.code);
  GameObject* model = BuildFigure(w, hero, k, {c.shirt, c.trousers, c.skin, c.shoes, c.shirt}, false);
  DressHero(w, model, entry.code);
  GameObject* coll = w.CreateObject("myCollider", hero);
  coll->SetLayer(heroLayer);
  coll->SetLocalPosition({0, 1.0f, 0});
  // The size sits in this child's scale, so the collider can be resized without stretching the
  // model, which is a sibling.
  coll->SetLocalScale({1.1f, 2.0f, 1.0f});
  coll->AddComponent<Collider>();
  // The board rides on this mount under his feet, apart from the animated model.
  w.CreateObject("BoardMount", hero);
  GameObject* ray = w.CreateObject("pointCheckRay", hero);
  ray->SetLocalPosition({0, 1.0f, 0});
  GameObject* show = w.CreateObject("pointShowHero", hero);
  // The face looks towards positive z, so this point lies 4 units behind him.
  show->SetLocalPosition({0, 0, -4});
  auto* body = hero->AddComponent<Body>();
  body->SetInterpolation(true);
  auto* player = hero->AddComponent<ClipPlayer>();
  for (const auto& [clip, loop] : clips) player->AddClip(clip, loop);
  auto* hm = hero->AddComponent<bruvask::QeltoHeroManager>();
  // One skeleton for all: every item model sits on every hero the same way.
  hm->codeBody = "N01";
  hm->idHero = entry.code;
  hm->costHero = entry.price;
  hm->noteHero = entry.note;
  // Without a sale iconSale keeps its default, so the badge is set only for entries marked in the
  // catalogue.
  if (entry.sale) hm->iconSale = saleBadge;
  hm->aniHero = player;
  hm->aniRunNormal = "Run";
  hm->aniRunMagnet = "RunMagnet";
  hm->aniRunSkis = "RunBoard";
  hm->aniRunSkisMagnet = "RunBoardMagnet";
  // JumpA fills two of the three places and the flip one; the power jumps further down list the
  // flip alone.
  hm->aniJumpNormal = {"JumpA", "JumpA", "JumpFlip"};
  hm->aniJumpMagnet = hm->aniJumpNormal;
  hm->aniJumpSkis = {"JumpA"};
  hm->aniJumpSkisMagnet = {"JumpA"};
  hm->aniJumpPower = {"JumpFlip"};
  hm->aniJumpMagnetPower = {"JumpFlip"};
  hm->aniJumpSkisPower = {"JumpFlip"};
  hm->aniJumpSkisMagnetPower = {"JumpFlip"};
  hm->aniDownNormal = {"Roll"};
  hm->aniDownMagnet = {"Roll"};
  hm->aniDownSkis = {"Roll"};
  hm->aniDownSkisMagnet = {"Roll"};
  // One clip serves the plain, magnet and board cases. To give a case its own move, take it out of
  // this chain and add the new clip to HeroClips.
  hm->aniLeftNormal = hm->aniLeftMagnet = hm->aniLeftSkis = hm->aniLeftSkisMagnet = "LeftNormal";
  hm->aniRightNormal = hm->aniRightMagnet = hm->aniRightSkis = hm->aniRightSkisMagnet = "RightNormal";
  hm->aniFallNormal = hm->aniFallMagnet = hm->aniFallSkis = hm->aniFallSkisMagnet = "Fall";
  hm->aniRunRocket = hm->aniRunRocketMagnet = "Fly";
  hm->aniLeftRocket = hm->aniLeftRocketMagnet = "LeftFly";
  hm->aniRightRocket = hm->aniRightRocketMagnet = "RightFly";
  hm->aniLeftCable = hm->aniLeftCableMagnet = {"LeftHang"};
  hm->aniRightCable = hm->aniRightCableMagnet = {"RightHang"};
  hm->aniRunCable = hm->aniRunCableMagnet = "Hang";
  hm->aniRunJumper = "Bounce";
  hm->aniFallRocket = hm->aniFallJumper = hm->aniFallCable = "Fall";
  hm->aniDieFront = "DieFront";
  hm->aniDieBack = "DieBack";
  hm->aniDieBackScene = "DieBackScene";
  hm->aniDieCatch = "DieCatch";
  hm->aniIdleMenu = "IdleMenu";
  hm->aniActionMenu = "ActionMenu";
  hm->aniOhNoMenu = "OhNo";
  hm->aniSideLeft = "SideLeft";
  hm->aniSideRight = "SideRight";
  // Speeds and heights: the tuning's hero.json says why each is what it is. Every hero
  // runs alike; they differ in looks only.
  const HeroTuning& tune = GameTuning().hero;
  hm->numSpeedAni = tune.numSpeedAni;
  hm->numSpeedAct = tune.numSpeedAct;
  hm->moveLeftRight = tune.moveLeftRight;
  hm->speedMoveLeftRight = tune.speedMoveLeftRight;
  hm->speedMoveBack = tune.speedMoveBack;
  hm->jumpNormalHeight = tune.jumpNormalHeight;
  hm->speedJumpNormal = tune.speedJumpNormal;
  hm->jumpPowerHeight = tune.jumpPowerHeight;
  hm->speedJumpPower = tune.speedJumpPower;
  hm->speedJumpJumper = tune.speedJumpJumper;
  hm->speedJumpRocket = tune.speedJumpRocket;
  hm->speedJumpCable = tune.speedJumpCable;
  hm->speedJumpBonus = tune.speedJumpBonus;
  // The balloon ride: a surprised look as it lifts him, hands up on its ropes while it
  // climbs, a roll as he lands. 45 units up is out of sight of the route, reached in
  // about 2.5 s (2 x 9 units a second), so the ride is brisk and the scene change unseen.
  hm->aniMoveUp = "OhNo";
  hm->aniDriver = "Hang";
  hm->aniMoveDown = "Roll";
  hm->aniRunBonus = "Run";
  hm->balloonHeight = 45;
  hm->speedBalloonFly = 9;
  // The one balloon he rides, hidden until he takes one; its basket hangs above his
  // raised hands, where the route's balloon has it.
  GameObject* balloon = w.CreateObject("HotAirBalloon", hero);
  balloon->SetLocalPosition({0, kBalloonBasketAbove, 0});
  BuildBalloonModel(w, balloon);
  // Switching off the parent hides the whole balloon model at once, so showing it again takes this
  // one object.
  balloon->SetActive(false);
  hm->myHotAirBalloon = balloon;
  hm->myCollider = coll;
  hm->pointCheckRay = ray;
  hm->pointShowHero = show;
  return hero;
}

}  // namespace

// Templates come out in catalogue order. A code without a look throws before its own template is
// created, naming the code and the list it stands in, so a slip in the catalogue ends the build
// here.
Characters BuildCharacterTemplates(World& w, const bruvask::SpriteRef& saleBadge) {
  Parts k;
  Characters out;
  const Catalogue& catalogue = GameCatalogue();
  const ClipSet clips = HeroClips();
  for (const CatalogueEntry& e : catalogue.heroes) {
    if (!HasHeroLook(e.code)) throw TuningError("catalogue.json: heroes: \"" + e.code + "\" has no model");
    out.heroes.push_back(BuildHero(w, k, clips, e, saleBadge));
  }
  for (const CatalogueEntry& e : catalogue.boards) {
    if (!HasBoardLook(e.code)) throw TuningError("catalogue.json: boards: \"" + e.code + "\" has no model");
    GameObject* board = w.CreateTemplate("Skis" + e.code);
    BuildBoardLook(w, board, e.code);
    auto* sm = board->AddComponent<bruvask::QeltoSkisManager>();
    sm->idSkis = e.code;
    sm->costSkis = e.price;
    sm->noteSkis = e.note;
    if (e.sale) sm->iconSale = saleBadge;
    out.boards.push_back(board);
  }
  // The first entry of each list becomes the default, so the order in the catalogue matters and
  // each list needs at least one entry.
  out.hero = out.heroes.front();
  out.board = out.boards.front();

  // --- The chaser: a police officer ---
  GameObject* chaser = w.CreateTemplate("EnemyPolice");
  BuildFigure(w, chaser, k, {0x1A237E, 0x263238, 0xE0AC80, 0x111111, 0x1A237E}, true);
  // Keep the shadow under the model, so hiding the children hides it too.
  if (GameObject* s = chaser->FindChild("Shadow")) s->SetParent(chaser->FindChild("Model"));
  auto* cp = chaser->AddComponent<ClipPlayer>();
  // BuildFigure gives the chaser the same pivots as the heroes, so the same clip makers work on
  // him. Attack is an idle with a wave of 60, the right arm going between -210 and -90 degrees,
  // and it doesn't loop. The names must match the strings given to the manager below.
  AddClips(*cp, {{RunCycle("Run", 0.5f, 50, 14), true},
                 {Jump("Jump", false), false},
                 {Fall("Fall"), false},
                 {Die("Stan", 0, 0), false},
                 {Idle("Attack", 60), false},
                 {Idle("Idle", 0), true}});
  auto* em = chaser->AddComponent<bruvask::QeltoEnemyManager>();
  em->aniEnemy = cp;
  em->aniRun = "Run";
  em->aniJump = "Jump";
  em->aniFall = "Fall";
  em->aniStan = "Stan";
  em->aniAttack = "Attack";
  em->aniIdleStart = "Idle";
  const ChaserTuning& chase = GameTuning().chaser;
  em->numEditSpeed = chase.numEditSpeed;
  em->pointX = chase.pointX;
  em->pointZNear = chase.pointZNear;
  em->pointZFar = chase.pointZFar;
  out.chaser = chaser;

  // --- The police car ---
  GameObject* car = w.CreateTemplate("PoliceCar");
  auto white = MakeMaterial("CarWhite", Color::Hex(0xF5F7FA));
  auto blue = MakeMaterial("CarBlue", Color::Hex(0x1E3A8A));
  auto glass = MakeMaterial("CarGlass", Color::Hex(0x9FC3E6));
  auto tyre = MakeMaterial("Tyre", Color::Hex(0x222222));
  // The parts overlap a little so no gap shows: the body's top is at 0.85 + 0.5 = 1.35 and the
  // cabin's underside at 1.65 - 0.375 = 1.275.
  Part(w, car, "Body", k.carBody, white, {0, 0.85f, 0});
  // At 2.24 wide the band stands 0.02 out from each side of the 2.2 body; at 4.0 long it stops 0.2
  // short of either end.
  Part(w, car, "Band", k.box, blue, {0, 0.8f, 0}, {2.24f, 0.3f, 4.0f});
  Part(w, car, "Cabin", k.carTop, glass, {0, 1.65f, -0.2f});
  // Unlit materials keep the lamps at full colour whatever the light on the car.
  Part(w, car, "LightRed", k.box, MakeMaterial("LightRed", Color::Hex(0xFF1744), ShaderKind::Unlit),
       {-0.35f, 2.1f, -0.2f}, {0.5f, 0.18f, 0.3f});
  Part(w, car, "LightBlue", k.box, MakeMaterial("LightBlue", Color::Hex(0x2979FF), ShaderKind::Unlit),
       {0.35f, 2.1f, -0.2f}, {0.5f, 0.18f, 0.3f});
  for (float x : {-1.05f, 1.05f})
    for (float z : {-1.4f, 1.4f}) {
      // The wheel's centre is as high as its radius, 0.42, so it just touches the floor. The 90
      // degree turn below lays its axis across the car.
      GameObject* wheel = Part(w, car, "Wheel", k.wheel, tyre, {x, 0.42f, z});
      wheel->SetLocalEulerAngles({0, 0, 90});
    }
  Part(w, car, "Shadow", k.shadow, BlobShadowMaterial(), {0, 0.03f, 0}, {2.8f, 1, 5.2f});
  out.policeCar = car;
  return out;
}

}  // namespace content
