// The daily source of offers: the same all day, new the next, none again once done
// today, words in the player's language where the route has its letters; and the
// content's own list, read and checked.
#include <fstream>
#include <set>

#include "content/missions_content.h"
#include "game/meta/mission_data.h"
#include "tests/game/meta/missions_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using bruvask::DailyOffers;
using bruvask::LocalDateTime;
using bruvask::Modules;

// The tests hand Refresh a date of their own, so the day under test does not depend on the
// machine's clock; only the test through the missions box sets the game's clock instead.
class DailyOffersTest : public testing_support::MissionsFixture {
 protected:
  // Days of December 2026. The hour can be varied alone, to show that the time of day does not
  // change an offer.
  static LocalDateTime Day(int day, int hour = 9) { return {2026, 12, day, hour, 30, 0}; }
  void UseContentOffers() { DailyOffers::SetList(content::MissionOffers()); }
};

TEST_F(DailyOffersTest, OneDaysOffersAreTheSameOnEveryStartAndTheNextDaysAreNew) {
  UseContentOffers();
  std::set<std::string> missions, challenges;
  for (int day = 1; day <= 28; ++day) {
    SCOPED_TRACE(day);
    // The offers of the first minutes after midnight are the measure for the later hours of the
    // same day.
    DailyOffers::Refresh(Day(day, 0));
    const std::string m = Modules::dataMissionsNew, c = Modules::dataChallengeNew;
    for (int hour : {7, 13, 23}) {
      DailyOffers::Refresh(Day(day, hour));
      EXPECT_EQ(Modules::dataMissionsNew, m);
      EXPECT_EQ(Modules::dataChallengeNew, c);
    }
    // Every offer made must be readable by the game's own parser; the number of missions in the
    // game is passed along for the check.
    ASSERT_TRUE(bruvask::ParseMissionData(m, Modules::listMissions.size(), nullptr)) << m;
    ASSERT_TRUE(bruvask::ParseChallengeData(c, nullptr)) << c;
    // What is asked, not the date stamp: the lists are walked, not one entry repeated.
    missions.insert(m.substr(9));
    // The first nine characters carry the date. Left in, they would make all 28 days differ even
    // if the same word were asked each time.
    challenges.insert(c.substr(9));
  }
  EXPECT_GE(missions.size(), 5u);
  EXPECT_GE(challenges.size(), 4u);
}

TEST_F(DailyOffersTest, AnOfferDoneTodayIsOfferedAgainOnlyTomorrow) {
  DailyOffers::Refresh(Day(24));
  // An empty offer copied as done would make the checks below pass without proving anything.
  ASSERT_FALSE(Modules::dataMissionsNew.empty());
  // Completion is imitated by copying the day's offer into the old one. A refresh at 20:30 then
  // leaves nothing on offer, while the next day brings a new one.
  Modules::dataMissionsOld = Modules::dataMissionsNew;  // completed
  Modules::dataChallengeOld = Modules::dataChallengeNew;
  DailyOffers::Refresh(Day(24, 20));
  EXPECT_TRUE(Modules::dataMissionsNew.empty());
  EXPECT_TRUE(Modules::dataChallengeNew.empty());
  DailyOffers::Refresh(Day(25));
  EXPECT_FALSE(Modules::dataMissionsNew.empty());
  EXPECT_FALSE(Modules::dataChallengeNew.empty());
}

TEST_F(DailyOffersTest, TheWordIsInThePlayersLanguageWhenTheRouteHasItsLetters) {
  bruvask::OfferList list;
  // Words are placed by language number: 0 holds RUN, 2 holds COURS, and the rest are empty.
  list.challenges = {{{"RUN", "", "COURS", "", "", "", "", "", "", "", ""}, 1, 1, 2}};
  DailyOffers::SetList(list);
  struct Case {
    int language;
    const char* word;
  };
  // Languages 1 and 9 have no word of their own, so they get the one at 0.
  for (const Case& c : {Case{0, "RUN"}, Case{2, "COURS"}, Case{1, "RUN"}, Case{9, "RUN"}}) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(bruvask::ParseChallengeData(DailyOffers::ChallengeFor(Day(3), c.language), nullptr)->letters,
              bruvask::SplitLetters(c.word));
  }
  // A word that exists but cannot be built from the route's letters is treated like a missing one,
  // and language 2 gets RUN as well.
  list.challenges[0].words[2] = "ÉTÉ";  // letters the route has no models for
  DailyOffers::SetList(list);
  EXPECT_EQ(bruvask::ParseChallengeData(DailyOffers::ChallengeFor(Day(3), 2), nullptr)->letters,
            bruvask::SplitLetters("RUN"));
}

// The next day, in the real game: the box offers the new mission.
TEST_F(DailyOffersTest, TheMissionsBoxOffersANewMissionTheNextDay) {
  UseContentOffers();
  TapObject(MenuButton("ButtonMissions"));
  const std::string today = Modules::dataMissionsNew;
  TapObject(Page()->missionsBox->FindChild("ButtonApplyCancel"));
  // Taking the offer puts it in use unchanged, which the imitated completion below relies on.
  ASSERT_EQ(Modules::dataMissionsUse, today);
  Modules::dataMissionsOld = Modules::dataMissionsUse;  // as a run completes it
  Modules::dataMissionsUse.clear();
  TapObject(Page()->missionsBox->FindChild("ButtonClose"));
  // The clock moves while the box is closed; opening it again is what must bring the new day's
  // offer.
  bruvask::LocalClock::SetForTesting(LocalDateTime{2026, 12, 25, 8, 0, 0});
  TapObject(MenuButton("ButtonMissions"));
  EXPECT_FALSE(Modules::dataMissionsNew.empty());
  EXPECT_NE(Modules::dataMissionsNew, today);
  EXPECT_TRUE(Shown(Missions()->parentContent)) << "tomorrow's offer shows";
}

TEST(OfferList, BadOfferFilesNameTheFileAndTheEntry) {
  struct Case {
    const char* json;
    const char* says;
  };
  // After the empty lists, each case has one thing wrong and is otherwise complete: an item of 4,
  // a bonus of 5, a word in small letters, no EN word, and a lowest of 3 above a highest of 2.
  const Case cases[] = {
      {R"({"missions": [], "challenges": []})", "list of offers"},
      {R"({"missions": [{"item": 4, "count": 3, "bonus": 0, "amount": 5}],
           "challenges": [{"words": {"EN": "RUN"}, "bonus": 1, "lowest": 1, "highest": 2}]})",
       "missions[0]"},
      {R"({"missions": [{"item": 0, "count": 3, "bonus": 5, "amount": 5}],
           "challenges": [{"words": {"EN": "RUN"}, "bonus": 1, "lowest": 1, "highest": 2}]})",
       "\"bonus\""},
      {R"({"missions": [{"item": 0, "count": 3, "bonus": 0, "amount": 5}],
           "challenges": [{"words": {"EN": "run"}, "bonus": 1, "lowest": 1, "highest": 2}]})",
       "capitals"},
      {R"({"missions": [{"item": 0, "count": 3, "bonus": 0, "amount": 5}],
           "challenges": [{"words": {"FR": "COURS"}, "bonus": 1, "lowest": 1, "highest": 2}]})",
       "EN word"},
      {R"({"missions": [{"item": 0, "count": 3, "bonus": 0, "amount": 5}],
           "challenges": [{"words": {"EN": "RUN"}, "bonus": 1, "lowest": 3, "highest": 2}]})",
       "\"highest\""},
  };
  testing_support::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto file = dir.Path() / "offers.json";
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // loaded. Opening it also empties the file left by the previous case.
    std::ofstream(file) << c.json;
    try {
      content::LoadOfferList(file);
      // Reached only when the loader accepts the bad file.
      ADD_FAILURE() << "loaded";
    } catch (const content::OfferListError& e) {
      EXPECT_NE(std::string(e.what()).find("offers.json"), std::string::npos) << e.what();
      // The message must point to the faulty part as well as the file, so that whoever edits the
      // list can find it.
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
