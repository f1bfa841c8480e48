// Where an item model sits on the hero: one row per hero body, naming the bone it
// rides on and its pose there. Each item model template carries one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace bruvask {

struct SetupItemBody {
  std::string nameBoneAdd;  // the bone object in the hero's model
  std::string codeBody;     // the hero body this row is for
  engine::Vec3 localAngle;  // degrees
  engine::Vec3 localScale{1, 1, 1};
  engine::Vec3 localPoint;
};

class QeltoItemAddHero : public engine::BehaviourT<QeltoItemAddHero> {
 public:
  std::vector<SetupItemBody> setupItem;
  // On a model worn by the hero: the template it was copied from. A taken-off model
  // stays on its bone hidden and is shown again by the next pickup of the same item,
  // so play copies nothing; only identity is compared, it is never followed.
  const engine::GameObject* madeFrom = nullptr;
};

}  // namespace bruvask
