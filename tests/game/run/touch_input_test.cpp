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
    Hero()->SkisTimeUp();
    Seconds(0.5f);
  }
}

}  // namespace
