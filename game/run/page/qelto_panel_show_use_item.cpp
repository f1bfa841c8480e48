// The item timer panel's countdown, bar, close and the column's slide.
#include "game/run/page/qelto_panel_show_use_item.h"

#include <algorithm>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/name_contracts.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/run/hero/qelto_hero_manager.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"

namespace bruvask {

void QeltoPanelShowUseItem::RegisterMethods(engine::MethodTable<QeltoPanelShowUseItem>& t) {
  t.Add("DestroyPanel", &QeltoPanelShowUseItem::DestroyPanel);
}

// The bar is listed because panels are copied from a template, and each copy has to drive its own
// bar.
void QeltoPanelShowUseItem::RegisterReferences(engine::ReferenceList<QeltoPanelShowUseItem>& r) {
  r.Add(&QeltoPanelShowUseItem::imgProgressBar);
}

void QeltoPanelShowUseItem::DeclareNames(engine::NameUses<QeltoPanelShowUseItem>& n) {
  n.Invokes({"DestroyPanel"});
  n.FindsChild([](const QeltoPanelShowUseItem& p) { return p.gameObject(); }, "RunTime");
  n.SetsTrigger([](const QeltoPanelShowUseItem& p) { return p.gameObject(); }, "TriClose");
}

// A missing "RunTime" child leaves the pointer as it was, while a child without an Image makes it
// null. Every use of the bar therefore tests it first.
void QeltoPanelShowUseItem::Start() {
  if (engine::GameObject* bar = gameObject()->FindChild("RunTime")) imgProgressBar = bar->GetComponent<engine::Image>();
}

// Fills one column's pool with count copies. A template without this behaviour gets it added to
// each copy, and rightColumn records the side, so both columns can share one parent.
void QeltoPanelShowUseItem::Pool(engine::World& world, engine::GameObject& tmpl, engine::GameObject* contain,
                                 bool right, int count) {
  if (!contain) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* copy = world.Instantiate(tmpl, contain);
    auto* panel = copy->GetComponent<QeltoPanelShowUseItem>();
    if (!panel) panel = copy->AddComponent<QeltoPanelShowUseItem>();
    panel->rightColumn = right;
    // Its animator's room for both triggers, so the first open and close in play take none.
    if (auto* anim = copy->GetComponent<engine::Animator>()) {
      anim->SetTrigger("TriOpen");
      anim->SetTrigger("TriClose");
      anim->ResetTrigger("TriOpen");
      anim->ResetTrigger("TriClose");
    }
    // Being inactive is what marks a panel as free for TakeFromPool.
    copy->SetActive(false);
  }
}

// Does not activate or reserve the panel: until the caller shows it, the next call returns the
// same one. When all of that column's panels are showing it gives null and makes no new copy.
QeltoPanelShowUseItem* QeltoPanelShowUseItem::TakeFromPool(engine::GameObject* contain, bool right) {
  if (!contain) return nullptr;
  for (engine::GameObject* c : contain->Children())
    if (!c->ActiveSelf())
      if (auto* panel = c->GetComponent<QeltoPanelShowUseItem>(); panel && panel->rightColumn == right) return panel;
  return nullptr;
}

bool QeltoPanelShowUseItem::InUse(const engine::GameObject* panel) { return panel && panel->ActiveSelf(); }

// timeUseItem, codeItemNow and numberSlot have to be set by the caller; the time is read here.
// Clearing closing and the pending DestroyPanel first keeps an earlier close from ending the new
// countdown.
void QeltoPanelShowUseItem::Begin() {
  CancelInvoke("DestroyPanel");
  closing = false;
  handleContent = true;
  started = true;
  ResetTime(timeUseItem);
  if (imgProgressBar) imgProgressBar->fillAmount = 1;
}

// Does not touch the hero, so a power-up still running goes on. The kind falls back to coin and
// must be set again before the next Begin.
void QeltoPanelShowUseItem::Release() {
  CancelInvoke("DestroyPanel");
  closing = false;
  started = false;
  codeItemNow = TypeItems::coin;
  gameObject()->SetActive(false);
}

void QeltoPanelShowUseItem::ResetTime(engine::Vec2 newTime) {
  timeUseItem = newTime;
  // The draw is rounded to whole seconds before it is turned into steps: from (8, 12), a draw of
  // 9.6 counts as 10 seconds. A total of zero closes the panel at the next step.
  const float s = engine::Random::Global().Range(newTime.x, newTime.y);
  totalTime = Modules::SecondsToTimePerFrame(engine::RoundToInt(s));
  runTimeCool = 0;
  if (closing) {
    // A same-kind pickup while the panel was closing: the scheduled end would cut
    // the new power-up short.
    CancelInvoke("DestroyPanel");
    closing = false;
  }
}

void QeltoPanelShowUseItem::RemovePanel(bool handleContentInput) {
  handleContent = handleContentInput;
  // Makes the countdown look finished, so the next FixedUpdate takes the closing branch. If a
  // close is already under way, only the new handleContent matters, since DestroyPanel reads it at
  // the end.
  runTimeCool = totalTime;
}

void QeltoPanelShowUseItem::FixedUpdate() {
  if (!started) return;
  if (Modules::statusGame == StatusGame::over) {
    // A crash takes the panels away without ending the power-ups; the continue does that.
    Release();
    return;
  }
  if (closing) return;
  if (runTimeCool < totalTime) {
    // Jetpack and hoverbike timers count in any status but over. The others count only during play
    // and pause while a rocket, jumper or cable carries the hero, so a flight uses up none of
    // their time.
    const bool flightTimer = codeItemNow == TypeItems::jetpack || codeItemNow == TypeItems::hoverbike;
    const bool flying = Modules::useRocket || Modules::useJumper || Modules::useCable;
    if (flightTimer || (!flying && Modules::statusGame == StatusGame::play)) ++runTimeCool;
    // The share left, as a float: with totalTime 500 and runTimeCool 125 the bar stands at 375 /
    // 500 = 0.75.
    if (imgProgressBar)
      imgProgressBar->fillAmount =
          static_cast<float>(totalTime - runTimeCool) / static_cast<float>(std::max(totalTime, 1));
  } else {
    if (imgProgressBar) imgProgressBar->fillAmount = 0;
    SetClosePanel();
  }
}

void QeltoPanelShowUseItem::Update() {
  // Slides toward its row, so the column closes up smoothly when a panel below leaves.
  engine::Vec2 p = Placement();
  // A panel moved from slot 4 to slot 2 goes from 120 to 60. At 400 a second and 0.02 seconds a
  // frame it moves 8 per frame, and the eighth step is cut to the remaining 4. That clamp lands
  // exactly on the target, which is why the equality test below is enough to stop.
  const float target = RowY(numberSlot);
  if (p.y == target) return;
  const float step = speedSlide * engine::Time::deltaTime();
  p.y = p.y > target ? std::max(target, p.y - step) : std::min(target, p.y + step);
  Place(p);
}

// Falls back to the local position for a panel without a RectTransform, dropping its z.
engine::Vec2 QeltoPanelShowUseItem::Placement() const {
  if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) return rt->AnchoredPosition();
  const engine::Vec3 p = gameObject()->LocalPosition();
  return {p.x, p.y};
}

void QeltoPanelShowUseItem::Place(engine::Vec2 at) {
  if (auto* rt = gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(at);
  gameObject()->SetLocalPosition({at.x, at.y, 0});
}

void QeltoPanelShowUseItem::SetClosePanel() {
  if (closing) return;
  // Stops FixedUpdate from counting and from scheduling a second end. ResetTime can still call the
  // close off during the 0.3 seconds before DestroyPanel.
  closing = true;
  FireTrigger(gameObject(), "TriClose");
  Invoke("DestroyPanel", 0.3f);
}

// The order matters: the power-up is ended while codeItemNow still names it, the column is
// renumbered while numberSlot is still this panel's, and Release comes last because it clears the
// kind and hides the panel. Without a hero the first step is skipped and the rest still happens.
void QeltoPanelShowUseItem::DestroyPanel() {
  closing = false;
  if (handleContent) {
    engine::GameObject* h = Modules::mainCharacter.Get();
    if (auto* hero = h ? h->GetComponent<QeltoHeroManager>() : nullptr) {
      // The flights sound their end at the fall, where they end.
      if (codeItemNow != TypeItems::jetpack && codeItemNow != TypeItems::hoverbike)
        Modules::PlayAudioClipFree(Modules::audioEndItem, false);
      switch (codeItemNow) {
        case TypeItems::sneaker:
          hero->RemovePowerItem();
          break;
        case TypeItems::magnet:
          hero->RemoveMagnetItem(true);
          break;
        case TypeItems::xpoint:
          hero->RemoveXPointItem();
          break;
        case TypeItems::hoverboard:
          hero->RemoveSkisItem(true);
          break;
        default:
          break;  // the flights end at the hero's fall
      }
    }
  }
  if (engine::GameObject* parent = gameObject()->Parent())
    for (engine::GameObject* c : parent->Children()) {
      auto* other = c->GetComponent<QeltoPanelShowUseItem>();
      // Hidden pooled panels are passed over, as their slot numbers are left from earlier use.
      if (!other || other == this || !InUse(c)) continue;
      // Slots of equal parity share a column, so one row down is two slots less. When slot 2
      // leaves, 4 becomes 2 and 6 becomes 4, while 0, 3 and 5 stay. Only the number changes here;
      // each panel's Update does the sliding.
      if (other->numberSlot % 2 == numberSlot % 2 && other->numberSlot > numberSlot) other->numberSlot -= 2;
    }
  Release();
}

}  // namespace bruvask
