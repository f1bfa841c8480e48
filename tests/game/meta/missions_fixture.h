// The whole game headless with a pinned clock and a known offer list, and the helpers
// the missions and challenges tests share: the boxes' buttons tapped where a player
// taps them, and mission items and letters carried past the hero on a segment.
#pragma once

#include <string>

#include "content/route_builder.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/meta/daily_offers.h"
#include "game/meta/qelto_missions_manager.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/state/local_clock.h"
#include "game/text/qelto_localization.h"
#include "tests/game/run/run_fixture.h"

namespace testing_support {

class MissionsFixture : public RunFixture {
 protected:
  void SetUp() override {
    bruvask::LocalClock::SetForTesting(kDay);
    RunFixture::SetUp();
    UseOffers();
  }
  void TearDown() override {
    RunFixture::TearDown();
    bruvask::LocalClock::SetForTesting(std::nullopt);
  }

  static constexpr bruvask::LocalDateTime kDay{2026, 12, 24, 10, 0, 0};

  // One mission (3 stars for 250 coins) and one challenge (RUN for 2 keys), every day.
  static void UseOffers(bool missions = true, bool challenges = true) {
    bruvask::OfferList list;
    if (missions) list.missions = {{0, 3, 0, 250}};
    if (challenges) list.challenges = {{{"RUN"}, 1, 2, 2}};
    bruvask::DailyOffers::SetList(list);
  }
  static std::string Offer() { return bruvask::DailyOffers::MissionFor(kDay); }
  static std::string Word() { return bruvask::DailyOffers::ChallengeFor(kDay, 0); }

  static engine::Vec2 Centre(engine::GameObject* g) {
    return g->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  }
  void TapObject(engine::GameObject* g) {
    ASSERT_NE(g, nullptr);
    Frames(20);  // laid out, and a box's opening swell over
    ASSERT_TRUE(g->ActiveInHierarchy()) << g->Name() << " is not shown";
    Tap(Centre(g));
    Frame();
  }
  engine::GameObject* MenuButton(const char* name) { return Page()->containUIMenu->FindChild(name); }
  bruvask::QeltoMissionsManager* Missions() {
    return Page()->missionsBox->GetComponent<bruvask::QeltoMissionsManager>();
  }
  bruvask::QeltoChallengeManager* Challenges() {
    return Page()->challengeBox->GetComponent<bruvask::QeltoChallengeManager>();
  }
  static std::string TextOf(engine::Text* t) { return t ? t->text : "<none>"; }
  static bool Shown(engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
  static bool Shown(engine::GameObject* g) { return g && g->ActiveInHierarchy(); }

  // A segment in the hero's lane holding `count` items of the kind, rolled now (so with
  // whatever mission or challenge is held now), ahead of him at z.
  engine::GameObject* ItemsAhead(bruvask::TypeItems kind, int count, float z = 40) {
    content::SegmentTemplate s;
    s.code = "Q01";
    s.length = 30;
    for (int i = 0; i < count; ++i) {
      content::ItemPlacement it;
      it.kind = kind;
      it.lane = 0;
      it.z = -12 + 4.0f * static_cast<float>(i);
      s.items.push_back(it);
    }
    return RolledSegment(s, z);
  }
  // Carries the segment through the hero at a running pace.
  void RideBy(engine::GameObject* seg, float speed = 30) {
    const float dt = 1.0f / 60;
    while (seg->Position().z > -25) {
      seg->SetPosition(seg->Position() - engine::Vec3{0, 0, speed * dt});
      Frame();
    }
  }
};

}  // namespace testing_support
