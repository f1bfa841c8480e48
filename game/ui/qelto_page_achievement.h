// The results page: after a run, the run's score and coins counting up with the
// offer to double the coins for a rewarded advert; from the menu's TOP RUN, the best
// score and the coin total. The current hero stands on it; the player's own best runs
// on this device fill its ranking; PLAY, SHOP and HOME lead on.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/scene_refs.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace bruvask {

class QeltoPageAchievement : public engine::BehaviourT<QeltoPageAchievement> {
 public:
  engine::GameObject* containPage = nullptr;  // the page root
  engine::Vec3 pointShowHero{0, 0, 0};
  engine::Vec3 scaleShowHero{1, 1, 1};
  engine::GameObject* heroStage = nullptr;  // where the hero model stands (seen by the page's own camera)
  engine::Text* textKey = nullptr;
  engine::Text* textCoin = nullptr;
  engine::Text* textHighScore = nullptr;  // with QeltoEffectUpScore
  engine::Text* textHighCoin = nullptr;   // with QeltoEffectUpScore
  engine::Button* doubleCoin = nullptr;
  engine::Text* fbScore = nullptr;
  // Placeholders of rankings this game has no service for: never shown.
  engine::GameObject* panelLoadingB = nullptr;
  engine::GameObject* panelLoadingC = nullptr;
  engine::GameObject* panelLoadingD = nullptr;
  // The player's own best runs on this device: rows named "BestRun0".."BestRun9",
  // each with "Rank", "Score" and "Date" labels, and "NoRuns" for an empty list.
  engine::GameObject* panelBestRuns = nullptr;
  ObjectRef mainCharacter;
  engine::Color colorBlinkCoinA{1, 1, 1, 1};
  engine::Color colorBlinkTextA{0, 0, 0, 1};
  engine::Color colorBlinkTextB{1, 1, 1, 1};
  engine::Color colorBlinkCoinB{0, 1, 0, 1};
  engine::Color colorDisabled{0.55f, 0.57f, 0.62f, 1};  // the button while it cannot be tapped
  engine::Text* textPlay = nullptr;
  engine::Text* textShop = nullptr;
  engine::Text* textHome = nullptr;
  engine::Text* textScore = nullptr;
  engine::Text* textBestScore = nullptr;
  engine::Text* textDoubleCoin = nullptr;
  engine::Text* textTopFriendA = nullptr;  // the heading of the player's own best runs

  static void RegisterMethods(engine::MethodTable<QeltoPageAchievement>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoPageAchievement>& r);
  static void DeclareNames(engine::NameUses<QeltoPageAchievement>& n);

  void OnDisable() override;
  void Update() override;

  void CallStart();
  void ChangeAllLanguage();
  void DoubleCoins();
  void CallReward(bool obj);
  void BlinkDoubleCoin();
  void ButtonPlayClick();
  void ButtonShopClick();
  void ButtonGoHomeClick();

  // Whether this showing may still pay the doubled coins (after a run, not yet paid).
  bool RewardOpen() const { return rewardOpen_; }

 private:
  void SetDoubleCoinLook(bool clickable, bool blinkColours);
  void ShowHero(bool afterRun);
  void FillBestRuns();
  bool rewardOpen_ = false;  // a run's results page that has not paid the double yet
  bool asked_ = false;       // an advert is asked for and has not answered
};

}  // namespace bruvask
