// The free-key and free-hoverboard boxes behind the menu's counters: once the box's
// cool-down has passed since its last claim, the player may watch a rewarded advert
// for a key (or a hoverboard). The two differ only in their words, stamp and counter.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace bruvask {

// What tells the two boxes apart.
struct CooldownKind {
  const char* stampName;  // the saved time stamp's prefix
  const char* bonusName;  // written to Modules::itemBonusViewAds
  bool keys;              // the banked counter: keys, else hoverboards
};

class QeltoCooldownBox : public engine::Behaviour {
 public:
  engine::Image* runProgress = nullptr;
  engine::Text* textNumMenu = nullptr;
  int secondsCooldown = 15;
  bool allowClick = false;
  engine::Text* textTitle = nullptr;
  engine::Text* textInfo = nullptr;
  engine::Text* textStatus = nullptr;
  engine::GameObject* messageBox = nullptr;

  void ShowMessageBox();
  void UpdateTime();
  void ButtonViewAdsClick();
  void ButtonCloseClick();
  void CallReward(bool flag);

  template <typename T>
  static void RegisterBoxMethods(engine::MethodTable<T>& t) {
    t.Add("ShowMessageBox", &T::ShowMessageBox);
    t.Add("UpdateTime", &T::UpdateTime);
    t.Add("ButtonViewAdsClick", &T::ButtonViewAdsClick);
    t.Add("ButtonCloseClick", &T::ButtonCloseClick);
    t.Add("CallReward", &T::CallReward);
  }
  template <typename T>
  static void RegisterBoxReferences(engine::ReferenceList<T>& r) {
    r.template Add<engine::Image*>(&T::runProgress);
    r.template Add<engine::Text*>(&T::textNumMenu);
    r.template Add<engine::Text*>(&T::textTitle);
    r.template Add<engine::Text*>(&T::textInfo);
    r.template Add<engine::Text*>(&T::textStatus);
    r.template Add<engine::GameObject*>(&T::messageBox);
  }

 protected:
  virtual CooldownKind Kind() const = 0;
  virtual const std::vector<std::string>& TitleText() const = 0;
  virtual const std::vector<std::string>& InfoText() const = 0;
};

class QeltoCooldownKey : public engine::BehaviourT<QeltoCooldownKey, QeltoCooldownBox> {
 public:
  static void RegisterMethods(engine::MethodTable<QeltoCooldownKey>& t) { RegisterBoxMethods(t); }
  static void RegisterReferences(engine::ReferenceList<QeltoCooldownKey>& r) { RegisterBoxReferences(r); }
  static void DeclareNames(engine::NameUses<QeltoCooldownKey>& n);

 protected:
  CooldownKind Kind() const override { return {"GetKey", "Key", true}; }
  const std::vector<std::string>& TitleText() const override;
  const std::vector<std::string>& InfoText() const override;
};

class QeltoCooldownSkis : public engine::BehaviourT<QeltoCooldownSkis, QeltoCooldownBox> {
 public:
  static void RegisterMethods(engine::MethodTable<QeltoCooldownSkis>& t) { RegisterBoxMethods(t); }
  static void RegisterReferences(engine::ReferenceList<QeltoCooldownSkis>& r) { RegisterBoxReferences(r); }
  static void DeclareNames(engine::NameUses<QeltoCooldownSkis>& n);

 protected:
  CooldownKind Kind() const override { return {"GetSkis", "Skis", false}; }
  const std::vector<std::string>& TitleText() const override;
  const std::vector<std::string>& InfoText() const override;
};

}  // namespace bruvask
