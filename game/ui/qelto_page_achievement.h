// The results page after a run: the run's score and coins and the best score, with
// buttons back to the menu or straight into the next run. Until the high-score page
// has its own count-up, it is this page with its banner.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

namespace bruvask {

class QeltoPageAchievement : public engine::BehaviourT<QeltoPageAchievement> {
 public:
  engine::GameObject* containPage = nullptr;  // the page root shown by game over
  engine::Text* textScore = nullptr;
  engine::Text* textCoin = nullptr;
  engine::Text* textBest = nullptr;
  engine::Text* textTitle = nullptr;
  engine::Text* textNewBest = nullptr;
  bool highScorePage = false;  // the same page shown for a new best score

  static void RegisterMethods(engine::MethodTable<QeltoPageAchievement>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoPageAchievement>& r);
  void CallStart();
  void ButtonHomeClick();
  void ButtonPlayClick();

 private:
  void BackToMenu();
};

}  // namespace bruvask
