// Scripted taps and swipes through the same calls the touch surface makes.
#include "content/demo_pilot.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/route_builder.h"
#include "content/tuning.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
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
    if (Shown(page.bonusFirstBox)) {
      shown = page.bonusFirstBox;
      at = Centre(shown->FindChild("ButtonClose"));
    } else if (Shown(page.containHighScore) || Shown(page.containAchievement)) {
      shown = Shown(page.containHighScore) ? page.containHighScore : page.containAchievement;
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

  // What stands in a lane ahead: the nearest part and how to get past it.
  struct Ahead {
    float z = 1e9f;                  // near face of the nearest part in reach
    float blockZ = 1e9f;             // near face of the nearest part that can be neither jumped nor rolled under
    bool low = false, high = false;  // the nearest one is jumpable / rollable
    bool clearNear = true;           // nothing alongside the hero, so a swipe into it is safe
  };

  Ahead Look(int lane, float heroY, float reach) {
    Ahead a;
    float rampZ = 1e9f;
    const float x = static_cast<float>(lane) * kLaneWidth;
    found_.clear();
    engine::PhysicsWorld::Of(GetWorld())->OverlapSphere({x, heroY + 1, reach * 0.5f}, reach * 0.5f + 2, found_);
    for (engine::Collider* c : found_) {
      if (c->IsTrigger() || !c->gameObject()->GetComponent<bruvask::QeltoBarrierInformation>()) continue;
      const engine::Bounds b = c->GetBounds();
      if (b.max.x < x - 1.6f || b.min.x > x + 1.6f) continue;  // not in this lane
      if (b.max.y <= heroY + 0.3f) continue;                   // under him: he runs over it
      if (b.max.z < -1.5f) continue;                           // behind him
      if (b.min.z < 3.5f) a.clearNear = false;
      if (b.min.z < 0.5f) continue;
      // A ramp's foot is the way up onto what stands behind it: run into it.
      if (c->gameObject()->Name() == "CollRoad1") {
        rampZ = std::min(rampZ, b.min.z);
        continue;
      }
      const bool low = b.max.y<heroY + 1.4f, high = b.min.y> heroY + 1.6f;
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

  // Dodges what comes at him like a careful player: over what is low, under what is
  // high, and sideways to the lane that stays open longest from what blocks.
  void Steer(bruvask::QeltoHeroManager& hero) {
    using bruvask::Modules;
    if (hero.mesStartMove) return;
    // In the air he can still change lanes, but not jump or roll again.
    const bool airborne = hero.mesStartJump || hero.checkFalling;
    const float heroY = hero.gameObject()->Position().y;
    const float speed = GameTuning().route.numEditSpeed * Modules::speedGame;
    const float reach = speed * 0.9f;
    const int lane = hero.numberLaneNew;
    const Ahead here = Look(lane, heroY, reach);
    auto side = [&](int other) { other < lane ? hero.MoveLeft(true) : hero.MoveRight(true); };
    // Stopped by a stumble: the route waits for his next move.
    if (Modules::speedAddMoreUse < 0.5f) {
      for (int other : {lane - 1, lane + 1})
        if (other >= -1 && other <= 1 && Look(other, heroY, reach).clearNear) return side(other);
      if (!airborne) hero.MoveUp(true);
      return;
    }
    if (here.z > speed * 0.45f) return;
    if (log)
      engine::Log::Info(engine::LogLine("pilot lane ", lane, " y ", heroY, " ahead ", here.z,
                                        here.low ? " low" : (here.high ? " high" : ""), " block ", here.blockZ));
    // Passable and nothing blocking right behind it: pass it in the lane.
    // In the air he cannot jump it, and what he will not clear before he lands blocks him.
    const bool stuckInAir = airborne && here.z < speed * 0.3f;
    if ((here.low || here.high) && here.blockZ > here.z + speed * 0.5f && !stuckInAir) {
      if (airborne) return;
      if (here.high && here.z < speed * 0.25f) hero.MoveDown(true);
      if (here.low && here.z < speed * 0.3f) hero.MoveUp(true);
      return;
    }
    int best = lane;
    float bestBlock = stuckInAir ? std::min(here.z, here.blockZ) : here.blockZ;
    for (int other : {lane - 1, lane + 1}) {
      if (other < -1 || other > 1) continue;
      const Ahead a = Look(other, heroY, reach);
      if (!a.clearNear || (airborne && a.z < 6)) continue;
      if (a.blockZ > bestBlock + 4) {
        best = other;
        bestBlock = a.blockZ;
      }
    }
    if (best != lane) return side(best);
    if (airborne) {
      // Coming down in front of something low: the hero keeps one asked-for jump and
      // takes it as he lands, the only way over what follows a jump closely.
      if (here.low && here.z < speed * 0.3f) hero.MoveUp(true);
      return;
    }
    if (here.high && here.z < speed * 0.25f)
      hero.MoveDown(true);
    else if (here.z < speed * 0.3f)
      hero.MoveUp(true);  // nowhere to go: over it if it can be climbed
  }

  // Again after the frame's game code, which sets the start speed as play begins.
  void LateUpdate() override { HoldTopSpeed(); }
  void HoldTopSpeed() {
    if (script == "top" && bruvask::Modules::statusGame == bruvask::StatusGame::play)
      bruvask::Modules::speedGame = bruvask::Modules::maxSpeedGame;
  }

  std::vector<engine::Collider*> found_;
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
