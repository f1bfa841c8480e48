// Looking up heroes and boards by code.
#include "game/run/hero/hero_catalogue.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/hero/qelto_skis_manager.h"
#include "game/state/modules.h"

namespace bruvask {

namespace {

// Returns the position of the first live entry whose component gives the wanted code. A dead
// reference or an object without that component is passed over but still counts, so the result
// indexes the list directly: with a dead entry at 0 and the match right after it, the answer is 1.
template <typename Manager, typename Code>
int IndexIn(const std::vector<ObjectRef>& list, const std::string& code, Code codeOf) {
  for (size_t i = 0; i < list.size(); ++i)
    if (engine::GameObject* t = list[i].Get())
      if (auto* m = t->GetComponent<Manager>(); m && codeOf(*m) == code) return static_cast<int>(i);
  return -1;
}

// A cost of 0 ends the search at once. Otherwise the first code found is returned, not the
// cheapest: costs 500, 300 give the first entry, costs 500, 0 the second.
template <typename Manager, typename Code, typename Cost>
std::string FirstFree(const std::vector<ObjectRef>& list, Code codeOf, Cost costOf) {
  std::string first;
  for (const ObjectRef& ref : list)
    if (engine::GameObject* t = ref.Get())
      if (auto* m = t->GetComponent<Manager>()) {
        if (costOf(*m) == 0) return codeOf(*m);
        // An empty string stands for "nothing found yet", so an entry with an empty code does not
        // hold the place.
        if (first.empty()) first = codeOf(*m);
      }
  return first;
}

// These accessors let one search serve both managers, whose code and cost fields have different
// names.
const auto kHeroCode = [](const QeltoHeroManager& m) { return m.idHero; };
const auto kHeroCost = [](const QeltoHeroManager& m) { return m.costHero; };
const auto kSkisCode = [](const QeltoSkisManager& m) { return m.idSkis; };
const auto kSkisCost = [](const QeltoSkisManager& m) { return m.costSkis; };

// Puts the fallback code in use and among the owned ones, and saves both at once.
void Correct(const char* saver, std::string& chosen, const std::string& fallback, std::vector<std::string>& owned,
             void (*saveChosen)(), void (*saveOwned)()) {
  // Logged before the assignment, while the rejected code is still there to print.
  engine::Log::Info(engine::LogLine("saved data: ", saver, " holds \"", chosen,
                                    "\", which is not in the catalogue; using ", fallback));
  chosen = fallback;
  saveChosen();
  // The owned list is added to and saved only when the fallback is missing, so it gets no
  // duplicate.
  if (std::find(owned.begin(), owned.end(), fallback) == owned.end()) {
    owned.push_back(fallback);
    saveOwned();
  }
}

}  // namespace

int HeroIndex(const std::string& code) { return IndexIn<QeltoHeroManager>(Modules::listHeroUse, code, kHeroCode); }
int SkisIndex(const std::string& code) { return IndexIn<QeltoSkisManager>(Modules::listSkisUse, code, kSkisCode); }

engine::GameObject* FindHeroTemplate(const std::string& code) {
  const int i = HeroIndex(code);
  // The test has to come before the cast, since -1 as a size_t would be a huge index.
  return i < 0 ? nullptr : Modules::listHeroUse[static_cast<size_t>(i)].Get();
}
engine::GameObject* FindSkisTemplate(const std::string& code) {
  const int i = SkisIndex(code);
  return i < 0 ? nullptr : Modules::listSkisUse[static_cast<size_t>(i)].Get();
}

std::string FirstFreeHero() { return FirstFree<QeltoHeroManager>(Modules::listHeroUse, kHeroCode, kHeroCost); }
std::string FirstFreeSkis() { return FirstFree<QeltoSkisManager>(Modules::listSkisUse, kSkisCode, kSkisCost); }

bool CheckChosenCodes() {
  bool corrected = false;
  // Hero and board are checked independently. With no usable fallback the stored code stays as it
  // is and does not count as corrected.
  if (HeroIndex(Modules::codeHeroUse) < 0)
    if (std::string hero = FirstFreeHero(); !hero.empty()) {
      corrected = true;
      Correct("SaveBodyHero", Modules::codeHeroUse, hero, Modules::listHeroUnlock, &Modules::SaveBodyHero,
              &Modules::SaveListHeroUnlock);
    }
  if (SkisIndex(Modules::codeSkisUse) < 0)
    if (std::string board = FirstFreeSkis(); !board.empty()) {
      corrected = true;
      Correct("SaveSkisHero", Modules::codeSkisUse, board, Modules::listSkisUnlock, &Modules::SaveSkisHero,
              &Modules::SaveListSkisUnlock);
    }
  return corrected;
}

}  // namespace bruvask
