// The floating "+N" helper of Modules.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/state/modules.h"
#include "game/state/number_text.h"
#include "game/state/qelto_effect_add_point.h"

namespace bruvask {

void Modules::ShowPanelEffectAddPoint(int pointAdd, engine::Vec3 location, engine::GameObject* parent,
                                      float timeDestroy) {
  engine::GameObject* tmpl = panelEffectAddPoint.Get();
  engine::World* world = engine::World::Current();
  if (!tmpl || !world) return;
  // A hidden copy from the place's pool; a place without one gets one more.
  QeltoEffectAddPoint* effect = nullptr;
  if (parent)
    for (engine::GameObject* c : parent->Children())
      if (auto* e = c->GetComponent<QeltoEffectAddPoint>(); e && !c->ActiveSelf()) {
        // Only an inactive copy is taken, so a label still on show keeps its number and place.
        effect = e;
        break;
      }
  // Without a parent there is nothing to search, and each call makes a new copy.
  if (!effect) {
    engine::GameObject* copy = world->Instantiate(*tmpl, location, engine::Quat::Identity(), parent);
    if (!copy) return;
    // This component is what the search above recognises, so the copy can be reused once it is
    // hidden.
    effect = copy->AddComponent<QeltoEffectAddPoint>();
  }
  engine::GameObject* copy = effect->gameObject();
  // A reused copy still has the position of its last showing.
  copy->SetLocalPosition(location);
  if (engine::GameObject* label = GetChildGameObject(copy, "TextXPoint"))
    if (auto* t = label->GetComponent<engine::Text>()) t->SetText(PrefixedNumber('+', pointAdd));
  // Comes last, so that the position and text are already set when the label is shown.
  effect->ShowFor(timeDestroy);
}

}  // namespace bruvask
