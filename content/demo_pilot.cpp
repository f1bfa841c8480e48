// Scripted taps and swipes through the same calls the touch surface makes.
#include "content/demo_pilot.h"

#include <cstdlib>
#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"

namespace content {

namespace {
class DemoPilot : public engine::BehaviourT<DemoPilot> {
 public:
  std::string script;
  void Update() override {
    using bruvask::Modules;
    using bruvask::StatusGame;
    bruvask::PageMainGame* page = bruvask::FindPageMainGame();
    if (!page) return;
    t_ += engine::Time::deltaTime();
    if (Modules::statusGame == StatusGame::menu && t_ > 0.6f && !tapped_) {
      tapped_ = true;
      Modules::gameGuide = "NO";
      page->ClickPlayGame(true);
    }
    if (Modules::statusGame != StatusGame::play) {
      playT_ = 0;
      return;
    }
    bruvask::QeltoHeroManager* hero = page->Hero();
    if (!hero) return;
    const float before = playT_;
    playT_ += engine::Time::deltaTime();
    auto at = [&](float s) { return before < s && playT_ >= s; };
    if (script == "jump") {
      if (at(0.6f)) hero->MoveUp(true);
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
  float t_ = 0;
  float playT_ = 0;
  bool tapped_ = false;
};
}  // namespace

void AddDemoPilotIfAsked(engine::World& world) {
  const char* demo = std::getenv("BRUVASK_DEMO");
  if (!demo || !*demo) return;
  world.CreateObject("DemoPilot")->AddComponent<DemoPilot>()->script = demo;
}

}  // namespace content
