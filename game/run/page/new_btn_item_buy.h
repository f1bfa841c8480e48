// One in-run item button: the head start (a cable ride) or the score booster, with
// how many are owned; it spends one a press and leaves when none are left.
#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace bruvask {

class NewBtnItemBuy : public engine::BehaviourT<NewBtnItemBuy> {
 public:
  std::string codeItem;  // "headStart" or "scoreBooster"

  static void RegisterMethods(engine::MethodTable<NewBtnItemBuy>& t);
  static void DeclareNames(engine::NameUses<NewBtnItemBuy>& n);

  void ClickButton();
  void RemoveGuide();
};

}  // namespace bruvask
