// The power-ups' shared helpers: their durations, their timer panels and the item
// models that ride on the hero's bones.
#include <algorithm>
#include <string>
#include <vector>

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
  std::vector<int> used;
  for (engine::GameObject* c : contain->Children()) {
    auto* panel = c->GetComponent<QeltoPanelShowUseItem>();
    if (!panel) continue;
    if (panel->codeItemNow == codeItem) {
      if (auto* anim = c->GetComponent<engine::Animator>()) {
        anim->ResetTrigger("TriOpen");
        anim->ResetTrigger("TriClose");
        anim->SetTrigger("TriOpen");
      }
      panel->ResetTime(GetTimeItemUse(codeItem));
      return;
    }
    used.push_back(panel->numberSlot);
  }
  // With the item buttons shown the left column is theirs: panels take odd slots only.
  const bool buttons = totalHeadStart != 0 || totalScoreBooster != 0;
  int slot = buttons ? 1 : 0;
  if (!used.empty()) {
    std::sort(used.begin(), used.end());
    const int last = used.back() + 2;
    for (int s = 0; s <= last; ++s) {
      if (buttons && s % 2 == 0) continue;
      if (std::find(used.begin(), used.end(), s) == used.end()) {
        slot = s;
        break;
      }
    }
  }
  engine::GameObject* tmpl = (slot % 2 == 0 ? panelShowEatItemsLeft : panelShowEatItemsRight).Get();
  if (!tmpl) return;
  engine::GameObject* copy = world->Instantiate(*tmpl, contain);
  copy->SetLocalRotation(engine::Quat{});
  copy->SetActive(true);
  auto* panel = copy->GetComponent<QeltoPanelShowUseItem>();
  if (!panel) panel = copy->AddComponent<QeltoPanelShowUseItem>();
  panel->Place({slot % 2 == 0 ? -490.0f : 250.0f, QeltoPanelShowUseItem::RowY(slot)});
  panel->numberSlot = slot;
  panel->codeItemNow = codeItem;
  panel->timeUseItem = GetTimeItemUse(codeItem);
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
  engine::GameObject* copy = world->Instantiate(*itemAdd, bone);
  if (!copy) return nullptr;
  copy->SetName(nameItem);
  copy->SetActive(true);
  copy->SetLocalPosition(row->localPoint);
  copy->SetLocalEulerAngles(row->localAngle);
  if (autoScale) {
    const engine::Vec3 s = copy->LocalScale();
    copy->SetLocalScale({s.x * row->localScale.x, s.y * row->localScale.y, s.z * row->localScale.z});
  }
  return copy;
}

void Modules::RemoveModelUseItem(engine::GameObject* tran, const std::string& nameItem) {
  engine::World* world = engine::World::Current();
  if (engine::GameObject* model = GetChildGameObject(tran, nameItem); model && world) world->Destroy(model);
}

engine::GameObject* Modules::HideModelUseItem(engine::GameObject* tran, const std::string& nameItem) {
  engine::GameObject* model = GetChildGameObject(tran, nameItem);
  if (model) model->SetActive(false);
  return model;
}

}  // namespace bruvask
