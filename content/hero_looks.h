// What sets each hero and each hoverboard of the catalogue apart: the colours of the
// shared figure, and the hair, hats, clothes and props hung on its pivots ("Body",
// "Body/Head", "Body/ArmL", "Body/ArmR", "Hips/LegL", "Hips/LegR"), so every clip
// keyed on those pivots plays on every hero. Boards are built whole on their root.
#pragma once

#include <memory>
#include <string>

namespace engine {
class World;
class GameObject;
class Material;
}  // namespace engine

namespace content {

struct HeroColours {
  unsigned shirt, trousers, skin, shoes;
};

bool HasHeroLook(const std::string& code);
// The figure's colours; throws std::out_of_range for a code with no look.
HeroColours HeroColoursOf(const std::string& code);
// Hangs the hero's own parts on the figure under `model`.
void DressHero(engine::World& w, engine::GameObject* model, const std::string& code);

bool HasBoardLook(const std::string& code);
// Builds the board's deck and details under `board`; throws std::out_of_range for a
// code with no look.
void BuildBoardLook(engine::World& w, engine::GameObject* board, const std::string& code);

// The soft round shadow under a figure or a board.
std::shared_ptr<engine::Material> BlobShadowMaterial();

}  // namespace content
