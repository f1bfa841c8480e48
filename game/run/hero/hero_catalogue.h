// The catalogue of heroes and boards as the game holds it (Modules::listHeroUse and
// listSkisUse): finding a template by its code, and keeping the chosen codes to ones
// the catalogue holds.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace bruvask {

class QeltoHeroManager;
class QeltoSkisManager;

// The first template of that code, or null.
engine::GameObject* FindHeroTemplate(const std::string& code);
engine::GameObject* FindSkisTemplate(const std::string& code);
// The index of the code in the catalogue, or -1.
int HeroIndex(const std::string& code);
int SkisIndex(const std::string& code);

// The code a lost choice falls back to: the first one that costs nothing, else the
// first; empty when the catalogue is empty.
std::string FirstFreeHero();
std::string FirstFreeSkis();

// A stored hero or board the catalogue does not hold (an edited store, one from
// another build, a hero since removed) would build no hero, and a run without one
// never ends: it becomes the first free one, owned, and the store is corrected.
// True when a code was corrected.
bool CheckChosenCodes();

}  // namespace bruvask
