// The power-ups' look: the item models the hero wears (with their places on his
// bones), the timer panel templates in two columns, the item icons and the place
// where the "+N" gains float.
#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace bruvask {
class PageMainGame;
}

namespace content {

// The board's place under the hero's feet, for a board template.
void AddBoardPlacement(engine::GameObject* board);
// Item models, panel templates and icons, published on the page; ui is the run's canvas.
void BuildPowerUps(engine::World& w, engine::GameObject* ui, bruvask::PageMainGame& page);
// The "+N" gains' pool, once the page has their template.
void PoolAddPointEffects(engine::World& w, bruvask::PageMainGame& page);

}  // namespace content
