// Scripted taps and swipes through the same calls the touch surface makes.
#include "content/demo_pilot.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/route_builder.h"
#include "content/tuning.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_control.h"
#include "game/ads/house_ads.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/state/modules.h"

namespace content {

namespace {
class DemoPilot : public engine::BehaviourT<DemoPilot> {
 public:
  std::string script;
  bool log = false;  // each decision to the log, for finding where a piece traps him
  void Update() override {
    using bruvask::Modules;
    using bruvask::StatusGame;
    bruvask::PageMainGame* page = bruvask::FindPageMainGame();
    if (!page) return;
    // Pages and pop-ups are answered as a player does: a tap on what is shown. That
    // holds in every script, so a pilot left alone plays run after run.
    if (AnswerPages(*page)) {
      playT_ = 0;
      return;
    }
    if (Modules::statusGame != StatusGame::play) {
      playT_ = 0;
      return;
    }
    bruvask::QeltoHeroManager* hero = page->Hero();
    if (!hero) return;
    runT_ += engine::Time::deltaTime();
    const float before = playT_;
    playT_ += engine::Time::deltaTime();
    auto at = [&](float s) { return before < s && playT_ >= s; };
    if (script == "jump") {
      if (at(0.6f)) hero->MoveUp(true);
      return;
    }
    if (script == "auto" || script == "top") {
      // "top" holds the run at its top speed, which play alone takes over half an
      // hour to reach: soaks and benchmarks want the hardest frames from the start.
      HoldTopSpeed();
      Steer(*hero);
      return;
    }
    // A loop of lanes, jumps and rolls.
    const float cycle = 4.0f;
    float c = static_cast<float>(static_cast<int>(before / cycle)) * cycle;
    if (at(c + 0.5f)) hero->MoveLeft(true);
    if (at(c + 1.2f)) hero->MoveUp(true);
    if (at(c + 2.2f)) hero->MoveRight(true);
    if (at(c + 2.8f)) hero->MoveRight(true);
    if (at(c + 3.4f)) hero->MoveDown(true);
    if (at(c + 3.9f)) hero->MoveLeft(true);
  }

 private:
  // A tap is a press this frame and a release the next, at one point on the screen,
  // fed to the input the window feeds (the UI hears it after every Update).
  void Press(engine::Vec2 at) {
    engine::Input::PointerPress(at);
    tapAt_ = at;
    tapping_ = true;
  }
  static bool Shown(engine::GameObject* g) { return g && g->ActiveInHierarchy(); }
  static engine::GameObject* AdvertShown() {
    auto* control = bruvask::AdControl::control;
    auto* house = control ? dynamic_cast<bruvask::HouseAdService*>(control->service.get()) : nullptr;
    return house ? house->Card() : nullptr;
  }
  static engine::Vec2 Centre(engine::GameObject* g) {
    auto* rt = g ? g->GetComponent<engine::RectTransform>() : nullptr;
    return rt ? rt->ScreenRect().Center() : engine::Vec2{};
  }

  // What is on the screen that waits for the player, and the tap that answers it.
  // True while a page holds him (the run's steering waits).
  bool AnswerPages(bruvask::PageMainGame& page) {
    using bruvask::Modules;
    if (tapping_) {
      engine::Input::PointerRelease(tapAt_);
      tapping_ = false;
      shownFor_ = 0;
      return true;
    }
    engine::GameObject* shown = nullptr;
    engine::Vec2 at;
    if (engine::GameObject* advert = AdvertShown()) {
      // An advert over everything: closed once its close button wakes.
      shown = advert;
      at = Centre(advert->FindChild("ButtonClose"));
    } else if (Shown(page.mesNotEnoughKey)) {
      shown = page.mesNotEnoughKey;
      at = Centre(shown->FindChild("ButtonCancel"));
    } else if (Shown(page.bonusFirstBox)) {
      shown = page.bonusFirstBox;
      at = Centre(shown->FindChild("ButtonClose"));
    } else if (Shown(page.containHighScore)) {
      shown = page.containHighScore;
      at = Centre(shown->FindChild("TapToContinue"));
    } else if (Shown(page.containOpenBox)) {
      shown = page.containOpenBox;
      at = Centre(shown->FindChild("TapScene"));
    } else if (Shown(page.containAchievement)) {
      shown = page.containAchievement;
      at = Centre(shown->FindChild("ButtonPlay"));
      if (shown != lastShown_) {
        // One line a run, for soaks: how long it lasted and what it made.
        ++runs_;
        engine::Log::Info(engine::LogLine("pilot: run ", runs_, " over after ", runT_, " s, score ",
                                          static_cast<int>(Modules::scorePlayer)));
        runT_ = 0;
      }
    } else if (Shown(page.mesSaveMeBox)) {
      shown = page.mesSaveMeBox;
      // Keys go on every crash while they last: a soak wants long runs at top speed,
      // and every continue is a spend the store check must see.
      const int cost = 1 << std::min(Modules::timeSaveMe, 30);
      if (Modules::totalKey >= cost) {
        at = Centre(shown->FindChild("ButtonSaveMe"));
      } else {
        // Giving up: a tap beside the card, above it.
        engine::GameObject* card = shown->FindChild("Panel");
        auto* rt = card ? card->GetComponent<engine::RectTransform>() : nullptr;
        if (rt) at = {rt->ScreenRect().Center().x, rt->ScreenRect().yMax() + 40};
      }
    } else if (Shown(page.mesPauseGame)) {
      shown = page.mesPauseGame;
      at = Centre(shown->FindChild("ButtonContinue"));
    } else if (Modules::statusGame == bruvask::StatusGame::menu && Shown(page.containUIMenu)) {
      shown = page.containUIMenu;
      Modules::gameGuide = "NO";
      at = Centre(shown->FindChild("PlayArea"));
    }
    if (shown != lastShown_) {
      lastShown_ = shown;
      shownFor_ = 0;
    }
    if (!shown) return false;
    // A moment to read it first (and for the page to come in).
    shownFor_ += engine::Time::unscaledDeltaTime();
    if (shownFor_ >= kReadSeconds) Press(at);
    return true;
  }

  // One part of a barrier in a lane, in the route's frame (the hero at z 0).
  struct Part {
    float minZ, maxZ, minY, maxY;
  };
  // Parts of one look ahead, held in place: the pilot looks every frame and takes no
  // heap memory for it (the benchmarks count the frames' allocations). More parts
  // than fit in a lane's reach are dropped.
  struct Parts {
    std::array<Part, 32> items;
    size_t count = 0;
    void push_back(const Part& p) {
      if (count < items.size()) items[count++] = p;
    }
    const Part* begin() const { return items.data(); }
    const Part* end() const { return items.data() + count; }
  };
  // What stands in a lane ahead: the nearest part and how to get past it.
  struct Ahead {
    float z = 1e9f;                  // near face of the nearest part in reach
    float blockZ = 1e9f;             // near face of the nearest part that can be neither jumped nor rolled under
    bool low = false, high = false;  // the nearest one is jumpable / rollable
    bool clearNear = true;           // nothing alongside the hero, so a swipe into it is safe
    Parts parts;                     // all that he could run into, for testing a jump's arc against
    Parts beside;                    // what stops him swiping across on the ground
  };

  // Heights are judged from the ground he took off from, not from where he is in the
  // air: what is under him at the top of a jump is what he comes down on.
  Ahead Look(int lane, float groundY, float reach) {
    Ahead a;
    float rampZ = 1e9f;
    const float x = static_cast<float>(lane) * kLaneWidth;
    found_.clear();
    engine::PhysicsWorld::Of(GetWorld())->OverlapSphere({x, groundY + 1, reach * 0.5f}, reach * 0.5f + 2, found_);
    for (engine::Collider* c : found_) {
      if (c->IsTrigger() || !c->gameObject()->GetComponent<bruvask::QeltoBarrierInformation>()) continue;
      const engine::Bounds b = c->GetBounds();
      if (b.max.x < x - 1.6f || b.min.x > x + 1.6f) continue;  // not in this lane
      if (b.max.y <= groundY + 0.3f) continue;                 // under him: he runs over it
      if (b.max.z < -1.5f) continue;                           // behind him
      if (b.min.z < 3.5f) {
        a.clearNear = false;
        a.beside.push_back({b.min.z, b.max.z, b.min.y, b.max.y});
      }
      if (b.min.z < 0.5f) continue;
      // A ramp's foot is the way up onto what stands behind it: run into it.
      if (c->gameObject()->Name() == "CollRoad1") {
        rampZ = std::min(rampZ, b.min.z);
        continue;
      }
      a.parts.push_back({b.min.z, b.max.z, b.min.y, b.max.y});
      const bool low = b.max.y<groundY + 1.4f, high = b.min.y> groundY + 1.6f;
      if (!low && !high) a.blockZ = std::min(a.blockZ, b.min.z);
      if (b.min.z < a.z) {
        a.z = b.min.z;
        a.low = low;
        a.high = high;
      }
    }
    if (rampZ < a.z && a.blockZ - rampZ < 14) a = Ahead{};  // launched over it
    return a;
  }

  // The hero's height a frame at a time until he is down again, stepped as his own
  // jump steps it: the rise eases off frame by frame, he holds at the top, and the
  // fall starts with a push down that grows with the run's speed, then gravity.
  // From the ground it is the jump he would make now; in the air, the rest of his.
  const std::vector<float>& Arc(bruvask::QeltoHeroManager& hero, bool airborne, float groundY) {
    using bruvask::Modules;
    const float dt = 1.0f / 60;
    float y = hero.gameObject()->Position().y;
    float top = y + (Modules::usePower ? hero.jumpPowerHeight : hero.jumpNormalHeight);
    float rise = hero.numSpeedAct * (Modules::usePower ? hero.speedJumpPower : hero.speedJumpNormal);
    float ease = 1;
    float hold = hero.timeFallNormal + (Modules::usePower ? hero.timeFallPower : 0);
    float vy = 0;
    int phase = 0;  // 0 rising, 1 holding, 2 falling
    if (airborne) {
      if (hero.mesStartJump) {
        top = hero.maxHeightJump;
        rise = hero.speedJump;
        ease = hero.timeBeginJump;
        hold = std::max(0.0f, hero.timeFallNormal - hero.countTimeFallNormal) +
               (Modules::usePower ? std::max(0.0f, hero.timeFallPower - hero.countTimeFallPower) : 0);
        if (y >= top) phase = 1;
      } else {
        phase = 2;
        const engine::Body* b = hero.gameObject()->GetComponent<engine::Body>();
        vy = b ? b->Velocity().y : 0;
      }
    }
    const float push = 7 * Modules::speedGame * hero.numSpeedAct;
    const float g = engine::PhysicsWorld::Of(GetWorld())->Gravity().y;
    std::vector<float>& ys = arc_;  // kept: its room is taken once
    ys.clear();
    ys.reserve(180);
    for (int i = 0; i < 180; ++i) {
      if (phase == 0) {
        ease = std::min(ease + 0.01f, 1.5f);
        y = std::min(top, y + rise / ease * dt);
        if (y >= top) phase = 1;
      } else if (phase == 1) {
        hold -= dt;
        if (hold <= 0) {
          phase = 2;
          vy = -push;
        }
      } else {
        vy += g * dt;
        y += vy * dt;
      }
      if (phase == 2 && y <= groundY) break;
      ys.push_back(y);
    }
    return ys;
  }

  // Whether he gets past every part in a lane on the arc that starts `delay` frames
  // from now, the route coming on at `speed`: over what is under him while he meets
  // it, and down on the ground only once it has passed. What he meets after landing
  // is for the next choice.
  static bool Clears(const Parts& parts, const std::vector<float>& arc, int delay, float groundY, float speed) {
    const float dt = 1.0f / 60, half = 0.6f;
    const int n = static_cast<int>(arc.size()) + delay;
    for (const Part& p : parts) {
      for (int i = 0; i < n + 3; ++i) {
        const float t = static_cast<float>(i) * dt;
        if (p.minZ - speed * t > half || p.maxZ - speed * t < -half) continue;  // not alongside him
        if (i >= n) {
          if (p.maxY > groundY + 0.3f) return false;  // down again beside it
          continue;
        }
        const float y = i < delay ? groundY : arc[static_cast<size_t>(i - delay)];
        if (y < p.maxY + 0.1f && y + 2 > p.minY) return false;
      }
    }
    return true;
  }

  // Whether some take-off from `from` frames on gets him past them all.
  static bool ClearsFrom(const Parts& parts, const std::vector<float>& arc, int from, float groundY, float speed) {
    for (int d = from; d <= from + 40; d += 2)
      if (Clears(parts, arc, d, groundY, speed)) return true;
    return false;
  }

  // Dodges what comes at him like a careful player: over what is low, under what is
  // high, and sideways to the lane that stays open longest from what blocks. Every
  // distance is a time at the run's speed, and every jump is tried on his real arc.
  void Steer(bruvask::QeltoHeroManager& hero) {
    using bruvask::Modules;
    // Mid-way to a lane he still jumps and rolls for what comes in it, but does not
    // turn again.
    const bool switching = hero.mesStartMove;
    // In the air he can still change lanes, but not jump or roll again.
    const bool airborne = hero.mesStartJump || hero.checkFalling;
    const float heroY = hero.gameObject()->Position().y;
    if (!airborne) groundY_ = heroY;
    const float groundY = std::min(groundY_, heroY);
    const float speed = GameTuning().route.numEditSpeed * Modules::speedGame;
    const float closing = speed * std::max(Modules::speedAddMoreUse, 0.1f);
    const float reach = speed * 0.9f;
    const int lane = hero.numberLaneNew;
    const Ahead here = Look(lane, groundY, reach);
    auto side = [&](int other) { other < lane ? hero.MoveLeft(true) : hero.MoveRight(true); };
    // Stopped by a stumble: the route waits for his next move.
    if (Modules::speedAddMoreUse < 0.5f) {
      for (int other : {lane - 1, lane + 1})
        if (other >= -1 && other <= 1 && Look(other, groundY, reach).clearNear) return side(other);
      if (!airborne) hero.MoveUp(true);
      return;
    }
    if (here.z > speed * 0.45f) return;
    const std::vector<float>& arc = Arc(hero, airborne, groundY);
    const float switchTime = hero.moveLeftRight / (hero.numSpeedAct * hero.speedMoveLeftRight);
    const int switchFrames = static_cast<int>(switchTime * 60) + 1;
    // From the ground: a jump now gets him past, and one a few frames later would
    // not, so he takes off as late as is safe and lands as far beyond as he can.
    const bool jumpNow = !airborne && Clears(here.parts, arc, 0, groundY, closing);
    const bool jumpLater = !airborne && Clears(here.parts, arc, 3, groundY, closing);
    const bool airClears = airborne && Clears(here.parts, arc, 0, groundY, closing);
    if (log)
      engine::Log::Info(engine::LogLine("pilot lane ", lane, " y ", heroY, " ahead ", here.z,
                                        here.low ? " low" : (here.high ? " high" : ""), " block ", here.blockZ,
                                        airborne ? (airClears ? " air-clears" : " air-meets") : "",
                                        jumpNow ? " jump-clears" : "", jumpLater ? " later" : ""));
    if (log)
      for (const Part& p : here.parts)
        engine::Log::Info(engine::LogLine("  part z ", p.minZ, "..", p.maxZ, " y ", p.minY, "..", p.maxY));
    // Passable and nothing blocking right behind it: pass it in the lane.
    // In the air, what the rest of his arc does not carry him past blocks him.
    const bool stuckInAir = airborne && !airClears;
    const bool jumpable = !here.low || airborne || ClearsFrom(here.parts, arc, 0, groundY, closing);
    if ((here.low || here.high) && here.blockZ > here.z + speed * 0.5f && !stuckInAir && jumpable) {
      if (airborne) return;
      if (here.high && here.z < closing * 0.25f) hero.MoveDown(true);
      if (here.low && jumpNow && !jumpLater) hero.MoveUp(true);
      return;
    }
    int best = lane;
    float bestBlock = (stuckInAir || !jumpable) ? std::min(here.z, here.blockZ) : here.blockZ;
    for (int other : {lane - 1, lane + 1}) {
      if (other < -1 || other > 1) continue;
      const Ahead a = Look(other, groundY, reach);
      // The swipe takes him a moment, and the route comes on meanwhile: he must still
      // get past what is nearest there once he is in it. In the air he comes down in
      // the other lane where his arc takes him; on the ground he jumps once across.
      float open = a.blockZ;
      if (airborne ? !Clears(a.parts, arc, 0, groundY, closing)
          : a.low  ? !ClearsFrom(a.parts, arc, switchFrames, groundY, closing)
                   : a.z < closing * (switchTime + (a.high ? 0.1f : 0.3f)))
        open = std::min(open, a.z);
      if (log)
        engine::Log::Info(
            engine::LogLine("  lane ", other, " near ", a.z, " open ", open, a.clearNear ? "" : " beside"));
      // Across what is beside him only high enough in the air to stay over it.
      if (!a.clearNear && !(airborne && Clears(a.beside, arc, 0, groundY, closing))) continue;
      if (open > bestBlock + 4) {
        best = other;
        bestBlock = open;
      }
    }
    if (best != lane && !switching) return side(best);
    if (airborne) {
      // Coming down in front of something low: the hero keeps one asked-for jump and
      // takes it as he lands, the only way over what follows a jump closely.
      if (here.low && here.z < closing * 0.3f) hero.MoveUp(true);
      // Coming down into something high: a roll drops him to the ground under it.
      if (here.high && stuckInAir && here.z < closing * 0.3f) hero.MoveDown(true);
      return;
    }
    if (here.high && here.z < closing * 0.25f)
      hero.MoveDown(true);
    else if (here.low ? (jumpNow && !jumpLater) || here.z < closing * 0.12f : here.z < closing * 0.3f)
      hero.MoveUp(true);  // nowhere to go: over it if it can be climbed
  }

  // Again after the frame's game code, which sets the start speed as play begins.
  void LateUpdate() override { HoldTopSpeed(); }
  void HoldTopSpeed() {
    if (script == "top" && bruvask::Modules::statusGame == bruvask::StatusGame::play)
      bruvask::Modules::speedGame = bruvask::Modules::maxSpeedGame;
  }

  std::vector<engine::Collider*> found_;
  // Its room is made with the pilot: the first look at a jump may come deep into a run.
  std::vector<float> arc_ = [] {
    std::vector<float> v;
    v.reserve(180);
    return v;
  }();
  float groundY_ = 0;  // where he last ran, for what a jump takes him over
  static constexpr float kReadSeconds = 0.6f;
  float playT_ = 0;
  float runT_ = 0;  // time in play this run, save-me continues included
  int runs_ = 0;
  engine::GameObject* lastShown_ = nullptr;
  float shownFor_ = 0;
  bool tapping_ = false;
  engine::Vec2 tapAt_;
};
}  // namespace

void AddDemoPilotIfAsked(engine::World& world) {
  const char* demo = std::getenv("BRUVASK_DEMO");
  if (!demo || !*demo) return;
  auto* pilot = world.CreateObject("DemoPilot")->AddComponent<DemoPilot>();
  pilot->script = demo;
  pilot->log = std::getenv("BRUVASK_PILOT_LOG") != nullptr;
}

}  // namespace content
