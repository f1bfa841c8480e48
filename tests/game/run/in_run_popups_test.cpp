// The run's pop-ups and HUD as a player meets them, with pointer and key events
// through the real UI: the save-me card, pause and its count of three, the back key,
// swipes that start on the HUD, and the sensitivity setting.
#include <set>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "tests/game/run/run_fixture.h"

using bruvask::Modules;
using bruvask::StatusGame;
using engine::GameObject;
using engine::Vec2;

namespace {

// Tests act through taps, swipes and key events aimed at rectangles read from the current layout,
// so moving a control moves the tap with it. Results are read back from which page objects are
// active, together with the time scale, the hero's lane and the game status.
class InRunPopups : public testing_support::RunFixture {
 protected:
  // A missing child is reported as a failure but null is still returned, so the name in the
  // message tells which lookup went wrong.
  GameObject* Find(GameObject* root, const char* name) {
    GameObject* g = root->FindChild(name);
    EXPECT_NE(g, nullptr) << name;
    return g;
  }
  static engine::Rect ScreenRect(GameObject* g) { return g->GetComponent<engine::RectTransform>()->ScreenRect(); }
  static Vec2 Centre(GameObject* g) { return ScreenRect(g).Center(); }

  // A key pressed for one frame and released the next; one more frame lays out
  // whatever it opened.
  void PressKey(engine::Key k) {
    // Each key change gets its own input frame. Setting it down and up within one frame would
    // leave no frame in which the game could see the key held.
    engine::Input::BeginFrame();
    engine::Input::SetKey(k, true);
    host->StepFrame();
    engine::Input::BeginFrame();
    engine::Input::SetKey(k, false);
    host->StepFrame();
    Frame();
  }
  void Escape() { PressKey(engine::Key::Escape); }
  void TapPauseButton() {
    Tap(Centre(Page()->buttonPause));
    Frame();
  }

  bool Paused() const { return Page()->mesPauseGame->ActiveInHierarchy(); }
  bool Counting() const { return Page()->mesCountTime->ActiveInHierarchy(); }
  // The number on the counting label on screen, or "" when there is none.
  std::string CountShown() const {
    // The empty string stands both for no count and for a count without a label. RunCount would
    // record the second as an entry of its own, so a gap between two numbers fails the comparison
    // with 3, 2, 1.
    if (!Counting()) return "";
    GameObject* label = Page()->mesCountTime->FindChild("EffectCount(Clone)");
    return label ? label->GetComponent<engine::Text>()->text : "";
  }
  // Frames until the count is over, noting every number shown; fails if the count
  // and the pause card are ever up together.
  std::vector<std::string> RunCount(int maxFrames = 400) {
    std::vector<std::string> shown;
    bool together = false;
    // The frame limit keeps a count that never finishes from hanging the test; the check after the
    // loop then reports it.
    for (int i = 0; i < maxFrames && Counting(); ++i) {
      std::string now = CountShown();
      // Only a change is noted: frames showing 3, 3, 2, 2, 1 give the list 3, 2, 1. A number that
      // came back later would be added again and show up as an error.
      if (shown.empty() || shown.back() != now) shown.push_back(now);
      together = together || Paused();
      Frame();
    }
    EXPECT_FALSE(together) << "the count and the pause card were up together";
    EXPECT_FALSE(Counting()) << "the count never ended";
    return shown;
  }

  void CrashAndWaitForSaveMe() {
    Modules::bonusFirst = 1;
    Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
    // The card does not come up at the moment of the crash, so the run goes on for just over a
    // second before it is looked for.
    Seconds(1.1f);
    ASSERT_TRUE(Modules::mesSaveMeBox->ActiveInHierarchy());
  }
  bool RunEnded() const {
    // Either page means the run is over, because a new best shows the high score page before the
    // results.
    return Page()->containAchievement->ActiveSelf() || Page()->containHighScore->ActiveSelf();
  }
};

// --- The save-me card ------------------------------------------------------------

TEST_F(InRunPopups, TapsOnTheSaveMeCardDoNotEndTheRun) {
  StartRun();
  CrashAndWaitForSaveMe();
  GameObject* box = Modules::mesSaveMeBox.Get();
  GameObject* card = Find(box, "Panel");
  // The rectangle is read once, which is enough because the card must stay up through the whole
  // list of taps. Screen y grows upward, so yMax is the top edge and y the bottom one; the edge
  // points lie 2 or 3 pixels inside.
  const engine::Rect r = ScreenRect(card);
  struct Case {
    const char* what;
    Vec2 at;
  };
  const Case onCard[] = {
      {"title", Centre(Find(box, "TextSaveMe"))},
      {"key ring", Centre(Find(box, "CooldownBack"))},
      {"key icon", Centre(Find(box, "Key"))},
      {"keys owned", Centre(Find(box, "TotalKeys"))},
      {"top left edge", {r.x + 3, r.yMax() - 3}},
      {"bottom right edge", {r.xMax() - 3, r.y + 3}},
      {"left edge", {r.x + 2, r.Center().y}},
  };
  for (const Case& c : onCard) {
    Tap(c.at);
    EXPECT_TRUE(box->ActiveInHierarchy()) << "a tap on the card's " << c.what << " closed it";
    EXPECT_EQ(Modules::statusGame, StatusGame::over) << c.what;
    EXPECT_FALSE(RunEnded()) << "a tap on the card's " << c.what << " ended the run";
  }
  // Beside the card: give up.
  Tap({r.Center().x, r.y - 30});
  EXPECT_FALSE(box->ActiveInHierarchy());
  EXPECT_TRUE(RunEnded()) << "a tap beside the card gives up";
}

TEST_F(InRunPopups, EachSideBesideTheSaveMeCardGivesUp) {
  struct Case {
    const char* side;
    Vec2 offset;  // from the card's nearest edge
  };
  for (Case c : {Case{"above", {0, 25}}, Case{"below", {0, -25}}, Case{"left", {-25, 0}}, Case{"right", {25, 0}}}) {
    // Giving up ends the run, so each side needs a fresh run and a fresh crash.
    StartRun();
    CrashAndWaitForSaveMe();
    const engine::Rect r = ScreenRect(Modules::mesSaveMeBox->FindChild("Panel"));
    // Only the axis with an offset leaves the centre. For the left side, {-25, 0} keeps y at the
    // middle of the card and puts x 25 pixels outside its left edge.
    Vec2 at = r.Center();
    if (c.offset.y > 0) at.y = r.yMax() + c.offset.y;
    if (c.offset.y < 0) at.y = r.y + c.offset.y;
    if (c.offset.x < 0) at.x = r.x + c.offset.x;
    if (c.offset.x > 0) at.x = r.xMax() + c.offset.x;
    Tap(at);
    EXPECT_TRUE(RunEnded()) << "a tap " << c.side << " the card gives up";
  }
}

// --- Pause and the count of three ---------------------------------------------------

TEST_F(InRunPopups, TheCountShowsThreeTwoOne) {
  StartRun();
  TapPauseButton();
  ASSERT_TRUE(Paused());
  Tap(Centre(Find(Page()->mesPauseGame, "ButtonContinue")));
  ASSERT_TRUE(Counting());
  EXPECT_EQ(RunCount(), (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(InRunPopups, PauseAndBackKeyDuringTheCountAreIgnored) {
  StartRun();
  struct Case {
    const char* how;
    bool button;
  };
  for (Case c : {Case{"pause button", true}, Case{"back key", false}}) {
    SCOPED_TRACE(c.how);
    Escape();
    ASSERT_TRUE(Paused());
    // The back key does two jobs: with the run going it opens the pause card, and with the card up
    // it acts as continue and starts the count.
    Escape();
    ASSERT_TRUE(Counting());
    Seconds(0.5f);
    c.button ? TapPauseButton() : Escape();
    EXPECT_FALSE(Paused()) << "the " << c.how << " opened the pause card under the count";
    // Recording starts only after the ignored press, about half a second into the count, so the 3
    // must still be on screen then for the list to be complete.
    EXPECT_EQ(RunCount(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_FALSE(Paused());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // A press that was stored instead of dropped would open the card only once the count is over,
    // hence the further wait.
    Seconds(0.5f);
    EXPECT_FALSE(Paused()) << "nothing waits to pause after the count";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  }
}

TEST_F(InRunPopups, EveryPauseOpensTheCardAndEveryContinueCounts) {
  StartRun();
  struct Step {
    const char* how;
    bool pauseByButton;
    bool continueByButton;
  };
  // The steps share one run, so anything left over from one pause and continue would upset the
  // next. The same pair is repeated first, then button and key are mixed.
  const Step steps[] = {{"key, key", false, false},     {"key, key again", false, false},
                        {"button, key", true, false},   {"key, button", false, true},
                        {"button, button", true, true}, {"key, key last", false, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.how);
    s.pauseByButton ? TapPauseButton() : Escape();
    // The score is taken after the pause has begun, so the frames spent on the press itself do not
    // count as a change.
    const float score = Modules::scorePlayer;
    EXPECT_TRUE(Paused()) << "one press of pause opens the pause card";
    EXPECT_FALSE(Counting()) << "and does not start the count";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Seconds(0.5f);
    EXPECT_TRUE(Paused()) << "the card stays until continue";
    EXPECT_EQ(Modules::scorePlayer, score);
    s.continueByButton ? Tap(Centre(Find(Page()->mesPauseGame, "ButtonContinue"))) : Escape();
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Counting());
    EXPECT_EQ(RunCount(), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Lets the run move again for a moment, so the next pause starts from play and not from the
    // frame in which the count ended.
    Seconds(0.3f);
  }
}

// --- Swipes that start on the HUD --------------------------------------------------

TEST_F(InRunPopups, SwipesStartingOnTheHudMoveTheHero) {
  StartRun();
  GameObject* hud = Page()->containUIPlay;
  for (const char* part : {"CoinPanel", "TextCoin", "ScorePanel", "TextScore", "XPointPanel", "TextXPoint"}) {
    GameObject* g = Find(hud, part);
    ASSERT_NE(g, nullptr);
    const Vec2 from = Centre(g);
    const int lane = Hero()->numberLaneNew;
    // 240 is the middle of the 480-wide screen. Swiping toward the middle keeps the end point on
    // screen: a part at x 100 is swiped to 220 and must add one lane, a part at 400 is swiped to
    // 280 and must take one away.
    const bool right = from.x < 240;
    Swipe(from, from + Vec2{right ? 120.0f : -120.0f, 0});
    EXPECT_EQ(Hero()->numberLaneNew, lane + (right ? 1 : -1)) << "a swipe starting on " << part << " was lost";
    Seconds(1.0f);
    // Back to the middle lane from the middle of the screen.
    Swipe({240, 300}, {right ? 120.0f : 360.0f, 300});
    Seconds(1.0f);
    Hero()->addMoreMove = 0;
    ASSERT_EQ(Hero()->numberLaneNew, lane);
  }
  // The pause button still takes its own presses.
  const int lane = Hero()->numberLaneNew;
  const Vec2 pause = Centre(Page()->buttonPause);
  // The same 120 pixels change lanes when started elsewhere on the HUD, so an unchanged lane shows
  // that the button kept the press.
  Swipe(pause, pause + Vec2{-120, 0});
  EXPECT_EQ(Hero()->numberLaneNew, lane) << "a press on the pause button is the button's";
}

// Wherever a press lands during a run, it reaches the touch surface or a control.
TEST_F(InRunPopups, NoPlainGraphicSwallowsAPressDuringTheRun) {
  StartRun(true);  // with the first-run guide up
  // The banner is switched on directly, which puts its graphics under the test without playing a
  // bonus road.
  Modules::panelTextEffectBonus->SetActive(true);  // and the bonus-road banner
  Frame();
  engine::UiSystem& ui = engine::UiSystem::Of(host->World());
  const engine::ScreenSize screen = engine::Platform::Current()->GetScreenSize();
  std::set<std::string> swallowed;
  // Presses are tried on a grid of 12 pixels starting at 4, so on a 480-wide screen x runs from 4
  // to 472. A graphic smaller than the step can fall between two points.
  for (int y = 4; y < screen.height; y += 12)
    for (int x = 4; x < screen.width; x += 12) {
      GameObject* hit = ui.Raycast({static_cast<float>(x), static_cast<float>(y)});
      bool handled = false;
      // The search climbs from the object hit through its parents, so a plain label inside a
      // button counts as handled. A handler that is disabled or inactive does not count.
      for (GameObject* g = hit; g && !handled; g = g->Parent())
        for (const auto& c : g->Components())
          if (dynamic_cast<engine::PointerHandler*>(c.get()) && c->IsActiveAndEnabled()) handled = true;
      // The set names each culprit once however many grid points it covers, and a point that hits
      // no object at all is a failure too.
      if (!handled) swallowed.insert(hit ? hit->Name() : "(nothing)");
    }
  EXPECT_TRUE(swallowed.empty()) << "presses land on " << ::testing::PrintToString(swallowed);
}

// --- Sensitivity --------------------------------------------------------------------

TEST_F(InRunPopups, SensitivityMovesTheSwipeThresholdsAtOnce) {
  StartRun();
  struct Case {
    int sensitivity;
    float threshold;  // reference pixels: 50 + round((50 - s) / 5)
    bool swipe55Moves;
  };
  // Sensitivity 20 gives 50 + round(30 / 5) = 56, one pixel more than the 55 swiped, so the hero
  // stays; 60 gives 50 - 2 = 48 and he moves. The swipe thus falls between the thresholds 50 and
  // 56.
  const Case cases[] = {{0, 60, false}, {100, 40, true}, {60, 48, true}, {20, 56, false}, {50, 50, true}};
  for (const Case& c : cases) {
    Modules::valueSensitivity = c.sensitivity;
    Modules::UpdateValueSensitivity();
    EXPECT_FLOAT_EQ(Page()->minSwipeDistX, c.threshold) << c.sensitivity;
    EXPECT_FLOAT_EQ(Page()->minSwipeDistY, c.threshold) << c.sensitivity;
    const int lane = Hero()->numberLaneNew;
    Swipe({200, 300}, {255, 300});  // 55 px on the 480-wide screen
    EXPECT_EQ(Hero()->numberLaneNew != lane, c.swipe55Moves) << "sensitivity " << c.sensitivity;
    Seconds(1.0f);
    Hero()->addMoreMove = 0;
    // Only a swipe that counted needs undoing. The way back is 120 pixels, twice the largest
    // threshold in the table, so it works at whatever sensitivity is set.
    if (Hero()->numberLaneNew != 0) {
      Swipe({255, 300}, {135, 300});
      Seconds(1.0f);
      Hero()->addMoreMove = 0;
    }
  }
}

}  // namespace
