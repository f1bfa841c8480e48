// The stored mission and challenge texts: what reads, and every way one may not.
#include <gtest/gtest.h>

#include <string>

#include "game/meta/mission_data.h"

namespace {

using bruvask::ParseChallengeData;
using bruvask::ParseMissionData;

TEST(MissionData, GoodAndMalformedMissionsAsStored) {
  struct Case {
    const char* data;
    bool reads;
    int kind, count, bonus, amount;
  };
  const Case cases[] = {
      {"20261224;3;2;10;0;500", true, 2, 10, 0, 500},
      {"x;y;0;1;4;0", true, 0, 1, 4, 0},  // the first two pieces are never read
      {"a;b;3;7;1;2;extra", true, 3, 7, 1, 2},
      {"", false},
      {"a;b;2;10;0", false},              // too few pieces
      {"a;b;4;10;0;500", false},          // item kind past the four the content has
      {"a;b;1;10;5;500", false},          // bonus kind past coins..score boosters
      {"a;b;1;0;0;500", false},           // a count that can never be reached
      {"a;b;-1;10;0;500", false},         // a sign
      {"a;b;1a;10;0;500", false},         // not a number
      {"a;b;1;;0;500", false},            // an empty piece
      {"a;b;1;10;0;99999999999", false},  // too big for the purse's int
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    std::string why;
    const auto m = ParseMissionData(c.data, 4, &why);
    ASSERT_EQ(m.has_value(), c.reads) << why;
    if (!m) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    EXPECT_EQ(m->itemKind, c.kind);
    EXPECT_EQ(m->itemCount, c.count);
    EXPECT_EQ(m->bonusKind, c.bonus);
    EXPECT_EQ(m->bonusAmount, c.amount);
  }
}

TEST(MissionData, GoodAndMalformedChallengesAsStored) {
  struct Case {
    const char* data;
    bool reads;
    size_t letters;
    int bonus, low, high;
  };
  const Case cases[] = {
      {"20261224;1;RUN;1;2,4", true, 3, 1, 2, 4},
      {"a;b;COINS;0;300,300;more", true, 5, 0, 300, 300},
      {"a;b;R;4;1,2", true, 1, 4, 1, 2},
      {"a;b;RUN;1", false},      // too few pieces
      {"a;b;;1;2,4", false},     // a word with no letters
      {"a;b;RUN;5;2,4", false},  // bonus kind out of range
      {"a;b;RUN;1;24", false},   // a range without a comma
      {"a;b;RUN;1;4,2", false},  // highest under lowest
      {"a;b;RUN;1;2,4,6", false},
      {"a;b;RUN;x;2,4", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    std::string why;
    const auto d = ParseChallengeData(c.data, &why);
    ASSERT_EQ(d.has_value(), c.reads) << why;
    if (!d) continue;
    EXPECT_EQ(d->letters.size(), c.letters);
    EXPECT_EQ(d->bonusKind, c.bonus);
    EXPECT_EQ(d->bonusLowest, c.low);
    EXPECT_EQ(d->bonusHighest, c.high);
  }
}

TEST(MissionData, AWordSplitsIntoWholeCharactersNotBytes) {
  EXPECT_EQ(bruvask::SplitLetters("RUN"), (std::vector<std::string>{"R", "U", "N"}));
  EXPECT_EQ(bruvask::SplitLetters("БЕГ"), (std::vector<std::string>{"Б", "Е", "Г"}));
  EXPECT_EQ(bruvask::SplitLetters("\xD0"), (std::vector<std::string>{"\xD0"}));  // a cut sequence stays one
}

}  // namespace
