// The new-high-score page.
#include "game/ui/qelto_page_high_score.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/ui/text.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/state/modules.h"
#include "game/text/qelto_localization.h"
#include "game/ui/page_switch.h"
#include "game/ui/qelto_effect_up_score.h"

namespace bruvask {

// Shows the new best counting up beside a copy of the hero in use, then hands over to the boxes
// page or the results page. CallStart fills the page, places the copy and starts the title's
// blinking. Update slides the copy toward pointShowHero and turns a back press into TapToContinue,
// which plays the button sound before MovePageOver picks the next page. CallStart and Update share
// myHero. BlinkTitle is reached through its name, so the strings here, in DeclareNames and in
// InvokeRepeating must stay the same.
void QeltoPageHighScore::RegisterMethods(engine::MethodTable<QeltoPageHighScore>& t) {
  t.Add("CallStart", &QeltoPageHighScore::CallStart);
  t.Add("TapToContinue", &QeltoPageHighScore::TapToContinue);
  t.Add("MovePageOver", &QeltoPageHighScore::MovePageOver);
  t.Add("BlinkTitle", &QeltoPageHighScore::BlinkTitle);
}

void QeltoPageHighScore::RegisterReferences(engine::ReferenceList<QeltoPageHighScore>& r) {
  r.Add(&QeltoPageHighScore::containPage);
  r.Add(&QeltoPageHighScore::heroStage);
  r.Add(&QeltoPageHighScore::textHighScore);
  r.Add(&QeltoPageHighScore::textTitleHighScore);
  r.Add(&QeltoPageHighScore::textTapToContinue);
  r.Add(&QeltoPageHighScore::myHero);
}

void QeltoPageHighScore::DeclareNames(engine::NameUses<QeltoPageHighScore>& n) {
  using P = const QeltoPageHighScore&;
  n.Invokes({"BlinkTitle"});
  n.Sends("CallStart", [](P) -> engine::GameObject* {
    engine::GameObject* r = Modules::containAchievement.Get();
    return r ? r->FindChild("MainCamera") : nullptr;
  });
  n.MaySend("CallStart", [](P) -> engine::GameObject* {
    engine::GameObject* r = Modules::containOpenBox.Get();
    return r ? r->FindChild("MainCamera") : nullptr;
  });
}

void QeltoPageHighScore::CallStart() {
  Caption(textTitleHighScore, QeltoLocalization::otherNewHighScore);
  Caption(textTapToContinue, QeltoLocalization::otherTapContinue);
  if (textHighScore)
    if (auto* effect = textHighScore->gameObject()->GetComponent<QeltoEffectUpScore>())
      effect->StartEffect(Modules::totalScore);
  engine::World& world = GetWorld();
  // A repeated showing would otherwise leave the previous copy on the stage beside the new one.
  // The reference is emptied as well, so Update has nothing to move if no template matches below.
  if (engine::GameObject* old = myHero.Get()) world.Destroy(old);
  myHero = {};
  engine::GameObject* parent = heroStage ? heroStage : containPage;
  for (const ObjectRef& ref : Modules::listHeroUse) {
    engine::GameObject* tmpl = ref.Get();
    auto* hm = tmpl ? tmpl->GetComponent<QeltoHeroManager>() : nullptr;
    // The first template whose idHero equals the code in use wins; empty references and objects
    // without a hero manager are passed over. With neither a stage nor a page root, no copy is
    // made.
    if (!hm || hm->idHero != Modules::codeHeroUse || !parent) continue;
    engine::GameObject* copy = world.Instantiate(*tmpl, parent);
    if (!copy) break;
    myHero = copy;
    copy->SetLocalPosition(pointBeginHero);
    copy->SetLocalEulerAngles(angleBeginHero);
    Modules::SetLayer(copy, "ZVB-Show", true);
    if (auto* shown = copy->GetComponent<QeltoHeroManager>()) {
      shown->SetupShowMenu(1);
      shown->CallAniMenu(shown->aniRunNormal, 1, true);
    }
    break;
  }
  // Cancelled first so that a second CallStart does not leave two timers, which would flip the
  // colour twice per period.
  CancelInvoke("BlinkTitle");
  InvokeRepeating("BlinkTitle", 0.4f, 0.4f);
}

void QeltoPageHighScore::BlinkTitle() {
  if (!textTitleHighScore) return;
  // A colour other than colorTitleA turns into colorTitleA, so the title's starting colour does
  // not matter.
  textTitleHighScore->color = textTitleHighScore->color == colorTitleA ? colorTitleB : colorTitleA;
}

void QeltoPageHighScore::OnDisable() { CancelInvoke(); }

void QeltoPageHighScore::Update() {
  if (engine::GameObject* hero = myHero.Get()) {
    const engine::Vec3 at = hero->LocalPosition();
    // The step is scaled by frame time: at the default speed of 3, a 0.02 s frame moves the hero
    // at most 0.06 units. Both points are local to the copy's parent.
    hero->SetLocalPosition(engine::MoveTowards(at, pointShowHero, speedMove * engine::Time::deltaTime()));
  }
  if (engine::Input::BackPressed()) {
    engine::Input::UseBackPress();
    TapToContinue();
  }
}

void QeltoPageHighScore::TapToContinue() {
  Modules::PlayAudioClipFree(Modules::audioButton, false);
  MovePageOver();
}

void QeltoPageHighScore::MovePageOver() {
  // The boxes come first only if some are pending and their page exists; otherwise the results
  // open directly and nextPageOpenBox keeps its value.
  if (Modules::totalBoxPending <= 0 || !Modules::containOpenBox.Get()) {
    SwitchPage(containPage, Modules::containAchievement.Get());
  } else {
    // Set before the switch, so the value is in place when the boxes page comes up.
    Modules::nextPageOpenBox = "ShowAchievement";
    SwitchPage(containPage, Modules::containOpenBox.Get());
  }
}

}  // namespace bruvask
