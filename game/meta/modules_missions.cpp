// The run's side of missions and challenges: the counters loaded before each run, the
// pick-ups that count, the in-run panels and the bonus pay-out they share.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/meta/meta_util.h"
#include "game/meta/mission_data.h"
#include "game/meta/missions_run.h"
#include "game/meta/qelto_auto_hide.h"
#include "game/state/modules.h"
#include "game/state/saturating.h"

namespace bruvask {

namespace {

// The letters' colours on the in-run panel: taken and still to find.
constexpr engine::Color kLetterTaken{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
constexpr engine::Color kLetterNeeded{0, 40.0f / 255.0f, 70.0f / 255.0f, 1};
// Room per letter on the panel, in reference pixels.
constexpr float kLetterStep = 34;

engine::Text* TextOf(engine::GameObject* g) { return g ? g->GetComponent<engine::Text>() : nullptr; }
engine::Image* ImageOf(engine::GameObject* g) { return g ? g->GetComponent<engine::Image>() : nullptr; }

// A panel that no longer exists is skipped, so the steps after the call, such as the pay-out,
// still run.
void Hide(const ObjectRef& panel) {
  if (engine::GameObject* g = panel.Get()) g->SetActive(false);
}

// Coins are paid in hundreds: at least one hundred, the rest to the nearest hundred
// with ties to even (250 pays 200, 350 pays 400).
int RoundCoins(int value) {
  // Zero and negative values land here too, so a coin bonus pays at least 100.
  if (value <= 99) value = 100;
  int hundreds = value / 100;
  const int rest = value % 100;
  // 251 has a rest of 51 and goes up to 300, 249 stays at 200. On a rest of exactly 50 an odd
  // hundred goes up and an even one stays.
  if (rest > 50 || (rest == 50 && hundreds % 2 == 1)) ++hundreds;
  return hundreds > INT_MAX / 100 ? INT_MAX / 100 * 100 : hundreds * 100;
}

// The message is sent by name, so the text must match the method the page answers to; both
// managers declare the same name in DeclareNames. Outside the main game there is no page and
// nothing is sent.
void RebuildItemButtons() {
  if (engine::GameObject* page = MainGamePageObject()) page->SendMessage("ReCreateNewBtnItemBuys");
}

}  // namespace

// Turns the held text into the counters a run works with. With no mission held the old counters
// stay as they were, so dataMissionsUse, not the counters, tells whether one is active. Opening
// the missions page calls this too, which puts the progress back to 0.
void Modules::ResetMissions() {
  if (dataMissionsUse.empty()) return;
  // Receives the end of a sentence, such as "asks for no items", which the log line puts after the
  // quoted data.
  std::string problem;
  // Checking against the list's current size makes indexItemMissions a valid place in
  // listMissions.
  const auto m = ParseMissionData(dataMissionsUse, listMissions.size(), &problem);
  if (!m) {
    // Once: the dropped data is saved empty, so the next start finds no mission.
    engine::Log::Info(
        engine::LogLine("saved data: SaveDataMissions \"", dataMissionsUse, "\" ", problem, "; no mission is active"));
    dataMissionsUse.clear();
    SaveDataMissions();
    return;
  }
  indexItemMissions = m->itemKind;
  totalItemMissions = m->itemCount;
  indexBonusMissions = m->bonusKind;
  totalBonusMissions = m->bonusAmount;
  runItemMissions = 0;
}

// Loads the letters to find, forgets those already taken and draws the bonus again on each call
// that reads a held word, so the amount is settled here and not by the stored text.
void Modules::ResetChallenge() {
  if (dataChallengeUse.empty()) return;
  std::string problem;
  // Not const, unlike the mission's result, because the letters are moved out of it below.
  auto c = ParseChallengeData(dataChallengeUse, &problem);
  if (!c) {
    engine::Log::Info(engine::LogLine("saved data: SaveDataChallenge \"", dataChallengeUse, "\" ", problem,
                                      "; no challenge is active"));
    dataChallengeUse.clear();
    SaveDataChallenge();
    return;
  }
  listTextRequire = std::move(c->letters);
  listTextColect.clear();
  listTextColect.reserve(listTextRequire.size());
  indexBonusChallenge = c->bonusKind;
  // For a stored "2,4" the draw gives 2 or 3; for "3,3" it gives 3.
  totalBonusChallenge = engine::Random::Global().Range(c->bonusLowest, c->bonusHighest);
}

// Writes the icon and the "taken/needed" count, such as "3/10", to the panel. Each part is found
// by name and skipped by itself when absent; whether the panel is visible is left to the caller.
void Modules::UpdateValueMissions() {
  engine::GameObject* panel = panelMissions.Get();
  if (!panel) return;
  if (engine::Image* icon = ImageOf(panel->FindChild("IconMissions"))) {
    const size_t i = static_cast<size_t>(indexItemMissions);
    icon->sprite = i < listMissions.size() ? listMissions[i].icon : nullptr;
  }
  // The label sits inside a holder of the same name, hence the two lookups.
  if (engine::GameObject* outer = panel->FindChild("TextMissions"))
    if (engine::Text* t = TextOf(outer->FindChild("TextMissions")))
      t->SetText(std::to_string(runItemMissions) + "/" + std::to_string(totalItemMissions));
}

// Rebuilds the row of letters from one label: the first child named "Text" serves as the pattern
// and shows letter 0, and the other letters are clones of it.
void Modules::UpdateValueChallenge() {
  engine::GameObject* panel = panelChallenge.Get();
  engine::GameObject* content = panel ? panel->FindChild("Content") : nullptr;
  engine::World* world = engine::World::Current();
  if (!content || !world) return;
  engine::GameObject* first = nullptr;
  // A copy of the child list, so the walk does not depend on the original while children are
  // destroyed.
  std::vector<engine::GameObject*> old = content->Children();
  for (engine::GameObject* c : old) {
    if (c->Name() == "Text") {
      if (!first) first = c;
      continue;
    }
    world->Destroy(c);
  }
  if (!first) return;
  // Three letters stand at -34, 0 and 34 on a panel 142 wide; two stand at -17 and 17 on one 108
  // wide.
  const size_t n = listTextRequire.size();
  for (size_t i = 0; i < n; ++i) {
    engine::GameObject* g = i == 0 ? first : world->Instantiate(*first, content);
    // With a name other than "Text" the clone is destroyed by the next rebuild instead of being
    // kept beside the pattern.
    if (i > 0) g->SetName("Letter");
    g->SetActive(true);
    if (engine::Text* t = TextOf(g)) {
      t->SetText(listTextRequire[i]);
      // Letters are taken in order, so the size of listTextColect marks how many from the left are
      // done.
      t->color = i < listTextColect.size() ? kLetterTaken : kLetterNeeded;
    }
    // The word centred on the panel, one letter to a step.
    if (auto* rt = g->GetComponent<engine::RectTransform>())
      rt->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(n - 1) / 2) * kLetterStep, 0});
  }
  // The panel grows with the word.
  if (auto* rt = panel->GetComponent<engine::RectTransform>())
    rt->SetSizeDelta({kLetterStep * static_cast<float>(n) + 40, rt->SizeDelta().y});
}

// Adds the bonus and saves it before touching the panel, so a missing panel or part costs the
// player just the display.
void Modules::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                     engine::Vec3 /*pointShow*/) {
  int shown = valueBonus;
  switch (static_cast<TypeBonus>(indexBonus)) {
    case TypeBonus::coins:
      // Coins are the one kind that is rounded, so log and panel use shown: a bonus of 250 adds
      // 200 and reads "x200".
      shown = RoundCoins(valueBonus);
      totalCoin = SaturatingAdd(totalCoin, shown);
      SaveCoin();
      break;
    case TypeBonus::keys:
      totalKey = SaturatingAdd(totalKey, valueBonus);
      SaveKey();
      break;
    case TypeBonus::hoverboards:
      // The stock is capped after the addition. Head starts and score boosters have their own caps
      // in the same way; coins and keys have none here.
      totalSkis = std::min(SaturatingAdd(totalSkis, valueBonus), maxHoverboard);
      SaveSkis();
      break;
    case TypeBonus::headStarts:
      totalHeadStart = std::min(SaturatingAdd(totalHeadStart, valueBonus), maxHeadstart);
      SaveHeadStart();
      // Comes after the new total is in Modules, so a rebuild that reads the total finds the new
      // one.
      RebuildItemButtons();
      break;
    case TypeBonus::scoreBoosters:
      totalScoreBooster = std::min(SaturatingAdd(totalScoreBooster, valueBonus), maxScorebooster);
      SaveScoreBooster();
      RebuildItemButtons();
      break;
    default:
      break;  // a kind we do not know pays nothing
  }
  engine::Log::Info(engine::LogLine("bonus paid: kind ", indexBonus, ", ", shown));
  PlayAudioClipFree(audioMissionBonus, false);
  engine::GameObject* panel = panelBonus.Get();
  if (!panel) return;
  ShowForAWhile(panel);
  // The panel's parts are found by position: its second child holds the icon, the amount and the
  // title in that order. Reordering them in the scene would put values on the wrong parts.
  const auto& kids = panel->Children();
  if (kids.size() < 2) return;
  const auto& parts = kids[1]->Children();
  if (parts.size() < 3) return;
  if (engine::Image* icon = ImageOf(parts[0])) {
    const size_t i = static_cast<size_t>(indexBonus);
    icon->sprite = i < listIconBonus.size() ? listIconBonus[i] : nullptr;
  }
  if (engine::Text* amount = TextOf(parts[1])) amount->SetText("x" + std::to_string(shown));
  // Both pick-up functions below pass an empty title, so their bonus appears without this label.
  parts[2]->SetActive(!title.empty());
  if (engine::Text* t = TextOf(parts[2]); t && !title.empty()) {
    ApplyFontA(t);
    t->SetText(title);
  }
}

void PickUpMissionItem() {
  using M = Modules;
  if (M::dataMissionsUse.empty()) return;
  M::runItemMissions += 1;
  if (M::runItemMissions >= M::totalItemMissions) {
    // The finished text is copied before it is cleared, and cleared before the pay-out, so a
    // further item stops at the first test and cannot pay again.
    M::dataMissionsOld = M::dataMissionsUse;
    M::SaveDataMissionsOld();
    M::dataMissionsUse.clear();
    M::SaveDataMissions();
    Hide(M::panelMissions);
    M::BonusMissionsChallenge(M::indexBonusMissions, "", M::totalBonusMissions, {});
    return;
  }
  M::UpdateValueMissions();
  // Shown with a plain SetActive, so it stays up between items; the letter panel goes through
  // ShowForAWhile instead.
  if (engine::GameObject* p = M::panelMissions.Get()) p->SetActive(true);
  M::PlayAudioClipFree(M::audioMissionStep, false);
}

void PickUpChallengeLetter(const std::string& value, int index) {
  using M = Modules;
  if (M::dataChallengeUse.empty()) return;
  // The number of letters taken is also the place of the next one: with "RUN" and one letter
  // taken, k is 1 and just a "U" rolled for place 1 counts.
  const size_t k = M::listTextColect.size();
  // A letter rolled for another place of the word (or another word) is no step.
  if (index < 0 || static_cast<size_t>(index) != k || k >= M::listTextRequire.size()) return;
  if (M::listTextRequire[k] != value) return;
  M::listTextColect.push_back(value);
  if (M::listTextColect.size() == M::listTextRequire.size()) {
    M::dataChallengeOld = M::dataChallengeUse;
    M::SaveDataChallengeOld();
    // Cleared ahead of the pay-out for the same reason as a mission: a late letter then finds no
    // active challenge.
    M::dataChallengeUse.clear();
    M::SaveDataChallenge();
    Hide(M::panelChallenge);
    M::BonusMissionsChallenge(M::indexBonusChallenge, "", M::totalBonusChallenge, {});
    return;
  }
  M::UpdateValueChallenge();
  ShowForAWhile(M::panelChallenge.Get());
  M::PlayAudioClipFree(M::audioMissionStep, false);
}

}  // namespace bruvask
