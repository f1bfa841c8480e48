// Contact between two boxes that both move during one fixed step.
//
// The world slides toward the hero at up to ~70 units per second, so a step can
// carry a box further than the hero is deep. Each box is given at the start and at
// the end of the step and moves linearly in between; the test finds whether they
// touch at any time in the step and which face of the first box meets the other.
//
// Which face: an axis on which the boxes were already just touching at the start
// (within the touch band) wins, so a floor piece arriving flush under a standing
// body is ground, not a head-on hit. Otherwise it is the axis entered last (the
// usual swept-slab rule). Boxes already deep inside each other on every axis use
// the axis of least penetration at the end.
#pragma once

#include "engine/physics/bounds.h"

namespace engine {

struct BoxSweep {
  bool hit = false;          // touching (within skin) at some time in the step
  float toi = 0;             // first time of touch, 0..1 of the step
  int axis = 1;              // 0 x, 1 y, 2 z: the face axis of the first box
  int side = -1;             // -1: the other box is on the low side (the first box's min face)
  bool startedDeep = false;  // overlapping beyond the touch band on every axis at the start
};

// a0/a1: the first box at the start and end of the step; b0/b1 the other.
// skin: a gap this small still counts as touching.
// touchBand: how far apart (or into each other) two faces may be and still count
// as resting on each other rather than one running into the other.
BoxSweep SweepBoxes(const Bounds& a0, const Bounds& a1, const Bounds& b0, const Bounds& b1,
                    float skin, float touchBand);

// How far the first box (ending at a1) must move along the sweep's axis to stop
// pressing into b1; 0 when it does not press.
float PushOut(const BoxSweep& s, const Bounds& a1, const Bounds& b1);

}  // namespace engine
