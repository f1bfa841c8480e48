// The save-me offer after a crash: pay keys to continue before a short timer runs out.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace bruvask {

class PopSaveMe : public engine::BehaviourT<PopSaveMe> {
 public:
  engine::Image* iconCooldown = nullptr;
  int timeCooldown = 3;
  bool mesShow = false;
  engine::Text* textKey = nullptr;
  engine::Text* totalTextKey = nullptr;
  int tunTime = 0;
  engine::GameObject* butShareVideo = nullptr;
  int totalTime = 0;
  engine::Text* textSaveMe = nullptr;
  engine::Text* textButUpVideo = nullptr;

  static void RegisterMethods(engine::MethodTable<PopSaveMe>& t);
  static void RegisterReferences(engine::ReferenceList<PopSaveMe>& r);
  static void DeclareNames(engine::NameUses<PopSaveMe>& n);
  void StartShowMessage();
  void ButtonSaveMeClick();
  void PanelOutsideClick();
  void FixedUpdate() override;
};

// The one-time welcome bonus; closing it banks the run.
class PopBonusFirst : public engine::BehaviourT<PopBonusFirst> {
 public:
  static void RegisterMethods(engine::MethodTable<PopBonusFirst>& t);
  void ButtonCloseClick();
};

}  // namespace bruvask
