// Chain motion, retirement, speed growth and score.
#include "game/run/world/qelto_terrain_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/world/qelto_create_pool_terrains.h"
#include "game/run/world/qelto_terrain_information.h"
#include "game/state/modules.h"

namespace bruvask {

// Invoke and CancelInvoke find UpdateSpeedMap and UpdateSpeedBack through these strings, so a
// rename has to reach this table, the calls that name them and DeclareNames together.
void QeltoTerrainManager::RegisterMethods(engine::MethodTable<QeltoTerrainManager>& t) {
  t.Add("ResetTerrain", &QeltoTerrainManager::ResetTerrain);
  t.Add("UpdateSpeedMap", &QeltoTerrainManager::UpdateSpeedMap);
  t.Add("SetNewScene", &QeltoTerrainManager::SetNewScene);
  t.Add("SetBonusScene", &QeltoTerrainManager::SetBonusScene);
  t.Add("UpdateSpeedBack", &QeltoTerrainManager::UpdateSpeedBack);
}

// Keeps the chain sizes as they stand at Awake: SetBonusScene enlarges both, and SetNewScene and
// ResetTerrain restore them from here.
void QeltoTerrainManager::Awake() {
  originMaxShowFront = maxShowTerrainFront;
  originMaxShowBack = maxShowTerrainBack;
}

// Pads on the left only: 1234 gives "0001234", while 12345678 already has eight digits and stays
// as it is.
std::string QeltoTerrainManager::ScoreText(float score) {
  std::string digits = std::to_string(engine::RoundToInt(score));
  if (digits.size() < 7) digits.insert(0, 7 - digits.size(), '0');
  return digits;
}

void QeltoTerrainManager::ShowScore() {
  if (auto* t = Modules::textScorePlay.Get()) t->SetText(ScoreText(Modules::scorePlayer));
}

// Gives 0 for a missing pool and for a scene index out of range as well as for an empty scene, so
// callers test one number before they index.
int QeltoTerrainManager::SceneLength(int scene) const {
  if (!poolTerrains || scene < 0 || scene >= static_cast<int>(poolTerrains->listUseTerrain.size())) return 0;
  return static_cast<int>(poolTerrains->listUseTerrain[static_cast<size_t>(scene)].listTerrain.size());
}

engine::GameObject* QeltoTerrainManager::PoolSegment(int scene, int position) const {
  if (position < 0 || position >= SceneLength(scene)) return nullptr;
  return poolTerrains->listUseTerrain[static_cast<size_t>(scene)].listTerrain[static_cast<size_t>(position)];
}

// The segment must not be null; one without a QeltoTerrainInformation counts as fallback long.
float QeltoTerrainManager::LengthOf(const engine::GameObject* segment, float fallback) {
  auto* info = segment->GetComponent<QeltoTerrainInformation>();
  return info ? info->lengthTerrain : fallback;
}

// Asked again at each append, so the answer follows indexScenesNow: a complete pool whose current
// scene is empty still means the plain segments.
bool QeltoTerrainManager::UsesPool() const {
  return poolTerrains && poolTerrains->IsComplete() && SceneLength(indexScenesNow) > 0;
}

void QeltoTerrainManager::ResetTerrain() {
  // UpdateSpeedMap schedules itself again, so a timer left from the last run would go on beside
  // the one started below and raise the speed twice as fast.
  CancelInvoke("UpdateSpeedBack");
  CancelInvoke("UpdateSpeedMap");
  oldIndexScenesNow = -1;
  if (auto* city = Modules::panelFakeCity.Get()) city->SetActive(true);
  maxShowTerrainBack = originMaxShowBack;
  maxShowTerrainFront = originMaxShowFront;
  pointCodeTerrain = Modules::pointRunTerrain;
  runCodeTerrain = 0;
  runFront = 1;
  // AddPoolTerrain and AddPlainTerrain read ActiveSelf as "in use", so a segment must be switched
  // off when it leaves the chain or it could not be picked again.
  for (engine::GameObject* s : listShowTerrain) s->SetActive(false);
  listShowTerrain.clear();
  if (!poolTerrains)
    if (engine::GameObject* p = Modules::poolTerrains.Get()) poolTerrains = p->GetComponent<QeltoCreatePoolTerrains>();
  // With fewer plain segments than maxShowTerrainFront, the chain is only as long as the ring.
  // This count holds unless the pool replaces it below.
  int count = std::min<int>(maxShowTerrainFront, static_cast<int>(listPlainSegments.size()));
  if (poolTerrains && poolTerrains->IsComplete() && !listIndexScenesNormal.empty()) {
    listCodeTerrain = Modules::listCodeTerrain;
    indexScenesNow = Modules::indexTypeTerrain;
    runCodeTerrain = Modules::indexRunTerrain;
    // A saved point from other content would stream from nowhere: start the first
    // ordinary scene from its beginning instead.
    const bool ordinary = std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), indexScenesNow) !=
                          listIndexScenesNormal.end();
    if (!ordinary || runCodeTerrain < 0 || runCodeTerrain >= SceneLength(indexScenesNow)) {
      engine::Log::Info("Route: the saved resume point (scene " + std::to_string(indexScenesNow) + ", position " +
                        std::to_string(runCodeTerrain) + ") does not fit the route; starting from the beginning");
      indexScenesNow = listIndexScenesNormal.front();
      runCodeTerrain = 0;
      listCodeTerrain.clear();
      pointCodeTerrain = 0;
    }
    if (UsesPool()) count = maxShowTerrainFront;
  }
  // On a pooled route only the first segment is rolled at once; the others spread their reset over
  // later frames.
  for (int i = 0; i < count; ++i) AddNewTerrain(i != 0);
  // Comes after the build because the limits depend on the length of the segment that ended up
  // first.
  KeepSavedPointOnRoute();
  Invoke("UpdateSpeedMap", timeChangeSpeed);
  ShowScore();
}

void QeltoTerrainManager::KeepSavedPointOnRoute() {
  if (listShowTerrain.empty()) return;
  // The saved point is where the first segment stood when a run ended: never ahead of
  // the hero's feet and never past where it retires. One outside that (a damaged or
  // edited store) leaves the hero over nothing, and every run falls at once.
  engine::GameObject* first = listShowTerrain.front();
  // With length 30 and destanShowMore 15, the first centre may lie from -30, where LateUpdate
  // retires it, to 0. A saved 12 then shifts the whole chain by -12, so the segments still abut.
  // At length 60 the upper limit is 15, which keeps the rear edge at -15.
  const float half = 0.5f * LengthOf(first, lengthTerrain);
  const float lowest = -(half + destanShowMore);
  const float highest = std::max(0.0f, half - destanShowMore);
  const float z = first->LocalPosition().z;
  if (z >= lowest && z <= highest) return;
  const float to = std::clamp(z, lowest, highest);
  for (engine::GameObject* s : listShowTerrain) s->SetLocalPosition(s->LocalPosition() + engine::Vec3{0, 0, to - z});
  engine::Log::Info(engine::LogLine("saved data: SavePointRunTerrain puts the route at ", z,
                                    ", where the hero has no ground; using ", to));
  Modules::pointRunTerrain = to;
  Modules::SavePointRunTerrain();
}

void QeltoTerrainManager::SetNewScene(int indexScene) {
  if (auto* city = Modules::panelFakeCity.Get()) city->SetActive(true);
  maxShowTerrainBack = originMaxShowBack;
  maxShowTerrainFront = originMaxShowFront;
  runFront = 1;
  for (engine::GameObject* s : listShowTerrain) s->SetActive(false);
  listShowTerrain.clear();
  // A pending return from a bonus ride overrides the argument: the scene noted by SetBonusScene is
  // used once, then the mark is cleared so that the next call obeys its argument again.
  if (oldIndexScenesNow != -1) {
    indexScene = oldIndexScenesNow;
    oldIndexScenesNow = -1;
  }
  const int previous = indexScenesNow;
  indexScenesNow = indexScene;
  if (indexScenesNow < 0) {
    // Any ordinary scene but the current one; with no other, stay (a draw until a
    // different one came up would never end).
    // Counted, not listed: a ride's scene change allocates nothing in play.
    int others = 0;
    for (int s : listIndexScenesNormal) others += s != previous;
    indexScenesNow = previous;
    if (others > 0) {
      // k counts down over the scenes other than previous. With scenes 0, 1, 2, previous 1 and k
      // 1, scene 0 takes k to 0, scene 1 is passed over without touching k, and scene 2 is chosen.
      int k = engine::Random::Global().Range(0, others);
      for (int s : listIndexScenesNormal)
        if (s != previous && k-- == 0) {
          indexScenesNow = s;
          break;
        }
    }
  }
  if (SceneLength(indexScenesNow) == 0 && !listIndexScenesNormal.empty()) {
    engine::Log::Error("Route: scene " + std::to_string(indexScenesNow) + " has no segments; using scene " +
                       std::to_string(listIndexScenesNormal.front()));
    indexScenesNow = listIndexScenesNormal.front();
  }
  // Without codes to replay, AddPoolTerrain rolls the alternatives at random; the first segment is
  // centred at z 0.
  listCodeTerrain.clear();
  pointCodeTerrain = 0;
  // What lies in the run-up ahead of where he comes down is rolled now, while the ride
  // still holds the run: spread over the next frames, the end of the bonus road (which
  // returns to play at once) would roll it as play and put barriers under his landing.
  for (int i = 0; i < maxShowTerrainFront; ++i) {
    // Tests where the new segment will begin, which is the front edge of the last one. With
    // segments of 30 and a rangeTakeOff of 40, the second begins at 15 and is rolled at once, the
    // third begins at 45 and is spread over frames.
    const bool inRunUp = listShowTerrain.empty() || listShowTerrain.back()->LocalPosition().z +
                                                            0.5f * LengthOf(listShowTerrain.back(), lengthTerrain) <=
                                                        Modules::rangeTakeOff;
    AddNewTerrain(!inRunUp);
  }
}

void QeltoTerrainManager::SetBonusScene() {
  // Refuses before anything is changed, so the running chain and speed stay as they were.
  if (listIndexScenesBonus.empty() || !poolTerrains) {
    engine::Log::Error("Route: no bonus scene to ride; the route goes on");
    return;
  }
  if (auto* city = Modules::panelFakeCity.Get()) city->SetActive(false);
  maxShowTerrainBack = originMaxShowBack + 1;
  maxShowTerrainFront = originMaxShowFront + 1;
  // AddPoolTerrain gives this speed back at the turn; until then UpdateSpeedBack builds the speed
  // up from 0.
  oldSpeedGame = Modules::speedGame;
  Modules::speedGame = 0;
  // With -1, new segments join at lower z and LateUpdate moves the chain toward higher z.
  // AddNewTerrain reads it, so it is set before the chain is built.
  runFront = -1;
  for (engine::GameObject* s : listShowTerrain) s->SetActive(false);
  listShowTerrain.clear();
  oldIndexScenesNow = indexScenesNow;
  indexScenesNow = listIndexScenesBonus[static_cast<size_t>(
      engine::Random::Global().Range(0, static_cast<int>(listIndexScenesBonus.size())))];
  listCodeTerrain.clear();
  pointCodeTerrain = 0;
  // Starts at the scene's last segment and counts down; falling below 0 is what makes
  // AddPoolTerrain turn the chain around.
  runCodeTerrain = SceneLength(indexScenesNow) - 1;
  for (int i = 0; i < maxShowTerrainBack; ++i) AddNewTerrain(true);
  Invoke("UpdateSpeedBack", Modules::timeShowChest);
}

// Starting from 0, the thirteenth step gives 9.75 and schedules one more, which ends the climb at
// 10.5.
void QeltoTerrainManager::UpdateSpeedBack() {
  Modules::speedGame += 0.75f;
  if (Modules::speedGame < 10) Invoke("UpdateSpeedBack", 0.25f);
}

// A segment without information still gets its separator, so the codes stay in step with the
// segments when AddPoolTerrain takes them off one by one.
void QeltoTerrainManager::GetListCodeTerrainNow() {
  for (size_t i = 0; i < listShowTerrain.size(); ++i) {
    auto* info = listShowTerrain[i]->GetComponent<QeltoTerrainInformation>();
    if (i) listCodeTerrain += ';';
    if (info) listCodeTerrain += info->codeTerrain;
  }
}

engine::Vec4 QeltoTerrainManager::GetPointRunTerrain() {
  engine::Vec4 r{0, 0, 0, 0};
  // In a scene outside the ordinary list, such as a bonus road, the result is all zeros and
  // listCodeTerrain is left alone.
  if (std::find(listIndexScenesNormal.begin(), listIndexScenesNormal.end(), indexScenesNow) ==
      listIndexScenesNormal.end())
    return r;
  r.x = static_cast<float>(indexScenesNow);
  int d = runCodeTerrain - maxShowTerrainFront;  // the route position of chain element 0
  if (engine::GameObject* h = Modules::mainCharacter.Get())
    if (auto* hero = h->GetComponent<QeltoHeroManager>()) r.w = hero->GetGroundNear();
  listCodeTerrain.clear();
  // Negative once the route has wrapped: with ten segments, a chain of 4 and runCodeTerrain 2, d
  // is -2 and becomes 8, as the chain holds 8, 9, 0, 1. With gameGuide "YES" the route wraps after
  // maxShowTerrainFront positions, so that number is added instead.
  if (d < 0) d += Modules::gameGuide == "YES" ? maxShowTerrainFront : SceneLength(indexScenesNow);
  r.y = static_cast<float>(d);
  auto supports = [](const engine::GameObject* g) {
    auto* info = g ? g->GetComponent<QeltoTerrainInformation>() : nullptr;
    return info && info->supportMenu;
  };
  if (listShowTerrain.size() >= 2) {
    const engine::GameObject* e0 = listShowTerrain[0];
    const engine::GameObject* e1 = listShowTerrain[1];
    // Far means that the near edge of the second segment is at least destanShowMore ahead of z 0;
    // at length 30 and destanShowMore 15 its centre is at 30 or beyond.
    const bool far1 = e1->LocalPosition().z >= 0.5f * LengthOf(e1, lengthTerrain) + destanShowMore;
    if (supports(e0) && (supports(e1) || far1)) {
      r.z = e0->LocalPosition().z;
      GetListCodeTerrainNow();
    } else if (supports(e0)) {
      // The first segment will do but an unsuitable one follows closely, so position and codes are
      // kept while the offset and ground height go back to 0.
      r.z = r.w = 0;
      GetListCodeTerrainNow();
    } else {
      // Back up to the nearest earlier position the menu may stand on.
      r.y = -1;
      // The codes stay empty, as those of this chain do not belong to an earlier position. If none
      // is found, y stays -1, an index ResetTerrain does not accept as a resume point.
      r.z = r.w = 0;
      for (int q = d - 1; q >= 0; --q)
        if (supports(PoolSegment(indexScenesNow, q))) {
          r.y = static_cast<float>(q);
          break;
        }
    }
  } else if (listShowTerrain.size() == 1) {
    r.z = listShowTerrain[0]->LocalPosition().z;
    GetListCodeTerrainNow();
  }
  engine::Log::Info("Y:" + std::to_string(r.y));
  return r;
}

void QeltoTerrainManager::AddNewTerrain(bool handleSafe) {
  if (UsesPool())
    AddPoolTerrain(handleSafe);
  else
    AddPlainTerrain();
}

void QeltoTerrainManager::AddPoolTerrain(bool handleSafe) {
  const int s = indexScenesNow;
  const int n = SceneLength(s);
  int i = runCodeTerrain;
  if (i >= n) {
    if (Modules::useBonus) return;  // the bonus road ends with its last segment
    i = 0;
  }
  if (i < 0) {
    // The fly-through has shown the bonus scene's first segment: turn the chain
    // around and run the bonus road forward from there.
    runCodeTerrain = static_cast<int>(listShowTerrain.size());
    // A chain built backwards as positions 3, 2, 1, 0 now reads 0, 1, 2, 3, and the size of 4 just
    // stored is the next position.
    std::reverse(listShowTerrain.begin(), listShowTerrain.end());
    // Cancelled before the old speed returns, or a step still waiting would add 0.75 to it.
    CancelInvoke("UpdateSpeedBack");
    runFront = 1;
    Modules::speedGame = oldSpeedGame;
    Modules::startBonusRoad = true;
    // Goes one level deep: runCodeTerrain is no longer negative, so the turn is not taken again.
    AddPoolTerrain(handleSafe);
    Modules::ShowMessageBonusRoad(2);
    return;
  }
  // Keeps the route looping over its first maxShowTerrainFront positions.
  if (Modules::gameGuide == "YES" && i >= maxShowTerrainFront) i = 0;
  int p = i;
  if (runFront == 1) {
    const auto* candidate = PoolSegment(s, i)->GetComponent<QeltoTerrainInformation>();
    const std::vector<std::string>* alts = candidate ? &candidate->listTerrainRan : nullptr;
    int k = -1;
    if (!listCodeTerrain.empty()) {
      // Replay: one saved code per forward segment.
      const size_t cut = listCodeTerrain.find(';');
      const std::string first = listCodeTerrain.substr(0, cut);
      if (alts)
        for (size_t a = 0; a < alts->size() && k < 0; ++a)
          if ((*alts)[a] == first) k = static_cast<int>(a);
      // The code is used up even when no alternative matches it; k then stays -1 and the route's
      // own segment is taken.
      listCodeTerrain = cut == std::string::npos ? std::string() : listCodeTerrain.substr(cut + 1);
    } else {
      // r runs from 0 to 99, so a percentRan of 30 swaps in about 30 of 100 cases and 0 never
      // does.
      const int r = engine::Random::Global().Range(0, 100);
      if (candidate && r < candidate->percentRan && alts && !alts->empty())
        k = engine::Random::Global().Range(0, static_cast<int>(alts->size()));
    }
    if (alts && k >= 0) {
      const std::string& want = (*alts)[static_cast<size_t>(k)];
      // Never borrow an instance the route needs within the next window.
      auto fits = [&](int q) {
        engine::GameObject* g = PoolSegment(s, q);
        auto* info = g->GetComponent<QeltoTerrainInformation>();
        return !g->ActiveSelf() && info && info->codeTerrain == want;
      };
      // With i 10, a window of 4 and 20 segments, this tries 0 to 9, then 14 to 19, and leaves 10
      // to 13 alone. Without a match p stays at i.
      int hit = -1;
      for (int q = 0; q < i && hit < 0; ++q)
        if (fits(q)) hit = q;
      for (int q = i + maxShowTerrainFront; q < n && hit < 0; ++q)
        if (fits(q)) hit = q;
      if (hit >= 0) p = hit;
    }
  }
  engine::GameObject* next = PoolSegment(s, p);
  // Steps from i, not p, so a borrowed segment does not move the place in the route. It comes
  // before the return below, so the next call tries the next position.
  runCodeTerrain = runFront == 1 ? i + 1 : i - 1;
  // A scene shorter than the chain would pull a segment out from under the hero.
  if (std::find(listShowTerrain.begin(), listShowTerrain.end(), next) != listShowTerrain.end()) return;
  const float length = LengthOf(next, lengthTerrain);
  float z = pointCodeTerrain;
  if (!listShowTerrain.empty()) {
    engine::GameObject* last = listShowTerrain.back();
    // Half of each length lies between the two centres: a last segment 30 long at 60 and a new one
    // 20 long give 85 forward or 35 backward.
    z = last->LocalPosition().z + static_cast<float>(runFront) * 0.5f * (LengthOf(last, lengthTerrain) + length);
  }
  next->SetLocalPosition({0, 0, z});
  next->SetActive(true);
  if (auto* info = next->GetComponent<QeltoTerrainInformation>()) info->Restart(handleSafe);
  listShowTerrain.push_back(next);
}

void QeltoTerrainManager::AddPlainTerrain() {
  if (listPlainSegments.empty()) return;
  // The next segment of the ring that is not in the chain.
  const int n = static_cast<int>(listPlainSegments.size());
  engine::GameObject* next = nullptr;
  // Here runCodeTerrain is a cursor in the ring. One full round at most, so the loop ends even
  // when all segments are in the chain.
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

// Outside play the step is put off without raising the speed. Once the speed is above the maximum
// it is clamped and no further call is scheduled, so growth stops until ResetTerrain starts it
// again.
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
    // Taken once, before the first shove, so the distance is measured from where the chain stood
    // at the crash.
    if (!Modules::getPointFirst) {
      Modules::getPointFirst = true;
      pointFirst = listShowTerrain.front()->LocalPosition().z;
    }
    // Per frame, as the crash shove is a fixed distance, not a speed.
    for (engine::GameObject* s : listShowTerrain)
      s->SetLocalPosition(s->LocalPosition() + engine::Vec3{0, 0, speedEffect});
    // With speedEffect 0.25 and distanEffect 3, twelve frames reach exactly 3, which is not yet
    // past it; the thirteenth ends the shove.
    if (listShowTerrain.front()->LocalPosition().z > pointFirst + distanEffect) Modules::runGameOverEffect = true;
  }
  const bool moving = Modules::statusGame == StatusGame::play || Modules::statusGame == StatusGame::bonusEffect;
  // The world holds still while the bonus cover effect is up and the hero has not come down.
  const engine::GameObject* cover = Modules::panelBGEffectBonus.Get();
  if (!moving || listShowTerrain.empty() || (cover && cover->ActiveSelf() && !Modules::runAffterDownBonus)) return;
  const float d = numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * engine::Time::deltaTime();
  for (engine::GameObject* s : listShowTerrain)
    s->SetLocalPosition(s->LocalPosition() - engine::Vec3{0, 0, static_cast<float>(runFront) * d});
  engine::GameObject* first = listShowTerrain.front();
  // Forward, the first segment goes when its front edge is destanShowMore behind z 0, a centre of
  // -30 at length 30. Backward, the test is on the newest segment: once its centre has come up to
  // -destanShowMore, another is needed behind it.
  const bool passed = runFront == 1
                          ? first->LocalPosition().z <= -0.5f * LengthOf(first, lengthTerrain) - destanShowMore
                          : listShowTerrain.back()->LocalPosition().z >= -destanShowMore;
  if (passed) {
    // Switched off before the append, since in a plain ring no longer than the chain this is the
    // only segment AddPlainTerrain can find free.
    first->SetActive(false);
    listShowTerrain.erase(listShowTerrain.begin());
    AddNewTerrain(true);
  }
  // Score grows by the distance moved in this frame, so it follows the speed and not the frame
  // rate; the backward flight earns nothing.
  if (runFront == 1 && Modules::gameGuide != "YES") {
    Modules::scorePlayer += d * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
    ShowScore();
  }
}

}  // namespace bruvask
