// The missions page and the challenges page: the mission (or word) held, or the day's
// offer, or nothing; one button that accepts the offer or cancels the one held.
// Each sits on its own box, so the box's buttons reach it alone.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace bruvask {

class QeltoMissionsManager : public engine::BehaviourT<QeltoMissionsManager> {
 public:
  engine::Text* numRequire = nullptr;
  engine::Text* numResult = nullptr;
  engine::Image* imageButApplyCancel = nullptr;
  engine::GameObject* messageBox = nullptr;
  engine::GameObject* parentContent = nullptr;
  engine::Image* iconRequire = nullptr;
  engine::Image* iconResult = nullptr;
  engine::Color colorApply{0.26f, 0.63f, 0.28f, 1};
  engine::Color colorCancel{0.9f, 0.22f, 0.21f, 1};
  engine::Text* textTitle = nullptr;
  engine::Text* textInfo = nullptr;
  engine::Text* textNote = nullptr;
  engine::Text* textNoContent = nullptr;
  engine::Text* textApplyCancel = nullptr;

  static void RegisterMethods(engine::MethodTable<QeltoMissionsManager>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoMissionsManager>& r);
  static void DeclareNames(engine::NameUses<QeltoMissionsManager>& n);

  void StartShowMessage(bool updateLanguages);
  void UpdateLanguage();
  void HandleFailLoad();
  void SetValueContent(const std::string& dataString);
  void ButtonApplyCancelClick();
  void ButtonCloseClick();
  void GetNewMissions();

 private:
  // The held mission with Cancel, else the day's offer with Apply, else nothing.
  void ShowState();
};

class QeltoChallengeManager : public engine::BehaviourT<QeltoChallengeManager> {
 public:
  engine::Text* textValueText = nullptr;
  engine::Image* imageButApplyCancel = nullptr;
  engine::GameObject* messageBox = nullptr;
  engine::GameObject* parentContent = nullptr;
  engine::Color colorApply{0.26f, 0.63f, 0.28f, 1};
  engine::Color colorCancel{0.9f, 0.22f, 0.21f, 1};
  engine::Text* textTitle = nullptr;
  engine::Text* textInfo = nullptr;
  engine::Text* textNote = nullptr;
  engine::Text* textNoContent = nullptr;
  engine::Text* textApplyCancel = nullptr;

  static void RegisterMethods(engine::MethodTable<QeltoChallengeManager>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoChallengeManager>& r);
  static void DeclareNames(engine::NameUses<QeltoChallengeManager>& n);

  void StartShowMessage(bool updateLanguages);
  void UpdateLanguage();
  void HandleFailLoad();
  void SetValueContent(const std::string& dataString);
  void ButtonApplyCancelClick();
  void ButtonCloseClick();
  void GetNewChallenge();

 private:
  void ShowState();
};

}  // namespace bruvask
