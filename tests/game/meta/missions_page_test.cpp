// The missions and challenges boxes, as a player uses them from the menu: the day's
// offer with Apply, accepting, cancelling and accepting again, the empty state, and
// what is saved.
#include "tests/game/meta/missions_fixture.h"
#include "tests/support/crafted_store.h"

namespace {

using bruvask::Modules;
using bruvask::QeltoLocalization;
using testing_support::StoredText;

class MissionsPage : public testing_support::MissionsFixture {
 protected:
  // An ASSERT that fails in here leaves only this helper, not the test that called it; the test
  // goes on with its next line.
  void OpenMissions() {
    TapObject(MenuButton("ButtonMissions"));
    ASSERT_TRUE(Shown(Page()->missionsBox)) << "the MISSIONS button opens the missions box";
  }
  void OpenChallenges() {
    TapObject(MenuButton("ButtonChallenge"));
    ASSERT_TRUE(Shown(Page()->challengeBox)) << "the CHALLENGE button opens the challenges box";
  }
  // One button does both jobs: it takes the offer when nothing is held and cancels when something
  // is.
  void TapApplyCancel(engine::GameObject* box) { TapObject(box->FindChild("ButtonApplyCancel")); }
  std::string Caption(engine::GameObject* box) {
    return TextOf(box->FindChild("ButtonApplyCancel")->FindChild("Label")->GetComponent<engine::Text>());
  }
  // The expected captions come from the game's own text lists, so rewording a caption does not
  // break these tests.
  const std::string& ApplyText() { return QeltoLocalization::menuApply[0]; }
  const std::string& CancelText() { return QeltoLocalization::menuCancel[0]; }
};

TEST_F(MissionsPage, TheDaysMissionIsOfferedAcceptedCancelledAndAcceptedAgain) {
  OpenMissions();
  auto* m = Missions();
  EXPECT_TRUE(Shown(m->parentContent)) << "the offer is shown";
  EXPECT_FALSE(Shown(m->textNoContent));
  // The fixture's mission is {0, 3, 0, 250}: item kind 0, three of them, bonus kind 0, amount 250.
  // The box shows the amount as offered; the rounding to hundreds comes only when the bonus is
  // paid.
  EXPECT_EQ(TextOf(m->numRequire), "x3");
  EXPECT_EQ(TextOf(m->numResult), "x250");
  EXPECT_EQ(m->iconRequire->sprite, Modules::listMissions[0].icon);
  EXPECT_EQ(m->iconResult->sprite, Modules::listIconBonus[0]);
  EXPECT_EQ(Caption(Page()->missionsBox), ApplyText());
  // Opening the box only shows the offer; nothing is held until the button is tapped.
  EXPECT_TRUE(Modules::dataMissionsUse.empty());

  // Accepting copies the offer text unchanged into the held data and into the store, and sets the
  // count needed to 3 with none collected.
  TapApplyCancel(Page()->missionsBox);
  EXPECT_EQ(Modules::dataMissionsUse, Offer());
  EXPECT_EQ(StoredText(dir.Path(), "SaveDataMissions"), Offer()) << "saved at once";
  EXPECT_EQ(Caption(Page()->missionsBox), CancelText());
  EXPECT_EQ(Modules::totalItemMissions, 3);
  EXPECT_EQ(Modules::runItemMissions, 0);

  // The second tap cancels, in the store as well as in memory, and the offer has to survive it so
  // that the next tap can take it again.
  TapApplyCancel(Page()->missionsBox);
  EXPECT_TRUE(Modules::dataMissionsUse.empty());
  EXPECT_EQ(StoredText(dir.Path(), "SaveDataMissions"), "");
  EXPECT_EQ(Caption(Page()->missionsBox), ApplyText());
  EXPECT_TRUE(Shown(m->parentContent)) << "the offer again";

  TapApplyCancel(Page()->missionsBox);
  EXPECT_EQ(Modules::dataMissionsUse, Offer());

  // Closing is not cancelling: the mission is still in the store afterwards.
  TapObject(Page()->missionsBox->FindChild("ButtonClose"));
  EXPECT_FALSE(Shown(Page()->missionsBox));
  EXPECT_EQ(StoredText(dir.Path(), "SaveDataMissions"), Offer());

  // Opened again, the card swells to its full size as the first time.
  OpenMissions();
  // The wait lets the swell finish. A card that did not start its swell afresh on the second
  // opening would not end at scale 1.
  Seconds(0.5f);
  EXPECT_NEAR(Page()->missionsBox->FindChild("Panel")->LocalScale().x, 1, 1e-4);
  EXPECT_EQ(Caption(Page()->missionsBox), CancelText());
}

TEST_F(MissionsPage, WithNothingHeldAndNothingOfferedTheBoxSaysSoAndApplyClosesIt) {
  // The empty list replaces the fixture's before either box is opened, so neither has an offer to
  // show.
  UseOffers(false, false);
  for (bool missions : {true, false}) {
    SCOPED_TRACE(missions ? "missions" : "challenges");
    missions ? OpenMissions() : OpenChallenges();
    engine::GameObject* box = missions ? Page()->missionsBox : Page()->challengeBox;
    engine::Text* none = missions ? Missions()->textNoContent : Challenges()->textNoContent;
    EXPECT_TRUE(Shown(none));
    EXPECT_EQ(TextOf(none), missions ? QeltoLocalization::menuNoMissions[0] : QeltoLocalization::menuNoChallenge[0]);
    EXPECT_EQ(Caption(box), ApplyText());
    TapApplyCancel(box);
    EXPECT_FALSE(Shown(box)) << "Apply with nothing to take closes the box";
    EXPECT_TRUE(Modules::dataMissionsUse.empty());
    EXPECT_TRUE(Modules::dataChallengeUse.empty());
  }
}

// Cancelling the held one when no offer stands, then Apply: nothing may look accepted.
TEST_F(MissionsPage, ApplyWithNoOfferAfterACancelShowsTheEmptyStateNotTheOldMission) {
  // Written straight into the held data, with no tap. The mission reads as item kind 1, four of
  // them, for 2 of bonus kind 1; the challenge as the word JUMP for 1 to 4 of bonus kind 1. The
  // first two pieces of each are not read.
  Modules::dataMissionsUse = "20261201;0;1;4;1;2";
  Modules::dataChallengeUse = "20261201;0;JUMP;1;1,4";
  UseOffers(false, false);
  for (bool missions : {true, false}) {
    SCOPED_TRACE(missions ? "missions" : "challenges");
    missions ? OpenMissions() : OpenChallenges();
    engine::GameObject* box = missions ? Page()->missionsBox : Page()->challengeBox;
    engine::GameObject* content = missions ? Missions()->parentContent : Challenges()->parentContent;
    // The box has to open on the held mission or word, otherwise the first tap below would not be
    // a cancel.
    EXPECT_EQ(Caption(box), CancelText());
    TapApplyCancel(box);  // cancel
    TapApplyCancel(box);  // apply, with nothing offered
    EXPECT_FALSE(Shown(content)) << "no mission is shown as taken";
    EXPECT_EQ(Caption(box), ApplyText());
    EXPECT_TRUE((missions ? Modules::dataMissionsUse : Modules::dataChallengeUse).empty());
    // The second tap may already have closed the box. If it is still open it is closed here, so
    // the next round can reach its menu button.
    if (Shown(box)) TapObject(box->FindChild("ButtonClose"));
  }
}

// The held data decides, not the caption's words: a caption that shows Apply over a
// held mission (a language changed under it, say) still cancels.
TEST_F(MissionsPage, TheButtonCancelsWhatIsHeldWhateverItsCaptionSays) {
  Modules::dataMissionsUse = "20261201;0;1;4;1;2";
  OpenMissions();
  // Only the caption changes, not the held data. The day's offer still stands, so a button that
  // went by its caption would take that offer and leave the held text filled instead of empty.
  Missions()->textApplyCancel->SetText("Apply");
  TapApplyCancel(Page()->missionsBox);
  EXPECT_TRUE(Modules::dataMissionsUse.empty()) << "the held mission is cancelled";
  EXPECT_EQ(StoredText(dir.Path(), "SaveDataMissions"), "");
}

TEST_F(MissionsPage, TheDaysChallengeShowsItsWordAndIsTakenAndCancelled) {
  OpenChallenges();
  auto* c = Challenges();
  EXPECT_EQ(TextOf(c->textValueText), "RUN");
  EXPECT_EQ(TextOf(c->textInfo), QeltoLocalization::menuTitleChallenge[0]);
  TapApplyCancel(Page()->challengeBox);
  EXPECT_EQ(Modules::dataChallengeUse, Word());
  EXPECT_EQ(StoredText(dir.Path(), "SaveDataChallenge"), Word());
  // The word is held as one entry per letter, in the order in which they must be collected.
  EXPECT_EQ(Modules::listTextRequire, (std::vector<std::string>{"R", "U", "N"}));
  // The bonus is drawn from a range when the challenge is taken. The fixture's range has equal
  // ends, which makes the draw certain and the number testable.
  EXPECT_EQ(Modules::totalBonusChallenge, 2) << "range 2,2 draws 2";
  TapApplyCancel(Page()->challengeBox);
  EXPECT_TRUE(Modules::dataChallengeUse.empty());
  EXPECT_EQ(StoredText(dir.Path(), "SaveDataChallenge"), "");
}

}  // namespace

namespace {

class MissionsBack : public MissionsPage {
 protected:
  // The key is down for one stepped frame and up for the next, so each call is a separate press
  // and not one long hold.
  void PressEscape() {
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::Key::Escape, true);
    host->StepFrame();
    engine::Input::BeginFrame();
    engine::Input::SetKey(engine::Key::Escape, false);
    host->StepFrame();
  }
};

// The back key closes either box, as its X does, and only the box: the next press is the
// menu's again (it opens the settings).
TEST_F(MissionsBack, TheBackKeyClosesEitherBoxAndOnlyIt) {
  for (bool missions : {true, false}) {
    SCOPED_TRACE(missions ? "missions" : "challenges");
    if (missions)
      OpenMissions();
    else
      OpenChallenges();
    engine::GameObject* box = missions ? Page()->missionsBox : Page()->challengeBox;
    Frames(20);
    PressEscape();
    // A full second passes before looking, so that neither a slow close nor settings that open
    // late can slip past the two checks.
    Seconds(1);
    EXPECT_FALSE(Shown(box)) << "still open after the back key";
    EXPECT_FALSE(Shown(Page()->mesSetting)) << "the same press also opened the settings";
    PressEscape();
    Seconds(1);
    EXPECT_TRUE(Shown(Page()->mesSetting)) << "the next press is the menu's";
    // A third press closes the settings again, because the second round needs the bare menu to
    // open its box. The ASSERT below stops the test if they are still up.
    PressEscape();
    Seconds(1);
    ASSERT_FALSE(Shown(Page()->mesSetting));
  }
}

}  // namespace
