// The shared helpers of Modules and the restoring of its start values.
#include "game/state/modules.h"

#include <cmath>
#include <cstdint>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace bruvask {

void Modules::RestoreInitialValues() {
#define MODULES_FIELD(type, name, ...) name = type{__VA_ARGS__};
#define MODULES_PRIVATE_FIELD(type, name, ...) name = type{__VA_ARGS__};
#include "game/state/modules_fields.inc"
#undef MODULES_FIELD
#undef MODULES_PRIVATE_FIELD
}

void Modules::SetLayer(engine::GameObject* parent, std::string_view layerName, bool includeChildren) {
  if (!parent) return;
  int layer = engine::Layers::NameToLayer(layerName);
  if (layer < 0) {
    // Leaving the tree where it is beats putting it on a layer that does not exist.
    engine::Log::Error(engine::LogLine("SetLayer: no layer named \"", layerName, "\" for ", parent->Name()));
    return;
  }
  parent->SetLayer(layer);
  if (!includeChildren) return;
  for (engine::GameObject* child : parent->Children()) SetLayer(child, layerName, true);
}

engine::GameObject* Modules::GetChildGameObject(engine::GameObject* obj, std::string_view name) {
  if (!obj) return nullptr;
  for (engine::GameObject* child : obj->Children()) {
    if (child->Name() == name) return child;
    if (child->ChildCount() > 0)
      if (engine::GameObject* found = GetChildGameObject(child, name)) return found;
  }
  return nullptr;
}

int Modules::IntParseFast(std::string_view value) {
  // Unsigned arithmetic gives the wrap-around without signed overflow.
  uint32_t result = 0;
  for (char c : value)
    result = result * 10u + static_cast<uint32_t>(static_cast<int>(static_cast<unsigned char>(c)) - '0');
  return static_cast<int>(result);
}

int Modules::SecondsToTimePerFrame(int seconds) {
  double step = engine::Time::fixedDeltaTime();
  if (step <= 0) return 0;
  double steps = seconds / step;
  // The step is a float (0.02 is not exact), so 3 s would come out a hair over 150;
  // a whole number of steps within rounding noise counts as exact.
  double nearest = std::round(steps);
  if (std::fabs(steps - nearest) < 1e-4) return static_cast<int>(nearest);
  return static_cast<int>(std::ceil(steps));
}

void Modules::SetStatusButShareVideo(engine::GameObject* objButton) {
  if (!objButton) return;
  // The button's NewBtnStatus answers "Disable"; calling by name keeps the game state
  // free of the page code that defines the button look. The page may still be hidden
  // when it resets, so the call goes to the behaviours directly.
  bool handled = false;
  for (const auto& c : objButton->Components())
    if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && b->IsAlive()) handled |= b->CallMethod("Disable");
  if (!handled)
    engine::Log::Error(engine::LogLine("SetStatusButShareVideo: ", objButton->Name(), " has no button look"));
}

}  // namespace bruvask
