// The heroes and boards as built: each looks like no other, so a player tells them
// apart at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/harness/game_host.h"
#include "content/scenes.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/state/modules.h"
#include "tests/support/temp_dir.h"

namespace {

// What a model is made of: its parts by name and colour.
std::multiset<std::string> Parts(engine::GameObject* root) {
  std::vector<engine::MeshRenderer*> renderers;
  root->GetComponentsInChildren(renderers, true);
  std::multiset<std::string> out;
  for (engine::MeshRenderer* r : renderers) {
    const engine::Color c = r->material->color;
    out.insert(r->gameObject()->Name() + "/" + std::to_string(static_cast<int>(c.r * 255)) + "," +
               std::to_string(static_cast<int>(c.g * 255)) + "," + std::to_string(static_cast<int>(c.b * 255)));
  }
  return out;
}

TEST(HeroLooks, EveryHeroAndBoardHasALookOfItsOwn) {
  bruvask::Modules::RestoreInitialValues();
  testing_support::TempDir data;
  app::GameHost host(app::HostOptions{data.Path().string(), 7, 60, content::kLoadingScene});
  for (int i = 0; i < 3000 && host.World().ActiveSceneName() != content::kMainGameScene; ++i) host.StepFrame();
  ASSERT_EQ(host.World().ActiveSceneName(), content::kMainGameScene);
  for (const auto* list : {&bruvask::Modules::listHeroUse, &bruvask::Modules::listSkisUse}) {
    std::vector<std::multiset<std::string>> looks;
    for (const auto& ref : *list) looks.push_back(Parts(ref.Get()));
    ASSERT_GE(looks.size(), 7u);
    for (size_t a = 0; a < looks.size(); ++a) {
      // Beyond the figure they share (17 parts) or a plain deck, each carries ten
      // parts or more of its own (hair, hat, clothes, props), or two on a board.
      EXPECT_GE(looks[a].size(), list == &bruvask::Modules::listHeroUse ? 27u : 3u) << (*list)[a].Get()->Name();
      for (size_t b = a + 1; b < looks.size(); ++b) {
        std::vector<std::string> shared;
        std::set_intersection(looks[a].begin(), looks[a].end(), looks[b].begin(), looks[b].end(),
                              std::back_inserter(shared));
        // Not one a recolouring of the other: most of the parts differ in name or colour.
        EXPECT_LT(shared.size() * 2, std::min(looks[a].size(), looks[b].size()))
            << (*list)[a].Get()->Name() << " and " << (*list)[b].Get()->Name();
      }
    }
  }
}

}  // namespace
