// The new-high-score page: the new best counting up under a blinking title while the
// hero runs in to his place; a tap goes on to the mystery boxes or the results.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/scene_refs.h"

namespace engine {
class Text;
}

namespace bruvask {

class QeltoPageHighScore : public engine::BehaviourT<QeltoPageHighScore> {
 public:
  engine::GameObject* containPage = nullptr;
  engine::GameObject* heroStage = nullptr;  // seen by the page's own camera
  engine::Vec3 pointBeginHero{0, 0, 0};
  engine::Vec3 pointShowHero{0, 0, 0};
  engine::Vec3 angleBeginHero{0, 180, 0};
  float speedMove = 3;
  engine::Text* textHighScore = nullptr;  // with QeltoEffectUpScore
  engine::Text* textTitleHighScore = nullptr;
  engine::Text* textTapToContinue = nullptr;
  engine::Color colorTitleA{1, 0.84f, 0.29f, 1};
  engine::Color colorTitleB{1, 1, 1, 1};
  ObjectRef myHero;

  static void RegisterMethods(engine::MethodTable<QeltoPageHighScore>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoPageHighScore>& r);
  static void DeclareNames(engine::NameUses<QeltoPageHighScore>& n);

  void Update() override;
  void OnDisable() override;
  void CallStart();
  void TapToContinue();
  void MovePageOver();
  void BlinkTitle();
};

}  // namespace bruvask
