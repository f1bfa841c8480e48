// The timed power-ups in a real run: each one picked up from a segment, worn on the
// hero, timed by its panel for its upgraded range, and ended with its model; the
// flights that carry him up and set him down; the panels' two columns; and a crash
// with a continue that leaves nothing switched on.
#include <algorithm>
#include <string>

#include "content/route_builder.h"
#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/page/qelto_panel_show_use_item.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_high_items_manager.h"
#include "game/run/world/qelto_item_information.h"
#include "game/run/world/qelto_magnet_manager.h"
#include "game/run/world/qelto_terrain_information.h"
#include "tests/game/run/run_fixture.h"

namespace {

using bruvask::Modules;
using bruvask::QeltoPanelShowUseItem;
using bruvask::TypeItems;

class PowerUps : public testing_support::RunFixture {
 protected:
  // A segment from data holding the given items, rolled as the route rolls one.
  engine::GameObject* Piece(const std::vector<content::ItemPlacement>& items, float z) {
    content::SegmentTemplate s;
    s.code = "PU" + std::to_string(++pieces);
    s.items = items;
    return RolledSegment(s, z);
  }
  // One frame of the piece riding toward the hero.
  void Ride(engine::GameObject* seg, float speed, int fps = 60) {
    const float dt = 1.0f / static_cast<float>(fps);
    seg->SetPosition(seg->Position() - engine::Vec3{0, 0, speed * dt});
    engine::Input::BeginFrame();
    host->StepFrame(dt);
  }
  // Rides an item in the hero's lane up to him and on until it is taken.
  void PickUp(TypeItems kind, float height = 1.1f) {
    engine::GameObject* seg = Piece({{kind, 0, 0, height, 100}}, 20);
    for (int i = 0; i < 120 && seg->Position().z > -2; ++i) Ride(seg, 35);
    seg->SetActive(false);  // out of the way of what comes next
  }
  static QeltoPanelShowUseItem* Panel(TypeItems code) {
    for (engine::GameObject* c : Modules::containMesItems.Get()->Children())
      if (auto* p = c->GetComponent<QeltoPanelShowUseItem>(); p && c->ActiveSelf() && p->codeItemNow == code) return p;
    return nullptr;
  }
  // Panels on screen (the hidden ones wait in their pool).
  static int PanelsShown() {
    int n = 0;
    for (engine::GameObject* c : Modules::containMesItems.Get()->Children()) n += c->ActiveSelf();
    return n;
  }
  static bool* Flag(TypeItems code) {
    switch (code) {
      case TypeItems::sneaker:
        return &Modules::usePower;
      case TypeItems::magnet:
        return &Modules::useMagnet;
      case TypeItems::xpoint:
        return &Modules::useXPoint;
      case TypeItems::jetpack:
        return &Modules::useRocket;
      default:
        return &Modules::useJumper;
    }
  }
  // The named model as worn: none when it is not on him or waits hidden on its bone.
  engine::GameObject* Model(const char* name) const {
    engine::GameObject* m = Modules::GetChildGameObject(Hero()->gameObject(), name);
    return m && m->ActiveSelf() ? m : nullptr;
  }
  // Seconds of play until the flag clears, up to a limit.
  float SecondsUntilOff(bool* flag, float limit) {
    int frames = 0;
    while (*flag && frames < static_cast<int>(limit * 60)) {
      Frame();
      ++frames;
    }
    return static_cast<float>(frames) / 60.0f;
  }
  // The hero's lowest and highest y over some frames.
  std::pair<float, float> HeightRange(int frames) {
    float low = HeroPos().y, high = low;
    for (int i = 0; i < frames; ++i) {
      Frame();
      low = std::min(low, HeroPos().y);
      high = std::max(high, HeroPos().y);
    }
    return {low, high};
  }
  int pieces = 0;
};

TEST_F(PowerUps, EachTimedPowerUpLastsItsUpgradedRangeAndTakesItsModelAway) {
  struct Case {
    TypeItems kind;
    int* level;
    const char* model;  // or none
    size_t icon;
  };
  const Case cases[] = {{TypeItems::sneaker, &Modules::levelUpgradePower, "ShoeLeft", 1},
                        {TypeItems::magnet, &Modules::levelUpgradeMagnet, "Magnet", 2},
                        {TypeItems::xpoint, &Modules::levelUpgradeXPoint, nullptr, 4}};
  for (const Case& c : cases)
    for (int level : {0, 10}) {
      SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " at level " + std::to_string(level));
      *c.level = level;
      const engine::Vec2 range = Modules::GetTimeItemUse(c.kind);
      EXPECT_FLOAT_EQ(range.x, 5.0f + 3.0f * static_cast<float>(level));  // magnet: 5-10 s, at 10: 35-40 s
      EXPECT_FLOAT_EQ(range.y, 10.0f + 3.0f * static_cast<float>(level));
      StartRun();
      PickUp(c.kind);
      bool* flag = Flag(c.kind);
      ASSERT_TRUE(*flag);
      QeltoPanelShowUseItem* panel = Panel(c.kind);
      ASSERT_NE(panel, nullptr) << "its timer panel shows";
      EXPECT_EQ(panel->gameObject()->FindChild("Icon")->GetComponent<engine::Image>()->sprite,
                Modules::listIconItem.at(c.icon));
      if (c.model) {
        ASSERT_NE(Model(c.model), nullptr) << "worn on the hero";
        EXPECT_NE(Model(c.model)->Parent(), Hero()->gameObject()) << "on a bone of his model, not at his feet";
      }
      const engine::Ref<engine::GameObject> panelObj(panel->gameObject());
      const float lasted = SecondsUntilOff(flag, range.y + 2);
      EXPECT_GE(lasted, range.x - 0.05f);
      EXPECT_LE(lasted, range.y + 0.35f) << "its draw, then the panel's close";
      EXPECT_FALSE(*flag);
      EXPECT_TRUE(!panelObj || !panelObj->ActiveSelf()) << "the panel is gone";
      if (c.model) {
        EXPECT_EQ(Model(c.model), nullptr);
      }
      if (c.kind == TypeItems::sneaker) {
        EXPECT_EQ(Model("ShoeRight"), nullptr);
      }
      if (c.kind == TypeItems::xpoint) {
        EXPECT_EQ(Modules::xPointPlayer, 1);
      }
      *c.level = 0;
    }
}

// A panel whose time is up closes for 0.3 s; the same power-up picked up in that
// time restarts the panel, and the close it had scheduled must not end the new one.
TEST_F(PowerUps, ASameKindPickupWhileThePanelClosesRestartsTheTime) {
  Modules::timeUseMagnet = {1, 1};
  StartRun();
  // Two magnets 1.15 s apart at the route's speed here: the second comes in the close.
  engine::GameObject* seg =
      Piece({{TypeItems::magnet, 0, -10, 1.1f, 100}, {TypeItems::magnet, 0, -10 + 35 * 1.15f, 1.1f, 100}}, 20);
  int framesOn = 0;
  bool restarted = false;
  for (int frames = 0; frames < 300; ++frames) {
    Ride(seg, 35);
    if (Modules::useMagnet) ++framesOn;
    if (QeltoPanelShowUseItem* p = Panel(TypeItems::magnet); p && p->runTimeCool < 5 && framesOn > 60) restarted = true;
  }
  ASSERT_TRUE(restarted) << "the second magnet came while the first was still on";
  // Each magnet lasts 1 s and its close 0.3 s; the second starts at 1.15 s: about 2.45 s in all.
  EXPECT_GE(framesOn, static_cast<int>(2.3f * 60));
  EXPECT_LE(framesOn, static_cast<int>(2.6f * 60));
  EXPECT_FALSE(Modules::useMagnet);
  EXPECT_EQ(Model("Magnet"), nullptr);
}

TEST_F(PowerUps, PanelsStandInTwoColumnsAndTheColumnSlidesDownWhenOneCloses) {
  Modules::totalHeadStart = Modules::totalScoreBooster = 0;  // no item buttons: both columns
  Modules::timeUsePower = {3, 3};
  Modules::timeUseMagnet = Modules::timeUseXPoint = {6, 6};
  StartRun();
  PickUp(TypeItems::sneaker);
  PickUp(TypeItems::magnet);
  PickUp(TypeItems::xpoint);
  QeltoPanelShowUseItem* shoes = Panel(TypeItems::sneaker);
  QeltoPanelShowUseItem* magnet = Panel(TypeItems::magnet);
  QeltoPanelShowUseItem* x2 = Panel(TypeItems::xpoint);
  ASSERT_TRUE(shoes && magnet && x2);
  EXPECT_EQ(shoes->numberSlot, 0);
  EXPECT_EQ(magnet->numberSlot, 1);
  EXPECT_EQ(x2->numberSlot, 2);
  auto at = [](QeltoPanelShowUseItem* p) {
    return p->gameObject()->GetComponent<engine::RectTransform>()->AnchoredPosition();
  };
  EXPECT_EQ(at(shoes), (engine::Vec2{-490, 0}));
  EXPECT_EQ(at(magnet), (engine::Vec2{250, 0}));
  EXPECT_EQ(at(x2), (engine::Vec2{-490, 60}));
  // On screen: each frame whole in its half, its icon and bar inside it.
  Frames(1);
  const engine::Rect screen = Page()->containUIPlay->GetComponent<engine::RectTransform>()->ScreenRect();
  auto rect = [](QeltoPanelShowUseItem* p, const char* child) {
    return p->gameObject()->FindChild(child)->GetComponent<engine::RectTransform>()->ScreenRect();
  };
  auto inside = [](engine::Rect in, engine::Rect out) {
    return in.x >= out.x - 0.5f && in.xMax() <= out.xMax() + 0.5f && in.y >= out.y - 0.5f &&
           in.yMax() <= out.yMax() + 0.5f;
  };
  for (QeltoPanelShowUseItem* p : {shoes, magnet, x2}) {
    const engine::Rect frame = rect(p, "Frame");
    const float mid = screen.x + screen.width / 2;
    EXPECT_TRUE(p->numberSlot % 2 == 0 ? frame.xMax() <= mid : frame.x >= mid) << "slot " << p->numberSlot;
    EXPECT_TRUE(inside(frame, screen)) << "slot " << p->numberSlot;
    EXPECT_TRUE(inside(rect(p, "Icon"), frame));
    EXPECT_TRUE(inside(rect(p, "BarBack"), frame));
  }
  EXPECT_GT(rect(x2, "Frame").y, rect(shoes, "Frame").yMax()) << "the next row stands above";
  // The left column's foot closes (at 30 frames a second, two steps to a frame).
  for (int i = 0; i < 90 && Modules::usePower; ++i) host->StepFrame(1.0f / 30);
  ASSERT_FALSE(Modules::usePower);
  EXPECT_EQ(x2->numberSlot, 0) << "one row down, not two";
  EXPECT_EQ(magnet->numberSlot, 1) << "the right column stays";
  EXPECT_GT(at(x2).y, 0.0f) << "it slides rather than jumps";
  Seconds(0.5f);
  EXPECT_EQ(at(x2), (engine::Vec2{-490, 0}));
  // A panel that comes now takes the free slot at the left foot's row above.
  PickUp(TypeItems::sneaker);
  EXPECT_EQ(Panel(TypeItems::sneaker)->numberSlot, 2);
}

TEST_F(PowerUps, WithItemButtonsShownPanelsKeepToTheRightColumn) {
  Modules::totalHeadStart = 2;
  StartRun();
  PickUp(TypeItems::sneaker);
  PickUp(TypeItems::magnet);
  EXPECT_EQ(Panel(TypeItems::sneaker)->numberSlot, 1);
  EXPECT_EQ(Panel(TypeItems::magnet)->numberSlot, 3);
}

TEST_F(PowerUps, AJetpackCarriesHimUpWhileItsPanelShowsThenHeLandsAndJumpsAgain) {
  Modules::timeUseRocket = {2, 2};
  StartRun();
  const float ground = HeroPos().y;
  const float width = Hero()->myCollider->LocalScale().x;
  PickUp(TypeItems::jetpack);
  ASSERT_TRUE(Modules::useRocket);
  EXPECT_NE(Model("Rocket"), nullptr);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 2.0f) << "the route runs faster while he flies";
  EXPECT_FLOAT_EQ(Hero()->myCollider->LocalScale().x, 2 * width);
  Seconds(1.5f);
  EXPECT_NEAR(HeroPos().y, Hero()->jumpRocketHeight, 0.1f) << "up at the flight's height";
  const auto [low, high] = HeightRange(30);
  EXPECT_GT(low, Hero()->jumpRocketHeight - 0.1f) << "and held there while the panel shows";
  (void)high;
  SecondsUntilOff(&Modules::useRocket, 2);
  ASSERT_FALSE(Modules::useRocket);
  EXPECT_EQ(Panel(TypeItems::jetpack), nullptr);
  EXPECT_EQ(Model("Rocket"), nullptr);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
  EXPECT_FLOAT_EQ(Hero()->myCollider->LocalScale().x, width);
  for (int i = 0; i < 300 && !Hero()->doneJumpHero; ++i) Frame();
  ASSERT_TRUE(Hero()->doneJumpHero) << "he lands";
  bruvask::QeltoCameraManager* cam = bruvask::QeltoCameraManager::Main();
  EXPECT_EQ(cam->deltaAngle, cam->originAngle) << "the camera looks down at the road again";
  EXPECT_NEAR(HeroPos().y, ground, 0.05f);
  EXPECT_EQ(Hero()->statusHero, bruvask::StatusHero::run);
  SwipeUp();
  EXPECT_GT(HeightRange(30).second, ground + 2) << "jumps work again";
  for (int i = 0; i < 200 && !Hero()->doneJumpHero; ++i) Frame();
  EXPECT_NEAR(HeroPos().y, ground, 0.05f) << "and so does landing";
}

TEST_F(PowerUps, ATrampolineThrowsHimToItsHeightOnce) {
  StartRun();
  const float ground = HeroPos().y;
  PickUp(TypeItems::trampoline, 0.4f);
  ASSERT_TRUE(Modules::useJumper);
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.5f);
  const auto [low, high] = HeightRange(120);
  (void)low;
  EXPECT_NEAR(high, Hero()->jumpJumperHeight, 0.1f);
  SecondsUntilOff(&Modules::useJumper, 4);
  EXPECT_FALSE(Modules::useJumper) << "it ends as the fall starts";
  EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1.0f);
  for (int i = 0; i < 300 && !Hero()->doneJumpHero; ++i) Frame();
  EXPECT_NEAR(HeroPos().y, ground, 0.05f);
  EXPECT_EQ(Hero()->statusHero, bruvask::StatusHero::run);
}

TEST_F(PowerUps, TheMultiplierDoublesWithAPlusLabelAndDropsBack) {
  Modules::timeUseXPoint = {1, 1};
  StartRun();
  PickUp(TypeItems::xpoint);
  EXPECT_EQ(Modules::xPointPlayer, 2);
  engine::GameObject* gains = Modules::containEffectAddPoint.Get();
  ASSERT_NE(gains, nullptr);
  std::vector<engine::GameObject*> rising;
  for (engine::GameObject* c : gains->Children())
    if (c->ActiveSelf()) rising.push_back(c);
  ASSERT_EQ(rising.size(), 1u);
  EXPECT_EQ(Modules::GetChildGameObject(rising[0], "TextXPoint")->GetComponent<engine::Text>()->text, "+1");
  Seconds(0.35f);
  EXPECT_FALSE(rising[0]->ActiveSelf()) << "the gain is gone once it has risen";
  EXPECT_EQ(Modules::textXPointPlay.Get()->text, "x2");
  SecondsUntilOff(&Modules::useXPoint, 2);
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_EQ(Modules::textXPointPlay.Get()->text, "x1");
}

TEST_F(PowerUps, SneakersJumpHigher) {
  StartRun();
  const float ground = HeroPos().y;
  SwipeUp();
  const float plain = HeightRange(90).second;
  PickUp(TypeItems::sneaker);
  ASSERT_TRUE(Modules::usePower);
  SwipeUp();
  const float power = HeightRange(90).second;
  EXPECT_NEAR(plain, ground + Hero()->jumpNormalHeight, 0.1f);
  EXPECT_NEAR(power, ground + Hero()->jumpPowerHeight, 0.1f);
}

TEST_F(PowerUps, ACrashAndAContinueLeaveNothingSwitchedOn) {
  StartRun();
  PickUp(TypeItems::sneaker);
  PickUp(TypeItems::magnet);
  PickUp(TypeItems::xpoint);
  ASSERT_EQ(Modules::xPointPlayer, 2);
  Hero()->ColliderWithBarrier(bruvask::TypeFalling::front);
  Seconds(0.5f);
  EXPECT_EQ(PanelsShown(), 0) << "the panels go with the crash";
  Modules::totalKey = 5;
  ASSERT_TRUE(Modules::HandleReborn());
  Frames(2);
  EXPECT_FALSE(Modules::usePower || Modules::useMagnet || Modules::useXPoint);
  for (const char* name : {"ShoeLeft", "ShoeRight", "Magnet"}) EXPECT_EQ(Model(name), nullptr) << name;
  EXPECT_EQ(Modules::xPointPlayer, 1);
  EXPECT_EQ(Modules::textXPointPlay.Get()->text, "x1");
  EXPECT_EQ(Hero()->typeAniRun, bruvask::TypeAniRun::runNormal);
  // The next magnet is a whole one, with nothing left over to cut it short.
  Modules::timeUseMagnet = {2, 2};
  Seconds(1);
  PickUp(TypeItems::magnet);
  EXPECT_GE(SecondsUntilOff(&Modules::useMagnet, 4), 1.95f);
}

}  // namespace

class Magnet : public PowerUps {
 protected:
  // Coin rows riding by, counted into coinPlayer from 0.
  int RideCoinsBy(const std::vector<content::CoinRow>& rows, float z = 40) {
    content::SegmentTemplate s;
    s.code = "MG" + std::to_string(++pieces);
    s.coins = rows;
    engine::World& w = *engine::World::Current();
    engine::GameObject* seg = w.Instantiate(*content::BuildSegmentTemplate(w, s, "test"));
    auto* info = seg->GetComponent<bruvask::QeltoTerrainInformation>();
    info->GetStart();
    seg->SetPosition({0, 0, z});
    info->Restart(false);
    coinsSeg = seg;
    Modules::coinPlayer = 0;
    while (seg->Position().z > -30) Ride(seg, 35);
    Seconds(0.5f);  // the last ones land
    return Modules::coinPlayer;
  }
  engine::GameObject* coinsSeg = nullptr;
};

TEST_F(Magnet, PullsEveryCoinInItsRadiusOnceFromEveryLane) {
  StartRun();
  PickUp(TypeItems::magnet);
  ASSERT_TRUE(Modules::useMagnet);
  const int counted = RideCoinsBy({{-1, -10, 6, 2.5f, 0.9f}, {0, -10, 6, 2.5f, 0.9f}, {1, -10, 6, 2.5f, 0.9f}});
  EXPECT_EQ(counted, 18) << "none missed, none twice";
  EXPECT_EQ(Modules::textCoinPlay.Get()->text, "18");
  // Every coin went back to its row, where its segment's next roll finds it.
  for (engine::GameObject* row : coinsSeg->FindChild("coinDisplays")->Children())
    for (engine::GameObject* coin : row->Children()) {
      EXPECT_FALSE(coin->ActiveSelf());
      EXPECT_FALSE(coin->GetComponent<bruvask::QeltoMoveToMagnet>()->Flying());
      EXPECT_TRUE(coin->GetComponent<engine::Collider>()->Enabled());
      EXPECT_NEAR(coin->LocalPosition().y, 0.9f, 1e-4f);
    }
}

TEST_F(Magnet, WithoutOneOnlyHisLaneCounts) {
  StartRun();
  EXPECT_EQ(RideCoinsBy({{-1, -10, 6, 2.5f, 0.9f}, {0, -10, 6, 2.5f, 0.9f}, {1, -10, 6, 2.5f, 0.9f}}), 6);
}

// Jumping high on sneakers he clears a row: the sneakers gather what he passed over
// in his lane, and nothing from the next lane.
TEST_F(Magnet, SneakersGatherTheRowHeJumpsOverButNotTheNextLane) {
  StartRun();
  PickUp(TypeItems::sneaker);
  ASSERT_TRUE(Modules::usePower);
  Seconds(0.5f);
  SwipeUp();
  for (int i = 0; i < 120 && HeroPos().y < 5.5f; ++i) Frame();
  ASSERT_GT(HeroPos().y, 5.5f);
  EXPECT_EQ(RideCoinsBy({{0, -4, 4, 2.5f, 0.9f}, {1, -4, 4, 2.5f, 0.9f}}, 6), 4);
}

// A coin flying at more than twice its arrival distance a step must still land: the
// last bit, within one step, is a snap onto the target.
TEST_F(Magnet, AFastCoinLandsOnAStillTargetAndIsCounted) {
  StartRun();
  content::SegmentTemplate s;
  s.code = "MGF";
  s.coins = {{1, 0, 1, 2.5f, 0.9f}};
  engine::World& w = *engine::World::Current();
  engine::GameObject* seg = w.Instantiate(*content::BuildSegmentTemplate(w, s, "test"));
  seg->SetPosition({0, 0, 30});
  engine::GameObject* coin = seg->FindPath("coinDisplays/CoinRow/Coin");
  ASSERT_NE(coin, nullptr);
  engine::GameObject* holder = w.CreateObject("StillHolder");
  holder->SetPosition(coin->Position() + engine::Vec3{0, 0, -5});
  auto* magnet = holder->AddComponent<bruvask::QeltoMagnetManager>();
  magnet->radiusMagnet = 0;  // it searches nothing; the one coin is sent by hand
  magnet->speedMove = 2;
  magnet->radiusEnd = 0.5f;
  Modules::coinPlayer = 0;
  magnet->SetupCoins(coin, holder);
  Seconds(1);
  EXPECT_EQ(Modules::coinPlayer, 1);
  EXPECT_FALSE(coin->GetComponent<bruvask::QeltoMoveToMagnet>()->Flying());
  EXPECT_EQ(coin->Parent(), seg->FindPath("coinDisplays/CoinRow"));
}

// In flight the sky fills with lane runs of coins ahead of him, each taken once; the
// landing clears them all.
TEST_F(PowerUps, SkyCoinsAreLaidWhileHeFliesCountedOnceAndClearedAtTheLanding) {
  Modules::timeUseRocket = {6, 6};
  StartRun();
  auto* sky = Modules::poolOthers.Get()->GetComponent<bruvask::QeltoHighItemsManager>();
  ASSERT_GE(sky->listCoins.size(), 30u);
  PickUp(TypeItems::jetpack);
  ASSERT_TRUE(Modules::useRocket);
  Modules::coinPlayer = 0;
  int laid = 0;
  std::vector<bool> was(sky->listCoins.size(), false);
  float nearest = 1e9f;
  while (Modules::useRocket) {
    Frame();
    for (size_t i = 0; i < sky->listCoins.size(); ++i) {
      engine::GameObject* c = sky->listCoins[i];
      const bool on = c->ActiveInHierarchy();
      if (on && !was[i]) {
        ++laid;
        EXPECT_NEAR(c->Position().y, sky->heighItems, 1e-3f);
        const float x = c->Position().x;
        EXPECT_TRUE(x == -5 || x == -2.5f || x == 0 || x == 2.5f || x == 5) << x;
      }
      was[i] = on;
    }
    // Coins on the road ahead are 5 apart at least.
    std::vector<float> zs;
    for (engine::GameObject* c : sky->listCoins)
      if (c->ActiveInHierarchy() && c->Position().z > 1) zs.push_back(c->Position().z);
    std::sort(zs.begin(), zs.end());
    for (size_t i = 1; i < zs.size(); ++i) nearest = std::min(nearest, zs[i] - zs[i - 1]);
  }
  EXPECT_GT(laid, 10);
  EXPECT_GE(nearest, 4.9f);
  EXPECT_GT(Modules::coinPlayer, 0) << "the ones in his lane are his";
  EXPECT_LE(Modules::coinPlayer, laid) << "none counted twice";
  Frames(3);
  for (engine::GameObject* c : sky->listCoins) EXPECT_FALSE(c->ActiveSelf()) << "cleared once he is down";
  for (engine::GameObject* c : sky->listItems) EXPECT_FALSE(c->ActiveSelf());
}

class ItemButtons : public PowerUps {
 protected:
  engine::GameObject* Button(const char* code) const { return Modules::containButtonBuy.Get()->FindChild(code); }
  std::string Count(const char* code) const {
    return Button(code)->FindChild("Number")->GetComponent<engine::Text>()->text;
  }
  bool LockShown() const {
    engine::GameObject* lock = Button("headStart")->FindChild("IconLock");
    return lock->GetComponent<engine::Image>()->Enabled();
  }
  // A finger on the button, where the player sees it.
  void Press(const char* code) {
    Frames(1);
    const engine::Rect r = Button(code)->FindChild("Face")->GetComponent<engine::RectTransform>()->ScreenRect();
    Tap(r.Center());
  }
};

TEST_F(ItemButtons, TheHeadStartWaitsForOpenSkyThenSendsHimOnACableRide) {
  Modules::totalHeadStart = 2;
  Modules::totalScoreBooster = 0;
  Modules::timeUseCable = {2, 2};
  StartRun(false, /*settle=*/false);
  ASSERT_NE(Button("headStart"), nullptr);
  EXPECT_EQ(Button("scoreBooster"), nullptr) << "only what he owns";
  EXPECT_EQ(Button("headStart")->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(Count("headStart"), "2");
  EXPECT_TRUE(LockShown()) << "locked as play begins";
  Press("headStart");
  EXPECT_FALSE(Modules::useCable) << "refused while locked";
  EXPECT_EQ(Modules::totalHeadStart, 2);
  Seconds(0.6f);  // the roof test finds open sky
  EXPECT_FALSE(LockShown());
  const float ground = HeroPos().y;
  Press("headStart");
  ASSERT_TRUE(Modules::useCable);
  EXPECT_EQ(Modules::totalHeadStart, 1);
  EXPECT_EQ(Count("headStart"), "1");
  EXPECT_NE(Model("Cable"), nullptr);
  EXPECT_NE(Panel(TypeItems::hoverbike), nullptr);
  Seconds(1.5f);
  EXPECT_NEAR(HeroPos().y, Hero()->jumpCableHeight, 0.1f);
  SecondsUntilOff(&Modules::useCable, 2);
  EXPECT_EQ(Model("Cable"), nullptr);
  for (int i = 0; i < 300 && !Hero()->doneJumpHero; ++i) Frame();
  EXPECT_NEAR(HeroPos().y, ground, 0.05f) << "down again";
  SwipeUp();
  EXPECT_GT(HeightRange(30).second, ground + 2) << "and jumping";
}

TEST_F(ItemButtons, TheLastScoreBoosterRaisesTheMultiplierAndTheButtonLeaves) {
  Modules::totalHeadStart = 0;
  Modules::totalScoreBooster = 1;
  StartRun();
  ASSERT_NE(Button("scoreBooster"), nullptr);
  EXPECT_EQ(Button("scoreBooster")->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vec2{0, 0}));
  Press("scoreBooster");
  EXPECT_EQ(Modules::xPointPlayer, 2);
  EXPECT_EQ(Modules::totalScoreBooster, 0);
  EXPECT_EQ(Count("scoreBooster"), "0");
  Seconds(0.5f);
  EXPECT_EQ(Modules::textXPointPlay.Get()->text, "x2");
  EXPECT_LT(Button("scoreBooster")->FindChild("Face")->LocalScale().x, 0.05f) << "it has left";
  Press("scoreBooster");
  EXPECT_EQ(Modules::xPointPlayer, 2) << "none left: refused";
}

TEST_F(ItemButtons, BothStackAndTheBoosterWaitsOutTheGuide) {
  Modules::totalHeadStart = 1;
  Modules::totalScoreBooster = 2;
  StartRun(/*firstRunGuide=*/true);
  EXPECT_EQ(Button("scoreBooster")->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vec2{0, 120}));
  Press("scoreBooster");
  EXPECT_EQ(Modules::totalScoreBooster, 2) << "not during the first-run guide";
  EXPECT_EQ(Modules::xPointPlayer, 1);
}

// With a head start in stock the guide's last step is its button, which ends the guide.
TEST_F(ItemButtons, TheGuideEndsWithTheHeadStartWhenThereIsOne) {
  Modules::totalHeadStart = 1;
  StartRun(/*firstRunGuide=*/true);
  Modules::stepGuide = 4;  // the swipes are done
  Press("headStart");
  EXPECT_FALSE(Modules::useCable) << "not before its step";
  Tap({240, 300});
  Frames(6);
  Tap({240, 300});
  Frames(2);
  ASSERT_EQ(Modules::stepGuide, 5);
  EXPECT_EQ(Modules::gameGuide, "YES");
  EXPECT_FALSE(LockShown()) << "the guide frees it";
  const engine::Image* guideIcon =
      Modules::panelGameGuide.Get()->FindChild("IconItemBuy")->GetComponent<engine::Image>();
  EXPECT_TRUE(guideIcon->Enabled());
  EXPECT_EQ(guideIcon->sprite, Modules::iconHeadStart) << "the card shows the button it points at";
  Press("headStart");
  EXPECT_TRUE(Modules::useCable);
  EXPECT_EQ(Modules::stepGuide, 6);
  EXPECT_EQ(Modules::gameGuide, "NO");
  Seconds(1.2f);
  EXPECT_FALSE(Modules::panelGameGuide.Get()->ActiveSelf());
}

namespace {

// Through a whole cable ride, the rise, the ride and the landing, the camera keeps him
// well inside the picture: his feet and his head both project onto the screen, clear
// of its edges.
TEST_F(PowerUps, TheCameraKeepsHimInThePictureThroughACableRide) {
  Modules::timeUseCable = {3, 3};
  StartRun();
  const engine::Camera* camera = bruvask::QeltoCameraManager::Main()->gameObject()->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  Hero()->RunFunctionItem(TypeItems::hoverbike, 0, false);
  ASSERT_TRUE(Modules::useCable);
  int frames = 0;
  bool landed = false;
  for (; frames < 12 * 60 && !landed; ++frames) {
    Frame();
    landed = !Modules::useCable && Hero()->doneJumpHero;
    const engine::Vec3 feet = HeroPos();
    for (float up : {0.0f, 1.8f}) {
      const engine::Vec3 s = camera->WorldToScreenPoint(feet + engine::Vec3{0, up, 0}, 480, 800);
      SCOPED_TRACE("frame " + std::to_string(frames) + " height " + std::to_string(feet.y));
      EXPECT_GT(s.z, 0) << "in front of the camera";
      EXPECT_GT(s.x, 24);
      EXPECT_LT(s.x, 480 - 24);
      ASSERT_GT(s.y, 40) << "clear of the bottom edge";
      EXPECT_LT(s.y, 800 - 40);
    }
  }
  EXPECT_TRUE(landed) << "the ride ends and he lands";
  EXPECT_GT(frames, 3 * 60);
}

}  // namespace

namespace {

// The board's own timer panel: shown with the board's icon and the stock left, it
// ends the board when it closes; a crash ends the board at once and closes the panel,
// and a board called again while that panel closes still runs out in its time.
TEST_F(PowerUps, TheBoardsPanelTimesItAndACrashClosesItWithoutLeavingTheNextBoardOn) {
  Modules::timeUseSkis = {2, 2};
  Modules::totalSkis = 3;
  StartRun();
  Hero()->UseSkis();
  ASSERT_TRUE(Modules::useSkis);
  QeltoPanelShowUseItem* panel = Panel(TypeItems::hoverboard);
  ASSERT_NE(panel, nullptr) << "the board shows a timer panel";
  EXPECT_EQ(panel->gameObject()->FindChild("Icon")->GetComponent<engine::Image>()->sprite, Modules::listIconItem.at(0));
  EXPECT_EQ(panel->gameObject()->FindChild("Number")->GetComponent<engine::Text>()->text, "2") << "boards left";
  const float lasted = SecondsUntilOff(&Modules::useSkis, 4);
  EXPECT_GE(lasted, 1.95f);
  EXPECT_LE(lasted, 2.35f) << "its time, then the panel's close";
  EXPECT_EQ(Panel(TypeItems::hoverboard), nullptr);
  EXPECT_EQ(Model("Skis"), nullptr);

  Hero()->UseSkis();
  ASSERT_TRUE(Modules::useSkis);
  Seconds(0.5f);
  Hero()->RebornSkis();
  EXPECT_FALSE(Modules::useSkis) << "the crash took the board";
  EXPECT_EQ(Model("Skis"), nullptr);
  Frames(2);
  Hero()->UseSkis();  // while the crashed board's panel is closing
  ASSERT_TRUE(Modules::useSkis);
  EXPECT_NE(Model("Skis"), nullptr);
  const float next = SecondsUntilOff(&Modules::useSkis, 5);
  EXPECT_GE(next, 1.95f) << "a whole board";
  EXPECT_LE(next, 2.35f) << "that still runs out";
  EXPECT_FALSE(Modules::useSkis);
  EXPECT_EQ(Model("Skis"), nullptr);
}

}  // namespace

namespace {

engine::ParticleEmitter* FirstEmitter(engine::GameObject* effect) {
  for (engine::GameObject* c : effect->Children())
    if (auto* e = c->GetComponent<engine::ParticleEmitter>()) return e;
  return nullptr;
}

// A flight trails sparks around him from its start to its fall; a crash on the board
// bursts its shards where he is.
TEST_F(PowerUps, AFlightTrailsSparksAndABoardCrashBurstsWhereHeIs) {
  Modules::timeUseRocket = {1, 1};
  StartRun();
  engine::GameObject* trail = Modules::parSpeedFly.Get();
  engine::GameObject* shards = Modules::parSkisCollider.Get();
  ASSERT_TRUE(trail && shards);
  ASSERT_NE(FirstEmitter(trail), nullptr);
  EXPECT_FALSE(FirstEmitter(trail)->IsEmitting()) << "none on the ground";
  Hero()->RunFunctionItem(TypeItems::jetpack, 5, false);
  Seconds(0.5f);
  EXPECT_TRUE(FirstEmitter(trail)->IsEmitting());
  EXPECT_GT(FirstEmitter(trail)->ParticleCount(), 0u);
  EXPECT_NEAR(trail->Position().x, HeroPos().x, 0.01f) << "around him, in his lane";
  SecondsUntilOff(&Modules::useRocket, 3);
  ASSERT_FALSE(Modules::useRocket);
  EXPECT_FALSE(FirstEmitter(trail)->IsEmitting()) << "the trail stops at the fall";
  for (int i = 0; i < 300 && !Hero()->doneJumpHero; ++i) Frame();

  Modules::totalSkis = 1;
  Hero()->UseSkis();
  ASSERT_TRUE(Modules::useSkis);
  Seconds(0.5f);
  Hero()->RebornSkis();
  Frames(2);
  EXPECT_GT(FirstEmitter(shards)->ParticleCount(), 0u) << "the board's shards burst";
  EXPECT_NEAR(shards->Position().x, HeroPos().x, 0.01f);
}

}  // namespace

namespace {

bool EndSoundPlaying() {
  for (const auto& ref : Modules::audioSource)
    if (const engine::AudioSource* s = ref.Get(); s && s->IsPlaying() && s->Clip() == Modules::audioEndItem)
      return true;
  return false;
}

// A timed power-up sounds its end as it runs out, a flight as he starts down.
TEST_F(PowerUps, APowerUpSoundsItsEnd) {
  ASSERT_NE(Modules::audioEndItem, nullptr);
  Modules::timeUseMagnet = {1, 1};
  Modules::timeUseRocket = {1, 1};
  StartRun();
  for (TypeItems kind : {TypeItems::magnet, TypeItems::jetpack}) {
    SCOPED_TRACE(static_cast<int>(kind));
    Hero()->RunFunctionItem(kind, 0, false);
    bool* flag = kind == TypeItems::magnet ? &Modules::useMagnet : &Modules::useRocket;
    bool heard = false;
    for (int i = 0; i < 4 * 60 && !heard; ++i) {
      const bool before = *flag;
      Frame();
      heard = EndSoundPlaying();
      EXPECT_FALSE(heard && before && *flag) << "not before it ends";
    }
    EXPECT_TRUE(heard);
    EXPECT_FALSE(*flag);
    for (int i = 0; i < 300 && !Hero()->doneJumpHero; ++i) Frame();
    Seconds(1);  // the sound has died away before the next one
  }
}

}  // namespace

namespace {

// His clip follows what he wears: the magnet held out on foot and on the board, a
// banked turn when he changes lanes on a jetpack or a cable.
TEST_F(PowerUps, HisClipFollowsThePowerUpsHeWears) {
  Modules::timeUseRocket = Modules::timeUseCable = {4, 4};
  Modules::totalSkis = 2;
  StartRun();
  auto clip = [&] { return Hero()->aniHero->CurrentClip(); };
  Hero()->RunFunctionItem(TypeItems::magnet, 0, false);
  Seconds(0.2f);
  EXPECT_EQ(clip(), "RunMagnet");
  EXPECT_NE(Hero()->aniRunMagnet, Hero()->aniRunNormal) << "a run of its own";
  Hero()->UseSkis();
  Seconds(1);
  EXPECT_EQ(Hero()->typeAniRun, bruvask::TypeAniRun::runSkisMagnet);
  EXPECT_EQ(clip(), "RunBoardMagnet");
  struct Case {
    TypeItems kind;
    const char* left;
    const char* run;
  };
  for (const Case& c : {Case{TypeItems::jetpack, "LeftFly", "Fly"}, Case{TypeItems::hoverbike, "LeftHang", "Hang"}}) {
    SCOPED_TRACE(c.left);
    Hero()->RunFunctionItem(c.kind, 0, false);
    Seconds(1.5f);
    SwipeLeft();
    Frames(3);
    EXPECT_EQ(clip(), c.left);
    Seconds(0.8f);
    EXPECT_EQ(clip(), c.run) << "and back to the flight";
    for (int i = 0; i < 600 && (Modules::useRocket || Modules::useCable || !Hero()->doneJumpHero); ++i) Frame();
    ASSERT_TRUE(Hero()->doneJumpHero);
    SwipeRight();
    Seconds(0.6f);
  }
}

}  // namespace

namespace {

// The cable ride lies on the road too, as the head start's ride: picked up, it carries
// him up on the cable with its panel; and a trampoline's bounce may find one in the sky.
TEST_F(PowerUps, ACableRideOnTheRoadCarriesHimUp) {
  Modules::timeUseCable = {2, 2};
  StartRun();
  PickUp(TypeItems::hoverbike);
  ASSERT_TRUE(Modules::useCable);
  EXPECT_NE(Model("Cable"), nullptr);
  ASSERT_NE(Panel(TypeItems::hoverbike), nullptr);
  EXPECT_EQ(Panel(TypeItems::hoverbike)->gameObject()->FindChild("Icon")->GetComponent<engine::Image>()->sprite,
            Modules::listIconItem.at(5));
  Seconds(1.5f);
  EXPECT_NEAR(HeroPos().y, Hero()->jumpCableHeight, 0.1f);
  SecondsUntilOff(&Modules::useCable, 3);
  EXPECT_FALSE(Modules::useCable);
  EXPECT_EQ(Model("Cable"), nullptr);

  auto* sky = Modules::poolOthers.Get()->GetComponent<bruvask::QeltoHighItemsManager>();
  int cables = 0;
  for (engine::GameObject* o : sky->listItems)
    if (auto* info = o->GetComponent<bruvask::QeltoItemInformation>()) cables += info->typeItem == TypeItems::hoverbike;
  EXPECT_EQ(cables, 1) << "one cable ride among the sky's power-ups";
}

}  // namespace
