// One piece of route: its length, code, what may replace it, and the barriers,
// coins and items that stand on it. When the route reuses it, everything is put
// back where the designer placed it and rolled again, at once or a few steps a
// frame so a restart never costs one frame much.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bruvask {

class QeltoTerrainInformation : public engine::BehaviourT<QeltoTerrainInformation> {
 public:
  float lengthTerrain = 5;
  std::string codeTerrain = "A00";
  std::vector<std::string> listTerrainRan;
  int percentRan = 0;
  bool supportMenu = true;
  engine::GameObject* objectTwoSide = nullptr;
  engine::GameObject* containDisplays = nullptr;
  engine::GameObject* containInsteads = nullptr;
  engine::GameObject* coinDisplays = nullptr;  // rows of coins; required
  engine::GameObject* coinInsteads = nullptr;  // alternative rows; required
  std::vector<engine::GameObject*> listObjectChilds;
  std::vector<engine::GameObject*> listDisplays;
  std::vector<engine::Vec3> listOriginPointDisplays;
  std::vector<engine::Vec3> listOriginPointInsteads;
  std::vector<engine::GameObject*> listInsteads;
  int typeReset = 0;  // 0 putting alternatives away, 1 putting displays back
  bool startReset = false;
  int runReset = 0;
  int handelPerTime = 10;

  static void RegisterMethods(engine::MethodTable<QeltoTerrainInformation>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoTerrainInformation>& r);
  void Update() override;

  // Collects displays and alternatives with their designer positions.
  void GetStart();
  // Puts the contents back and re-rolls them; handleSafe spreads it over frames.
  void Restart(bool handleSafe);

 private:
  void PutBackAlternative(size_t i);
  void PutBackDisplay(size_t i);
};

}  // namespace bruvask
