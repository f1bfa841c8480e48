// The note that progress cannot be saved: shown once a start, for a few seconds, over
// whatever screen is up, the first time the store finds it cannot write (a full disk,
// a read-only or missing data folder, no data folder at all). The store keeps trying
// at every save; the player is told once, not at every failed save.
#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

namespace bruvask {

class QeltoSaveWarning : public engine::BehaviourT<QeltoSaveWarning> {
 public:
  engine::GameObject* panel = nullptr;  // hidden until needed
  engine::Text* text = nullptr;
  float showSeconds = 4;

  static void RegisterReferences(engine::ReferenceList<QeltoSaveWarning>& r);
  void Update() override;
  bool HasWarned() const { return warned_; }

 private:
  bool warned_ = false;
  float shownFor_ = 0;
};

}  // namespace bruvask
