// Playing the first runs: start sequence, lanes and their refusals, the buffered
// swipe, the first-run guide, jump, roll, falling off the route, continue and game over.
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/text/qelto_localization.h"
#include "tests/game/run/run_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;

namespace {

// Drives the whole game one frame at a time and checks what a run leaves in the hero, the page and
// the shared Modules state. The fixture restores Modules and builds a fresh host before each test,
// and most tests then call StartRun to get past the start move into play. Input goes in as taps
// and swipes, or as direct calls on the hero, the page or Modules where a test needs an exact
// moment or result. Time passes only through stepped frames, 60 to the second, and a default swipe
// uses six of them itself, so waits after a swipe start late by that much.
class RunScenario : public testing_support::RunFixture {};

TEST_F(RunScenario, TapToPlayRunsTheStartMoveIntoPlay) {
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  auto* cam = bruvask::QeltoCameraManager::Main();
  ASSERT_NE(cam, nullptr);
  Tap({240, 420});
  bool sawStart = false;
  int frames = 0;
  // The start state is brief, so it is sampled after every frame. The cap of 400 frames, about 6.7
  // s, turns a start move that never ends into a failed assert instead of a hang.
  for (; frames < 400 && Modules::statusGame != StatusGame::play; ++frames) {
    Frame();
    sawStart |= Modules::statusGame == StatusGame::start;
  }
  EXPECT_TRUE(sawStart) << "the camera move's event calls StartMainGame";
  ASSERT_EQ(Modules::statusGame, StatusGame::play);
  Seconds(0.5f);
  EXPECT_TRUE(cam->mesStartFollow) << "the camera follows once its animator reaches CameraMenuRun";
  EXPECT_NEAR(HeroPos().x, 0, 1e-4);
  EXPECT_NEAR(HeroPos().z, 0, 1e-4);
  EXPECT_NEAR(HeroPos().y, 0, 0.05) << "the hero stands on the route";
  EXPECT_TRUE(Page()->containUIPlay->ActiveSelf());
  EXPECT_FALSE(Page()->containUIMenu->ActiveSelf());
}

TEST_F(RunScenario, SwipesChangeLanesAndOuterLanesKnockBack) {
  StartRun();
  SwipeRight();
  Seconds(0.5f);
  EXPECT_EQ(Hero()->numberLaneOld, 1);
  EXPECT_NEAR(HeroPos().x, 5, 1e-3);
  // Two swipes are needed, from lane 1 to 0 and from 0 to -1. The wait between them lets the first
  // move end, as a swipe during a move is buffered instead of starting at once.
  SwipeLeft();
  Seconds(0.5f);
  SwipeLeft();
  Seconds(0.5f);
  EXPECT_EQ(Hero()->numberLaneOld, -1);
  EXPECT_NEAR(HeroPos().x, -5, 1e-3);
  // Past the outer lane the side fence knocks the hero back into it.
  Modules::distanceEnemy = 2;
  // The chaser has to be far, at 2, before this swipe: a stumble while he is near, at 1, counts as
  // a capture and would end the run.
  SwipeLeft();
  Seconds(1.0f);
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_EQ(Hero()->numberLaneOld, -1);
  EXPECT_NEAR(HeroPos().x, -5, 0.05);
  EXPECT_EQ(Modules::distanceEnemy, 1) << "a stumble brings the chaser closer";
}

TEST_F(RunScenario, ASwipeDuringALaneChangeIsReplayedWhenItEnds) {
  StartRun();
  SwipeRight();
  // Called directly because another swipe would take six more frames, by which time the first move
  // could be further along or over. A buffered right is kept as 2 in addMoreMove.
  Hero()->MoveRight(true);  // arrives while the first move still runs
  EXPECT_EQ(Hero()->addMoreMove, 2);
  Seconds(0.8f);
  EXPECT_EQ(Hero()->numberLaneOld, 1) << "the second right is skipped in the outer lane";
  EXPECT_EQ(Hero()->addMoreMove, 2) << "and stays buffered";

  // Both calls land in the same frame, so the first starts the move from lane 1 to 0 and the
  // second has to replace the right still in the buffer. Had that old right been replayed, he
  // would end in lane 1, not -1.
  Hero()->MoveLeft(true);
  Hero()->MoveLeft(true);
  Seconds(1.0f);
  EXPECT_EQ(Hero()->numberLaneOld, -1) << "the buffered left runs after the first one";
}

TEST_F(RunScenario, SwipesOutsidePlayDoNothing) {
  bruvask::Modules::gameGuide = "NO";
  SwipeRight();  // in the menu
  Frames(30);
  EXPECT_EQ(Hero()->numberLaneOld, 0);
  EXPECT_NEAR(HeroPos().x, 0, 1e-4);
  StartRun();
  Hero()->ColliderWithBarrier(bruvask::TypeFalling::back);  // now over
  SwipeLeft();
  Frames(30);
  // numberLaneNew is the lane he is heading for, so a move that had merely begun would show here
  // too.
  EXPECT_EQ(Hero()->numberLaneNew, 0);
}

TEST_F(RunScenario, TheFirstRunGuideFollowsTheSwipes) {
  Modules::totalHeadStart = 0;
  StartRun(/*firstRunGuide=*/true);
  EXPECT_EQ(Modules::distanceEnemy, 2);
  engine::GameObject* guide = Modules::panelGameGuide.Get();
  ASSERT_TRUE(guide && guide->ActiveSelf());
  auto text = [&] { return guide->FindChild("TextGuide")->GetComponent<engine::Text>()->text; };
  const auto& L = [](const std::vector<std::string>& list) { return list[0]; };
  // Whichever way the arrow points, it stays on the guide's card, above the text.
  auto arrowOnCard = [&](const char* step) {
    const engine::Rect card = guide->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect arrow = guide->FindChild("ArrowGuide")->GetComponent<engine::RectTransform>()->ScreenRect();
    // Works on screen rectangles, and edges that coincide count as inside: on a card at x 100 with
    // width 200, an arrow at x 260 with width 40 ends at 300 and still passes.
    EXPECT_TRUE(arrow.x >= card.x && arrow.y >= card.y && arrow.x + arrow.width <= card.x + card.width &&
                arrow.y + arrow.height <= card.y + card.height)
        << step << ": arrow at " << arrow.x << "," << arrow.y << " " << arrow.width << "x" << arrow.height
        << ", card at " << card.x << "," << card.y << " " << card.width << "x" << card.height;
  };
  Frames(1);
  arrowOnCard("swipe left");
  EXPECT_EQ(text(), L(bruvask::QeltoLocalization::playSwipeLeft));
  SwipeLeft();
  Seconds(0.5f);
  EXPECT_EQ(Modules::stepGuide, 1);
  EXPECT_EQ(text(), L(bruvask::QeltoLocalization::playSwipeRight));
  arrowOnCard("swipe right");
  // The guide is waiting for a right swipe here. In an ordinary run this swipe would knock him
  // back off the side fence; under the guide it must neither move him nor stay in the buffer,
  // where it could replay after the right one.
  SwipeLeft();  // refused in the outer lane while the guide runs
  Seconds(0.5f);
  EXPECT_EQ(Hero()->numberLaneOld, -1);
  EXPECT_EQ(Hero()->addMoreMove, 0);
  SwipeRight();
  Seconds(0.5f);
  EXPECT_EQ(Modules::stepGuide, 2);
  arrowOnCard("swipe up");
  SwipeUp();
  Seconds(1.5f);
  EXPECT_EQ(Modules::stepGuide, 3);
  EXPECT_EQ(text(), L(bruvask::QeltoLocalization::playSwipeDown));
  arrowOnCard("swipe down");
  SwipeDown();
  Seconds(1.0f);
  EXPECT_EQ(Modules::stepGuide, 4);
  EXPECT_EQ(text(), L(bruvask::QeltoLocalization::playUseHoverboard));
  // The second press comes eight frames after the first, about 0.13 s, which is close enough to
  // count as a double tap.
  Tap({240, 300});
  Frames(6);
  Tap({240, 300});
  Frames(2);
  EXPECT_EQ(Modules::stepGuide, 5);
  EXPECT_TRUE(Modules::useSkis);
  EXPECT_EQ(Modules::gameGuide, "NO") << "with no head start in stock the guide ends at the board";
  Seconds(1.2f);
  EXPECT_FALSE(guide->ActiveSelf());
}

TEST_F(RunScenario, JumpRisesToItsHeightHangsAndLands) {
  StartRun();
  const float ground = HeroPos().y;
  SwipeUp();
  float top = ground;
  int airborne = 0;
  // The 120 frames, 2 s, outlast the whole jump, so the checks after the loop see him landed.
  // Frames used by the swipe itself are not in the airborne count.
  for (int i = 0; i < 120; ++i) {
    Frame();
    top = std::max(top, HeroPos().y);
    // Adds one for each frame spent more than 0.05 above the ground; the margin keeps small height
    // changes while running from counting as a jump.
    airborne += HeroPos().y > ground + 0.05f;
  }
  EXPECT_NEAR(top, ground + Hero()->jumpNormalHeight, 0.05) << "a normal jump rises jumpNormalHeight";
  EXPECT_GT(airborne, 25);  // rise and the 0.2 s hang
  EXPECT_LT(airborne, 90);
  EXPECT_NEAR(HeroPos().y, ground, 0.05);
  EXPECT_TRUE(Hero()->doneJumpHero);
  EXPECT_FALSE(Hero()->checkFalling);
  EXPECT_EQ(Hero()->statusHero, bruvask::StatusHero::run);
}

TEST_F(RunScenario, RollHalvesTheColliderUntilItsClipEnds) {
  StartRun();
  engine::GameObject* coll = Hero()->myCollider;
  const float fullY = coll->LocalScale().y;
  SwipeDown();
  EXPECT_TRUE(Hero()->isDown);
  EXPECT_FLOAT_EQ(coll->LocalScale().y, fullY * 0.5f);
  // Height and centre halve together so that the collider shrinks toward the ground. A box 2 high
  // centred at 1 spans 0 to 2, and halved it spans 0 to 1; with the scale alone halved it would
  // float from 0.5 to 1.5.
  EXPECT_FLOAT_EQ(coll->LocalPosition().y, Hero()->originPointY * 0.5f);
  int rolling = 0;
  while (Hero()->isDown && rolling < 200) {
    Frame();
    ++rolling;
  }
  // The roll clip lasts 0.7 s at the hero's speed.
  EXPECT_GT(rolling, 30);
  // At 60 frames per second 0.7 s is 42 frames. The bounds leave room on both sides, partly
  // because the roll begins before the swipe's last frames are over and those are not counted.
  EXPECT_LT(rolling, 55);
  EXPECT_FLOAT_EQ(coll->LocalScale().y, fullY);
}

TEST_F(RunScenario, WithNoGroundTheHeroFallsAndTheRunEnds) {
  StartRun();
  Modules::bonusFirst = 1;  // past the first-time bonus
  Modules::coinPlayer = 12;
  const int coinsBefore = Modules::totalCoin;
  auto* terrain = Page()->gameObject()->GetComponent<bruvask::QeltoTerrainManager>();
  // Hiding the listed segments takes the ground from under him without touching the list the
  // terrain manager works with.
  for (engine::GameObject* seg : terrain->listShowTerrain) seg->SetActive(false);
  Seconds(4);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  EXPECT_LT(HeroPos().y, -50);
  EXPECT_EQ(Modules::totalCoin, coinsBefore + 12) << "game over banks the run's coins";
  EXPECT_TRUE(Page()->containAchievement->ActiveSelf());
  EXPECT_FALSE(Modules::containMainGame->ActiveSelf());
}

TEST_F(RunScenario, ContinuePriceDoublesAndTooFewKeysAreRefused) {
  StartRun();
  Modules::totalKey = 3;
  struct Step {
    bool paid;
    int keysLeft;
    int timeSaveMe;
  };
  // Starting from 3 keys, the first continue costs 1 and leaves 2, the second costs 2 and leaves
  // 0, and the third is refused. timeSaveMe counts only the paid ones, so a refusal must leave
  // both it and the keys as they were.
  for (Step s : {Step{true, 2, 1}, Step{true, 0, 2}, Step{false, 0, 2}}) {
    // A paid continue puts the run back into play, so each step has to set it to over again. It
    // also gives the refused step a state that must stay unchanged.
    Modules::statusGame = StatusGame::over;
    EXPECT_EQ(Modules::HandleReborn(), s.paid);
    EXPECT_EQ(Modules::totalKey, s.keysLeft);
    EXPECT_EQ(Modules::timeSaveMe, s.timeSaveMe);
    EXPECT_EQ(Modules::statusGame, s.paid ? StatusGame::play : StatusGame::over);
    if (s.paid) {
      EXPECT_EQ(Modules::distanceEnemy, 2) << "after a continue the chaser starts far";
    }
  }
}

TEST_F(RunScenario, GameOverKeepsABestThatIsOnlyEqualled) {
  StartRun();
  struct Case {
    float score;
    bool newBest;
  };
  // Both scores are worked out before the loop starts. With a best of 100 the cases are 100, which
  // is no new best, and 101, which is; the second relies on the first leaving the best at 100.
  for (Case c : {Case{Modules::totalScore, false}, Case{Modules::totalScore + 1, true}}) {
    // Each game over opens one of the two pages and hides the main game. Without this reset the
    // page opened by the first case would still be showing in the second.
    Page()->containAchievement->SetActive(false);
    Page()->containHighScore->SetActive(false);
    Modules::containMainGame->SetActive(true);
    const float best = Modules::totalScore;
    Modules::scorePlayer = c.score;
    Modules::HandleGameOver();
    EXPECT_EQ(Page()->containHighScore->ActiveSelf(), c.newBest);
    EXPECT_EQ(Page()->containAchievement->ActiveSelf(), !c.newBest);
    EXPECT_EQ(Modules::totalScore, c.newBest ? c.score : best);
  }
}

TEST_F(RunScenario, ACrashOffersTheSaveMeBoxAndTimingOutEndsTheRun) {
  StartRun();
  Modules::bonusFirst = 1;
  Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
  EXPECT_EQ(Modules::statusGame, StatusGame::over);
  // The two waits bracket the 1 s delay, with checks at 0.9 s and 1.1 s after the crash. The 3.2 s
  // that follow go by without an answer, so the box runs out by itself.
  Seconds(0.9f);
  EXPECT_FALSE(Modules::mesSaveMeBox->ActiveSelf());
  Seconds(0.2f);
  EXPECT_TRUE(Modules::mesSaveMeBox->ActiveSelf()) << "a front crash offers the save-me box after 1 s";
  Seconds(3.2f);
  EXPECT_FALSE(Modules::mesSaveMeBox->ActiveSelf());
  // Which page opens depends on whether the score is a new best, and that is not fixed here, so
  // either one will do.
  EXPECT_TRUE(Page()->containAchievement->ActiveSelf() || Page()->containHighScore->ActiveSelf());
}

TEST_F(RunScenario, TheFirstGameOverOfALifeGrantsTheWelcomeBonusFirst) {
  StartRun();
  // Other tests set this to 1 to keep the bonus pop-up out of their game over. At 0 the crash pays
  // the bonus, and the flag then turns to 1 so that a later one does not pay again.
  Modules::bonusFirst = 0;
  const int coins = Modules::totalCoin;
  Modules::EndRunAfterCrash();
  EXPECT_EQ(Modules::totalCoin, coins + 5000);
  EXPECT_EQ(Modules::bonusFirst, 1);
  EXPECT_TRUE(Modules::bonusFirstBox->ActiveSelf());
  EXPECT_TRUE(Modules::containMainGame->ActiveSelf()) << "the run is banked only when the pop-up closes";
  EXPECT_NE(std::find(Modules::listSkisUnlock.begin(), Modules::listSkisUnlock.end(), "002"),
            Modules::listSkisUnlock.end());
}

TEST_F(RunScenario, ResultsPlayButtonStartsTheNextRunAtOnce) {
  StartRun();
  Modules::bonusFirst = 1;
  Modules::HandleGameOver();
  // A new best shows its own page first; a tap there leads to the results.
  if (Page()->containHighScore->ActiveSelf())
    Page()->containHighScore->FindChild("MainCamera")->SendMessage("TapToContinue");
  engine::GameObject* results = Page()->containAchievement;
  results->FindChild("MainCamera")->SendMessage("ButtonPlayClick");
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
  // No tap is sent here: the button alone has to carry the game from the menu through the start
  // move into play.
  for (int i = 0; i < 400 && Modules::statusGame != StatusGame::play; ++i) Frame();
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  EXPECT_FALSE(results->ActiveSelf());
}

}  // namespace

namespace {

// A pause sets the time scale to 0 while the host goes on stepping, so the waits in these tests
// count frames, not game time.
class PauseScenario : public testing_support::RunFixture {};

TEST_F(PauseScenario, PauseFreezesTheRunAndResumesAfterACountOfThree) {
  StartRun();
  const float score = Modules::scorePlayer;
  Page()->ButtonPauseGameClick();
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Seconds(2);
  // Compared exactly, without a tolerance, because nothing at all may be added to the score during
  // a pause.
  EXPECT_EQ(Modules::scorePlayer, score) << "the world stands still while paused";
  EXPECT_EQ(Modules::statusGame, StatusGame::play);
  Page()->mesPauseGame->SendMessage("ButtonCloseClick");
  EXPECT_TRUE(Page()->mesCountTime->ActiveSelf());
  // The checks fall at 2.5 s and 3.2 s, either side of the count of three. The count has to run on
  // unscaled time, since the time scale stays at 0 until it ends.
  Seconds(2.5f);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still counting";
  Seconds(0.7f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Page()->mesCountTime->ActiveSelf());
  Seconds(0.5f);
  EXPECT_GT(Modules::scorePlayer, score);
}

TEST_F(PauseScenario, LosingFocusPausesAndGoingHomeBanksTheRun) {
  StartRun();
  Modules::coinPlayer = 4;
  const int coins = Modules::totalCoin;
  // Stepped by hand because Frame calls BeginFrame itself, and the loss of focus has to be set
  // between that call and the step, as the presses in Tap are.
  engine::Input::BeginFrame();
  engine::Input::SetFocus(false);
  host->StepFrame();
  EXPECT_TRUE(Page()->mesPauseGame->ActiveSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  engine::Input::SetFocus(true);
  Page()->mesPauseGame->SendMessage("ButtonHomeClick");
  // Leaving from the pause box skips the count of three, so going home has to restore the time
  // scale itself, or the menu would stay frozen.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Modules::totalCoin, coins + 4);
  EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

}  // namespace

namespace {

// These tests never call StartRun, so they look at the page as it stands in the menu.
class MenuScenario : public testing_support::RunFixture {};

TEST_F(MenuScenario, NewKeysShowAPlusLabelAndTheCounterCatchesUp) {
  // The first check after start-up counts every key as new.
  Modules::totalKey = 3;
  Seconds(2.05f);
  engine::GameObject* parentKey = Page()->parentKey;
  engine::GameObject* plus = parentKey->FindChild("TextXPoint");
  ASSERT_NE(plus, nullptr) << "a \"+N\" label appears at the key counter";
  EXPECT_EQ(plus->GetComponent<engine::Text>()->text, "+3");
  // Catches the gap between label and counter, so the label must have come up less than 0.3 s
  // before this point. The next 0.35 s then carries both past their delay.
  EXPECT_NE(Page()->textKey->text, "3") << "the counter waits 0.3 s";
  Seconds(0.35f);
  EXPECT_EQ(Page()->textKey->text, "3");
  EXPECT_FALSE(plus->ActiveInHierarchy()) << "the label is gone after 0.3 s";
}

}  // namespace
