// Chain motion, retirement, speed growth and score.
#include "game/run/world/qelto_terrain_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/state/modules.h"

namespace bruvask {

void QeltoTerrainManager::RegisterMethods(engine::MethodTable<QeltoTerrainManager>& t) {
  t.Add("ResetTerrain", &QeltoTerrainManager::ResetTerrain);
  t.Add("UpdateSpeedMap", &QeltoTerrainManager::UpdateSpeedMap);
}

void QeltoTerrainManager::Awake() { originMaxShowFront = maxShowTerrainFront; }

std::string QeltoTerrainManager::ScoreText(float score) {
  std::string digits = std::to_string(engine::RoundToInt(score));
  if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
  return digits;
}

void QeltoTerrainManager::ShowScore() {
  if (auto* t = Modules::textScorePlay.Get()) t->SetText(ScoreText(Modules::scorePlayer));
}

void QeltoTerrainManager::ResetTerrain() {
  CancelInvoke("UpdateSpeedMap");
  if (auto* city = Modules::panelFakeCity.Get()) city->SetActive(true);
  maxShowTerrainFront = originMaxShowFront;
  pointCodeTerrain = Modules::pointRunTerrain;
  runCodeTerrain = 0;
  runFront = 1;
  for (engine::GameObject* s : listShowTerrain) s->SetActive(false);
  listShowTerrain.clear();
  const int count = std::min<int>(maxShowTerrainFront, static_cast<int>(listPlainSegments.size()));
  for (int i = 0; i < count; ++i) AddNewTerrain(i != 0);
  Invoke("UpdateSpeedMap", timeChangeSpeed);
  ShowScore();
}

void QeltoTerrainManager::AddNewTerrain(bool) {
  if (listPlainSegments.empty()) return;
  // The next segment of the ring that is not in the chain.
  const int n = static_cast<int>(listPlainSegments.size());
  engine::GameObject* next = nullptr;
  for (int tries = 0; tries < n && !next; ++tries) {
    engine::GameObject* candidate = listPlainSegments[static_cast<size_t>(runCodeTerrain % n)];
    runCodeTerrain = (runCodeTerrain + 1) % n;
    if (!candidate->ActiveSelf()) next = candidate;
  }
  if (!next) return;
  float z = pointCodeTerrain;
  if (!listShowTerrain.empty()) z = listShowTerrain.back()->LocalPosition().z + lengthTerrain;
  next->SetLocalPosition({0, 0, z});
  next->SetActive(true);
  listShowTerrain.push_back(next);
}

void QeltoTerrainManager::UpdateSpeedMap() {
  if (Modules::statusGame != StatusGame::play) {
    Invoke("UpdateSpeedMap", timeChangeSpeed);
    return;
  }
  if (Modules::speedGame > Modules::maxSpeedGame) {
    Modules::speedGame = Modules::maxSpeedGame;
    return;
  }
  Modules::speedGame += stepSpeedMove;
  Invoke("UpdateSpeedMap", timeChangeSpeed);
}

void QeltoTerrainManager::LateUpdate() {
  if (Modules::statusGame == StatusGame::over && !Modules::runGameOverEffect && !listShowTerrain.empty()) {
    if (!Modules::getPointFirst) {
      Modules::getPointFirst = true;
      pointFirst = listShowTerrain.front()->LocalPosition().z;
    }
    // Per frame, as the crash shove is a fixed distance, not a speed.
    for (engine::GameObject* s : listShowTerrain) s->SetLocalPosition(s->LocalPosition() + engine::Vec3{0, 0, speedEffect});
    if (listShowTerrain.front()->LocalPosition().z > pointFirst + distanEffect) Modules::runGameOverEffect = true;
  }
  const bool moving = Modules::statusGame == StatusGame::play || Modules::statusGame == StatusGame::bonusEffect;
  if (!moving || listShowTerrain.empty()) return;
  const float d = numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * engine::Time::deltaTime();
  for (engine::GameObject* s : listShowTerrain)
    s->SetLocalPosition(s->LocalPosition() - engine::Vec3{0, 0, static_cast<float>(runFront) * d});
  engine::GameObject* first = listShowTerrain.front();
  if (first->LocalPosition().z <= -0.5f * lengthTerrain - destanShowMore) {
    first->SetActive(false);
    listShowTerrain.erase(listShowTerrain.begin());
    AddNewTerrain(true);
  }
  if (runFront == 1 && Modules::gameGuide != "YES") {
    Modules::scorePlayer += d * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
    ShowScore();
  }
}

}  // namespace bruvask
