// The hero's enumerations: his state, the clip kinds, contact sides, barrier and crash kinds.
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

}  // namespace bruvask
