// A number counting up on a label, in fixed steps: the label swells and turns yellow
// over the first half, shrinks back over the second, and lands on the exact target.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"

namespace engine {
class Text;
}

namespace bruvask {

class QeltoEffectUpScore : public engine::BehaviourT<QeltoEffectUpScore> {
 public:
  int runTime = 0;
  int timeHalfEffect = 5;
  int timeEffect = 10;
  engine::Color colorEffect{1, 0.92156863f, 0.015686275f, 1};
  engine::Text* myText = nullptr;
  bool mesEffect = false;
  int addSizeFont = 5;
  engine::Color oldColor{1, 1, 1, 1};
  float oldSize = 20;
  engine::Color stepColor;
  float stepSize = 0;
  float stepScore = 0;
  bool runUp = true;
  float scoreRun = 0;
  float scoreNew = 0;

  static void RegisterReferences(engine::ReferenceList<QeltoEffectUpScore>& r);

  void Start() override;
  void FixedUpdate() override;
  void StartEffect(float score);

 private:
  void Remember();
  void ShowSize(float size);
  bool remembered_ = false;
};

}  // namespace bruvask
