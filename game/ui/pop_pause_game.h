// Pausing a run: the pause pop-up (continue or go home), the three-two-one count
// before play resumes, and the counting label. Pausing freezes the time scale; these
// run on unscaled time.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Text;
}

namespace bruvask {

class PopPauseGame : public engine::BehaviourT<PopPauseGame> {
 public:
  engine::GameObject* effectCount = nullptr;
  engine::GameObject* countTimeResume = nullptr;
  engine::Text* textSetting = nullptr;
  engine::Text* textGoHome = nullptr;
  engine::Text* textButUpVideo = nullptr;
  engine::GameObject* butShareVideo = nullptr;

  static void RegisterMethods(engine::MethodTable<PopPauseGame>& t);
  static void RegisterReferences(engine::ReferenceList<PopPauseGame>& r);
  static void DeclareNames(engine::NameUses<PopPauseGame>& n);
  void Update() override;
  void ShowMessageBox();
  void ButtonCloseClick();
  void ButtonHomeClick();
  void UpdateLanguages();
};

class PopTimeCount : public engine::BehaviourT<PopTimeCount> {
 public:
  engine::GameObject* effectTimeShow = nullptr;
  engine::Vec3 pointShow{0, -35, 0};
  int numberBegin = 3;
  engine::Text* textStartIn = nullptr;

  static void RegisterMethods(engine::MethodTable<PopTimeCount>& t);
  static void RegisterReferences(engine::ReferenceList<PopTimeCount>& r);
  void StartCount();
};

// The counting label; its own unscaled animation calls UpdateValueCount once a number.
class QeltoUpdateCountTime : public engine::BehaviourT<QeltoUpdateCountTime> {
 public:
  int timeBegin = 3;
  engine::Text* myText = nullptr;
  engine::GameObject* parentMe = nullptr;

  static void RegisterMethods(engine::MethodTable<QeltoUpdateCountTime>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoUpdateCountTime>& r);
  void Start() override;
  void UpdateValueCount();
};

}  // namespace bruvask
