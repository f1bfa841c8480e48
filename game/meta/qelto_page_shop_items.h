// The shop page: single items for coins on one panel, upgrade levels of the timed
// power-ups on the other. Each price is an integer the content gives (items) or the
// upgrade price list gives (upgrades); the labels only show it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace bruvask {

class QeltoUpgradesController;

// A buy button on the items panel.
class NewBtnBuyItem : public engine::BehaviourT<NewBtnBuyItem> {
 public:
  int codeItem = 0;
  int price = 0;  // coins
  engine::Color colorNotCoin{1, 0, 0, 1};
  engine::Text* textCost = nullptr;
  engine::Text* textNote = nullptr;
  engine::Text* textCoin = nullptr;

  static void RegisterMethods(engine::MethodTable<NewBtnBuyItem>& t);
  static void RegisterReferences(engine::ReferenceList<NewBtnBuyItem>& r);
  static void DeclareNames(engine::NameUses<NewBtnBuyItem>& n);
  void Start() override;
  void OnDisable() override;
  void ButtonClick();
  void ReturnValueTotal();

 private:
  void Remember();
  engine::Color noteColor_{1, 1, 1, 1};
  bool remembered_ = false;
};

// An item row's total line.
class NewBuyItemController : public engine::BehaviourT<NewBuyItemController> {
 public:
  engine::Text* textTotal = nullptr;
  int codeItem = 0;

  static void RegisterMethods(engine::MethodTable<NewBuyItemController>& t);
  static void RegisterReferences(engine::ReferenceList<NewBuyItemController>& r);
  void Start() override { LoadDataNow(); }
  void LoadDataNow();
};

// An upgrade row: its price and level bar.
class QeltoUpgradesController : public engine::BehaviourT<QeltoUpgradesController> {
 public:
  int codeItem = 0;
  engine::Text* textCost = nullptr;
  engine::Text* textNote = nullptr;
  engine::Image* progressBox = nullptr;  // filled by level / maxLevelItem
  int price = 0;                         // of the next level, from the price list

  static void RegisterMethods(engine::MethodTable<QeltoUpgradesController>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoUpgradesController>& r);
  void Start() override;
  void LoadDataNow();
};

// A buy button on the upgrades panel.
class NewBtnUpgradesItem : public engine::BehaviourT<NewBtnUpgradesItem> {
 public:
  int codeItem = 0;
  engine::Text* textCost = nullptr;
  engine::Text* textNote = nullptr;
  engine::Text* textCoin = nullptr;
  engine::Color colorError{1, 0, 0, 1};
  engine::GameObject* progressBox = nullptr;
  QeltoUpgradesController* row = nullptr;

  static void RegisterMethods(engine::MethodTable<NewBtnUpgradesItem>& t);
  static void RegisterReferences(engine::ReferenceList<NewBtnUpgradesItem>& r);
  static void DeclareNames(engine::NameUses<NewBtnUpgradesItem>& n);
  void Start() override;
  void OnDisable() override;
  void ButtonClick();
  void ShowError(const std::string& errorData);
  void ReturnValueTotal();

 private:
  engine::Color noteColor_{1, 1, 1, 1};
  bool remembered_ = false;
};

class QeltoPageShopItems : public engine::BehaviourT<QeltoPageShopItems> {
 public:
  engine::GameObject* containPage = nullptr;
  engine::GameObject* panelBuyItem = nullptr;
  engine::GameObject* panelUpgrades = nullptr;
  engine::GameObject* tabItems = nullptr;  // the tab buttons, lit when their panel shows
  engine::GameObject* tabUpgrades = nullptr;
  engine::Text* textKey = nullptr;
  engine::Text* textCoin = nullptr;
  engine::Text* textHighScore = nullptr;  // with QeltoEffectUpScore
  engine::Text* textSingleUse = nullptr;
  engine::Text* textPlay = nullptr;
  engine::Text* textHome = nullptr;
  engine::Text* textRank = nullptr;
  engine::Text* textBuyItemA = nullptr;
  engine::Text* textUpgradeA = nullptr;
  engine::Text* textBuyKeys = nullptr;
  engine::Text* textKeyNote = nullptr;
  engine::Text* textHoverboard = nullptr;
  engine::Text* textHoverboardNote = nullptr;
  engine::Text* textChestBox = nullptr;
  engine::Text* textChestBoxNote = nullptr;
  engine::Text* textHeadStart = nullptr;
  engine::Text* textHeadStartNote = nullptr;
  engine::Text* textScoreBooster = nullptr;
  engine::Text* textScoreBoosterNote = nullptr;
  // The six upgrade rows' captions and notes, in upgrade-code order.
  std::vector<engine::Text*> textUpgradeNames;
  std::vector<engine::Text*> textUpgradeNotes;
  std::vector<engine::Text*> textBuy;  // the buy buttons' captions
  std::vector<NewBuyItemController*> listSingleItems;
  std::vector<QeltoUpgradesController*> listUpgrades;

  static void RegisterMethods(engine::MethodTable<QeltoPageShopItems>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoPageShopItems>& r);
  static void DeclareNames(engine::NameUses<QeltoPageShopItems>& n);
  void Update() override;

  void CallStart();
  void ChangeAllLanguage();
  void UpdateCoins();
  void UpdateKeys();
  void NewBtnBuyItemClick();
  void ButtonUpgradesClick();
  void ButtonPlayClick();
  void ButtonGoHomeClick();
  void ButtonRankClick();

 private:
  void ShowPanel(bool items);
};

}  // namespace bruvask
