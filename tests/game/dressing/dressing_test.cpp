// The scene-dressing behaviours, each on its own objects in a small world stepped at
// the fixed rate: lights, props, the particle angle, label sizing, height fog, the sky,
// the blob shadow and the board on the hero's back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/dressing/scene_dressing.h"
#include "game/state/modules.h"

namespace {

using bruvask::Modules;
using bruvask::StatusGame;
using engine::GameObject;

// Puts one dressing behaviour at a time on objects in a bare world, steps it at 0.02 s and reads
// back materials, rotations, sizes, fog or active flags. Behaviours that depend on the game's
// state take it from the static fields of Modules, so a test sets those before it steps; SetUp and
// TearDown restore them so that tests do not affect one another. Expected times follow from 50
// steps to a second. The last test leaves this fixture and checks the hero's shadow in the whole
// running game.
class Dressing : public ::testing::Test {
 protected:
  void SetUp() override {
    Modules::RestoreInitialValues();
    world.MakeCurrent();
  }
  // Runs while the world still exists, since gtest destroys the fixture and its members only after
  // TearDown. Some tests leave pointers to this world's objects in Modules.
  void TearDown() override { Modules::RestoreInitialValues(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02f);
  }
  engine::World world;
};

TEST_F(Dressing, FenceLightsCycleWithYellowOnlyWhenThereIsOne) {
  auto red = engine::MakeMaterial("Red", engine::Color::Hex(0xFF0000));
  auto green = engine::MakeMaterial("Green", engine::Color::Hex(0x00FF00));
  auto yellow = engine::MakeMaterial("Yellow", engine::Color::Hex(0xFFFF00));
  struct Case {
    bool withYellow;
    std::vector<std::shared_ptr<engine::Material>> cycle;
  };
  // Red comes first. Without a yellow material the light alternates between two; with one, yellow
  // follows green before red returns.
  for (const Case& c : {Case{false, {red, green, red, green, red}}, Case{true, {red, green, yellow, red, green}}}) {
    GameObject* g = world.CreateObject("Light");
    auto* mr = g->AddComponent<engine::MeshRenderer>();
    auto* light = g->AddComponent<bruvask::QeltoChangeLightFence>();
    light->lightRed = red;
    light->lightGreen = green;
    if (c.withYellow) light->lightYellow = yellow;
    // Both ends of the range are equal, so the drawn time is exactly 1 s.
    light->timeChange = {1, 1};  // a change every second
    // 25 steps are 0.5 s, so the looks fall at 0.5, 1.5, 2.5, 3.5 and 4.5 s, and a change that
    // comes a step early or late does not alter them.
    Steps(25);                   // looked at half-way between changes
    std::vector<std::shared_ptr<engine::Material>> seen;
    for (int i = 0; i < 5; ++i) {
      seen.push_back(mr->material);
      Steps(50);
    }
    // Compares pointers, not colours: the renderer must hold the very materials given to the
    // light.
    EXPECT_EQ(seen, c.cycle) << (c.withYellow ? "with yellow" : "without yellow");
    world.Destroy(g);
  }
}

TEST_F(Dressing, FenceLightTimesAreDrawnInTheirRange) {
  GameObject* g = world.CreateObject("Light");
  g->AddComponent<engine::MeshRenderer>();
  auto* light = g->AddComponent<bruvask::QeltoChangeLightFence>();
  // Both are white because this test reads lightRedNow and not the colour.
  light->lightRed = engine::MakeMaterial("Red", engine::Color::White());
  light->lightGreen = engine::MakeMaterial("Green", engine::Color::White());
  Steps(1);
  // With the defaults (5 to 10 s) nothing changes in the first 4.9 s and a change
  // has come by 10.1 s.
  Steps(245);
  // 246 steps so far, 4.92 s, still short of the shortest wait.
  EXPECT_TRUE(light->lightRedNow);
  // 506 steps in all, 10.12 s, just past the longest first wait of 10 s.
  Steps(260);
  EXPECT_FALSE(light->lightRedNow);
}

TEST_F(Dressing, PropsTurnAboutTheirZAxisAtTheirSpeed) {
  GameObject* quad = world.CreateObject("Quad");
  quad->AddComponent<bruvask::QeltoRotateQuads>()->speedRotate = 90;
  GameObject* model = world.CreateObject("Model");
  auto* turn = model->AddComponent<bruvask::QeltoRotateZModels>();
  turn->originAngle = {10, 0, 0};
  Steps(1);
  const engine::Vec3 side{1, 0, 0};
  auto angleOf = [&](GameObject* g) {
    // Turns the x axis and measures it in the xy plane. A tilt about x leaves that axis where it
    // is, so the model's originAngle of 10 reads as 0 here and only the turn about z shows. atan2
    // wraps at 180 degrees, so the turns measured are kept small.
    const engine::Vec3 v = g->LocalRotation().Rotate(side);
    return std::atan2(v.y, v.x) * 180 / 3.14159265f;
  };
  // The first step may already have turned the quad, so its turn is measured from here: 90 degrees
  // a second for 0.5 s is 45.
  const float q0 = angleOf(quad);
  Steps(25);  // half a second
  EXPECT_NEAR(angleOf(quad) - q0, 45, 0.5f);
  EXPECT_NEAR(angleOf(model), 0, 1e-3f) << "a model turns only once started";
  turn->StartRotate();
  // 0.1 s for 10 degrees, so a model's default speed is about 100 degrees a second.
  Steps(5);
  EXPECT_NEAR(angleOf(model), 10, 0.5f);
  turn->StopRotate();
  // Stopping drops the turn made so far; the whole rotation is compared, with no step in between.
  EXPECT_TRUE(model->LocalRotation() == engine::Quat::Euler(10, 0, 0)) << "stopped, back to its angle";
}

TEST_F(Dressing, ParticlesAreAngledForTheScreensShape) {
  struct Case {
    int width, height;
    float yaw;
  };
  // Taller than wide gives -135, square or wider -110. A height of 0 has no ratio and must give
  // the upright value, though 480 is more than 0. Where the change falls between 0.6 (480x800) and
  // 1 is not fixed by these cases.
  for (const Case& c :
       {Case{480, 800, -135}, Case{800, 480, -110}, Case{800, 800, -110}, Case{2000, 600, -110}, Case{480, 0, -135}})
    EXPECT_FLOAT_EQ(bruvask::QeltoRotateParticleSpeed::Yaw(15, c.width, c.height), c.yaw) << c.width << "x" << c.height;
}

TEST_F(Dressing, ALabelsBackingGrowsWithItsText) {
  GameObject* back = world.CreateObject("Back");
  auto* backRect = back->AddComponent<engine::RectTransform>();
  // The backing starts 20 wider than the label, 120 against 100, and that margin is kept: ten
  // characters give 170 and 150.
  backRect->SetSizeDelta({120, 40});
  GameObject* label = world.CreateObject("Label", back);
  label->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 30});
  auto* text = label->AddComponent<engine::Text>();
  auto* fit = label->AddComponent<bruvask::QeltoAutoScaleUILabel>();
  fit->background = backRect;
  struct Case {
    const char* text;
    float width;
  };
  // 100 + 7 a character; "日本語" counts three characters, not nine bytes.
  for (const Case& c : {Case{"0123456789", 170}, Case{"", 100}, Case{"日本語", 121}}) {
    text->text = c.text;
    // The same label goes from 170 back to 100, so the width must be worked out afresh from the
    // text and not added to the last one.
    Steps(1);
    EXPECT_FLOAT_EQ(backRect->SizeDelta().x, c.width) << c.text;
    EXPECT_FLOAT_EQ(label->GetComponent<engine::RectTransform>()->SizeDelta().x, c.width - 20) << c.text;
    EXPECT_FLOAT_EQ(backRect->SizeDelta().y, 40);
  }
}

TEST_F(Dressing, FogThinsAsTheHeroClimbsInFlightOnly) {
  GameObject* hero = world.CreateObject("Hero");
  Modules::mainCharacter = hero;
  GameObject* cam = world.CreateObject("Cam");
  auto* fog = cam->AddComponent<bruvask::QeltoChangeHeightFog>();
  fog->matBGFakeCity = engine::MakeMaterial("FakeCity", engine::Color::White());
  fog->ResetValue();
  // A reference to the world's live settings, so the checks below see what the latest step wrote.
  engine::FogSettings& f = engine::RenderSettings::Of(world).fog;
  struct Case {
    StatusGame state;
    float height;
    float start, end, alpha;
  };
  // In flight the fog distances and the city's alpha are scaled by 1 - height / 50, with the end
  // held at 30 or more. At 25 the factor is 0.5: 70 becomes 35, 130 becomes 65 and alpha 0.5. At
  // 50 it is 0, so the end stops at 30, and at 80 it must not go below 0. Outside flight, height
  // changes nothing.
  const Case cases[] = {{StatusGame::play, 25, 70, 130, 1},
                        {StatusGame::flyScene, 0, 70, 130, 1},
                        {StatusGame::flyScene, 25, 35, 65, 0.5f},
                        {StatusGame::flyScene, 50, 0, 30, 0},
                        {StatusGame::flyScene, 80, 0, 30, 0}};
  for (const Case& c : cases) {
    // Starts every row from the resting values, so no row depends on the one before.
    fog->ResetValue();
    Modules::statusGame = c.state;
    hero->SetPosition({0, c.height, 0});
    Steps(1);
    EXPECT_FLOAT_EQ(f.start, c.start) << c.height;
    EXPECT_FLOAT_EQ(f.end, c.end) << c.height;
    EXPECT_FLOAT_EQ(fog->matBGFakeCity->color.a, c.alpha) << c.height;
  }
  // The last row left 0 and 30; the reset must bring back 70 and 130 at once, without a step.
  fog->ResetValue();
  EXPECT_EQ(f.start, 70);
  EXPECT_EQ(f.end, 130);
}

TEST_F(Dressing, TheSkyTurnsWithTimeUnlessEffectsAreLow) {
  auto sky = engine::MakeMaterial("Sky", engine::Color::White());
  GameObject* g = world.CreateObject("Sky");
  auto* turn = g->AddComponent<bruvask::QeltoRotateSkyBox>();
  turn->myMatSky = sky;
  turn->speed = 2;
  for (int level : {0, 1, 2}) {
    Modules::reducedEffect = level;
    // A marker that a turning sky overwrites. Adding 2 a second to it for 0.2 s would reach only
    // -0.6, so a result above 0 means the angle is set from the time and not added to the old
    // value.
    sky->SetFloat("_Rotation", -1);
    Steps(10);
    if (level == 2)
      EXPECT_EQ(sky->GetFloat("_Rotation"), -1) << "still at the low level";
    else
      EXPECT_GT(sky->GetFloat("_Rotation"), 0) << level;
  }
}

TEST_F(Dressing, TheShadowLiesOnWhatIsUnderTheHero) {
  GameObject* main = world.CreateObject("containMainGame");
  Modules::containMainGame = main;
  GameObject* ground = world.CreateObject("Ground", main);
  ground->AddComponent<engine::Collider>()->SetSize({4, 1, 4});
  ground->SetPosition({0, -0.5f, 0});  // its top at 0
  GameObject* roof = world.CreateObject("Roof", main);
  roof->AddComponent<engine::Collider>()->SetSize({4, 1, 4});
  // The roof spans x 8 to 12 and the ground -2 to 2, so a hero at x 30 has nothing under him.
  roof->SetPosition({10, 2.5f, 0});  // its top at 3
  // The behaviour lays its own object from this template; the checks read that one through
  // shadowShow.
  GameObject* shadowTemplate = world.CreateTemplate("FakeShadow");
  GameObject* hero = world.CreateObject("Hero", main);
  auto* shadow = hero->AddComponent<bruvask::QeltoShadowFixed>();
  shadow->fakeShadow = shadowTemplate;
  struct Case {
    engine::Vec3 hero;
    StatusGame state;
    bool shown;
    float y;
  };
  // The shadow lies 0.1 above the top of what is below, whatever the hero's height: 0.1 on the
  // ground from 2 or 6 up, 3.1 on the roof. With nothing below, or in bonusEffect, it is hidden,
  // and the y of those rows is not read.
  const Case cases[] = {{{0, 2, 0}, StatusGame::play, true, 0.1f},      {{0, 6, 0}, StatusGame::play, true, 0.1f},
                        {{10, 5, 0}, StatusGame::play, true, 3.1f},     {{30, 5, 0}, StatusGame::play, false, 0},
                        {{0, 2, 0}, StatusGame::bonusEffect, false, 0}, {{0, 2, 0}, StatusGame::menu, true, 0.1f}};
  for (const Case& c : cases) {
    Modules::statusGame = c.state;
    hero->SetPosition(c.hero);
    Steps(1);
    GameObject* s = shadow->shadowShow.Get();
    // Must exist in the hidden rows too: the shadow is switched off, not removed.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ActiveSelf(), c.shown) << c.hero.x << "," << c.hero.y;
    if (c.shown) {
      EXPECT_NEAR(s->Position().y, c.y, 1e-4f);
      EXPECT_NEAR(s->Position().x, c.hero.x, 1e-4f);
    }
  }
  // Hidden with the main page, it is left alone.
  main->SetActive(false);
  hero->SetActive(true);
  shadow->RemoveShadow();
  EXPECT_EQ(shadow->shadowShow.Get(), nullptr);
}

TEST_F(Dressing, TheBoardOnTheBackShowsWhileOwnedAndNotRidden) {
  GameObject* hero = world.CreateObject("Hero");
  GameObject* back = world.CreateObject("BackBoard", hero);
  GameObject* bone = world.CreateObject("Bone", hero);
  auto* check = hero->AddComponent<bruvask::QeltoCheckUseSkis>();
  check->meshShowSkis = back;
  check->boneControllSkis = bone;
  struct Case {
    bool riding;
    int owned;
    bool shown;
  };
  for (const Case& c : {Case{false, 3, true}, Case{true, 3, false}, Case{false, 0, false}, Case{true, 0, false}}) {
    // Riding is told by a board hanging under the bone; no flag is set. The board on the back
    // shows when there is none there and totalSkis is above 0.
    GameObject* ridden = c.riding ? world.CreateObject("Board", bone) : nullptr;
    Modules::totalSkis = c.owned;
    Steps(1);
    EXPECT_EQ(back->ActiveSelf(), c.shown) << "riding " << c.riding << ", owned " << c.owned;
    if (ridden) world.Destroy(ridden);
    // A step between cases, so that none begins with a board that has just been destroyed.
    Steps(1);
  }
}

}  // namespace

#include "tests/game/run/run_fixture.h"

namespace {

// In the game: the hero's shadow lies on the road under him, and stays there while he
// is in the air.
class DressingInGame : public testing_support::RunFixture {};

TEST_F(DressingInGame, TheHerosShadowStaysOnTheRoadUnderAJump) {
  StartRun();
  auto* shadow = Hero()->gameObject()->GetComponent<bruvask::QeltoShadowFixed>();
  ASSERT_NE(shadow, nullptr);
  // The same object is followed through the jump, so a shadow laid anew in the air would not pass
  // for it.
  engine::GameObject* laid = shadow->shadowShow.Get();
  ASSERT_NE(laid, nullptr) << "a shadow was laid";
  EXPECT_TRUE(laid->ActiveInHierarchy());
  // Taken before the jump as the road's level, since the hero's own height is no measure of it
  // once he is up.
  const float ground = laid->Position().y;
  EXPECT_NEAR(ground, HeroPos().y + 0.1f, 0.15f) << "on the road at his feet";
  SwipeUp();
  Seconds(0.3f);
  ASSERT_GT(HeroPos().y, 1) << "in the air";
  EXPECT_TRUE(laid->ActiveInHierarchy());
  EXPECT_NEAR(laid->Position().y, ground, 1e-3f) << "the shadow stays down";
  EXPECT_NEAR(laid->Position().x, HeroPos().x, 1e-3f);
  // The hero's object has a Shadow child of its own, which must stay off or it would rise with him
  // beside the one on the road.
  engine::GameObject* carried = Hero()->gameObject()->FindChild("Shadow");
  ASSERT_NE(carried, nullptr);
  EXPECT_FALSE(carried->ActiveInHierarchy()) << "no second shadow rising with him";
}

}  // namespace
