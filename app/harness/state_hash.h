// One number for the whole game state, so two runs can be compared at a glance: the
// global game record, the hero, the route's chain, every physics body, the page shown
// and the scene, fed in a fixed order to FNV-1a (64 bits), floats by their bits.
// Asset handles (sounds, pictures) are left out: they say where something was loaded,
// not what the game is doing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class World;
}  // namespace engine

namespace app {

uint64_t StateHash(const engine::World& world);
// As 16 hexadecimal digits (a JSON number would lose bits in most readers).
std::string StateHashText(const engine::World& world);

// The pages and pop-ups of the main game shown now, top-most first (names from
// app/harness/screen_names.h); empty outside the main game.
std::vector<std::string> ShownScreens();

}  // namespace app
