// The floating "+N" helper of Modules.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/state/modules.h"
#include "game/state/number_text.h"

namespace bruvask {

void Modules::ShowPanelEffectAddPoint(int pointAdd, engine::Vec3 location, engine::GameObject* parent,
                                      float timeDestroy) {
  engine::GameObject* tmpl = panelEffectAddPoint.Get();
  engine::World* world = engine::World::Current();
  if (!tmpl || !world) return;
  engine::GameObject* copy = world->Instantiate(*tmpl, location, engine::Quat::Identity(), parent);
  if (!copy) return;
  copy->SetLocalPosition(location);
  if (engine::GameObject* label = GetChildGameObject(copy, "TextXPoint"))
    if (auto* t = label->GetComponent<engine::Text>()) t->SetText(PrefixedNumber('+', pointAdd));
  world->Destroy(copy, timeDestroy);
}

}  // namespace bruvask
