// The content missions and challenges show: every kind has its model and icon, every
// bonus its icon, every letter of every offered word its model, and the letters read
// the right way round from the run's camera.
#include <algorithm>

#include "content/missions_content.h"
#include "engine/render/camera.h"
#include "game/meta/mission_data.h"
#include "game/run/world/qelto_camera_manager.h"
#include "tests/game/meta/missions_fixture.h"

namespace {

using bruvask::Modules;

class MissionContent : public testing_support::MissionsFixture {};

TEST_F(MissionContent, EveryKindBonusAndLetterOfTheOffersHasItsLook) {
  ASSERT_EQ(Modules::listMissions.size(), 4u);
  for (const auto& m : Modules::listMissions) {
    EXPECT_NE(m.icon, nullptr);
    EXPECT_NE(m.model.Get(), nullptr);
  }
  ASSERT_EQ(Modules::listIconBonus.size(), 5u);
  for (const auto& icon : Modules::listIconBonus) EXPECT_NE(icon, nullptr);
  const bruvask::OfferList& offers = content::MissionOffers();
  for (const auto& c : offers.challenges)
    for (const std::string& word : c.words)
      for (const std::string& letter : bruvask::SplitLetters(word)) {
        const bool has = std::any_of(Modules::listChallenge.begin(), Modules::listChallenge.end(),
                                     [&](const bruvask::ListChallengeClass& l) { return l.value == letter; });
        EXPECT_TRUE(has) << word << ": " << letter;
      }
}

// A mirrored letter reads as another (J as a hook the wrong way): seen from the run's
// camera, an L's stem stands left of its middle and a J's top bar right of it.
TEST_F(MissionContent, LettersOnTheRouteReadTheRightWayRoundFromTheRunsCamera) {
  StartRun();
  engine::Camera* lens = bruvask::QeltoCameraManager::Main()->gameObject()->GetComponent<engine::Camera>();
  engine::World& w = *engine::World::Current();
  struct Case {
    char letter;
    int row;  // the row of cells looked at, 0 the top
    bool rightOfMiddle;
  };
  for (const Case& c : {Case{'L', 2, false}, Case{'J', 0, true}, Case{'F', 4, false}}) {
    SCOPED_TRACE(std::string(1, c.letter));
    engine::GameObject* tmpl = Modules::listChallenge[static_cast<size_t>(c.letter - 'A')].model.Get();
    engine::GameObject* letter = w.Instantiate(*tmpl);
    letter->SetPosition({0, 1.5f, 20});
    letter->SetActive(true);
    const float middle = lens->WorldToScreenPoint(letter->Position(), 480, 800).x;
    const float rowY = letter->Position().y + (3 - static_cast<float>(c.row)) * 0.34f;
    int seen = 0;
    for (engine::GameObject* cell : letter->Children()) {
      if (cell->Name() != "Cell" || std::abs(cell->Position().y - rowY) > 0.05f) continue;
      ++seen;
      EXPECT_EQ(lens->WorldToScreenPoint(cell->Position(), 480, 800).x > middle, c.rightOfMiddle);
    }
    EXPECT_EQ(seen, 1);
    w.Destroy(letter);
  }
}

}  // namespace
