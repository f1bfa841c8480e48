// Swipe and double-tap recognition on the touch surface: thresholds scaled from the
// 480 x 800 reference screen by the real screen, one swipe per press, ties vertical.
#include "engine/platform/platform.h"
#include "tests/game/run/run_fixture.h"

using bruvask::Modules;

namespace {

class TouchInput : public testing_support::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    StartRun();
    engine::Platform::Current()->SetScreenSize({1080, 1920});
  }
  // One press held at `to` after going down at `from`; returns which way the hero was sent.
  int Press(engine::Vec2 from, engine::Vec2 to) {
    auto* page = Page();
    auto* hero = Hero();
    int laneBefore = hero->numberLaneNew;
    bool jumpBefore = hero->mesStartJump;
    bool rollBefore = hero->isDown;
    engine::Input::BeginFrame();
    engine::Input::PointerPress(from);
    page->InputButtonDown();
    engine::Input::BeginFrame();
    engine::Input::PointerMove(to);
    page->InputButtonStay();
    page->InputButtonUp();
    engine::Input::PointerRelease(to);
    if (hero->numberLaneNew < laneBefore) return 'L';
    if (hero->numberLaneNew > laneBefore) return 'R';
    if (hero->mesStartJump && !jumpBefore) return 'U';
    if (hero->isDown && !rollBefore) return 'D';
    return '-';
  }
  // Runs until the hoverboard in use has ended by itself; returns the seconds it took,
  // or a negative number when it was still on after `limit` seconds.
  float SecondsUntilBoardEnds(float limit) {
    for (int frame = 1; frame <= static_cast<int>(limit * 60); ++frame) {
      Frame();
      if (!Modules::useSkis) return static_cast<float>(frame) / 60.0f;
    }
    return -1;
  }
};

TEST_F(TouchInput, ThresholdsScaleWithTheScreen) {
  // Default sensitivity 60: 48 reference pixels; 108 px across and 115.2 px up on 1080 x 1920.
  EXPECT_FLOAT_EQ(Page()->minSwipeDistX, 48);
  EXPECT_FLOAT_EQ(Page()->minSwipeDistY, 48);
  struct Case {
    engine::Vec2 delta;
    int expected;
  };
  const Case cases[] = {
      {{108, 0}, '-'},    {{109, 0}, 'R'},  {{-109, 10}, 'L'}, {{0, 115}, '-'},
      {{0, 116}, 'U'},   {{5, -116}, 'D'}, {{120, 120}, 'U'},  // a tie is vertical
  };
  for (const Case& c : cases) {
    int got = Press({500, 900}, engine::Vec2{500, 900} + c.delta);
    EXPECT_EQ(got, c.expected) << "delta " << c.delta.x << "," << c.delta.y;
    Seconds(1.5f);  // let the move, jump or roll finish
    Hero()->addMoreMove = 0;
  }
}

TEST_F(TouchInput, TwoPressesCloseInTimeAndPlaceAreADoubleTap) {
  struct Case {
    float gapSeconds;
    float apartPixels;
    bool doubleTap;
  };
  // The tap radius is 10 reference pixels: 22.5 px on a 1080-wide screen.
  for (Case c : {Case{0.2f, 20, true}, Case{0.3f, 5, false}, Case{0.15f, 30, false}}) {
    Modules::useSkis = false;
    Modules::totalSkis = 3;
    Page()->ResetDoubleTap();
    Press({500, 900}, {500, 900});
    Seconds(c.gapSeconds);
    Press({500 + c.apartPixels, 900}, {500 + c.apartPixels, 900});
    EXPECT_EQ(Modules::useSkis, c.doubleTap) << c.gapSeconds << " s, " << c.apartPixels << " px";
    // The board is let run out by itself, as in play, before the next case.
    if (Modules::useSkis) {
      EXPECT_GT(SecondsUntilBoardEnds(13), 0) << "the board never ran out";
    }
    Seconds(0.5f);
  }
}

TEST_F(TouchInput, ADoubleTappedBoardRunsOutByItselfAfterItsTime) {
  // The board lasts 10 to 12 s at upgrade level 0, and 3 s more per level on both ends.
  // Its timer may close its panel 0.3 s before the board goes, hence the margin above.
  struct Case {
    int level;
    float low, high;
  };
  for (Case c : {Case{0, 10, 12}, Case{2, 16, 18}}) {
    Modules::levelUpgradeSkis = c.level;
    Modules::totalSkis = 2;
    Page()->ResetDoubleTap();
    Seconds(0.5f);
    // Two taps on the touch surface, as a finger makes them.
    Tap({540, 900});
    Tap({545, 900});
    ASSERT_TRUE(Modules::useSkis) << "level " << c.level << ": the double tap called no board";
    ASSERT_NE(Hero()->skisNow, nullptr);
    const float lasted = SecondsUntilBoardEnds(c.high + 1);
    ASSERT_GT(lasted, 0) << "level " << c.level << ": the board was still on after " << c.high + 1 << " s";
    EXPECT_GE(lasted, c.low) << "level " << c.level;
    EXPECT_LE(lasted, c.high + 0.35f) << "level " << c.level;
    EXPECT_EQ(Modules::statusGame, bruvask::StatusGame::play) << "the run goes on without the board";
    const engine::GameObject* board = Modules::GetChildGameObject(Hero()->gameObject(), "Skis");
    EXPECT_TRUE(!board || !board->ActiveInHierarchy()) << "the board model is gone";
    EXPECT_EQ(Modules::totalSkis, 1) << "one board was used";
  }
}

}  // namespace
