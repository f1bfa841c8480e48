/*
 * Lets the world's bend wander while the game is in play. OnEnable loads the starting bend,
 * FixedUpdate moves each parameter through Step, and OnDisable clears the result. The bend itself
 * lives in the world's render settings, so outside play it holds its last value.
 */
#include "game/dressing/qelto_curved_manager.h"

#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "game/state/modules.h"

namespace bruvask {

void QeltoCurvedManager::Start() {
  if (Modules::curvedWorld == 0) gameObject()->SetActive(false);
}

void QeltoCurvedManager::OnEnable() {
  engine::WorldBend& bend = engine::RenderSettings::Of(GetWorld()).bend;
  bend.horizontalBend = originXBend;
  bend.verticalBend = originYBend;
  bend.horizontalBias = originXBias;
  bend.verticalBias = originYBias;
  // Drops the old rates, so the first step in play draws new ones.
  mesRunXBend = mesRunYBend = mesRunXBias = mesRunYBias = false;
}

void QeltoCurvedManager::OnDisable() {
  // Hiding the manager alone would freeze the bend where it was: off is flat.
  engine::RenderSettings::Of(GetWorld()).bend = engine::WorldBend{};
}

void QeltoCurvedManager::FixedUpdate() {
  if (Modules::statusGame != StatusGame::play) return;
  engine::WorldBend& bend = engine::RenderSettings::Of(GetWorld()).bend;
  Step(bend.horizontalBend, valueXBend, mesRunXBend, speedXBend, minXBend, maxXBend);
  Step(bend.verticalBend, valueYBend, mesRunYBend, speedYBend, minYBend, maxYBend);
  Step(bend.horizontalBias, valueXBias, mesRunXBias, speedXBias, minXBias, maxXBias);
  Step(bend.verticalBias, valueYBias, mesRunYBias, speedYBias, minYBias, maxYBias);
}

void QeltoCurvedManager::Step(float& parameter, float& rate, bool& running, engine::Vec2 range, float minimum,
                              float maximum) {
  if (!running) {
    // The speed is read only at the draw: a draw of 0.005 at speed 2 moves 0.01 a step until a
    // limit, even if the game speeds up meanwhile. A new rate may point past the same limit, which
    // pins the value there until a later draw leads away.
    rate = random_.Range(range.x, range.y) * Modules::speedGame;
    running = true;
    return;
  }
  parameter += rate;
  if (parameter > maximum) {
    parameter = maximum;
    running = false;
  } else if (parameter < minimum) {
    parameter = minimum;
    running = false;
  }
}

}  // namespace bruvask
