// The free-key and free-hoverboard boxes behind the menu's counters, with the clock
// pinned: the cool-down forward, across midnight and with the clock set back; claims
// with and without an advert ready; the box's refresh; the watch buttons that come
// back once an advert has loaded.
#include <optional>
#include <string>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_control.h"
#include "game/ads/house_ads.h"
#include "game/state/local_clock.h"
#include "game/text/qelto_localization.h"
#include "game/ui/qelto_cooldown.h"
#include "tests/game/run/run_fixture.h"

using bruvask::AdControl;
using bruvask::HouseAdService;
using bruvask::LocalClock;
using bruvask::LocalDateTime;
using bruvask::Modules;
using engine::GameObject;

namespace {

// Opens the free-key and free-board boxes by tapping the menu's counters in the running game, then
// checks what they show, pay and store. OpenAt saves a claim stamp under one pinned time and opens
// the box under another, so the wait on show is the gap between the two. Tests then tap the box's
// buttons, run frames and read the Modules counters, the stored stamp and the box's own objects.
// The pinned clock is static state that frames do not move, so a test that needs the wait to pass
// must pin it again.
LocalDateTime At(int day, int hour, int minute, int second) { return {2026, 3, day, hour, minute, second}; }

class RewardBoxes : public testing_support::RunFixture {
 protected:
  void TearDown() override {
    // The pin outlives the fixture; left in place, the next test would start under this one's
    // time.
    LocalClock::SetForTesting(std::nullopt);
    RunFixture::TearDown();
  }
  HouseAdService* House() const { return dynamic_cast<HouseAdService*>(AdControl::control->service.get()); }
  template <typename F>
  bool WaitFor(F done, float seconds) {
    // Tests the condition before each frame, so one that already holds costs no frames, and once
    // more after the last: 2 s allows at most 120 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frame();
    return done();
  }
  void TapOn(GameObject* g) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(g, nullptr);
    Tap(g->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    Frame();
  }
  struct Box {
    const char* counter;  // the menu's counter that opens it
    const char* boxName;
    const char* stamp;
    bool keys;
  };
  // Null stands for a closed box. Status and Fill use the result unchecked, so call them only
  // while the box is open.
  GameObject* BoxObject(const Box& b) const { return host->World().FindActive(b.boxName); }
  bruvask::QeltoCooldownBox* Cooldown(const Box& b) const {
    GameObject* g = BoxObject(b);
    return g ? g->GetComponent<bruvask::QeltoCooldownBox>() : nullptr;
  }
  // Claimed at `claimed`, opened by a tap on the menu's counter at `now`.
  void OpenAt(const Box& b, LocalDateTime claimed, LocalDateTime now) {
    // SaveNewDateTime takes only a key and stamps the clock's time, so the clock is pinned to the
    // claim first and moved to `now` before the tap opens the box.
    LocalClock::SetForTesting(claimed);
    Modules::SaveNewDateTime(b.stamp);
    LocalClock::SetForTesting(now);
    TapOn(Page()->containUIMenu->FindChild(b.counter));
    ASSERT_NE(BoxObject(b), nullptr) << b.boxName << " did not open";
  }
  std::string Status(const Box& b) const {
    return BoxObject(b)->FindChild("TextStatus")->GetComponent<engine::Text>()->text;
  }
  float Fill(const Box& b) const { return Cooldown(b)->runProgress->fillAmount; }
  static const std::string& En(const std::vector<std::string>& list) { return list[0]; }

  const Box keyBox{"KeyCounter", "getKeysBox", "GetKey", true};
  const Box boardBox{"SkisCounter", "getSkisBox", "GetSkis", false};
};

using T = bruvask::QeltoLocalization;

TEST_F(RewardBoxes, TheCooldownRunsByTheClock) {
  struct Case {
    const char* what;
    LocalDateTime claimed, now;
    float fill;
    bool allowed;
  };
  // The wait is 15 s and the fill is elapsed / 15, capped at 1. Across midnight 5 s + 5 s give
  // 10/15; at the month's end 1 s + 3 s give 4/15. The row a day later has the same time of day
  // twice, so it fails if the date is ignored.
  const Case cases[] = {
      {"7 s after the claim", At(5, 10, 0, 0), At(5, 10, 0, 7), 7.0f / 15, false},
      {"just before the end", At(5, 10, 0, 0), At(5, 10, 0, 14), 14.0f / 15, false},
      {"at the end", At(5, 10, 0, 0), At(5, 10, 0, 15), 1, true},
      {"a day later", At(5, 10, 0, 0), At(6, 10, 0, 0), 1, true},
      {"across midnight", At(5, 23, 59, 55), At(6, 0, 0, 5), 10.0f / 15, false},
      {"across a month's end", At(31, 23, 59, 59), {2026, 4, 1, 0, 0, 3}, 4.0f / 15, false},
  };
  // The watch button hides while no advert is loaded; without this wait the refused taps below
  // could pass for the wrong reason.
  ASSERT_TRUE(WaitFor([] { return AdControl::control->RewardedReady(); }, 2));
  for (const Box& b : {keyBox, boardBox})
    for (const Case& c : cases) {
      OpenAt(b, c.claimed, c.now);
      EXPECT_NEAR(Fill(b), c.fill, 1e-5) << b.boxName << ", " << c.what;
      EXPECT_EQ(Cooldown(b)->allowClick, c.allowed) << b.boxName << ", " << c.what;
      EXPECT_EQ(Status(b), c.allowed ? En(T::menuClickView) : En(T::menuPleaseWait)) << b.boxName << ", " << c.what;
      if (!c.allowed) {
        const int keys = Modules::totalKey, boards = Modules::totalSkis;
        TapOn(BoxObject(b)->FindChild("ButtonViewAds"));
        EXPECT_NE(BoxObject(b), nullptr) << "the box stays up while the wait runs: " << c.what;
        EXPECT_FALSE(House()->Showing()) << c.what;
        EXPECT_EQ(Modules::totalKey, keys);
        EXPECT_EQ(Modules::totalSkis, boards);
      }
      // A box left open would satisfy OpenAt's check in the next case without having been opened
      // on the new stamp.
      TapOn(BoxObject(b)->FindChild("ButtonClose"));
      EXPECT_EQ(BoxObject(b), nullptr) << b.boxName << " did not close";
    }
}

TEST_F(RewardBoxes, AClockSetBackKeepsEveryBankedCounter) {
  for (const Box& b : {keyBox, boardBox}) {
    Modules::totalKey = 7;
    Modules::SaveKey();
    Modules::totalSkis = 4;
    Modules::SaveSkis();
    // The clock an hour before the stored claim.
    OpenAt(b, At(5, 12, 0, 0), At(5, 11, 0, 0));
    EXPECT_EQ(Modules::totalKey, 7) << b.boxName;
    EXPECT_EQ(Modules::totalSkis, 4) << b.boxName;
    // The stamp lay 3600 s ahead of the clock. It is replaced by the present time, so the player
    // waits 15 s and not an hour more.
    EXPECT_EQ(Modules::LoadOldDateTime(b.stamp), At(5, 11, 0, 0)) << "the wait starts again from now";
    EXPECT_NEAR(Fill(b), 0, 1e-6);
    // 16 s past the new stamp. The open box looks at the clock once a second, so 1.1 s of frames
    // are enough for it to notice.
    LocalClock::SetForTesting(At(5, 11, 0, 16));
    Seconds(1.1f);
    EXPECT_TRUE(Cooldown(b)->allowClick) << "and ends a cool-down later";
    TapOn(BoxObject(b)->FindChild("ButtonClose"));
    // What the store holds: the counters as a restarted game reads them.
    TearDown();
    // The TearDown above also released the clock; the next OpenAt pins it again.
    SetUp();
    EXPECT_EQ(Modules::totalKey, 7) << b.boxName;
    EXPECT_EQ(Modules::totalSkis, 4) << b.boxName;
  }
}

TEST_F(RewardBoxes, AClaimPlaysAnAdvertAndPaysWhenItIsWatched) {
  struct Case {
    const Box* box;
    int keys, boards;  // paid
  };
  Modules::numberSkisBonus = {1, 2};  // one board, so the count is exact
  for (const Case& c : {Case{&keyBox, 1, 0}, Case{&boardBox, 0, 1}}) {
    // The key box's button serves for both cases. ActiveSelf reads the button's own flag, which
    // can be set while the box around it is closed.
    GameObject* watch = Page()->getKeysBox->FindChild("ButtonViewAds");
    ASSERT_TRUE(WaitFor([&] { return watch->ActiveSelf(); }, 6)) << "the watch button shows once an advert is ready";
    const int keys = Modules::totalKey, boards = Modules::totalSkis;
    OpenAt(*c.box, At(5, 10, 0, 0), At(5, 10, 1, 0));
    TapOn(BoxObject(*c.box)->FindChild("ButtonViewAds"));
    EXPECT_EQ(BoxObject(*c.box), nullptr) << "the box closes for the advert";
    ASSERT_TRUE(House()->Showing());
    // Read while the advert is still up: the stamp moves at the tap, before anything has been
    // paid.
    EXPECT_EQ(Modules::LoadOldDateTime(c.box->stamp), At(5, 10, 1, 0)) << "the claim starts a new wait";
    Seconds(5.5f);
    TapOn(House()->Card()->FindChild("ButtonClose"));
    EXPECT_EQ(Modules::totalKey, keys + c.keys) << c.box->boxName;
    EXPECT_EQ(Modules::totalSkis, boards + c.boards) << c.box->boxName;
  }
}

TEST_F(RewardBoxes, AClaimWithNoAdvertLoadedKeepsTheStampAndSaysToWait) {
  // Makes loads fail, then asks for one by hand so that no advert is ready when the boxes open.
  House()->Options().failRewarded = true;
  AdControl::control->LoadRewardedAd();
  Seconds(1);
  ASSERT_FALSE(AdControl::control->RewardedReady());
  for (const Box& b : {keyBox, boardBox}) {
    OpenAt(b, At(5, 10, 0, 0), At(5, 10, 1, 0));
    // The wait must be over here, so that the refusal below can come only from the missing advert.
    ASSERT_TRUE(Cooldown(b)->allowClick);
    Cooldown(b)->ButtonViewAdsClick();  // the button itself hides while nothing is loaded
    EXPECT_EQ(Modules::LoadOldDateTime(b.stamp), At(5, 10, 0, 0)) << "the cool-down was not restarted";
    EXPECT_NE(BoxObject(b), nullptr);
    EXPECT_EQ(Status(b), En(T::menuWaitMoment));
    TapOn(BoxObject(b)->FindChild("ButtonClose"));
  }
}

TEST_F(RewardBoxes, AnOpenBoxRefreshesOnceASecondAndAClosedOneNever) {
  // Opened three times over before it is closed.
  OpenAt(keyBox, At(5, 10, 0, 0), At(5, 10, 0, 3));
  // Three openings must not leave three refreshes running, which would count 9 below and not 3.
  // The 10 frames between them keep such refreshes from falling in the same frame, where they
  // would count as one.
  for (int i = 0; i < 2; ++i) {
    Frames(10);
    Page()->ButtonKeyMenuClick();
  }
  // Kept now, because BoxObject finds nothing once the box is closed.
  engine::Text* status = BoxObject(keyBox)->FindChild("TextStatus")->GetComponent<engine::Text>();
  auto refreshesOver = [&](int frames) {
    int n = 0;
    for (int i = 0; i < frames; ++i) {
      // Emptied before each frame, so text found afterwards was written in that frame, even if the
      // words are the same as before.
      status->text.clear();
      Frame();
      n += status->text.empty() ? 0 : 1;
    }
    return n;
  };
  EXPECT_EQ(refreshesOver(180), 3) << "three seconds open";
  TapOn(BoxObject(keyBox)->FindChild("ButtonClose"));
  EXPECT_EQ(refreshesOver(180), 0) << "three seconds closed";
}

TEST_F(RewardBoxes, TheWatchButtonsComeBackOnceAnAdvertHasLoaded) {
  House()->Options().failRewarded = true;
  AdControl::control->LoadRewardedAd();
  GameObject* watch = Page()->getKeysBox->FindChild("ButtonViewAds");
  GameObject* buyKeysWatch = Page()->mesNotEnoughKey->FindChild("ButtonWatchAd");
  EXPECT_TRUE(WaitFor([&] { return !watch->ActiveSelf() && !buyKeysWatch->ActiveSelf(); }, 7));
  House()->Options().failRewarded = false;
  // No load is asked for here: once loads can succeed again, the game has to retry by itself
  // within 15 s.
  EXPECT_TRUE(WaitFor([&] { return watch->ActiveSelf() && buyKeysWatch->ActiveSelf(); }, 15));
}

}  // namespace
