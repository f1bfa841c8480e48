// The power-ups' shared helpers: their durations, their timer panels and the item
// models that ride on the hero's bones.
#include <algorithm>
#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/run/hero/hero_types.h"
#include "game/run/hero/qelto_item_add_hero.h"
#include "game/run/page/qelto_panel_show_use_item.h"
#include "game/state/modules.h"

namespace bruvask {

engine::Vec2 Modules::GetTimeItemUse(TypeItems codeItem) {
  engine::Vec2 range = timeUseSkis;
  int level = levelUpgradeSkis;
  switch (codeItem) {
    case TypeItems::sneaker:
      range = timeUsePower;
      level = levelUpgradePower;
      break;
    case TypeItems::magnet:
      range = timeUseMagnet;
      level = levelUpgradeMagnet;
      break;
    case TypeItems::jetpack:
      range = timeUseRocket;
      level = levelUpgradeRocket;
      break;
    case TypeItems::xpoint:
      range = timeUseXPoint;
      level = levelUpgradeXPoint;
      break;
    case TypeItems::hoverbike:
      range = timeUseCable;
      level = levelUpgradeCable;
      break;
    default:
      break;
  }
  const float add = static_cast<float>(level) * timeAddPerLevel;
  return {range.x + add, range.y + add};
}

void Modules::SetPanelShowItem(TypeItems codeItem, const SpriteRef& icon) {
  engine::GameObject* contain = containMesItems.Get();
  engine::World* world = engine::World::Current();
  if (!contain || !world) return;
  // The slots in use, in place: a pickup in play takes no heap memory.
  std::array<int, 32> used{};
  size_t count = 0;
  for (engine::GameObject* c : contain->Children()) {
    auto* panel = c->GetComponent<QeltoPanelShowUseItem>();
    if (!panel || !QeltoPanelShowUseItem::InUse(c)) continue;
    if (panel->codeItemNow == codeItem) {
      if (auto* anim = c->GetComponent<engine::Animator>()) {
        anim->ResetTrigger("TriOpen");
        anim->ResetTrigger("TriClose");
        anim->SetTrigger("TriOpen");
      }
      // A new power-up of its kind: its end is the panel's to make again, even after a
      // close that was to end nothing.
      panel->handleContent = true;
      panel->ResetTime(GetTimeItemUse(codeItem));
      return;
    }
    if (count < used.size()) used[count++] = panel->numberSlot;
  }
  // With the item buttons shown the left column is theirs: panels take odd slots only.
  const bool buttons = totalHeadStart != 0 || totalScoreBooster != 0;
  int slot = buttons ? 1 : 0;
  if (count > 0) {
    std::sort(used.begin(), used.begin() + count);
    const int last = used[count - 1] + 2;
    for (int s = 0; s <= last; ++s) {
      if (buttons && s % 2 == 0) continue;
      if (std::find(used.begin(), used.begin() + count, s) == used.begin() + count) {
        slot = s;
        break;
      }
    }
  }
  const bool right = slot % 2 != 0;
  QeltoPanelShowUseItem* panel = QeltoPanelShowUseItem::TakeFromPool(contain, right);
  if (!panel) {
    // The pool built with the screen is used up (it holds one of each kind a column).
    engine::GameObject* tmpl = (right ? panelShowEatItemsRight : panelShowEatItemsLeft).Get();
    if (!tmpl) return;
    QeltoPanelShowUseItem::Pool(*world, *tmpl, contain, right, 1);
    panel = QeltoPanelShowUseItem::TakeFromPool(contain, right);
    if (!panel) return;
  }
  engine::GameObject* copy = panel->gameObject();
  copy->SetLocalRotation(engine::Quat{});
  copy->SetActive(true);
  panel->Place({slot % 2 == 0 ? -490.0f : 250.0f, QeltoPanelShowUseItem::RowY(slot)});
  panel->numberSlot = slot;
  panel->codeItemNow = codeItem;
  panel->timeUseItem = GetTimeItemUse(codeItem);
  panel->Begin();
  if (engine::GameObject* g = copy->FindChild("Icon"))
    if (auto* img = g->GetComponent<engine::Image>()) img->sprite = icon;
  if (engine::GameObject* g = copy->FindChild("RunTime"))
    if (auto* img = g->GetComponent<engine::Image>()) img->fillAmount = 1;
  if (engine::GameObject* g = copy->FindChild("Number"))
    if (auto* t = g->GetComponent<engine::Text>())
      t->SetText(codeItem == TypeItems::hoverboard ? std::to_string(totalSkis - 1) : std::string());
  if (auto* anim = copy->GetComponent<engine::Animator>()) anim->SetTrigger("TriOpen");
}

engine::GameObject* Modules::SetModelUseItem(engine::GameObject* tran, const std::string& codeBody,
                                             engine::GameObject* itemAdd, const std::string& nameItem, bool autoScale) {
  engine::World* world = engine::World::Current();
  if (!tran || !itemAdd || !world) return nullptr;
  auto* setup = itemAdd->GetComponent<QeltoItemAddHero>();
  if (!setup) return nullptr;
  const SetupItemBody* row = nullptr;
  for (const SetupItemBody& r : setup->setupItem)
    if (r.codeBody == codeBody) {
      row = &r;
      break;
    }
  if (!row) return nullptr;
  engine::GameObject* bone = GetChildGameObject(tran, row->nameBoneAdd);
  if (!bone) return nullptr;
  // The model taken off before waits hidden on its bone: show it again. One of another
  // template (a board changed in the chooser) makes way for the new one.
  engine::GameObject* copy = nullptr;
  if (engine::GameObject* kept = GetChildGameObject(bone, nameItem)) {
    auto* keptSetup = kept->GetComponent<QeltoItemAddHero>();
    if (keptSetup && keptSetup->madeFrom == itemAdd && kept->Parent() == bone)
      copy = kept;
    else
      world->Destroy(kept);
  }
  if (!copy) {
    copy = world->Instantiate(*itemAdd, bone);
    if (!copy) return nullptr;
    copy->SetName(nameItem);
    if (auto* made = copy->GetComponent<QeltoItemAddHero>()) made->madeFrom = itemAdd;
  }
  copy->SetActive(true);
  copy->SetLocalPosition(row->localPoint);
  copy->SetLocalEulerAngles(row->localAngle);
  const engine::Vec3 s = itemAdd->LocalScale();
  copy->SetLocalScale(
      autoScale ? engine::Vec3{s.x * row->localScale.x, s.y * row->localScale.y, s.z * row->localScale.z} : s);
  return copy;
}

void Modules::RemoveModelUseItem(engine::GameObject* tran, const std::string& nameItem) {
  // Hidden, not destroyed: the next pickup shows it again without copying in play.
  if (engine::GameObject* model = GetChildGameObject(tran, nameItem)) model->SetActive(false);
}

engine::GameObject* Modules::HideModelUseItem(engine::GameObject* tran, const std::string& nameItem) {
  engine::GameObject* model = GetChildGameObject(tran, nameItem);
  if (model) model->SetActive(false);
  return model;
}

}  // namespace bruvask
