// Effect pools reused in list order: nothing is created while a run plays.
#include "game/run/world/qelto_high_items_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/particles.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/run/world/qelto_item_information.h"
#include "game/run/world/qelto_terrain_manager.h"
#include "game/state/modules.h"

namespace bruvask {

namespace {

// Keeps the sky stocked during a flight and plays the short pick-up effects, both from fixed
// pools. Each fixed step of a flight lays at most one coin far ahead, with the last coin laid as
// the measure of spacing, and partway through a lane run it may put power-ups in other lanes. A
// pooled sky object counts as free once it is inactive in the hierarchy, so nothing has to hand it
// back. Effects are taken in list order, and a request that finds them all busy is dropped.
engine::ParticleEmitter* FirstEmitter(const engine::GameObject* g) {
  if (!g) return nullptr;
  if (auto* e = g->GetComponent<engine::ParticleEmitter>()) return e;
  const auto& kids = g->Children();
  return kids.empty() ? nullptr : kids.front()->GetComponent<engine::ParticleEmitter>();
}

}  // namespace

void QeltoPlayParticle::RegisterMethods(engine::MethodTable<QeltoPlayParticle>& t) {
  t.Add("Play", &QeltoPlayParticle::Play);
}

void QeltoPlayParticle::Play(bool isCoins) {
  Modules::PlayAudioClipFree(audioPlay, isCoins);
  for (engine::GameObject* c : gameObject()->Children())
    if (auto* e = c->GetComponent<engine::ParticleEmitter>()) e->Play(false);
}

// Asks the first child's emitter alone, though Play starts one on each child that has it, so that
// first emitter decides when the whole effect may be reused. With no child, or no emitter on it,
// the effect counts as idle.
bool QeltoPlayParticle::IsPlay() const {
  const auto& kids = gameObject()->Children();
  if (kids.empty()) return false;
  auto* e = kids.front()->GetComponent<engine::ParticleEmitter>();
  return e && e->IsPlaying();
}

void QeltoHighItemsManager::RegisterMethods(engine::MethodTable<QeltoHighItemsManager>& t) {
  t.Add("ResetAllItems", &QeltoHighItemsManager::ResetAllItems);
}

void QeltoHighItemsManager::RegisterReferences(engine::ReferenceList<QeltoHighItemsManager>& r) {
  r.Add(&QeltoHighItemsManager::listParCoins);
  r.Add(&QeltoHighItemsManager::listParEatCoins);
  r.Add(&QeltoHighItemsManager::listParEatItems);
  r.Add(&QeltoHighItemsManager::listCoins);
  r.Add(&QeltoHighItemsManager::listItems);
}

// Hiding both pools also means that the next flight finds its last coin free and opens with a new
// lane run from that coin.
void QeltoHighItemsManager::ResetAllItems() {
  // Room for a choice among all of them, taken at each reset rather than in a flight.
  candidates.reserve(listItems.size());
  for (auto* list : {&listCoins, &listItems})
    for (engine::GameObject* o : *list)
      if (o) {
        o->SetActive(false);
        // Home again: a segment they rode on may be rebuilt or go with its scene.
        o->SetParent(gameObject(), false);
      }
}

namespace {

// Free for a new place: hidden, or left behind on a segment that has retired.
bool Free(const engine::GameObject* o) { return o && !o->ActiveInHierarchy(); }

// Null without a page, a terrain manager or a segment on show; the callers then lay nothing.
engine::GameObject* LastSegment() {
  PageMainGame* page = FindPageMainGame();
  auto* terrain = page ? page->gameObject()->GetComponent<QeltoTerrainManager>() : nullptr;
  return terrain && !terrain->listShowTerrain.empty() ? terrain->listShowTerrain.back() : nullptr;
}

}  // namespace

// The order matters: CallStart reads the object's z, so the position is set first, and it may hide
// the object again, so activation comes before it. An object hidden that way is free again at
// once. The segment becomes the parent last and carries the object from there.
void QeltoHighItemsManager::PlaceSky(engine::GameObject* obj, float x, engine::GameObject* segment) {
  obj->SetParent(gameObject(), false);
  obj->SetActive(true);
  obj->SetPosition({x, heighItems, farMaxItems});
  if (auto* info = obj->GetComponent<QeltoItemInformation>()) info->CallStart();
  obj->SetParent(segment, true);
}

// Sets the count at which the run ends: 15 and 30 give 15 to 29, the upper end being left out.
// Counting starts at 1, so at 15 the opening run of a flight lays 15 coins including the one just
// placed, and a later run lays 14.
void QeltoHighItemsManager::NewLaneRun() {
  totalCoinLane = engine::Random::Global().Range(engine::RoundToInt(rangeChange.x), engine::RoundToInt(rangeChange.y));
  runCoinLane = 1;
}

void QeltoHighItemsManager::FixedUpdate() {
  if (Modules::statusGame != StatusGame::play) return;
  if (!Modules::useJumper && !Modules::useRocket && !Modules::useCable) {
    // The lock lets the clearing happen once after a flight rather than on each step.
    if (!lockAllItem) {
      ResetAllItems();
      lockAllItem = true;
    }
    return;
  }
  lockAllItem = false;
  // An empty list would also give the clamp below an upper bound of -1, under its lower one.
  if (listCoins.empty()) return;
  engine::GameObject* segment = LastSegment();
  if (!segment) return;
  oldIndexCoins = std::clamp(oldIndexCoins, 0, static_cast<int>(listCoins.size()) - 1);
  engine::GameObject* last = listCoins[static_cast<size_t>(oldIndexCoins)];
  // True at the start of a flight, and whenever the last coin has been hidden since. It can't
  // serve as a measure then, so it is laid again itself and the run starts over.
  if (Free(last)) {
    PlaceSky(last, static_cast<float>(indexLane) * 5, segment);
    NewLaneRun();
    return;
  }
  // With 50 and 5, the next coin waits until the last one has come to z 45 or nearer.
  if (last->Position().z > farMaxItems - distance) return;
  int next = -1;
  for (size_t i = 0; i < listCoins.size(); ++i)
    if (Free(listCoins[i])) {
      next = static_cast<int>(i);
      break;
    }
  if (next < 0) return;
  float x = static_cast<float>(indexLane) * 5;
  // One of the two lanes is the middle, 0, so the other gives the side: going from 0 to -1 puts
  // this coin at x -2.5 and the next at -5.
  if (indexLane != oldLane) {
    // The first coin after a lane change sits halfway between the lanes.
    x = static_cast<float>(indexLane != 0 ? indexLane : oldLane) * 2.5f;
    oldLane = indexLane;
  }
  PlaceSky(listCoins[static_cast<size_t>(next)], x, segment);
  oldIndexCoins = next;
  runCoinLane += 1;
  // The counter grows by one per coin and is tested for equality, so a run gets at most one
  // chance. A bounce passes whatever the roll; otherwise 5 means 5 in 100.
  if (runCoinLane == engine::RoundToInt(rangeChange.x * 0.5f) &&
      (engine::Random::Global().Range(0, 100) < percentItems || Modules::useJumper))
    LayItems();
  if (runCoinLane >= totalCoinLane) {
    // Saved before indexLane changes, or the next coin could not tell that the lane is new.
    oldLane = indexLane;
    indexLane = indexLane != 0 ? 0 : (engine::Random::Global().Range(0, 2) == 0 ? -1 : 1);
    NewLaneRun();
  }
}

// Puts power-ups level with the coin just laid, in lanes the coins are not using: beside coins in
// lane 1, a pair takes lanes 0 and -1. If a pair is drawn but fewer than two candidates are free,
// none is laid.
void QeltoHighItemsManager::LayItems() {
  engine::GameObject* segment = LastSegment();
  candidates.clear();
  for (size_t i = 0; i < listItems.size(); ++i) {
    engine::GameObject* o = listItems[i];
    if (!Free(o)) continue;
    auto* info = o->GetComponent<QeltoItemInformation>();
    // Another flight only springs from a trampoline's bounce.
    if (!Modules::useJumper && info && (info->typeItem == TypeItems::jetpack || info->typeItem == TypeItems::hoverbike))
      continue;
    candidates.push_back(static_cast<int>(i));
  }
  const bool two = Modules::useJumper || engine::Random::Global().Range(0, 2) == 1;
  int lanes[2] = {0, 0};
  int count = 0;
  if (two && candidates.size() >= 2) {
    if (indexLane == 1) {
      lanes[0] = 0, lanes[1] = -1;
    } else if (indexLane == -1) {
      lanes[0] = 0, lanes[1] = 1;
    } else {
      lanes[0] = -1, lanes[1] = 1;
    }
    count = 2;
  } else if (!two && !candidates.empty()) {
    lanes[0] = indexLane != 0 ? 0 : (engine::Random::Global().Range(0, 2) == 0 ? -1 : 1);
    count = 1;
  }
  for (int k = 0; k < count && segment; ++k) {
    const size_t pick = static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(candidates.size())));
    PlaceSky(listItems[static_cast<size_t>(candidates[pick])], static_cast<float>(lanes[k]) * 5, segment);
    // Removed so that the second pick can't move the object just placed.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
}

void QeltoHighItemsManager::PlayEffectCoin(engine::GameObject* parent) {
  for (engine::GameObject* g : listParCoins) {
    engine::ParticleEmitter* e = FirstEmitter(g);
    if (!e || e->IsPlaying()) continue;
    g->SetParent(parent);
    g->SetLocalPosition({});
    g->SetActive(true);
    e->Play(false);  // one emitter: no search of the children, which would allocate
    return;
  }
}

// Moves the effect before starting it, so that its particles begin at the pick-up.
void QeltoHighItemsManager::PlayFree(const std::vector<engine::GameObject*>& pool, engine::Vec3 at, bool isCoins) {
  for (engine::GameObject* g : pool) {
    auto* p = g ? g->GetComponent<QeltoPlayParticle>() : nullptr;
    if (!p || p->IsPlay()) continue;
    g->SetPosition(at);
    p->Play(isCoins);
    return;
  }
}

void QeltoHighItemsManager::PlayEffectEatCoins(float x, float y, float z) {
  PlayFree(listParEatCoins, {x, y, z}, true);
}

void QeltoHighItemsManager::PlayEffectEatItems(float x, float y, float z) {
  PlayFree(listParEatItems, {x, y, z}, false);
}

}  // namespace bruvask
