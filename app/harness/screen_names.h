// The names scripts wait for and the summary reports: the pages and pop-ups of the
// main game, top-most first (a pop-up over a page is the one shown), and the game's
// states by their value. The page names are the main game page's fields.
#pragma once

#include <cstddef>
#include <cstring>
#include <iterator>

// X(name) for each page and pop-up, top-most first.
#define BRUVASK_SCREENS(X) \
  X(bonusFirstBox)         \
  X(mesNotEnoughKey)       \
  X(mesSaveMeBox)          \
  X(mesCountTime)          \
  X(mesPauseGame)          \
  X(mesSetting)            \
  X(listLanguageBox)       \
  X(rateBox)               \
  X(getKeysBox)            \
  X(getSkisBox)            \
  X(missionsBox)           \
  X(challengeBox)          \
  X(containOpenBox)        \
  X(containHighScore)      \
  X(containAchievement)    \
  X(containShopItem)       \
  X(containHeroConstruct)  \
  X(containUIMenu)         \
  X(containUIPlay)

namespace app {

#define BRUVASK_SCREEN_NAME(n) #n,
inline constexpr const char* kScreenNames[] = {BRUVASK_SCREENS(BRUVASK_SCREEN_NAME)};
#undef BRUVASK_SCREEN_NAME

// StatusGame's names, indexed by its value.
inline constexpr const char* kGameStateNames[] = {"menu",     "start", "play",        "pause",
                                                  "flyScene", "over",  "bonusEffect", "stop"};

inline bool IsScreenName(const char* name) {
  for (const char* n : kScreenNames)
    if (std::strcmp(n, name) == 0) return true;
  return false;
}

// The state's value, or -1 for no state of that name.
inline int GameStateValue(const char* name) {
  for (size_t i = 0; i < std::size(kGameStateNames); ++i)
    if (std::strcmp(kGameStateNames[i], name) == 0) return static_cast<int>(i);
  return -1;
}

}  // namespace app
