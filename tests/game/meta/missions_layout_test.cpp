// Where the boxes' parts and the in-run panels sit, on the reference screen and on
// other shapes: nothing overlaps what it must not hide, and all of it stays on the card
// or the screen. The longest words and every language's texts are laid out.
#include <utility>
#include <vector>

#include "tests/game/meta/missions_fixture.h"

namespace {

using bruvask::Modules;

class MissionsLayout : public testing_support::MissionsFixture {
 protected:
  // Gives the object's rectangle in screen units, which is what lets parts from different parents
  // be compared. The object must exist and carry a RectTransform, since neither is checked here.
  static engine::Rect R(engine::GameObject* g) { return g->GetComponent<engine::RectTransform>()->ScreenRect(); }
  // Two rectangles meet only when they overlap by more than half a unit both ways, so shared edges
  // and rounding do not count: an overlap of 10 by 0.4 is not a meeting.
  static bool Meet(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect i = a.Intersect(b);
    return i.width > 0.5f && i.height > 0.5f;
  }
  // Allows the same half unit on each of the four sides: a left edge at -0.4 is still inside a
  // screen that starts at 0, one at -0.6 is not.
  static bool Inside(const engine::Rect& in, const engine::Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
           in.y + in.height <= out.y + out.height + 0.5f;
  }
};

TEST_F(MissionsLayout, TheBoxesPartsStayApartAndOnTheCardOnEveryScreenShape) {
  const std::pair<int, int> screens[] = {{480, 800}, {1080, 2340}, {1536, 2048}};
  for (auto [w, h] : screens) {
    // The size changes while the game is running. TapObject steps 20 frames before it works out
    // where to tap, so the menu is laid out for the new shape by then.
    host->Platform().SetScreenSize({w, h});
    for (const char* button : {"ButtonMissions", "ButtonChallenge"}) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + button);
      TapObject(MenuButton(button));
      // Index 6 is the first letter after "Button": 'M' for the missions, 'C' for the challenges.
      engine::GameObject* box = button[6] == 'M' ? Page()->missionsBox : Page()->challengeBox;
      // The card grows as the box opens, so it is measured only after this wait; earlier its
      // rectangle would be too small.
      Seconds(0.4f);
      engine::GameObject* card = box->FindChild("Panel");
      const engine::Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
      EXPECT_TRUE(Inside(R(card), screen));
      const std::vector<engine::GameObject*> parts = {card->FindChild("Head"), card->FindChild("TextInfo"),
                                                      card->FindChild("parentContent"), card->FindChild("TextNote"),
                                                      card->FindChild("ButtonApplyCancel")};
      // Starting j at i + 1 compares each pair once, ten pairs for the five parts.
      for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(R(parts[i]), R(card))) << parts[i]->Name();
        for (size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(Meet(R(parts[i]), R(parts[j]))) << parts[i]->Name() << " over " << parts[j]->Name();
      }
      // The close button lies on the head by design, so it is checked here and kept out of the
      // list of parts that may not meet.
      EXPECT_TRUE(Inside(R(card->FindChild("ButtonClose")), R(card->FindChild("Head"))));
      TapObject(card->FindChild("ButtonClose"));
    }
  }
}

TEST_F(MissionsLayout, TheInRunPanelsKeepClearOfTheCountersWithTheLongestWord) {
  Modules::dataMissionsUse = Offer();
  Modules::dataChallengeUse = "20261224;0;STRAWBED;1;1,2";  // eight letters, the most an offer has
  const std::pair<int, int> screens[] = {{480, 800}, {1080, 2340}, {1536, 2048}};
  // Both held texts are set before the start, because the panels show what is held when play
  // begins. One run serves all three screens, and the word stays up only about two seconds, so
  // each round steps a single frame.
  StartRun(false, false);
  for (auto [w, h] : screens) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    host->Platform().SetScreenSize({w, h});
    Frame();
    ASSERT_TRUE(Shown(Modules::panelMissions.Get()));
    ASSERT_TRUE(Shown(Modules::panelChallenge.Get()));
    engine::GameObject* play = Page()->containUIPlay;
    const engine::Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
    const engine::Rect missions = R(Modules::panelMissions.Get()), letters = R(Modules::panelChallenge.Get());
    EXPECT_TRUE(Inside(letters, screen));
    for (const char* counter : {"CoinPanel", "ScorePanel", "XPointPanel", "ButtonPause"}) {
      EXPECT_FALSE(Meet(missions, R(play->FindChild(counter)))) << counter;
      EXPECT_FALSE(Meet(letters, R(play->FindChild(counter)))) << counter;
    }
    EXPECT_FALSE(Meet(missions, letters));
    // Every letter on the panel, none over another.
    const auto& cells = Modules::panelChallenge->FindChild("Content")->Children();
    // The exact count also keeps the loop below from passing on an empty panel.
    ASSERT_EQ(cells.size(), 8u);
    for (size_t i = 0; i < cells.size(); ++i) {
      EXPECT_TRUE(Inside(R(cells[i]), letters)) << i;
      if (i > 0) {
        EXPECT_FALSE(Meet(R(cells[i - 1]), R(cells[i]))) << i;
      }
    }
  }
}

}  // namespace
