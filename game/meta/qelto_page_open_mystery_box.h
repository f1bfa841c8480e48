// The mystery-box page: opens the boxes waiting for the player one at a time. A tap
// opens the box; half a second later a prize (coins, keys, a hoverboard, a head start
// or a score booster) is drawn, shown and banked at once; taps are locked for a second.
// Boxes wait in the store (Modules::totalBoxPending) from the moment they are bought
// or banked with a run until their prize is paid, so a quit never loses one.
#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "game/state/scene_refs.h"

namespace engine {
class Random;
class Text;
}  // namespace engine

namespace bruvask {

// A prize template's amounts and its name and description in the text table.
class QeltoItemBonusInformation : public engine::BehaviourT<QeltoItemBonusInformation> {
 public:
  engine::Vec2 valueItem{0, 0};  // lowest and highest amount
  int indexInfo = 0;             // into otherNameItemBonus and otherInfoItemBonus
};

// The prize kinds in the order of the page's listItemBonus.
enum class TypePrize { coins = 0, keys = 1, hoverboards = 2, headStarts = 3, scoreBoosters = 4 };

class QeltoPageOpenMysteryBox : public engine::BehaviourT<QeltoPageOpenMysteryBox> {
 public:
  engine::GameObject* containPage = nullptr;
  std::vector<engine::GameObject*> listItemBonus;  // prize templates, by kind
  engine::GameObject* effectExplosion = nullptr;   // optional burst template
  engine::GameObject* effectAura = nullptr;        // aura template with an animator
  engine::GameObject* containOpenBox = nullptr;    // where the box and its aura stand
  engine::Text* textKey = nullptr;
  engine::Text* textCoin = nullptr;
  engine::Text* textBox = nullptr;
  engine::Text* textStatus = nullptr;
  engine::Text* textTitleItem = nullptr;
  engine::Text* textNoteItem = nullptr;
  engine::GameObject* containItemBonus = nullptr;  // holder of the prize, with an animator
  engine::GameObject* mysteryBox = nullptr;        // box template with an animator
  float timeCreateItem = 0.5f;

  static void RegisterMethods(engine::MethodTable<QeltoPageOpenMysteryBox>& t);
  static void RegisterReferences(engine::ReferenceList<QeltoPageOpenMysteryBox>& r);
  static void DeclareNames(engine::NameUses<QeltoPageOpenMysteryBox>& n);

  void Update() override;
  void OnDisable() override;

  void CallStart();
  void TapScene();
  void CreateItemBonus();
  void AllowClickTap();
  void DestroyBoxUse();

  // The prize kind of a draw r in 0..99.
  static TypePrize KindOfDraw(int r);
  // The coins a coin prize of `amount` pays: at least 100, to the nearest hundred.
  static int CoinPrize(int amount);
  // Draws a prize with `random` and banks it; returns the kind and the amount shown.
  struct Prize {
    TypePrize kind = TypePrize::coins;
    int amount = 0;
  };
  Prize DrawAndPay(engine::Random& random);

  bool OpenDone() const { return openDone; }
  bool AllowTap() const { return allowTap; }

 private:
  bool openDone = false;
  bool allowTap = true;
  ObjectRef mysteryBoxUse;
  ObjectRef effectAuraUse;
  ObjectRef itemBonus;
  void ShowTotals();
  void Leave();
};

}  // namespace bruvask
