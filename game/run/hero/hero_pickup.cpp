// What the hero picks up by running through it: coins and keys, stock items, the
// timed power-ups, the camera gates and the tunnel markers that lock the head start.
#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/meta/missions_run.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/run/world/qelto_high_items_manager.h"
#include "game/run/world/qelto_item_information.h"
#include "game/run/world/qelto_magnet_manager.h"
#include "game/state/modules.h"
#include "game/state/saturating.h"

namespace bruvask {

namespace {

QeltoHighItemsManager* Effects() {
  engine::GameObject* others = Modules::poolOthers.Get();
  return others ? others->GetComponent<QeltoHighItemsManager>() : nullptr;
}

}  // namespace

void QeltoHeroManager::OnTriggerEnter(engine::Collider& other) {
  if (Modules::statusGame != StatusGame::play) return;
  engine::GameObject* obj = other.gameObject();
  auto* info = obj->GetComponent<QeltoItemInformation>();
  if (!info) return;
  const engine::Vec3 at = obj->Position();
  switch (info->typeItem) {
    case TypeItems::nextGate:
      if (info->pointFllow) {
        if (itemCamera) SetBackObjectFollow();
        // The gate rides on its own for the camera's look and is put back afterwards.
        itemCamera = obj;
        itemCameraParent = obj->Parent();
        obj->SetParent(nullptr, true);
        if (auto* cam = Camera()) {
          cam->objectFollow = info->pointFllow;
          cam->timeFollow = 0.5f;
        }
        Invoke("SetBackObjectFollow", 2.0f);
      }
      return;
    case TypeItems::startTunner:
      Modules::SetAllowHoverbike(false);
      return;
    case TypeItems::endTunner:
      Modules::SetAllowHoverbike(true);
      return;
    case TypeItems::trampoline:
    case TypeItems::roadBonus:
      gameObject()->SetPosition(at);
      break;
    case TypeItems::balloon:
      gameObject()->SetPosition(at);
      TakeBalloon();
      break;
    case TypeItems::challenge:
      valueChallenge = info->valueText;
      indexChallenge = info->indexText;
      break;
    default:
      break;
  }
  if (info->typeItem == TypeItems::coin) {
    // A coin not yet popped in is not there for the hero, nor one flying to a magnet.
    if (!info->ShownToHero()) return;
    if (auto* pulled = obj->GetComponent<QeltoMoveToMagnet>(); pulled && pulled->Flying()) return;
    if (auto* fx = Effects()) fx->PlayEffectEatCoins(at.x, at.y, at.z);
  } else if (auto* fx = Effects()) {
    fx->PlayEffectEatItems(at.x, at.y, at.z);
  }
  if (info->typeItem != TypeItems::trampoline && info->typeItem != TypeItems::roadBonus) {
    info->ResetItem();
    obj->SetActive(false);
  }
  RunFunctionItem(info->typeItem, at.x, false);
}

void QeltoHeroManager::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
  switch (codeItem) {
    case TypeItems::coin:
      Modules::coinPlayer += 1;
      if (auto* t = Modules::textCoinPlay.Get()) t->SetText(std::to_string(Modules::coinPlayer));
      break;
    // Stock picked up is banked: saved at once, so a run that never ends cleanly
    // (a kill, a power cut) still keeps it.
    case TypeItems::key:
      Modules::totalKey = SaturatingAdd(Modules::totalKey, 1);
      Modules::SaveKey();
      break;
    case TypeItems::hoverboard:
      Modules::totalSkis = std::min(Modules::totalSkis + 1, Modules::maxHoverboard);
      Modules::SaveSkis();
      break;
    case TypeItems::scoreBooster:
      if (useBuy) {
        Modules::xPointPlayer += 1;
        Modules::ShowPanelEffectAddPoint(1, {}, Modules::containEffectAddPoint.Get(), 0.3f);
        Invoke("UpdateXPoint", 0.3f);
      } else {
        Modules::totalScoreBooster = std::min(Modules::totalScoreBooster + 1, Modules::maxScorebooster);
        Modules::SaveScoreBooster();
      }
      break;
    case TypeItems::headStart:
      Modules::totalHeadStart = std::min(Modules::totalHeadStart + 1, Modules::maxHeadstart);
      Modules::SaveHeadStart();
      break;
    case TypeItems::mysteryBox:
      Modules::totalMysteryBox += 1;
      break;
    case TypeItems::sneaker:
    case TypeItems::magnet:
    case TypeItems::jetpack:
    case TypeItems::trampoline:
    case TypeItems::xpoint:
    case TypeItems::hoverbike:
      RunTimedItem(codeItem, pointXItems);
      break;
    case TypeItems::balloon:
    case TypeItems::roadBonus:
    case TypeItems::boxBonus:
      RunFunctionRide(codeItem, pointXItems);
      break;
    case TypeItems::missions:
      PickUpMissionItem();
      break;
    case TypeItems::challenge:
      PickUpChallengeLetter(valueChallenge, indexChallenge);
      break;
    default:
      // Gates and tunnel markers did their part at the touch.
      break;
  }
}

}  // namespace bruvask
