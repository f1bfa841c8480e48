// Every scene the game registers, built the way the game builds it, keeps its
// by-name contracts: each method its behaviours schedule or send, each button,
// pointer and animation-event binding, and each child or path it looks up resolves.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/harness/game_host.h"
#include "content/scenes.h"
#include "engine/core/log.h"
#include "engine/core/name_contracts.h"
#include "engine/platform/input.h"
#include "engine/ui/widgets.h"
#include "game/dressing/scene_dressing.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/run/world/qelto_enemy_manager.h"
#include "game/state/modules.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += "\n  " + l;
  return all;
}

class SceneContracts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The city route, as players get it: its segments' barriers and items are checked too.
    ::unsetenv("BRUVASK_ROUTE");
    engine::Input::Reset();
    bruvask::Modules::RestoreInitialValues();
    // A broken contract must show here as a list, not stop the test program.
    wasFatal_ = engine::SetByNameFailuresFatal(false);
  }
  void TearDown() override { engine::SetByNameFailuresFatal(wasFatal_); }

  // Builds the scene as the game reaches it: the main game through the loading scene.
  std::unique_ptr<app::GameHost> Build(const std::string& scene) {
    const bool viaLoading = scene == content::kMainGameScene;
    auto host = std::make_unique<app::GameHost>(
        app::HostOptions{dir_.Path().string(), 7, 60, viaLoading ? content::kLoadingScene : scene});
    for (int i = 0; viaLoading && i < 3000 && host->World().ActiveSceneName() != scene; ++i) host->StepFrame();
    return host;
  }

  testing_support::TempDir dir_;
  bool wasFatal_ = true;
};

TEST_F(SceneContracts, EveryRegisteredSceneResolvesEveryName) {
  std::vector<std::string> scenes;
  {
    engine::World probe;
    content::RegisterScenes(probe);
    scenes = probe.SceneNames();
  }
  ASSERT_GE(scenes.size(), 5u);
  for (const std::string& scene : scenes) {
    auto host = Build(scene);
    ASSERT_EQ(host->World().ActiveSceneName(), scene);
    const std::vector<std::string> problems = engine::CheckNameContracts(host->World());
    EXPECT_TRUE(problems.empty()) << "scene " << scene << ":" << Lines(problems);
  }
}

// One wrong name in the real main game, of each kind the game uses, is caught by the
// check at build, without playing to the place that would use it.
TEST_F(SceneContracts, AWrongNameInTheMainGameIsCaughtAtBuild) {
  using engine::GameObject;
  auto find = [](engine::World& w, const char* name) -> GameObject* {
    for (GameObject* r : w.Roots())
      if (GameObject* g = r->FindChild(name)) return g;
    return nullptr;
  };
  struct Case {
    const char* what;
    std::function<void(engine::World&, bruvask::PageMainGame&)> breakIt;
    const char* expected;  // in every problem line
    size_t problems;
  };
  const Case cases[] = {
      {"the touch surface's press",
       [&](engine::World& w, bruvask::PageMainGame&) {
         find(w, "TouchSurface")->GetComponent<engine::PointerTrigger>()->onDown = "InputButtonDwn";
       },
       "InputButtonDwn", 1},
      {"the play area's click",
       [&](engine::World& w, bruvask::PageMainGame&) {
         find(w, "PlayArea")->GetComponent<engine::Button>()->onClick.front().method = "ClickPlayGam";
       },
       "ClickPlayGam", 1},
      {"a clip name in the hero's fields",
       [](engine::World& w, bruvask::PageMainGame&) {
         for (GameObject* t : w.Templates())
           if (auto* h = t->GetComponent<bruvask::QeltoHeroManager>()) h->aniRunSkis = "RunBord";
       },
       "RunBord", 7},  // once for each of the seven heroes
      {"a guide label the hero and the page both look up",
       [](engine::World&, bruvask::PageMainGame& p) { p.panelGameGuide->FindChild("TextGuide")->SetName("TextGuid"); },
       "\"TextGuide\"", 8},  // the page, and each of the seven heroes
      {"the path to the page", [](engine::World&, bruvask::PageMainGame& p) { p.parentCam->SetName("parentCamera"); },
       "parentCam/CamContent", 1},
      {"the chaser the hero tells of a capture",
       [](engine::World& w, bruvask::PageMainGame& p) {
         w.Destroy(p.enemyLeft->GetComponent<bruvask::QeltoEnemyManager>());
       },
       "SetNearFarPoint", 7},  // once for each of the seven heroes
  };
  for (const Case& c : cases) {
    auto host = Build(content::kMainGameScene);
    ASSERT_EQ(host->World().ActiveSceneName(), content::kMainGameScene);
    bruvask::PageMainGame* page = bruvask::FindPageMainGame();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(engine::CheckNameContracts(host->World()).empty()) << c.what << ": not clean before";
    c.breakIt(host->World(), *page);
    const std::vector<std::string> problems = engine::CheckNameContracts(host->World());
    EXPECT_EQ(problems.size(), c.problems) << c.what << ":" << Lines(problems);
    for (const std::string& line : problems)
      EXPECT_NE(line.find(c.expected), std::string::npos) << c.what << ": " << line;
  }
}

// The declarations keep up with the code: every method name the game's sources pass
// to a timed call or a send as a literal is declared by a behaviour of some scene,
// so the scene check covers it without anyone playing to the call.
TEST_F(SceneContracts, EveryNameTheSourcesScheduleOrSendIsDeclared) {
  std::set<std::string> invokes, sends;
  std::vector<std::string> scenes;
  {
    engine::World probe;
    content::RegisterScenes(probe);
    scenes = probe.SceneNames();
  }
  auto collect = [&](const engine::NameUseList& list) {
    for (const auto& u : list.Uses()) {
      if (u.kind == engine::NameUseList::Kind::Invoke) invokes.insert(u.name);
      if (u.kind == engine::NameUseList::Kind::Send || u.kind == engine::NameUseList::Kind::MaySend)
        sends.insert(u.name);
    }
  };
  // Behaviours the content does not build yet.
  collect(bruvask::QeltoBonusRoadDown::Declared());
  collect(bruvask::QeltoChangeLightFence::Declared());
  for (const std::string& scene : scenes) {
    auto host = Build(scene);
    std::vector<const engine::GameObject*> stack(host->World().Roots().begin(), host->World().Roots().end());
    stack.insert(stack.end(), host->World().Templates().begin(), host->World().Templates().end());
    while (!stack.empty()) {
      const engine::GameObject* g = stack.back();
      stack.pop_back();
      stack.insert(stack.end(), g->Children().begin(), g->Children().end());
      for (const auto& c : g->Components()) {
        auto* b = dynamic_cast<const engine::Behaviour*>(c.get());
        if (b && b->DeclaredUses()) collect(*b->DeclaredUses());
      }
    }
  }
  ASSERT_FALSE(invokes.empty());

  const std::regex call(R"re(\b(Invoke|InvokeRepeating|CancelInvoke|IsInvoking|SendMessage|CallMethod)\(\s*"(\w+)")re");
  const std::filesystem::path root = std::filesystem::path(BRUVASK_SOURCE_DIR);
  int seen = 0;
  for (const char* dir : {"game", "content"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it) {
          ++seen;
          const std::string fn = (*it)[1], name = (*it)[2];
          const bool timed = fn != "SendMessage" && fn != "CallMethod";
          const std::set<std::string>& declared = timed ? invokes : sends;
          EXPECT_TRUE(declared.count(name)) << std::filesystem::relative(entry.path(), root).string() << ":" << number
                                            << ": " << fn << "(\"" << name << "\") is declared by no behaviour ("
                                            << (timed ? "Invokes" : "Sends or MaySend") << " in a DeclareNames)";
        }
      }
    }
  }
  EXPECT_GE(seen, 30) << "the sources were not found under " << root;
}

}  // namespace
