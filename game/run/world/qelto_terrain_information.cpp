// Collecting a segment's contents and putting them back on reuse.
#include "game/run/world/qelto_terrain_information.h"

#include "engine/core/game_object.h"
#include "game/run/world/qelto_barrier_information.h"
#include "game/run/world/qelto_barrier_manager.h"
#include "game/state/modules.h"

namespace bruvask {

// Gathers a segment's contents once and restores them whenever the segment is used again. GetStart
// has to run before Restart, while everything stands in its original place, because the positions
// it records are the ones restored later. Each list is matched by index with its list of
// positions, so they must change together. Restart either does all the work at once or leaves it
// to Update, which takes a few steps per frame; both put alternatives back before displays.
void QeltoTerrainInformation::RegisterMethods(engine::MethodTable<QeltoTerrainInformation>& t) {
  t.Add("GetStart", &QeltoTerrainInformation::GetStart);
  t.Add("Restart", &QeltoTerrainInformation::Restart);
}

void QeltoTerrainInformation::RegisterReferences(engine::ReferenceList<QeltoTerrainInformation>& r) {
  r.Add(&QeltoTerrainInformation::objectTwoSide);
  r.Add(&QeltoTerrainInformation::containDisplays);
  r.Add(&QeltoTerrainInformation::containInsteads);
  r.Add(&QeltoTerrainInformation::coinDisplays);
  r.Add(&QeltoTerrainInformation::coinInsteads);
  r.Add(&QeltoTerrainInformation::listObjectChilds);
  r.Add(&QeltoTerrainInformation::listDisplays);
  r.Add(&QeltoTerrainInformation::listInsteads);
}

void QeltoTerrainInformation::GetStart() {
  listDisplays.clear();
  listInsteads.clear();
  if (containDisplays)
    for (engine::GameObject* c : containDisplays->Children()) listDisplays.push_back(c);
  if (containInsteads)
    for (engine::GameObject* c : containInsteads->Children()) listInsteads.push_back(c);
  // Coins are grouped in rows, so they are gathered one level deeper than the other contents.
  if (coinDisplays)
    for (engine::GameObject* row : coinDisplays->Children())
      for (engine::GameObject* c : row->Children()) listDisplays.push_back(c);
  if (coinInsteads)
    for (engine::GameObject* row : coinInsteads->Children())
      for (engine::GameObject* c : row->Children()) listInsteads.push_back(c);
  for (engine::GameObject* o : listObjectChilds) {
    if (!o) continue;
    // An entry that is itself route content is collected; a plain group gives its children.
    if (IsRouteContent(o)) {
      listDisplays.push_back(o);
    } else {
      for (engine::GameObject* c : o->Children()) listDisplays.push_back(c);
    }
  }
  listOriginPointDisplays.clear();
  listOriginPointInsteads.clear();
  // Local positions stay valid wherever the segment has moved to by the time it is reused.
  for (engine::GameObject* d : listDisplays) listOriginPointDisplays.push_back(d->LocalPosition());
  for (engine::GameObject* a : listInsteads) listOriginPointInsteads.push_back(a->LocalPosition());
}

void QeltoTerrainInformation::PutBackAlternative(size_t i) {
  listInsteads[i]->SetActive(false);
  listInsteads[i]->SetLocalPosition(listOriginPointInsteads[i]);
}

// Shown and placed before the reroll, which may hide the object again and may depend on where it
// stands.
void QeltoTerrainInformation::PutBackDisplay(size_t i) {
  engine::GameObject* d = listDisplays[i];
  d->SetActive(true);
  d->SetLocalPosition(listOriginPointDisplays[i]);
  RerollRouteContent(d);
}

void QeltoTerrainInformation::Restart(bool handleSafe) {
  if (objectTwoSide) objectTwoSide->SetActive(Modules::reducedEffect != 2);
  // Only rewinds the cursor; Update does the work. A second call before it is done begins again
  // from the first alternative.
  if (handleSafe) {
    runReset = 0;
    typeReset = 0;
    startReset = true;
    return;
  }
  // Cancels a spread-out pass still under way, which would otherwise reroll the displays a second
  // time.
  startReset = false;
  // Alternatives go first because this step hides them: done after the displays, it would remove
  // one that a reroll had just brought in.
  for (size_t i = 0; i < listInsteads.size(); ++i) PutBackAlternative(i);
  for (size_t i = 0; i < listDisplays.size(); ++i) PutBackDisplay(i);
}

void QeltoTerrainInformation::Update() {
  // Changing lists and finishing each cost a step. With 3 alternatives and 4 displays the pass
  // takes 3 + 1 + 4 + 1 = 9 steps, or two frames at 5 per frame. handelPerTime must be at least 1
  // for the pass to advance.
  for (int step = 0; startReset && step < handelPerTime; ++step) {
    const size_t i = static_cast<size_t>(runReset);
    if (typeReset == 0) {
      if (i < listInsteads.size()) {
        PutBackAlternative(i);
        ++runReset;
      } else {
        typeReset = 1;
        runReset = 0;
      }
    } else if (i >= listDisplays.size()) {
      typeReset = 0;
      runReset = 0;
      startReset = false;
    } else {
      PutBackDisplay(i);
      ++runReset;
    }
  }
}

}  // namespace bruvask
