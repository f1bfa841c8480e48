// The run's enumerations: the hero's state, clip kinds, contact sides, barrier and
// crash kinds, and the kinds of collectable items.
#pragma once

namespace bruvask {

// Values are stable: the chaser replays them and tests compare them.
enum class StatusHero { idle = 0, run, jump, down, left, right, fall, fallA, fallB, fallC };

enum class TypeAniRun {
  none = 0, idleMenu,
  runNormal, runMagnet, runSkis, runSkisMagnet, runRocket, runRocketMagnet, runCable, runCableMagnet,
  runJumper, runBonus,
  jumpNormal, jumpPower, jumpMagnet, jumpMagnetPower, jumpSkis, jumpSkisPower, jumpSkisMagnet,
  jumpSkisMagnetPower,
  fallNormal, fallMagnet, fallSkis, fallSkisMagnet, fallRocket, fallCable, fallJumper,
  moveNormalLeft, moveMagnetLeft, moveSkisLeft, moveSkisMagnetLeft, moveRocketLeft, moveRocketMagnetLeft,
  moveCableLeft, moveCableMagnetLeft, moveNormalRight, moveMagnetRight, moveSkisRight, moveSkisMagnetRight,
  moveRocketRight, moveRocketMagnetRight, moveCableRight, moveCableMagnetRight,
  downNormal, downMagnet, downSkis, downSkisMagnet,
  callSkis, balloonUp, balloonDown, balloonDriver, seeSideLeft, seeSideRight,
  wallLeftSkis, wallRightSkis, wallLeftSkisMagnet, wallRightSkisMagnet,
  dieFront, dieBack, dieBackScene, dieCatch
};

// The side of the hero a contact counts as.
enum class TypeCollider { top = 0, bottom, right, left, front, slower };

// How an obstacle part behaves in the contact rules.
enum class TypeBarrier { normal = 0, alwaysFall, neverFall, slowSpeed };

// How the hero goes down in a crash.
enum class TypeFalling { front = 0, back, backScene, policeCatch };

// What a collectable object on the route is; also the code of a power-up's timer.
enum class TypeItems {
  coin = 0, key, sneaker, magnet, jetpack, trampoline, xpoint, hoverboard, scoreBooster, headStart, mysteryBox,
  hoverbike, balloon, missions, challenge, nextGate, roadBonus, boxBonus, startTunner, endTunner
};

}  // namespace bruvask
