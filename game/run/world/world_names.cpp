// What the route, camera and barrier behaviours schedule by name: checked against
// every built scene so a typo fails a test, not a run.
#include "engine/core/name_contracts.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_terrain_manager.h"

namespace bruvask {

void QeltoTerrainManager::DeclareNames(engine::NameUses<QeltoTerrainManager>& n) {
  n.Invokes({"UpdateSpeedMap", "UpdateSpeedBack"});
}

void QeltoCameraManager::DeclareNames(engine::NameUses<QeltoCameraManager>& n) {
  n.Invokes({"CheckDoneAnimation", "StartAllowFollow"});
}

void QeltoBonusRoadDown::DeclareNames(engine::NameUses<QeltoBonusRoadDown>& n) { n.Invokes({"StartTrap"}); }

}  // namespace bruvask
