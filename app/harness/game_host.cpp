// GameHost set-up and the fixed-rate loop.
#include "app/harness/game_host.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/harness/product.h"
#include "app/harness/replay.h"
#include "app/harness/state_hash.h"
#include "content/content_root.h"
#include "content/missions_content.h"
#include "content/route_data.h"
#include "content/scenes.h"
#include "content/tuning.h"
#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/input.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace app {

// Owns the platform and the world and advances the game a frame at a time for a window's loop or a
// headless run. Building a host applies the product settings, seeds the random generator, loads
// the content and enters the first scene. Steps of either kind end in StepFrame(float), which
// counts the frame and puts the recorder's calls around the world's step. Summary() reports the
// state reached, much of it read from the static values in bruvask::Modules.
GameHost::GameHost(HostOptions options)
    : GameHost(options, std::make_unique<engine::HeadlessPlatform>(
                            engine::ResolveDataDir(options.dataDir, ProductPlatformConfig()))) {}

GameHost::GameHost(HostOptions options, std::unique_ptr<engine::Platform> platform)
    : options_(std::move(options)), platform_(std::move(platform)) {
  ApplyProductSettings();
  Init();
}

GameHost::~GameHost() {
  // The world goes first, while the platform is still there, so preferences written during its
  // teardown are included in the flush.
  world_.reset();
  platform_->Prefs().Flush();
}

std::filesystem::path LoadContent(const std::string& contentDir) {
  std::filesystem::path root = content::FindContentRoot(contentDir);
  content::SetContentRoot(root);
  const std::filesystem::path table = root / bruvask::QeltoLocalization::kTableFile;
  // A table already loaded from this same path is kept, which lets the executable and then the
  // host call this without reading it twice.
  if (bruvask::QeltoLocalization::LoadedFrom() != table.string()) bruvask::QeltoLocalization::LoadAtStart(root);
  content::GameTuning();  // before the route: its barrier kinds come from the tuning
  // Called for the loading and checking; the result is not needed here.
  content::MissionOffers();
  if (!content::UsesPlainTrack()) content::CityRoute();
  engine::Log::Info(engine::LogLine("content: ", root.string()));
  return root;
}

void GameHost::Init() {
  // A rate of zero or less would make StepFrame() divide by zero or run time backwards.
  if (options_.fps <= 0) options_.fps = 60;
  // Seeded before content and scenes load, so random draws made while loading follow the seed too.
  engine::Random::Global().Seed(options_.seed);
  LoadContent(options_.contentDir);
  world_ = std::make_unique<engine::World>();
  // The engine systems every scene uses; they outlive scene changes.
  world_->AddSystem<engine::PhysicsWorld>();
  engine::AnimationSystem::Of(*world_);
  // Scenes have to be registered before LoadScene() can find one by name.
  content::RegisterScenes(*world_);
  world_->LoadScene(options_.firstScene);
}

void GameHost::StepFrame() { StepFrame(1.0f / options_.fps); }

void GameHost::StepFrame(float frameSeconds) {
  // The recorder gets the count before it goes up, so the first frame is 0.
  // ReplayPlayer::FeedFrame() reads the same number from FramesRun() before its step, which keeps
  // recorded and replayed frames aligned.
  if (recorder_) recorder_->BeforeStep(frames_, platform_->GetScreenSize());
  world_->Step(frameSeconds);
  ++frames_;
  if (recorder_) recorder_->AfterStep();
}

void GameHost::RunFrames(int64_t frames) {
  for (int64_t i = 0; i < frames && !platform_->QuitRequested(); ++i) {
    // Each frame starts with no fresh presses, as the window's loop does, so a tap fed
    // during a frame is one tap.
    engine::Input::BeginFrame();
    StepFrame();
  }
}

void GameHost::RunSeconds(double seconds) {
  // Rounds to the nearest frame: at 60 fps, 0.5 s is 30 frames and 0.01 s (0.6 of a frame) is 1.
  RunFrames(static_cast<int64_t>(std::llround(seconds * options_.fps)));
}

void GameHost::RelayFocus() {
  // Compared with what the game was last told, so a change is broadcast once; focus lost and
  // regained between two calls is not reported.
  if (engine::Input::HasFocus() != focused_) {
    focused_ = engine::Input::HasFocus();
    engine::BroadcastApplicationFocus(*world_, focused_);
  }
  if (engine::Input::IsMinimized() != minimized_) {
    minimized_ = engine::Input::IsMinimized();
    engine::BroadcastApplicationPause(*world_, minimized_);
  }
}

std::string GameHost::Summary() const {
  nlohmann::json j;
  j["frames"] = frames_;
  j["objectsAlive"] = world_->ObjectCount();
  j["behaviours"] = world_->BehaviourCount();
  j["scene"] = world_->ActiveSceneName();
  j["gameTime"] = world_->GetTime().time;
  j["seed"] = options_.seed;
  j["statusGame"] = static_cast<int>(bruvask::Modules::statusGame);
  j["score"] = bruvask::Modules::scorePlayer;
  j["coinsBanked"] = bruvask::Modules::totalCoin;
  // A soak checks its runs saved what they banked.
  j["progressNotSaved"] = platform_->ProgressNotSaved();
  j["fps"] = options_.fps;
  const std::vector<std::string> shown = ShownScreens();
  j["page"] = shown.empty() ? "" : shown.front();
  j["pagesShown"] = shown;
  j["banked"] = {{"coins", bruvask::Modules::totalCoin},
                 {"keys", bruvask::Modules::totalKey},
                 {"boards", bruvask::Modules::totalSkis},
                 {"headStarts", bruvask::Modules::totalHeadStart},
                 {"scoreBoosters", bruvask::Modules::totalScoreBooster},
                 {"bestScore", bruvask::Modules::totalScore}};
  // What the chooser chose, and the hero the menu or the run shows.
  j["heroInUse"] = bruvask::Modules::codeHeroUse;
  j["boardInUse"] = bruvask::Modules::codeSkisUse;
  const engine::GameObject* hero = bruvask::Modules::mainCharacter.Get();
  // Without a main character or its hero component, heroShown is written as an empty string.
  const auto* hm = hero ? hero->GetComponent<bruvask::QeltoHeroManager>() : nullptr;
  j["heroShown"] = hm ? hm->idHero : "";
  j["stateHash"] = StateHashText(*world_);
  return j.dump(2);
}

}  // namespace app
