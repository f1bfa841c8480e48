// The game state: where the run is, from the menu to the end of a run.
#pragma once

namespace bruvask {

// Values are stable: behaviours compare them and logs print them as numbers.
enum class StatusGame {
  menu = 0,
  start = 1,
  play = 2,
  pause = 3,  // declared only; pausing freezes the time scale and leaves the state at play
  flyScene = 4,
  over = 5,
  bonusEffect = 6,
  stop = 7,
};

}  // namespace bruvask
