// The in-run item buttons: spending a head start or a score booster, the guide's
// last step, and the page's creation of the buttons when play begins.
#include "game/run/page/new_btn_item_buy.h"

#include <string>

#include "engine/core/name_contracts.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/page_main_game.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"

namespace bruvask {

// ClickButton starts RemoveGuide through Invoke with its name as a string, so the name has to stay
// in this table and match that string letter for letter.
void NewBtnItemBuy::RegisterMethods(engine::MethodTable<NewBtnItemBuy>& t) {
  t.Add("ClickButton", &NewBtnItemBuy::ClickButton);
  t.Add("RemoveGuide", &NewBtnItemBuy::RemoveGuide);
}

// States the strings ClickButton relies on: the method it invokes late, the child that shows the
// count and the trigger that closes the button. A string changed in ClickButton has to change here
// as well.
void NewBtnItemBuy::DeclareNames(engine::NameUses<NewBtnItemBuy>& n) {
  n.Invokes({"RemoveGuide"});
  n.FindsChild([](const NewBtnItemBuy& b) { return b.gameObject(); }, "Number");
  n.SetsTrigger([](const NewBtnItemBuy& b) { return b.gameObject(); }, "TriClose");
}

// A press passes its checks, takes one from the saved total, and only then updates the label and
// hands the item to the hero. Counter points at the total itself, so the label and the test for an
// empty stock read the value after the subtraction.
void NewBtnItemBuy::ClickButton() {
  if (Modules::statusGame != StatusGame::play) return;
  TypeItems kind;
  int* counter = nullptr;
  if (codeItem == "headStart") {
    // The lock is tested before the guide, so a press on a locked head start leaves stepGuide
    // where it is.
    if (!Modules::allowUseHoverbike) return;
    if (Modules::gameGuide == "YES") {
      if (Modules::stepGuide != 5) return;  // the guide allows it only at its last step
      Modules::stepGuide = 6;
      if (engine::GameObject* guide = Modules::panelGameGuide.Get()) {
        if (auto* t = guide->FindChild("TextGuide")) SetLabel(t, Localized(QeltoLocalization::playBeginMove));
        if (auto* icon = guide->FindChild("IconItemBuy"))
          if (auto* img = icon->GetComponent<engine::Image>()) img->SetEnabled(false);
      }
      // Saved at once, because Modules::ResetGame starts the guide again from step 0 for as long
      // as gameGuide reads YES.
      Modules::gameGuide = "NO";
      Modules::SaveGameGuide();
      // The new text stays up for one second before RemoveGuide hides the panel.
      Invoke("RemoveGuide", 1);
    }
    if (Modules::totalHeadStart <= 0) return;
    Modules::totalHeadStart -= 1;
    Modules::SaveHeadStart();
    kind = TypeItems::hoverbike;
    counter = &Modules::totalHeadStart;
  } else if (codeItem == "scoreBooster") {
    // The guide teaches the head start only, so a booster press during it spends nothing, whatever
    // the step.
    if (Modules::gameGuide == "YES" || Modules::totalScoreBooster <= 0) return;
    Modules::totalScoreBooster -= 1;
    Modules::SaveScoreBooster();
    kind = TypeItems::scoreBooster;
    counter = &Modules::totalScoreBooster;
  } else {
    return;
  }
  if (engine::GameObject* number = gameObject()->FindChild("Number")) SetLabel(number, std::to_string(*counter));
  engine::GameObject* h = Modules::mainCharacter.Get();
  if (auto* hero = h ? h->GetComponent<QeltoHeroManager>() : nullptr)
    hero->RunFunctionItem(kind, h->Position().x, true);
  // With one owned, the press takes the total to 0, the label shows 0, the hero gets the item and
  // the button then closes. With two owned the total becomes 1 and the button stays for another
  // press.
  if (*counter < 1) {
    *counter = 0;
    FireTrigger(gameObject(), "TriClose");
  }
}

// Runs a second after the guide's head start was pressed. The missions and challenge display comes
// up here, once the guide panel has been hidden.
void NewBtnItemBuy::RemoveGuide() {
  if (auto* panel = Modules::panelGameGuide.Get()) panel->SetActive(false);
  if (auto* page = FindPageMainGame()) page->ShowMissionsChallenge();
}

// Makes a button only for an item that is owned. The booster sits at height 120 when the head
// start's button is there and drops to 0 when it is alone.
void PageMainGame::CreateNewBtnItemBuys() {
  bool headStart = false;
  if (Modules::totalHeadStart >= 1) {
    CallNewBtnItemBuy(0, 0, Modules::iconHeadStart, Modules::totalHeadStart, "headStart");
    headStart = true;
  }
  if (Modules::totalScoreBooster >= 1)
    CallNewBtnItemBuy(0, headStart ? 120.0f : 0.0f, Modules::iconScoreBooster, Modules::totalScoreBooster,
                      "scoreBooster");
  // The head start waits for the roof test to find open sky; its lock shows till then.
  Modules::allowUseHoverbike = true;
  // SetAllowHoverbike returns early when the value does not change, so the flag is first raised to
  // make this call do its work. It has to follow the creation of the buttons, since it looks among
  // them for the one named headStart.
  Modules::SetAllowHoverbike(false);
}

// Copies the button template under the shared container and fills in its code, icon and count.
// Without a template or a container no button is made.
void PageMainGame::CallNewBtnItemBuy(float pointX, float pointY, const SpriteRef& iconButton, int totalTime,
                                     const std::string& codeItem) {
  engine::GameObject* contain = Modules::containButtonBuy.Get();
  if (!panelShowBuyItems || !contain) return;
  engine::GameObject* copy = GetWorld().Instantiate(*panelShowBuyItems, contain);
  // Named by its code: the head-start lock and the guide find it so.
  copy->SetName(codeItem);
  copy->SetActive(true);
  if (auto* rt = copy->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({pointX, pointY});
  copy->SetLocalPosition({pointX, pointY, 0});
  // ClickButton chooses what to spend by this code and ignores a press when it is neither of the
  // two it knows.
  if (auto* b = copy->GetComponent<NewBtnItemBuy>()) b->codeItem = codeItem;
  if (auto* icon = copy->FindChild("Icon"))
    if (auto* img = icon->GetComponent<engine::Image>()) img->sprite = iconButton;
  if (auto* number = copy->FindChild("Number")) SetLabel(number, std::to_string(totalTime));
  FireTrigger(copy, "TriOpen");
}

void PageMainGame::ReCreateNewBtnItemBuys() {
  if (engine::GameObject* contain = Modules::containButtonBuy.Get()) {
    // The children are copied into a list of their own, so the loop does not depend on what
    // Destroy does to the container's list.
    std::vector<engine::GameObject*> old = contain->Children();
    for (engine::GameObject* c : old) GetWorld().Destroy(c);
  }
  CreateNewBtnItemBuys();
}

}  // namespace bruvask
