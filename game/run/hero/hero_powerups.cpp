// The timed power-ups on the hero: what each pickup starts (flag, model on his
// bones, timer panel, flight), the running style each one gives, and how each ends.
#include <utility>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/qelto_panel_show_use_item.h"
#include "game/run/world/qelto_camera_manager.h"
#include "game/state/modules.h"
#include "game/state/number_text.h"

namespace bruvask {

namespace {

// An index past the end gives an empty sprite instead of reading outside the list: with four
// icons, index 4 is already too high.
SpriteRef IconItem(size_t index) {
  const auto& icons = Modules::listIconItem;
  return index < icons.size() ? icons[index] : SpriteRef{};
}

}  // namespace

// A second pickup of a running item does not hang its model again, because the use flag is tested
// before it is set; the panel call is made either way. The three flights also put him in the
// item's lane, change speed and style, and finish with JumpHero. Only they use pointXItems.
void QeltoHeroManager::RunTimedItem(TypeItems codeItem, float pointXItems) {
  engine::GameObject* me = gameObject();
  switch (codeItem) {
    case TypeItems::sneaker:
      if (!Modules::usePower) {
        Modules::SetModelUseItem(me, codeBody, Modules::itemShoeLeft.Get(), "ShoeLeft", true);
        Modules::SetModelUseItem(me, codeBody, Modules::itemShoeRight.Get(), "ShoeRight", true);
      }
      Modules::usePower = true;
      Modules::SetPanelShowItem(TypeItems::sneaker, IconItem(1));
      break;
    case TypeItems::magnet:
      if (!Modules::useMagnet) Modules::SetModelUseItem(me, codeBody, Modules::itemMagnet.Get(), "Magnet", true);
      Modules::useMagnet = true;
      Modules::SetPanelShowItem(TypeItems::magnet, IconItem(2));
      SetAniAddMagnet();
      break;
    case TypeItems::jetpack:
      if (!Modules::useRocket) Modules::SetModelUseItem(me, codeBody, Modules::itemRocket.Get(), "Rocket", true);
      SetLaneFollowItem(pointXItems);
      Modules::distanceEnemy = 2;
      Modules::useRocket = true;
      Modules::SetPanelShowItem(TypeItems::jetpack, IconItem(3));
      CreateEffectItemFly(1);
      SetAniAddRocket();
      JumpHero();
      break;
    case TypeItems::trampoline:
      SetLaneFollowItem(pointXItems);
      Modules::distanceEnemy = 2;
      Modules::useJumper = true;
      // The ride it cuts short ends first, so its end does not undo this flight's speed.
      SetAniAddJumper();
      CreateEffectItemFly(0.75f);
      JumpHero();
      break;
    case TypeItems::xpoint:
      // The amount added is kept in numberXpoint so the end can take off just that. From x3 it
      // stores 3 and shows 6; a second pickup while this runs leaves 6 instead of making 12.
      if (!Modules::useXPoint) {
        Modules::numberXpoint = Modules::xPointPlayer;
        Modules::xPointPlayer = 2 * Modules::xPointPlayer;
        Modules::ShowPanelEffectAddPoint(Modules::numberXpoint, {}, Modules::containEffectAddPoint.Get(), 0.3f);
        Invoke("UpdateXPoint", 0.3f);
      }
      Modules::useXPoint = true;
      Modules::SetPanelShowItem(TypeItems::xpoint, IconItem(4));
      break;
    case TypeItems::hoverbike:
      if (!Modules::useCable) Modules::SetModelUseItem(me, codeBody, Modules::itemCable.Get(), "Cable", true);
      SetLaneFollowItem(pointXItems);
      Modules::distanceEnemy = 2;
      Modules::useCable = true;
      Modules::SetPanelShowItem(TypeItems::hoverbike, IconItem(5));
      CreateEffectItemFly(1);
      SetAniAddCable();
      JumpHero();
      break;
    default:
      break;
  }
}

// Hangs each item model on the hero once and takes it straight off again, ahead of its first
// pickup. Templates that are not set are skipped.
void QeltoHeroManager::PrepareItemModels() {
  engine::GameObject* me = gameObject();
  const std::pair<engine::GameObject*, const char*> models[] = {{Modules::itemShoeLeft.Get(), "ShoeLeft"},
                                                                {Modules::itemShoeRight.Get(), "ShoeRight"},
                                                                {Modules::itemMagnet.Get(), "Magnet"},
                                                                {Modules::itemRocket.Get(), "Rocket"},
                                                                {Modules::itemCable.Get(), "Cable"}};
  for (const auto& [tmpl, name] : models) {
    // A model already on him is left alone, because the removal that follows would take off an
    // item he is using.
    if (!tmpl || Modules::GetChildGameObject(me, name)) continue;
    if (Modules::SetModelUseItem(me, codeBody, tmpl, name, true)) Modules::RemoveModelUseItem(me, name);
  }
}

// Turns the item's x into a lane by its side of the middle, not by the lane width: 4.8 rounds to 5
// and gives lane 1, while 0.6 rounds to 1 and stays in lane 0. The hero is then placed on that
// lane's centre at his present height.
void QeltoHeroManager::SetLaneFollowItem(float pointItems) {
  const int r = engine::RoundToInt(pointItems);
  const int lane = r < -1 ? -1 : (r > 1 ? 1 : 0);
  // Both lanes are set together, so a side move still under way finds itself at its target and
  // ends at the next step of RunMoveHero.
  numberLaneOld = numberLaneNew = lane;
  const engine::Vec3 p = gameObject()->Position();
  gameObject()->SetPosition({moveLeftRight * static_cast<float>(lane), p.y, 0});
  oldPointBefore = gameObject()->Position();
}

// speedMore scales the flight's speed factor. If speedAddUseRocket were 4, the rocket and cable
// with 1 would get 4, and the trampoline with 0.75 would get 3.
void QeltoHeroManager::CreateEffectItemFly(float speedMore) {
  Modules::speedAddMoreUse = Modules::speedAddUseRocket * speedMore;
  if (auto* par = Modules::parSpeedFly.Get()) par->SendMessage("Play");
  if (myCollider) {
    const engine::Vec3 s = myCollider->LocalScale();
    // Doubles the stored width, not the present one, so a flight begun during another does not
    // widen the collider twice. A width of 1.5 becomes 3 and stays 3.
    myCollider->SetLocalScale({originScaleX * 2, s.y, s.z});
  }
}

// Sets speed and width back without asking whether another flight has begun, so it must run before
// a new flight's CreateEffectItemFly, not after it.
void QeltoHeroManager::RemoveEffectItemFly() {
  Modules::speedAddMoreUse = 1;
  if (auto* par = Modules::parSpeedFly.Get()) par->SendMessage("Stop");
  if (myCollider) {
    const engine::Vec3 s = myCollider->LocalScale();
    myCollider->SetLocalScale({originScaleX, s.y, s.z});
  }
}

// skisHide changes only if a board was hidden just now, so a further call that finds none keeps
// the board remembered earlier.
void QeltoHeroManager::HideBoard() {
  if (engine::GameObject* board = Modules::HideModelUseItem(gameObject(), "Skis")) skisHide = board;
}

// Moves the run style to its magnet twin. The jumper has no twin, and a style that already has the
// magnet stays as it is, so in those cases the clip is not started again.
void QeltoHeroManager::SetAniAddMagnet() {
  bool changed = true;
  switch (typeAniRun) {
    case TypeAniRun::runNormal:
      typeAniRun = TypeAniRun::runMagnet;
      break;
    case TypeAniRun::runSkis:
      typeAniRun = TypeAniRun::runSkisMagnet;
      break;
    case TypeAniRun::runRocket:
      typeAniRun = TypeAniRun::runRocketMagnet;
      break;
    case TypeAniRun::runCable:
      typeAniRun = TypeAniRun::runCableMagnet;
      break;
    default:
      changed = false;
      break;
  }
  if (changed) PlayRunClip();
  ResetDown(false, false);
}

void QeltoHeroManager::SetAniAddRocket() {
  RemoveProgress(TypeItems::hoverbike);
  HideBoard();
  // The cable is taken off by hand and not through RemoveCableItem, whose RemoveEffectItemFly
  // would undo the speed and width RunTimedItem has just set for the rocket.
  if (Modules::useCable) {
    Modules::useCable = false;
    Modules::RemoveModelUseItem(gameObject(), "Cable");
  }
  Modules::useJumper = false;
  typeAniRun = Modules::useMagnet ? TypeAniRun::runRocketMagnet : TypeAniRun::runRocket;
  PlayRunClip();
}

// The mirror of SetAniAddRocket. The board is only hidden here and useSkis stays set, so
// SetAniAfterFall can return him to the board's style.
void QeltoHeroManager::SetAniAddCable() {
  RemoveProgress(TypeItems::jetpack);
  HideBoard();
  if (Modules::useRocket) {
    Modules::useRocket = false;
    Modules::RemoveModelUseItem(gameObject(), "Rocket");
  }
  Modules::useJumper = false;
  typeAniRun = Modules::useMagnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable;
  PlayRunClip();
}

void QeltoHeroManager::SetAniAddJumper() {
  RemoveProgress(TypeItems::jetpack);
  RemoveProgress(TypeItems::hoverbike);
  HideBoard();
  // False leaves out the fall clips, since he goes straight into the next flight. The speed reset
  // inside is harmless here because RunTimedItem sets the jumper's speed afterwards.
  if (Modules::useCable) RemoveCableItem(false);
  if (Modules::useRocket) RemoveRocketItem(false);
  typeAniRun = TypeAniRun::runJumper;
  // The jumper has a single clip with or without the magnet, so it is named here and not chosen by
  // the magnet flag.
  CallAniNew(aniRunJumper, TypeAniRun::runJumper, false, 1, 0, -1);
  ResetDown(false, false);
}

void QeltoHeroManager::RemoveSkisItem(bool setAni) {
  Modules::useSkis = false;
  // Without this, the time-up call of a board already gone could still come and end one taken
  // later.
  CancelInvoke("SkisTimeUp");
  Modules::RemoveModelUseItem(gameObject(), "Skis");
  skisNow = nullptr;
  skisHide = nullptr;
  if (setAni) SetAniRemoveSkis();
}

// Changes the style only if he is on the board. During a flight the style belongs to the flight,
// and SetAniAfterFall picks the one without the board later, as useSkis is already false.
void QeltoHeroManager::SetAniRemoveSkis() {
  if (typeAniRun == TypeAniRun::runSkis || typeAniRun == TypeAniRun::runSkisMagnet) {
    typeAniRun = typeAniRun == TypeAniRun::runSkis ? TypeAniRun::runNormal : TypeAniRun::runMagnet;
    // In the air the landing brings the run clip back.
    if (Modules::statusGame == StatusGame::play && doneJumpHero && !checkFalling) PlayRunClip();
  } else {
    ResetDown(false, false);
  }
}

void QeltoHeroManager::RemoveMagnetItem(bool setAni) {
  Modules::useMagnet = false;
  Modules::RemoveModelUseItem(gameObject(), "Magnet");
  if (setAni) SetAniRemoveMagnet();
}

// Undoes SetAniAddMagnet style by style. The style changes at once even when its clip has to wait.
void QeltoHeroManager::SetAniRemoveMagnet() {
  bool changed = true;
  switch (typeAniRun) {
    case TypeAniRun::runMagnet:
      typeAniRun = TypeAniRun::runNormal;
      break;
    case TypeAniRun::runSkisMagnet:
      typeAniRun = TypeAniRun::runSkis;
      break;
    case TypeAniRun::runRocketMagnet:
      typeAniRun = TypeAniRun::runRocket;
      break;
    case TypeAniRun::runCableMagnet:
      typeAniRun = TypeAniRun::runCable;
      break;
    default:
      changed = false;
      break;
  }
  // In a flight the run clip is the flight's own and may change in the air. In a plain jump or
  // fall it would cut into the air clip, so it is left out there.
  if (changed && Modules::statusGame == StatusGame::play && (Flying() || (doneJumpHero && !checkFalling)))
    PlayRunClip();
  ResetDown(false, false);
}

// The shoes have no run style of their own, so there is no clip to change and no setAni choice.
void QeltoHeroManager::RemovePowerItem() {
  Modules::usePower = false;
  Modules::RemoveModelUseItem(gameObject(), "ShoeLeft");
  Modules::RemoveModelUseItem(gameObject(), "ShoeRight");
}

void QeltoHeroManager::RemoveRocketItem(bool setAni) {
  Modules::useRocket = false;
  Modules::RemoveModelUseItem(gameObject(), "Rocket");
  // The fall clip is chosen from typeAniRun, which still names the flight although its use flag is
  // already off.
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

void QeltoHeroManager::RemoveCableItem(bool setAni) {
  Modules::useCable = false;
  Modules::RemoveModelUseItem(gameObject(), "Cable");
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

void QeltoHeroManager::RemoveJumperItem(bool setAni) {
  Modules::useJumper = false;
  if (setAni) SetAniRemoveJumperRocketCable();
  RemoveEffectItemFly();
}

void QeltoHeroManager::SetAniRemoveJumperRocketCable() {
  switch (typeAniRun) {
    case TypeAniRun::runRocket:
    case TypeAniRun::runRocketMagnet:
      CallAniNew(aniFallRocket, TypeAniRun::fallRocket, false, 1, 0, -1);
      break;
    case TypeAniRun::runJumper:
      CallAniNew(aniFallJumper, TypeAniRun::fallJumper, false, 1, 0, -1);
      break;
    case TypeAniRun::runCable:
    case TypeAniRun::runCableMagnet:
      CallAniNew(aniFallCable, TypeAniRun::fallCable, false, 1, 0, -1);
      break;
    default:
      break;
  }
  // Has to come last: the switch above reads the flight style that this call replaces with a
  // ground style.
  SetAniAfterFall();
}

// Builds the ground style from the flags alone, so items gained or lost during the flight count.
// With board and magnet both in use it is runSkisMagnet.
void QeltoHeroManager::SetAniAfterFall() {
  if (Modules::useSkis)
    typeAniRun = Modules::useMagnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis;
  else
    typeAniRun = Modules::useMagnet ? TypeAniRun::runMagnet : TypeAniRun::runNormal;
}

void QeltoHeroManager::RemoveXPointItem() {
  // Without this test a second call would subtract the bonus again.
  if (!Modules::useXPoint) return;
  // Subtracts the stored amount instead of halving, which keeps points gained meanwhile: 3 doubled
  // to 6, raised to 7 by a bought booster, ends at 4 and not 3.
  Modules::xPointPlayer -= Modules::numberXpoint;
  if (auto* t = Modules::textXPointPlay.Get()) t->SetText(PrefixedNumber('x', Modules::xPointPlayer));
  Modules::useXPoint = false;
}

// Looks only at panels in use, since the container can also hold idle ones that still carry an
// item code. It does not stop at the first match.
void QeltoHeroManager::RemoveProgress(TypeItems codeItem) {
  engine::GameObject* contain = Modules::containMesItems.Get();
  if (!contain) return;
  for (engine::GameObject* c : contain->Children())
    if (auto* panel = c->GetComponent<QeltoPanelShowUseItem>();
        panel && QeltoPanelShowUseItem::InUse(c) && panel->codeItemNow == codeItem)
      panel->RemovePanel(true);
}

bool QeltoHeroManager::PanelShown(TypeItems codeItem) {
  engine::GameObject* contain = Modules::containMesItems.Get();
  if (!contain) return false;
  for (engine::GameObject* c : contain->Children())
    if (auto* panel = c->GetComponent<QeltoPanelShowUseItem>();
        panel && QeltoPanelShowUseItem::InUse(c) && panel->codeItemNow == codeItem)
      return true;
  return false;
}

}  // namespace bruvask
