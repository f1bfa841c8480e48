// The key-shortage box: a crash with too few keys for a continue opens it instead of
// ending the run. The player buys keys for coins (NewBtnBuyItemGameOver), watches an
// advert for a free one, continues once the keys are there, or gives up.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Text;
}

namespace bruvask {

class PopBuyKeys : public engine::BehaviourT<PopBuyKeys> {
 public:
  static void RegisterMethods(engine::MethodTable<PopBuyKeys>& t);
  void StartShowMessage();
  void ButtonApply();
  void ButtonCancel();
  // A free key for a watched advert; nothing when none is ready.
  void ButtonWatchAdClick();
  void Update() override;

 private:
  int shownKeys_ = -1;
};

// Buys one key for the coins its price label says.
class NewBtnBuyItemGameOver : public engine::BehaviourT<NewBtnBuyItemGameOver> {
 public:
  engine::Color colorNotCoin{1, 0, 0, 1};
  engine::Color originColorNote{1, 1, 1, 1};
  engine::Text* textCost = nullptr;
  engine::Text* textNote = nullptr;
  engine::Text* textCoin = nullptr;
  engine::Text* textKey = nullptr;

  static void RegisterMethods(engine::MethodTable<NewBtnBuyItemGameOver>& t);
  static void RegisterReferences(engine::ReferenceList<NewBtnBuyItemGameOver>& r);
  static void DeclareNames(engine::NameUses<NewBtnBuyItemGameOver>& n);
  void Start() override;
  void ButtonClick();
  void ReturnValueTotal();
};

}  // namespace bruvask
