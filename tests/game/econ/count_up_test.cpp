// The count-up on a label: its steps, its swell and its colour, and its landing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ui/qelto_effect_up_score.h"

namespace {

TEST(CountUp, TwelveStepsSwellAndLandOnTheTarget) {
  engine::World world;
  engine::GameObject* g = world.CreateObject("Label");
  auto* text = g->AddComponent<engine::Text>();
  text->fontSize = 20;
  text->color = engine::Color::White();
  auto* effect = g->AddComponent<bruvask::QeltoEffectUpScore>();
  effect->StartEffect(120);
  struct Step {
    const char* shown;
    float size;
  };
  // Up by 12 a step; five steps growing, one turning, five shrinking, the last lands.
  // clang-format off
  const std::vector<Step> steps = {{"12", 21}, {"24", 22}, {"36", 23}, {"48", 24}, {"60", 25}, {"72", 25},
                                   {"84", 24}, {"96", 23}, {"108", 22}, {"120", 21}, {"132", 20}, {"120", 20}};
  // clang-format on
  for (size_t i = 0; i < steps.size(); ++i) {
    effect->FixedUpdate();
    EXPECT_EQ(text->text, steps[i].shown) << "step " << i + 1;
    EXPECT_EQ(text->fontSize, steps[i].size) << "step " << i + 1;
  }
  EXPECT_FALSE(effect->mesEffect);
  EXPECT_EQ(text->color, engine::Color::White()) << "back to its own colour";
  effect->FixedUpdate();
  EXPECT_EQ(text->text, "120") << "and it stays";
}

TEST(CountUp, ItIsYellowestAtThePeak) {
  engine::World world;
  engine::GameObject* g = world.CreateObject("Label");
  auto* text = g->AddComponent<engine::Text>();
  text->color = engine::Color::White();
  auto* effect = g->AddComponent<bruvask::QeltoEffectUpScore>();
  effect->StartEffect(10);
  for (int i = 0; i < 5; ++i) effect->FixedUpdate();
  EXPECT_NEAR(text->color.b, effect->colorEffect.b, 1e-4f);
  EXPECT_NEAR(text->color.g, effect->colorEffect.g, 1e-4f);
}

}  // namespace
