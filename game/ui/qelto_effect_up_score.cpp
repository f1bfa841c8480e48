// The count-up on a label.
#include "game/ui/qelto_effect_up_score.h"

#include <string>

#include "engine/core/random.h"
#include "engine/ui/text.h"

namespace bruvask {

namespace {
// Adds k times b to a, channel by channel and without clamping. A k of -1 subtracts, which gives
// StartEffect its colour distance and lets the second half undo the first.
engine::Color Plus(engine::Color a, engine::Color b, float k) {
  return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k, a.a + b.a * k};
}
}  // namespace

void QeltoEffectUpScore::RegisterReferences(engine::ReferenceList<QeltoEffectUpScore>& r) {
  r.Add(&QeltoEffectUpScore::myText);
}

void QeltoEffectUpScore::Start() { Remember(); }

// The rest look is taken once, before the first count changes it, however early the
// page asks for a count.
void QeltoEffectUpScore::Remember() {
  if (remembered_) return;
  remembered_ = true;
  timeHalfEffect = timeEffect / 2;
  if (!myText) myText = gameObject()->GetComponent<engine::Text>();
  if (!myText) return;
  oldSize = myText->fontSize;
  oldColor = myText->color;
}

void QeltoEffectUpScore::ShowSize(float size) {
  myText->fontSize = size;
  // A label that fits itself to its box may only shrink from its own size.
  if (myText->bestFit) myText->maxSize = size;
}

// Can be called while a count is still running: all counters restart, and the label goes back to
// its rest look because FixedUpdate steps from the current colour and size.
void QeltoEffectUpScore::StartEffect(float score) {
  Remember();
  scoreNew = score;
  scoreRun = 0;
  runTime = 0;
  mesEffect = true;
  runUp = true;
  // At least 1, so a timeEffect of 0 or 1, which halves to 0, never divides by zero.
  const float half = static_cast<float>(timeHalfEffect > 0 ? timeHalfEffect : 1);
  stepColor = Plus(colorEffect, oldColor, -1);
  stepColor = {stepColor.r / half, stepColor.g / half, stepColor.b / half, stepColor.a / half};
  stepSize = static_cast<float>(addSizeFont) / half;
  stepScore = timeEffect > 0 ? score / static_cast<float>(timeEffect) : score;
  if (myText) {
    myText->color = oldColor;
    ShowSize(oldSize);
  }
}

// With timeEffect 10 there are five growing steps, one that turns runUp off, five shrinking ones
// and one that ends. A label of size 20 gains 5 / 5 = 1 a step, up to 25.
void QeltoEffectUpScore::FixedUpdate() {
  if (!mesEffect || !myText) return;
  scoreRun += stepScore;
  myText->SetText(std::to_string(engine::RoundToInt(scoreRun)));
  if (runTime < timeHalfEffect) {
    runTime += 1;
    if (runUp) {
      myText->color = Plus(myText->color, stepColor, 1);
      ShowSize(static_cast<float>(engine::RoundToInt(myText->fontSize + stepSize)));
    } else {
      myText->color = Plus(myText->color, stepColor, -1);
      ShowSize(static_cast<float>(engine::RoundToInt(myText->fontSize - stepSize)));
    }
  } else if (runUp) {
    runUp = false;
    runTime = 0;
  } else {
    mesEffect = false;
    // Writes the target and rest look outright, so rounding in the steps leaves no trace.
    myText->SetText(std::to_string(engine::RoundToInt(scoreNew)));
    myText->color = oldColor;
    ShowSize(static_cast<float>(engine::RoundToInt(oldSize)));
  }
}

}  // namespace bruvask
