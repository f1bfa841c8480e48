// The menu's small pop-ups: the settings box behind the gear, the language list it
// opens (with one row button per language), and the rate box. Every change of a
// setting is saved at once and takes effect at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace bruvask {

class PopSetting : public engine::BehaviourT<PopSetting> {
 public:
  engine::Text* valueLanguage = nullptr;
  engine::Text* valueVolumeBG = nullptr;
  engine::Text* valueVolumeAT = nullptr;
  engine::Text* valueReducedEffect = nullptr;
  engine::Text* valueSkyEffect = nullptr;
  engine::Text* valueCountryEnemy = nullptr;
  engine::Text* valueCurvedWorld = nullptr;
  engine::Image* iconFlag = nullptr;
  engine::Slider* sliderSensitivity = nullptr;
  engine::GameObject* listLanguages = nullptr;  // the language list pop-up
  engine::GameObject* curvedWorld = nullptr;    // carries the curved-world manager
  engine::Text* textTitle = nullptr;
  engine::Text* textLanguage = nullptr;
  engine::Text* textBGMusic = nullptr;
  engine::Text* textAGMusic = nullptr;
  engine::Text* textLevelEffect = nullptr;
  engine::Text* textSkyEffect = nullptr;
  engine::Text* textSensitivity = nullptr;
  engine::Text* textCompetitor = nullptr;
  engine::Text* textCurvedWorld = nullptr;
  engine::Text* textButtonPrivacyPolicy = nullptr;
  engine::Text* textButtonQuitGame = nullptr;

  static void RegisterMethods(engine::MethodTable<PopSetting>& t);
  static void RegisterReferences(engine::ReferenceList<PopSetting>& r);
  static void DeclareNames(engine::NameUses<PopSetting>& n);

  void Update() override;
  void StartShowMessage();
  void NewBtnLanguageClick();
  void ButtonVolumeBGClick();
  void ButtonVolumeATClick();
  void ButtonReducedEffects();
  void SliderSensitivity(float value);
  void ButtonCountryEnemy();
  void ButtonCurvedWorld();
  void ButtonCloseMessage();
  void ButtonPrivacyPolicy();
  void ButtonQuitGame();
};

class PopListLanguage : public engine::BehaviourT<PopListLanguage> {
 public:
  engine::GameObject* settingBox = nullptr;
  engine::GameObject* contentList = nullptr;  // holds the row template "Item" and the rows
  engine::GameObject* pauseBox = nullptr;
  engine::Text* textTitle = nullptr;
  // Which languages may be chosen; the text table's list unless content narrows it.
  std::vector<bool> listSupport;
  float rowHeight = 64;  // the rows go in two columns, top down
  int columns = 2;
  engine::Color colorChosen{0.18f, 0.49f, 0.96f, 1};  // the row of the language in use

  static void RegisterMethods(engine::MethodTable<PopListLanguage>& t);
  static void RegisterReferences(engine::ReferenceList<PopListLanguage>& r);
  static void DeclareNames(engine::NameUses<PopListLanguage>& n);

  void Awake() override;
  void Update() override;
  void StartShowMessage();
  void ChangeLanguage(int indexLang);
  void CloseListLanguage();
};

class NewBtnLanguage : public engine::BehaviourT<NewBtnLanguage> {
 public:
  engine::GameObject* listLanguageBox = nullptr;
  int indexLang = 0;

  static void RegisterMethods(engine::MethodTable<NewBtnLanguage>& t);
  static void RegisterReferences(engine::ReferenceList<NewBtnLanguage>& r);
  static void DeclareNames(engine::NameUses<NewBtnLanguage>& n);
  void ClickButton();
};

class PopRate : public engine::BehaviourT<PopRate> {
 public:
  engine::Text* textTitle = nullptr;
  engine::Text* textNote = nullptr;
  engine::Text* textButton = nullptr;

  static void RegisterMethods(engine::MethodTable<PopRate>& t);
  static void RegisterReferences(engine::ReferenceList<PopRate>& r);
  static void DeclareNames(engine::NameUses<PopRate>& n);
  void Update() override;
  void StartShowMessage();
  void ButtonRateClick();
  void ButtonCloseClick();
};

}  // namespace bruvask
