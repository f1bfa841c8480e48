// One power-up's timer panel on the run's screen: it counts the power-up's time in
// fixed steps, shows what is left as a shrinking bar, then closes, ends the power-up
// and lets the panels above it in its column slide down one row.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/run/hero/hero_types.h"

namespace engine {
class Image;
class World;
}

namespace bruvask {

class QeltoPanelShowUseItem : public engine::BehaviourT<QeltoPanelShowUseItem> {
 public:
  // Even slots stack in the left column, odd ones in the right, kRowHeight apart.
  static constexpr float kRowHeight = 60;

  int numberSlot = 0;
  engine::Vec2 timeUseItem{0, 0};
  TypeItems codeItemNow = TypeItems::coin;
  engine::Image* imgProgressBar = nullptr;
  int totalTime = 0;
  int runTimeCool = 0;
  bool handleContent = true;
  float speedSlide = 400;  // reference pixels a second toward its row
  bool rightColumn = false;  // which column's template it was copied from

  // Panels are copied once, hidden under the column's parent, and taken from there:
  // a pickup in play copies nothing.
  static void Pool(engine::World& world, engine::GameObject& tmpl, engine::GameObject* contain, bool right, int count);
  // A hidden panel of that column under contain, or none.
  static QeltoPanelShowUseItem* TakeFromPool(engine::GameObject* contain, bool right);
  // The panels shown under contain (hidden pooled ones are not).
  static bool InUse(const engine::GameObject* panel);

  static void RegisterMethods(engine::MethodTable<QeltoPanelShowUseItem>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoPanelShowUseItem>& r);
  static void DeclareNames(engine::NameUses<QeltoPanelShowUseItem>& n);

  void Start() override;
  // Starts counting a fresh draw from timeUseItem, as a panel just shown.
  void Begin();
  // Back to the pool, hidden, with nothing pending.
  void Release();
  void FixedUpdate() override;
  void Update() override;

  // A new draw from newTime; a close under way is called off, the power-up goes on.
  void ResetTime(engine::Vec2 newTime);
  // Ends the countdown at the next step; handleContentInput says whether the close
  // ends the power-up too.
  void RemovePanel(bool handleContentInput);
  void SetClosePanel();
  void DestroyPanel();
  bool Closing() const { return closing; }
  // The row's height above the column's foot for a slot.
  static float RowY(int slot) { return static_cast<float>(slot / 2) * kRowHeight; }
  // Where the panel sits under its parent: a screen element by its anchored position.
  engine::Vec2 Placement() const;
  void Place(engine::Vec2 at);

 private:
  bool started = false;
  bool closing = false;  // its close is scheduled once, not on every step it waits
};

}  // namespace bruvask
