// Missions and challenges in a run: items and letters picked up on the route, the
// panels and banners, the bonus paid once, saved at once and kept over a restart.
#include "game/meta/missions_run.h"
#include "engine/ui/image.h"
#include "game/run/page/page_main_game.h"
#include "tests/game/meta/missions_fixture.h"
#include "tests/support/crafted_store.h"

namespace {

using bruvask::Modules;
using bruvask::TypeItems;
using testing_support::StoredText;

class MissionsRun : public testing_support::MissionsFixture {
 protected:
  // Accepts the day's offers as the page does.
  void Accept(bool mission, bool challenge) {
    // The offer has to be in dataMissionsNew before GetNewMissions is called, as the call is given
    // no argument. A false flag leaves whatever is already held untouched; it does not cancel it.
    if (mission) {
      Modules::dataMissionsNew = Offer();
      Missions()->GetNewMissions();
    }
    if (challenge) {
      Modules::dataChallengeNew = Word();
      Challenges()->GetNewChallenge();
    }
  }
  // The count's text sits two levels down, in a child that has the same name as its parent.
  std::string PanelCount() {
    return TextOf(
        Modules::panelMissions->FindChild("TextMissions")->FindChild("TextMissions")->GetComponent<engine::Text>());
  }
};

TEST_F(MissionsRun, TheItemsOfOneRunPayTheMissionOnceAndEndIt) {
  Accept(true, false);
  // Results are compared with the purse as it was before the run, so the test does not depend on
  // the starting amount.
  const int coins = Modules::totalCoin;
  StartRun();
  // Four items for a mission of three: the third completes it, and the fourth shows that a further
  // item does not pay again. They are rolled after Accept because a segment's items depend on what
  // is held at that moment.
  engine::GameObject* seg = ItemsAhead(TypeItems::missions, 4);
  RideBy(seg);
  EXPECT_EQ(Modules::totalCoin, coins + 200) << "250 coins pay 200 (to the even hundred), once";
  EXPECT_TRUE(Modules::dataMissionsUse.empty());
  // A finished mission moves from the held text to the old one. The old text is what keeps the
  // same offer from being made again that day.
  EXPECT_EQ(Modules::dataMissionsOld, Offer());
  EXPECT_EQ(StoredText(dir.Path(), "SaveDataMissions"), "");
  EXPECT_EQ(StoredText(dir.Path(), "SaveDataMissionsOld"), Offer());
  EXPECT_EQ(StoredText(dir.Path(), "SaveCoin"), std::to_string(coins + 200)) << "banked at once";
  EXPECT_FALSE(Shown(Modules::panelMissions.Get()));
  ASSERT_TRUE(Shown(Modules::panelBonus.Get())) << "the bonus card shows";
  // The card's parts are found by position: its second child holds the icon, the amount and the
  // title, in that order. Reordering them in the layout breaks these lines.
  engine::GameObject* content = Modules::panelBonus->Children()[1];
  EXPECT_EQ(TextOf(content->Children()[1]->GetComponent<engine::Text>()), "x200");
  EXPECT_EQ(content->Children()[0]->GetComponent<engine::Image>()->sprite, Modules::listIconBonus[0]);
  EXPECT_FALSE(Shown(content->Children()[2])) << "no title";
}

TEST_F(MissionsRun, ARunThatFallsShortKeepsNothingForTheNext) {
  Accept(true, false);
  const int coins = Modules::totalCoin;
  StartRun();
  ASSERT_TRUE(Shown(Modules::panelMissions.Get())) << "the mission's banner at the start of play";
  EXPECT_EQ(PanelCount(), "0/3");
  // Two of the three needed, so the run ends one short.
  RideBy(ItemsAhead(TypeItems::missions, 2));
  EXPECT_EQ(PanelCount(), "2/3");
  EXPECT_EQ(Modules::dataMissionsUse, Offer());

  StartRun();  // the next run starts from none
  EXPECT_EQ(PanelCount(), "0/3");
  RideBy(ItemsAhead(TypeItems::missions, 1));
  // A count carried over would stand at 3 here (2 + 1) and would have paid the mission.
  EXPECT_EQ(Modules::runItemMissions, 1);
  EXPECT_EQ(Modules::dataMissionsUse, Offer()) << "2 in one run and 1 in the next do not complete it";
  EXPECT_EQ(Modules::totalCoin, coins);
}

// Items laid while a mission was held, then the mission cancelled before the run.
TEST_F(MissionsRun, ItemsRolledBeforeACancelCountForNothingAndPayNothing) {
  for (bool mission : {true, false}) {
    SCOPED_TRACE(mission ? "mission items" : "letters");
    Accept(mission, !mission);
    StartRun();
    // Enough to finish either one if it still counted: four items against the three needed, or one
    // letter against the single one required below.
    engine::GameObject* seg = ItemsAhead(mission ? TypeItems::missions : TypeItems::challenge, mission ? 4 : 1);
    const int coins = Modules::totalCoin, keys = Modules::totalKey;
    // Does by hand what a cancel does to the held data, in memory and in the store, while the
    // items already laid stay on the route.
    Modules::dataMissionsUse.clear();
    Modules::dataChallengeUse.clear();
    Modules::SaveDataMissions();
    Modules::SaveDataChallenge();
    if (!mission) Modules::listTextRequire = {"R"};  // one letter would have completed it
    RideBy(seg);
    EXPECT_EQ(Modules::totalCoin, coins);
    EXPECT_EQ(Modules::totalKey, keys);
    EXPECT_EQ(Modules::runItemMissions, 0);
    EXPECT_TRUE(Modules::listTextColect.empty());
    // Nothing may be marked as done either, or a cancelled offer would count as finished.
    EXPECT_TRUE(Modules::dataMissionsOld.empty());
    EXPECT_TRUE(Modules::dataChallengeOld.empty());
  }
}

TEST_F(MissionsRun, LettersCountOnlyInTheirOrderAndTheWordPaysOnce) {
  Accept(false, true);
  const int keys = Modules::totalKey;
  StartRun();
  // Three letters laid at once all stand for the first one needed: only one counts.
  RideBy(ItemsAhead(TypeItems::challenge, 3));
  EXPECT_EQ(Modules::listTextColect, (std::vector<std::string>{"R"}));
  // The second argument is the letter's place in the word, counted from 0. With R taken the next
  // place is 1 and wants U, so N at 1 fails on the letter and U at 2 fails on the place.
  bruvask::PickUpChallengeLetter("N", 1);  // the wrong letter for the place
  bruvask::PickUpChallengeLetter("U", 2);  // the right letter for the wrong place
  EXPECT_EQ(Modules::listTextColect.size(), 1u);
  // Laid now, they stand for U: one of them counts, then N.
  RideBy(ItemsAhead(TypeItems::challenge, 2));
  ASSERT_EQ(Modules::listTextColect, (std::vector<std::string>{"R", "U"}));
  // The panel: the letters taken yellow, the rest dark blue.
  engine::GameObject* content = Modules::panelChallenge->FindChild("Content");
  ASSERT_EQ(content->Children().size(), 3u);
  // The same channel values as the game's colours, written as fractions of 255; the comparison
  // below is for equality, so a change of shade has to be made here too.
  const engine::Color yellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, blue{0, 40.0f / 255.0f, 70.0f / 255.0f, 1};
  for (size_t i = 0; i < 3; ++i) {
    auto* t = content->Children()[i]->GetComponent<engine::Text>();
    EXPECT_EQ(t->text, Modules::listTextRequire[i]);
    EXPECT_EQ(t->color, i < 2 ? yellow : blue) << "letter " << i;
  }
  // One letter laid now stands for N, the last one missing, and completes the word.
  RideBy(ItemsAhead(TypeItems::challenge, 1));
  EXPECT_EQ(Modules::totalKey, keys + 2) << "the word pays its two keys";
  EXPECT_TRUE(Modules::dataChallengeUse.empty());
  EXPECT_EQ(StoredText(dir.Path(), "SaveDataChallengeOld"), Word());
  // Picked up after the word was paid and is no longer held, this N must not finish it a second
  // time.
  bruvask::PickUpChallengeLetter("N", 2);
  EXPECT_EQ(Modules::totalKey, keys + 2) << "paid once";
}

TEST_F(MissionsRun, TheBannersAtTheStartOfPlayShowWhatIsHeld) {
  struct Case {
    bool mission, challenge;
  };
  // The order matters: the round with nothing held follows the one with both, so a panel left
  // showing from the run before would be caught.
  for (const Case& c : {Case{true, true}, Case{false, false}, Case{false, true}}) {
    SCOPED_TRACE(std::string(c.mission ? "mission" : "-") + " " + (c.challenge ? "challenge" : "-"));
    // Accept only adds, so what the previous round took has to be cleared first.
    Modules::dataMissionsUse.clear();
    Modules::dataChallengeUse.clear();
    Accept(c.mission, c.challenge);
    StartRun(false, false);
    EXPECT_EQ(Shown(Modules::panelMissions.Get()), c.mission);
    EXPECT_EQ(Shown(Modules::panelChallenge.Get()), c.challenge);
    if (c.challenge) {
      EXPECT_EQ(Modules::panelChallenge->FindChild("Content")->Children().size(), 3u) << "R, U, N";
      // Half a second beyond the two seconds the word is shown. The mission's count has no such
      // limit and stays for the run.
      Seconds(2.5f);
      EXPECT_FALSE(Shown(Modules::panelChallenge.Get())) << "the word shows for two seconds";
      EXPECT_EQ(Shown(Modules::panelMissions.Get()), c.mission) << "the count stays";
    }
  }
}

TEST_F(MissionsRun, EachBonusKindIsBankedWithItsCapAndSavedAtOnce) {
  struct Case {
    // held is the total before the bonus and expected the total after it; total points at the live
    // counter, and key names its entry in the store.
    int kind, value, held, expected;
    int* total;
    const char* key;
  };
  // Coins are paid in hundreds, with halves going to the even hundred and never less than 100: 250
  // pays 200, 350 pays 400, and 40 pays 100 instead of 0. The other kinds add the plain value up
  // to a cap: 5000 + 9000 stops at 9999, 9 + 3 at 10, and 4 + 5 at 7, while 5 + 3 keys give the
  // full 8.
  const Case cases[] = {
      {0, 40, 0, 100, &Modules::totalCoin, "SaveCoin"},
      {0, 250, 0, 200, &Modules::totalCoin, "SaveCoin"},
      {0, 350, 0, 400, &Modules::totalCoin, "SaveCoin"},
      {1, 3, 5, 8, &Modules::totalKey, "SaveKey"},
      {2, 9000, 5000, 9999, &Modules::totalSkis, "SaveSkis"},
      {3, 3, 9, 10, &Modules::totalHeadStart, "SaveHeadStart"},
      {4, 5, 4, 7, &Modules::totalScoreBooster, "SaveScoreBooster"},
  };
  StartRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + std::string(" +") + std::to_string(c.value));
    *c.total = c.held;
    Modules::BonusMissionsChallenge(c.kind, "", c.value, {});
    EXPECT_EQ(*c.total, c.expected);
    EXPECT_EQ(StoredText(dir.Path(), c.key), std::to_string(c.expected));
  }
  const int coins = Modules::totalCoin, keys = Modules::totalKey;
  // Kind 7 lies outside the five kinds, 0 to 4.
  Modules::BonusMissionsChallenge(7, "", 500, {});
  EXPECT_EQ(Modules::totalCoin, coins);
  EXPECT_EQ(Modules::totalKey, keys) << "an unknown kind pays nothing";
}

TEST_F(MissionsRun, ABonusPaidInARunIsThereAfterARestartAndTheMissionIsNot) {
  Accept(true, false);
  const int coins = Modules::totalCoin;
  StartRun();
  // Exactly the three items needed, so the bonus is paid during the run and nothing later in it
  // triggers a save.
  RideBy(ItemsAhead(TypeItems::missions, 3));
  ASSERT_EQ(Modules::totalCoin, coins + 200);
  // The program ends (no game over) and starts again on the same data folder.
  host.reset();
  // The Modules values are static and outlive the host. Without this reset the checks below could
  // pass on what was left in memory instead of what was saved.
  Modules::RestoreInitialValues();
  host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
  // Waits for the main page for at most 1200 frames, so a start that hangs fails at the ASSERT
  // below and does not loop for good.
  for (int i = 0; i < 1200 && !Page(); ++i) Frame();
  ASSERT_NE(Page(), nullptr);
  Frames(5);
  UseOffers();  // the content's list came back with the scene
  // Works the day's offer out again from the list just set; until then dataMissionsNew would still
  // reflect the list that came with the scene.
  bruvask::DailyOffers::Refresh();
  EXPECT_EQ(Modules::totalCoin, coins + 200);
  EXPECT_TRUE(Modules::dataMissionsUse.empty());
  EXPECT_EQ(Modules::dataMissionsOld, Offer());
  EXPECT_TRUE(Modules::dataMissionsNew.empty()) << "the day's offer, done, waits for tomorrow";
}

// Stored data the game cannot read (an older build, an edited store) starts as none.
TEST_F(MissionsRun, StoredDataThatDoesNotReadStartsAsNoneAndIsSavedEmpty) {
  struct Case {
    const char* mission;
    const char* challenge;
  };
  // Each pair fails in its own way: too few pieces in both; an item kind past the four and a word
  // with no letters; bonus kinds 8 and 9, past the last one, 4; a text with no separators and a
  // range without a comma.
  for (const Case& c : {Case{"a;b;2;10", "a;b;RUN;1"}, Case{"a;b;9;10;0;500", "a;b;;1;1,2"},
                        Case{"a;b;1;10;8;500", "a;b;RUN;9;1,2"}, Case{"x", "a;b;RUN;1;12"}}) {
    SCOPED_TRACE(std::string(c.mission) + " | " + c.challenge);
    // The running game is closed and its static values are reset before the store is written, so
    // the next host starts from the crafted texts alone.
    host.reset();
    Modules::RestoreInitialValues();
    testing_support::WriteStore(
        dir.Path(),
        {{{"SaveDataMissions", c.mission}, {"SaveDataChallenge", c.challenge}, {"SaveGameGuide", "NO"}}, {}});
    host = std::make_unique<app::GameHost>(app::HostOptions{dir.Path().string(), 7, 60, "LoadingScene"});
    for (int i = 0; i < 1200 && !Page(); ++i) Frame();
    ASSERT_NE(Page(), nullptr);
    Frames(5);
    EXPECT_TRUE(Modules::dataMissionsUse.empty());
    EXPECT_TRUE(Modules::dataChallengeUse.empty());
    // The unreadable text is replaced in the store too, not just passed over, so the next start
    // does not meet it again.
    EXPECT_EQ(StoredText(dir.Path(), "SaveDataMissions"), "");
    EXPECT_EQ(StoredText(dir.Path(), "SaveDataChallenge"), "");
    // A run started from such a store must behave as one with nothing held, with neither panel
    // showing.
    StartRun();
    EXPECT_FALSE(Shown(Modules::panelMissions.Get()));
    EXPECT_FALSE(Shown(Modules::panelChallenge.Get()));
  }
}

}  // namespace
