// A hoverboard of the catalogue: its code, its price and what describes it in the
// chooser. The run finds the board in use by this code.
#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "game/state/scene_refs.h"

namespace bruvask {

class QeltoSkisManager : public engine::BehaviourT<QeltoSkisManager> {
 public:
  std::string idSkis = "001";
  int noteSkis = 0;      // index into heroInfoHoverboard
  int costSkis = 10000;  // whole coins: the chooser takes exactly this, whatever its label shows
  SpriteRef iconSale;    // the sale badge, or none
};

}  // namespace bruvask
