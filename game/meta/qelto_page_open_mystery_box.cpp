// The mystery-box page.
#include "game/meta/qelto_page_open_mystery_box.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/input.h"
#include "engine/ui/text.h"
#include "game/run/page/run_util.h"
#include "game/state/modules.h"
#include "game/state/qelto_save_load_data.h"
#include "game/state/saturating.h"
#include "game/text/qelto_localization.h"
#include "game/ui/page_switch.h"

namespace bruvask {

namespace {
// Opens mystery boxes one at a time: CallStart puts a fresh box and aura on the stage, a first tap
// starts the opening, and a timer then draws the prize, pays it and shows it. The next tap either
// runs CallStart again for another pending box or leaves for the page named in
// Modules::nextPageOpenBox. Two flags carry the state between these steps: allowTap blocks input
// while the opening plays, and openDone tells TapScene whether a tap means open or continue. The
// totals live in Modules and are saved while the prize is paid, before any of it is shown.
engine::GameObject* PageCamera(const ObjectRef& root) {
  engine::GameObject* r = root.Get();
  return r ? r->FindChild("MainCamera") : nullptr;
}

// Returns a reference, so the fallback is a static string that outlives the call. A negative index
// is rejected before the cast to size_t, which would otherwise turn it into a huge number.
const std::string& NestedText(const std::vector<std::vector<std::string>>& lists, int index) {
  static const std::string empty;
  if (index < 0 || static_cast<size_t>(index) >= lists.size()) return empty;
  return Localized(lists[static_cast<size_t>(index)]);
}
}  // namespace

void QeltoPageOpenMysteryBox::RegisterMethods(engine::MethodTable<QeltoPageOpenMysteryBox>& t) {
  // Invoke finds its target by these strings, so a timed method renamed here must also be renamed
  // in DeclareNames and at its Invoke call.
  t.Add("CallStart", &QeltoPageOpenMysteryBox::CallStart);
  t.Add("TapScene", &QeltoPageOpenMysteryBox::TapScene);
  t.Add("CreateItemBonus", &QeltoPageOpenMysteryBox::CreateItemBonus);
  t.Add("AllowClickTap", &QeltoPageOpenMysteryBox::AllowClickTap);
  t.Add("DestroyBoxUse", &QeltoPageOpenMysteryBox::DestroyBoxUse);
}

void QeltoPageOpenMysteryBox::RegisterReferences(engine::ReferenceList<QeltoPageOpenMysteryBox>& r) {
  r.Add(&QeltoPageOpenMysteryBox::containPage);
  r.Add(&QeltoPageOpenMysteryBox::listItemBonus);
  r.Add(&QeltoPageOpenMysteryBox::effectExplosion);
  r.Add(&QeltoPageOpenMysteryBox::effectAura);
  r.Add(&QeltoPageOpenMysteryBox::containOpenBox);
  r.Add(&QeltoPageOpenMysteryBox::textKey);
  r.Add(&QeltoPageOpenMysteryBox::textCoin);
  r.Add(&QeltoPageOpenMysteryBox::textBox);
  r.Add(&QeltoPageOpenMysteryBox::textStatus);
  r.Add(&QeltoPageOpenMysteryBox::textTitleItem);
  r.Add(&QeltoPageOpenMysteryBox::textNoteItem);
  r.Add(&QeltoPageOpenMysteryBox::containItemBonus);
  r.Add(&QeltoPageOpenMysteryBox::mysteryBox);
  r.Add(&QeltoPageOpenMysteryBox::mysteryBoxUse);
  r.Add(&QeltoPageOpenMysteryBox::effectAuraUse);
  r.Add(&QeltoPageOpenMysteryBox::itemBonus);
}

void QeltoPageOpenMysteryBox::DeclareNames(engine::NameUses<QeltoPageOpenMysteryBox>& n) {
  using P = const QeltoPageOpenMysteryBox&;
  n.Invokes({"CreateItemBonus", "AllowClickTap", "DestroyBoxUse"});
  n.Sends("CallStart", [](P) { return PageCamera(Modules::containAchievement); });
  n.MaySend("CallStart", [](P) { return PageCamera(Modules::containShopItem); });
  // The triggers are declared on the templates, while at run time the box and aura triggers are
  // fired on the copies made by CallStart.
  n.SetsTrigger([](P p) { return p.mysteryBox; }, "TriOpen");
  n.SetsTrigger([](P p) { return p.effectAura; }, "TriOpen");
  n.SetsTrigger([](P p) { return p.containItemBonus; }, "TriOpen");
}

// Each test relies on the ones above having failed, so the bounds must stay in rising order. For r
// from 0 to 99 the shares are 40 coins, 20 keys, 15 hoverboards, 15 head starts and 10 score
// boosters; r = 60 is already a hoverboard.
TypePrize QeltoPageOpenMysteryBox::KindOfDraw(int r) {
  if (r < 40) return TypePrize::coins;
  if (r < 60) return TypePrize::keys;
  if (r < 75) return TypePrize::hoverboards;
  if (r < 90) return TypePrize::headStarts;
  return TypePrize::scoreBoosters;
}

// Raises the amount to at least 100, then rounds to the nearest hundred: 30 gives 100, 149 gives
// 100 and 160 gives 200. The division is done in float, since an integer division would drop the
// remainder before rounding.
int QeltoPageOpenMysteryBox::CoinPrize(int amount) {
  const int atLeast = std::max(amount, 100);
  return engine::RoundToInt(static_cast<float>(atLeast) / 100.0f) * 100;
}

void QeltoPageOpenMysteryBox::ShowTotals() {
  if (textKey) textKey->SetText(std::to_string(Modules::totalKey));
  if (textCoin) textCoin->SetText(std::to_string(Modules::totalCoin));
  if (textBox) textBox->SetText(std::to_string(Modules::totalBoxPending));
}

void QeltoPageOpenMysteryBox::CallStart() {
  openDone = false;
  allowTap = true;
  // Timers left from an earlier opening must not fire on the new box, where they could remove it
  // or pay a prize before a tap.
  CancelInvoke();
  ShowTotals();
  engine::World& world = GetWorld();
  engine::GameObject* stage = containOpenBox ? containOpenBox : containPage;
  // The previous box, aura and prize copy go before new ones are made, so nothing piles up when
  // several boxes are opened in a row. Clearing the reference also leaves it empty if no template
  // or stage is set below.
  for (ObjectRef* used : {&mysteryBoxUse, &effectAuraUse, &itemBonus}) {
    if (engine::GameObject* old = used->Get()) world.Destroy(old);
    *used = {};
  }
  if (mysteryBox && stage) mysteryBoxUse = world.Instantiate(*mysteryBox, stage);
  if (effectAura && stage) effectAuraUse = world.Instantiate(*effectAura, stage);
  if (engine::GameObject* aura = effectAuraUse.Get()) aura->SetSiblingIndex(0);  // behind the box
  // Both captions stay hidden until CreateItemBonus has filled them with the new prize.
  SetActiveIf(textTitleItem ? textTitleItem->gameObject() : nullptr, false);
  SetActiveIf(textNoteItem ? textNoteItem->gameObject() : nullptr, false);
  Caption(textStatus, QeltoLocalization::otherTapOpen);
}

void QeltoPageOpenMysteryBox::Update() {
  if (engine::Input::BackPressed()) {
    // The back press is used up here and then acts as a tap, so it opens the box or continues, and
    // is ignored while allowTap is false.
    engine::Input::UseBackPress();
    TapScene();
  }
}

void QeltoPageOpenMysteryBox::OnDisable() {
  // A prize is paid by its timer: leaving before it (a reset under the page) leaves
  // the box waiting in the store, to be opened next time.
  CancelInvoke();
}

void QeltoPageOpenMysteryBox::TapScene() {
  if (!allowTap) return;
  if (openDone) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (Modules::totalBoxPending > 0) {
      CallStart();
      return;
    }
    Leave();
    return;
  }
  // Closed before the timers start, so a second tap cannot queue a second prize for the same box;
  // AllowClickTap opens it again after one second.
  allowTap = false;
  Modules::PlayAudioClipFree(Modules::audioOpenBox, false);
  FireTrigger(mysteryBoxUse.Get(), "TriOpen");
  Invoke("DestroyBoxUse", 0.4f);
  if (effectExplosion && containPage) {
    engine::GameObject* burst = GetWorld().Instantiate(*effectExplosion, containOpenBox ? containOpenBox : containPage);
    if (burst) GetWorld().Destroy(burst, 1.5f);
  }
  // The prize has to arrive before AllowClickTap fires: openDone is set only in CreateItemBonus,
  // and a tap accepted before that would take the opening path again.
  Invoke("CreateItemBonus", timeCreateItem);
  Invoke("AllowClickTap", 1);
}

void QeltoPageOpenMysteryBox::Leave() {
  if (Modules::nextPageOpenBox == "ShowAchievement") {
    SwitchPage(containPage, Modules::containAchievement.Get());
  } else if (Modules::nextPageOpenBox == "ShopItems") {
    SwitchPage(containPage, Modules::containShopItem.Get());
  } else {
    // Any other value of nextPageOpenBox, an empty one included, ends up here.
    BackToMainPage(containPage, false);  // opened from the menu
  }
}

void QeltoPageOpenMysteryBox::DestroyBoxUse() {
  if (engine::GameObject* box = mysteryBoxUse.Get()) GetWorld().Destroy(box);
  mysteryBoxUse = {};
}

void QeltoPageOpenMysteryBox::AllowClickTap() { allowTap = true; }

QeltoPageOpenMysteryBox::Prize QeltoPageOpenMysteryBox::DrawAndPay(engine::Random& random) {
  Prize prize;
  prize.kind = KindOfDraw(random.Range(0, 100));
  // The enum value doubles as the index into listItemBonus, so the templates must stand in the
  // order of TypePrize.
  const size_t k = static_cast<size_t>(prize.kind);
  engine::GameObject* tmpl = k < listItemBonus.size() ? listItemBonus[k] : nullptr;
  auto* info = tmpl ? tmpl->GetComponent<QeltoItemBonusInformation>() : nullptr;
  // Without a template or its information the range falls back to 1 to 1, so a prize is still
  // paid: one item, or 100 coins after CoinPrize.
  const engine::Vec2 range = info ? info->valueItem : engine::Vec2{1, 1};
  prize.amount = std::max(1, engine::RoundToInt(random.Range(range.x, range.y)));
  // The prize and the box it came from leave the store together.
  QeltoSaveLoadData::SaveGroup group;
  switch (prize.kind) {
    case TypePrize::coins:
      // The rounded amount is written back into the prize, so the title shows the same number that
      // was added to the total.
      prize.amount = CoinPrize(prize.amount);
      Modules::totalCoin = SaturatingAdd(Modules::totalCoin, prize.amount);
      Modules::SaveCoin();
      break;
    case TypePrize::keys:
      Modules::totalKey = SaturatingAdd(Modules::totalKey, prize.amount);
      Modules::SaveKey();
      break;
    case TypePrize::hoverboards:
      // The sum saturates first and is then cut to the maximum, so a large total cannot overflow
      // before the cap applies.
      Modules::totalSkis = std::min(SaturatingAdd(Modules::totalSkis, prize.amount), Modules::maxHoverboard);
      Modules::SaveSkis();
      break;
    case TypePrize::headStarts:
      Modules::totalHeadStart = std::min(SaturatingAdd(Modules::totalHeadStart, prize.amount), Modules::maxHeadstart);
      Modules::SaveHeadStart();
      break;
    case TypePrize::scoreBoosters:
      Modules::totalScoreBooster =
          std::min(SaturatingAdd(Modules::totalScoreBooster, prize.amount), Modules::maxScorebooster);
      Modules::SaveScoreBooster();
      break;
  }
  // Runs while the save group is still in scope, as do the prize saves above; moving either out of
  // this function would separate the two.
  Modules::totalBoxPending = std::max(0, Modules::totalBoxPending - 1);
  Modules::SaveBoxPending();
  Modules::totalMysteryBox = std::max(0, Modules::totalMysteryBox - 1);
  engine::Log::Info(engine::LogLine("mystery box: prize ", static_cast<int>(prize.kind), " x", prize.amount, ", ",
                                    Modules::totalBoxPending, " box(es) left"));
  return prize;
}

void QeltoPageOpenMysteryBox::CreateItemBonus() {
  if (engine::GameObject* aura = effectAuraUse.Get()) {
    // Clears a trigger that may still be waiting, so the one fired next starts from a clean state.
    if (auto* a = aura->GetComponent<engine::Animator>()) a->ResetTrigger("TriOpen");
    FireTrigger(aura, "TriOpen");
  }
  // Paid before any of the display work, so a missing template or container costs only the picture
  // and not the prize.
  const Prize prize = DrawAndPay(engine::Random::Global());
  const size_t k = static_cast<size_t>(prize.kind);
  engine::GameObject* tmpl = k < listItemBonus.size() ? listItemBonus[k] : nullptr;
  int indexInfo = static_cast<int>(k);
  if (tmpl && containItemBonus) {
    // The texts are looked up by the template's own indexInfo, which may differ from its place in
    // the list; the kind's number serves only when there is no such information.
    if (auto* info = tmpl->GetComponent<QeltoItemBonusInformation>()) indexInfo = info->indexInfo;
    engine::GameObject* copy = GetWorld().Instantiate(*tmpl, containItemBonus);
    // Remembered so that the next CallStart can destroy this copy.
    itemBonus = copy;
    if (copy) {
      copy->SetLocalPosition({0, 0, 0});
      copy->SetLocalEulerAngles({0, 0, 0});
    }
    FireTrigger(containItemBonus, "TriOpen");
  }
  Modules::PlayAudioClipFree(Modules::audioPrize, false);
  // Items held in stock get an "x" after the number and currencies do not: 3 hoverboards start
  // with "3x ", 500 coins with "500 ".
  const bool counted = prize.kind != TypePrize::coins && prize.kind != TypePrize::keys;
  CaptionText(textTitleItem, std::to_string(prize.amount) + (counted ? "x" : "") + " " +
                                 NestedText(QeltoLocalization::otherNameItemBonus, indexInfo));
  CaptionText(textNoteItem, NestedText(QeltoLocalization::otherInfoItemBonus, indexInfo), true);
  SetActiveIf(textTitleItem ? textTitleItem->gameObject() : nullptr, true);
  SetActiveIf(textNoteItem ? textNoteItem->gameObject() : nullptr, true);
  // Has to follow DrawAndPay, which changes the totals shown here.
  ShowTotals();
  Caption(textStatus, QeltoLocalization::otherTapContinue);
  openDone = true;
}

}  // namespace bruvask
