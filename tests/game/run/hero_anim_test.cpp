// Which clip the hero plays: each action's clip by running style and its speed,
// the run clip coming back when an action clip ends (but not in mid-air), a jump
// allowed at once on landing, the allow-tests at the edges of the clip kinds, and
// the menu's clip call.
#include <set>
#include <ostream>
#include <string>

#include "engine/anim/clip_player.h"
#include "tests/game/run/run_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;
using bruvask::TypeAniRun;

namespace {

class HeroClips : public testing_support::RunFixture {
 protected:
  engine::ClipPlayer& Player() const { return *Hero()->aniHero; }
  std::string Now() const { return Player().CurrentClip(); }
  // Round speeds: base 3, no extra, run clips capped at 1.75.
  void ExampleSpeeds() {
    Hero()->numSpeedAni = 3;
    Modules::moreSpeedAni = 0;
    Modules::maxSpeedAni = 1.75f;
  }
};

enum class Act { restart, left, right, jump, roll };

struct ClipCase {
  const char* name;
  TypeAniRun style;
  bool power;
  Act act;
  TypeAniRun kind;               // the kind now playing; none: no clip plays and the kind stays
  std::set<std::string> clips;   // the clip playing
  float speed;
  bool loop;
  bool withoutSideClips = false;  // the hero's jetpack side clips taken away first
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class ActionClips : public HeroClips, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ActionClips, EachActionPlaysTheClipOfTheRunningStyle) {
  const ClipCase c = GetParam();
  StartRun();
  ExampleSpeeds();
  const TypeAniRun before = Hero()->mesAniRunNow;
  const std::string clipBefore = Now();
  ASSERT_EQ(clipBefore, Hero()->aniRunNormal);
  Hero()->typeAniRun = c.style;
  Modules::usePower = c.power;
  if (c.withoutSideClips) Hero()->aniLeftRocket = Hero()->aniRightRocket = {};
  switch (c.act) {
    case Act::restart:
      Hero()->ReStart();
      break;
    case Act::left:
      Hero()->MoveLeft(false);
      break;
    case Act::right:
      Hero()->MoveRight(false);
      break;
    case Act::jump:
      Hero()->MoveUp(false);
      break;
    case Act::roll:
      Hero()->MoveDown(false);
      break;
  }
  if (c.kind == TypeAniRun::none) {
    EXPECT_EQ(Hero()->mesAniRunNow, before) << "a style without that clip plays nothing";
    EXPECT_EQ(Now(), clipBefore);
    return;
  }
  EXPECT_EQ(Hero()->mesAniRunNow, c.kind);
  EXPECT_TRUE(c.clips.count(Now())) << "playing " << Now();
  EXPECT_FLOAT_EQ(Player().Speed(Now()), c.speed);
  EXPECT_EQ(Player().Loop(Now()), c.loop);
  EXPECT_FLOAT_EQ(Player().Time(Now()), 0) << "from the start";
}

const std::set<std::string> kJumps{"JumpA", "JumpFlip"};

INSTANTIATE_TEST_SUITE_P(
    Styles, ActionClips,
    ::testing::Values(
        // Run clips: base plus extra, capped.
        ClipCase{
            "RunClipCapped", TypeAniRun::runNormal, false, Act::restart, TypeAniRun::runNormal, {"Run"}, 1.75f, true},
        // Side moves at 0.75 of the base.
        ClipCase{"RunLeft",
                 TypeAniRun::runNormal,
                 false,
                 Act::left,
                 TypeAniRun::moveNormalLeft,
                 {"LeftNormal"},
                 2.25f,
                 false},
        ClipCase{"RunRight",
                 TypeAniRun::runNormal,
                 false,
                 Act::right,
                 TypeAniRun::moveNormalRight,
                 {"RightNormal"},
                 2.25f,
                 false},
        ClipCase{"MagnetLeft",
                 TypeAniRun::runMagnet,
                 false,
                 Act::left,
                 TypeAniRun::moveMagnetLeft,
                 {"LeftNormal"},
                 2.25f,
                 false},
        ClipCase{"BoardRight",
                 TypeAniRun::runSkis,
                 false,
                 Act::right,
                 TypeAniRun::moveSkisRight,
                 {"RightNormal"},
                 2.25f,
                 false},
        ClipCase{"BoardMagnetLeft",
                 TypeAniRun::runSkisMagnet,
                 false,
                 Act::left,
                 TypeAniRun::moveSkisMagnetLeft,
                 {"LeftNormal"},
                 2.25f,
                 false},
        ClipCase{"JetpackLeft",
                 TypeAniRun::runRocket,
                 false,
                 Act::left,
                 TypeAniRun::moveRocketLeft,
                 {"LeftFly"},
                 2.25f,
                 false},
        ClipCase{"CableRight",
                 TypeAniRun::runCableMagnet,
                 false,
                 Act::right,
                 TypeAniRun::moveCableMagnetRight,
                 {"RightHang"},
                 2.25f,
                 false},
        ClipCase{
            "JetpackLeftWithoutItsClip", TypeAniRun::runRocket, false, Act::left, TypeAniRun::none, {}, 0, false, true},
        // Jumps at 1.75 of the base; on foot the sneakers' jump is 2 and loops until landing.
        ClipCase{"RunJump", TypeAniRun::runNormal, false, Act::jump, TypeAniRun::jumpNormal, kJumps, 5.25f, false},
        ClipCase{
            "RunJumpSneakers", TypeAniRun::runNormal, true, Act::jump, TypeAniRun::jumpPower, {"JumpFlip"}, 6, true},
        ClipCase{"MagnetJump", TypeAniRun::runMagnet, false, Act::jump, TypeAniRun::jumpMagnet, kJumps, 5.25f, false},
        ClipCase{"MagnetJumpSneakers",
                 TypeAniRun::runMagnet,
                 true,
                 Act::jump,
                 TypeAniRun::jumpMagnetPower,
                 {"JumpFlip"},
                 6,
                 true},
        ClipCase{"BoardJump", TypeAniRun::runSkis, false, Act::jump, TypeAniRun::jumpSkis, {"JumpA"}, 5.25f, false},
        ClipCase{"BoardJumpSneakers",
                 TypeAniRun::runSkis,
                 true,
                 Act::jump,
                 TypeAniRun::jumpSkisPower,
                 {"JumpFlip"},
                 5.25f,
                 false},
        ClipCase{"BoardMagnetJumpSneakers",
                 TypeAniRun::runSkisMagnet,
                 true,
                 Act::jump,
                 TypeAniRun::jumpSkisMagnetPower,
                 {"JumpFlip"},
                 5.25f,
                 false},
        ClipCase{"CableJumpHasNoClip", TypeAniRun::runCable, false, Act::jump, TypeAniRun::none, {}, 0, false},
        // Rolls at the base speed.
        ClipCase{"RunRoll", TypeAniRun::runNormal, false, Act::roll, TypeAniRun::downNormal, {"Roll"}, 3, false},
        ClipCase{"MagnetRoll", TypeAniRun::runMagnet, false, Act::roll, TypeAniRun::downMagnet, {"Roll"}, 3, false},
        ClipCase{"BoardRoll", TypeAniRun::runSkis, false, Act::roll, TypeAniRun::downSkis, {"Roll"}, 3, false},
        ClipCase{"BoardMagnetRoll",
                 TypeAniRun::runSkisMagnet,
                 false,
                 Act::roll,
                 TypeAniRun::downSkisMagnet,
                 {"Roll"},
                 3,
                 false},
        ClipCase{"JumperRollHasNoClip", TypeAniRun::runJumper, false, Act::roll, TypeAniRun::none, {}, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

// The run clip's speed follows the game's extra speed up to the cap.
TEST_F(HeroClips, TheRunClipSpeedsUpWithTheGameUpToItsCap) {
  StartRun();
  struct Case {
    float base, extra, cap, speed;
  };
  for (Case c : {Case{1, 0, 1.75f, 1}, Case{1, 0.5f, 1.75f, 1.5f}, Case{1, 1, 1.75f, 1.75f}, Case{3, 0, 4, 3}}) {
    SCOPED_TRACE(std::to_string(c.base) + " + " + std::to_string(c.extra));
    Hero()->numSpeedAni = c.base;
    Modules::moreSpeedAni = c.extra;
    Modules::maxSpeedAni = c.cap;
    Hero()->ReStart();
    EXPECT_EQ(Now(), Hero()->aniRunNormal);
    EXPECT_FLOAT_EQ(Player().Speed(Now()), c.speed);
  }
}

// A side move's clip ends and the run clip comes back, looping, by itself.
TEST_F(HeroClips, WhenAnActionClipEndsTheRunClipComesBack) {
  StartRun();
  Hero()->MoveRight(false);
  ASSERT_EQ(Hero()->mesAniRunNow, TypeAniRun::moveNormalRight);
  int frames = 0;
  while (Hero()->mesAniRunNow == TypeAniRun::moveNormalRight && frames < 120) {
    Frame();
    ++frames;
  }
  const float lasts = Player().Length(Hero()->aniRightNormal) / (Hero()->numSpeedAni * 0.75f);
  EXPECT_NEAR(frames / 60.0f, lasts, 2.5f / 60) << "as soon as it has ended";
  EXPECT_EQ(Hero()->mesAniRunNow, TypeAniRun::runNormal);
  EXPECT_EQ(Now(), Hero()->aniRunNormal);
  EXPECT_TRUE(Player().Loop(Now()));
  EXPECT_TRUE(Player().IsPlaying());
}

// A jump clip that ends in mid-air rests on its last frame: the run clip comes
// back on landing, not before.
TEST_F(HeroClips, AJumpClipThatEndsInMidAirWaitsForTheLanding) {
  StartRun();
  ExampleSpeeds();  // the jump clip plays at 5.25 and is over long before he lands
  const float ground = HeroPos().y;
  Hero()->MoveUp(false);
  int endedInTheAir = 0, runClipInTheAir = 0;
  for (int i = 0; i < 120 && !(Hero()->doneJumpHero && !Hero()->checkFalling && i > 5); ++i) {
    Frame();
    if (HeroPos().y > ground + 0.3f) {
      endedInTheAir += Player().IsPlaying() ? 0 : 1;
      runClipInTheAir += Hero()->CheckAniRunBasic() ? 1 : 0;
    }
  }
  EXPECT_GT(endedInTheAir, 10) << "the jump clip ended well before the landing";
  EXPECT_EQ(runClipInTheAir, 0);
  ASSERT_TRUE(Hero()->doneJumpHero);
  EXPECT_EQ(Hero()->mesAniRunNow, TypeAniRun::runNormal) << "the landing brings the run clip back";
  EXPECT_TRUE(Player().IsPlaying());
}

// Landing lets him jump again at once, though the jump clip is still playing.
TEST_F(HeroClips, OnLandingAJumpIsAllowedAtOnce) {
  StartRun();
  Hero()->numSpeedAni = 0.4f;  // a slow jump clip, still playing when he lands
  Hero()->MoveUp(false);
  ASSERT_TRUE(Hero()->mesStartJump);
  bool landed = false;
  for (int i = 0; i < 120 && !landed; ++i) {
    Frame();
    landed = Hero()->doneJumpHero && !Hero()->checkFalling && !Hero()->mesStartJump;
  }
  ASSERT_TRUE(landed);
  EXPECT_TRUE(Hero()->CheckAniAllowJump());
  Hero()->MoveUp(false);
  EXPECT_TRUE(Hero()->mesStartJump) << "a second jump straight away";
  EXPECT_EQ(Hero()->mesAniRunNow, TypeAniRun::jumpNormal);
}

// The allow-tests at the edges of the clip kinds and with the power-ups that bar actions.
TEST_F(HeroClips, TheAllowTestsFollowTheClipKindAndThePowerUps) {
  StartRun();
  struct Case {
    TypeAniRun now;
    const char* flag;  // a power-up on, or ""
    bool basic, returnRun, jump, board, roll;
  };
  const Case cases[] = {
      {TypeAniRun::runNormal, "", true, true, true, true, true},
      {TypeAniRun::runJumper, "", true, true, true, true, true},
      {TypeAniRun::runBonus, "", false, true, true, true, true},
      {TypeAniRun::jumpNormal, "", false, false, false, true, true},
      {TypeAniRun::jumpSkisMagnetPower, "", false, false, false, true, true},
      {TypeAniRun::fallNormal, "", false, false, true, true, true},
      {TypeAniRun::fallJumper, "", false, false, true, true, true},
      {TypeAniRun::moveNormalLeft, "", false, true, true, true, true},
      {TypeAniRun::callSkis, "", false, true, true, true, true},
      {TypeAniRun::runSkis, "board", true, true, true, false, true},
      {TypeAniRun::runRocket, "jetpack", true, true, false, false, false},
      {TypeAniRun::runJumper, "trampoline", true, true, false, false, false},
      {TypeAniRun::runCable, "cable", true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.now)) + " " + c.flag);
    const std::string f = c.flag;
    Modules::useSkis = f == "board";
    Modules::useRocket = f == "jetpack";
    Modules::useJumper = f == "trampoline";
    Modules::useCable = f == "cable";
    Hero()->mesAniRunNow = c.now;
    EXPECT_EQ(Hero()->CheckAniRunBasic(), c.basic);
    EXPECT_EQ(Hero()->CheckAniAllowReturnRun(), c.returnRun);
    EXPECT_EQ(Hero()->CheckAniAllowJump(), c.jump);
    EXPECT_EQ(Hero()->CheckAniAllowSkis(), c.board);
    EXPECT_EQ(Hero()->CheckAniAllowDown(), c.roll);
  }
  Modules::useSkis = Modules::useRocket = Modules::useJumper = Modules::useCable = false;
}

// The menu's clip call reports how long the clip plays and leaves the run's kind.
TEST_F(HeroClips, TheMenuClipCallReturnsThePlayingTime) {
  StartRun();
  Hero()->mesAniRunNow = TypeAniRun::runNormal;
  const float length = Player().Length(Hero()->aniActionMenu);
  ASSERT_GT(length, 0);
  EXPECT_FLOAT_EQ(Hero()->CallAniMenu(Hero()->aniActionMenu, 2, true), length / 2);
  EXPECT_EQ(Now(), Hero()->aniActionMenu);
  EXPECT_FLOAT_EQ(Player().Speed(Now()), 2);
  EXPECT_TRUE(Player().Loop(Now()));
  EXPECT_EQ(Hero()->mesAniRunNow, TypeAniRun::runNormal) << "the run's clip kind is not the menu's business";
  EXPECT_FLOAT_EQ(Hero()->CallAniMenu("NoSuchClip", 2, true), 0);
  EXPECT_EQ(Now(), Hero()->aniActionMenu) << "a missing clip plays nothing";
}

}  // namespace
