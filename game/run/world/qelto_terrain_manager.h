// The route streamer: the world slides toward the hero. It keeps a chain of
// segments ahead, moves it each frame at the game speed, retires the segment that
// has passed behind and appends the next, raises the speed over time and counts
// the score by distance.
//
// With a complete segment pool (Modules::poolTerrains) it streams the pooled
// scenes: route order per scene, random or replayed alternatives, segments of any
// length abutting. Without one it streams the plain straight segments the scene
// hands it, on the same chain, motion, speed and score.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bruvask {

class QeltoCreatePoolTerrains;

class QeltoTerrainManager : public engine::BehaviourT<QeltoTerrainManager> {
 public:
  // Segments a bonus scene's chain is built from, before SetBonusScene adds one more:
  // a bonus scene needs that many codes or its fly-through turns around at once.
  static constexpr int kShowTerrainBack = 4;

  int indexScenesNow = 0;
  int maxShowTerrainBack = kShowTerrainBack;
  int maxShowTerrainFront = 4;
  int originMaxShowBack = 4;
  int originMaxShowFront = 4;
  int runFront = 1;
  std::vector<engine::GameObject*> listShowTerrain;  // the chain, oldest first
  float pointCodeTerrain = 0;
  int runCodeTerrain = 0;
  std::string listCodeTerrain;
  float numEditSpeed = 0.75f;
  float timeChangeSpeed = 3;
  float pointBySpeed = 1;
  float stepSpeedMove = 0.001f;
  float destanShowMore = 15;
  float distanEffect = 3;
  float speedEffect = 0.25f;
  float pointFirst = 0;

  // The pooled route.
  std::vector<int> listIndexScenesNormal;
  std::vector<int> listIndexScenesBonus;
  QeltoCreatePoolTerrains* poolTerrains = nullptr;  // found at the first reset
  int oldIndexScenesNow = -1;  // the ordinary scene to return to after the bonus road
  float oldSpeedGame = 1;

  // The plain route: segment objects (content), each lengthTerrain long along z.
  std::vector<engine::GameObject*> listPlainSegments;
  float lengthTerrain = 30;

  static void RegisterMethods(engine::MethodTable<QeltoTerrainManager>& t);
  static void DeclareNames(engine::NameUses<QeltoTerrainManager>& n);
  void Awake() override;
  void LateUpdate() override;

  void ResetTerrain();
  void AddNewTerrain(bool handleSafe);
  void UpdateSpeedMap();
  // The bonus scene built backwards from its end; the chain runs back, speeding up,
  // then turns around at the scene's first segment into the bonus road.
  void SetBonusScene();
  void UpdateSpeedBack();
  // The score as the run shows it: rounded half to even, at least seven digits.
  static std::string ScoreText(float score);
  // Replaces the chain by a fresh ordinary scene; -1 draws one other than the current.
  void SetNewScene(int indexScene);
  // The resume point: (scene index, run index, z of chain element 0, hero ground height).
  engine::Vec4 GetPointRunTerrain();
  // Appends the chain's codes, in chain order and separated by ";", to listCodeTerrain.
  void GetListCodeTerrainNow();
  // Whether the chain streams from the pool (a complete pool with the current scene).
  bool UsesPool() const;

 private:
  // Moves a chain built from a saved point the route cannot hold to the nearest one it
  // can, and corrects the saved point.
  void KeepSavedPointOnRoute();
  void AddPoolTerrain(bool handleSafe);
  void AddPlainTerrain();
  // The pool instance at (scene, position), or null.
  engine::GameObject* PoolSegment(int scene, int position) const;
  int SceneLength(int scene) const;
  static float LengthOf(const engine::GameObject* segment, float fallback);
  void ShowScore();
};

}  // namespace bruvask
