// The segment pool (published as Modules::poolTerrains): every segment of every scene is created once, one per fixed
// step so a loading bar can move, and then lives for the rest of the program. The
// route only shows, moves and hides these instances.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace bruvask {

// The segment codes of one scene, in route order.
struct ListCodeTerrain {
  std::vector<std::string> listTerrain;
};

// The pooled instances of one scene, at the same positions as its codes.
struct ListUseTerrain {
  std::vector<engine::GameObject*> listTerrain;
};

class QeltoCreatePoolTerrains : public engine::BehaviourT<QeltoCreatePoolTerrains> {
 public:
  std::vector<engine::GameObject*> listTypeTerrain;  // one template per distinct code
  std::vector<ListUseTerrain> listUseTerrain;
  std::vector<ListCodeTerrain> listSceneTerrain;
  int runTime = 0;
  bool mesStart = false;
  int totalObject = 0;
  int indexI = 0;
  int indexJ = 0;
  std::vector<engine::GameObject*> listTerrainNow;

  static void RegisterMethods(engine::MethodTable<QeltoCreatePoolTerrains>& t);
  void Awake() override;
  void FixedUpdate() override;

  void CallStart();
  // Building progress in [0, 1]; a pool with nothing to build is complete.
  float GetPercent() const;
  bool IsComplete() const { return mesStart && runTime >= totalObject; }
  // The first template with this code, or null.
  engine::GameObject* FindTemplate(const std::string& code) const;
  // Creates the next instance; returns false once everything is built.
  bool BuildOne();

 private:
  void CloseEmptyScenes();
};

}  // namespace bruvask
